#pragma once

#include <cstddef>

namespace zorp::test {

// The size of the stack of the thread that asks.
std::size_t CurrentStackBytes();

} // namespace zorp::test
