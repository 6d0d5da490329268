#pragma once

#include <gtest/gtest.h>

// A case that holds on one kind of system only, skipped on the other with the reason:
//     ZORP_POSIX_ONLY("Windows files have no permission bits");
// A case that needs one system's own calls lives in a file named for that system, and the
// other system's file lists it as skipped.
#ifdef _WIN32
#define ZORP_POSIX_ONLY(reason) GTEST_SKIP() << reason
#define ZORP_WINDOWS_ONLY(reason) static_cast<void>(0)
#else
#define ZORP_POSIX_ONLY(reason) static_cast<void>(0)
#define ZORP_WINDOWS_ONLY(reason) GTEST_SKIP() << reason
#endif
