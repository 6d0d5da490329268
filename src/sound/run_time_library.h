#pragma once

// Functions of a library opened at run time with dlopen, named as the library names them.
// Neither sound library can be unloaded safely, so the handle is kept for the rest of the run.
#include <dlfcn.h>

namespace zorp::sound {

template <class Function> bool Resolve(void *library, const char *name, Function &function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace zorp::sound

// In a struct: one member per function, typed by its declaration in the library's header.
#define ZORP_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;
// After a handle `library`: `&& ...` for each function, false when one is missing.
#define ZORP_RESOLVE_FUNCTION(name) &&zorp::sound::Resolve(library, #name, name)
