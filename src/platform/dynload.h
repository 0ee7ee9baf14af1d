#pragma once
#include <dlfcn.h>

// A system library loaded on its first use instead of linked into every start. A list
// macro names its functions; TARVIK_DL_MEMBER makes a pointer per function in the API
// struct, TARVIK_DL_RESOLVE looks one up (inside the resolver given to load()). The
// struct's `loaded` is true only when the library and every function were found.
#define TARVIK_DL_MEMBER(name) decltype(&::name) name = nullptr;
#define TARVIK_DL_RESOLVE(name)                                           \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name)); \
    api.loaded = api.loaded && api.name;

namespace platform::dynload {

// Opens `soname` (never closed again) and runs `resolveAll(api, library)`.
template <class Api, class Resolve>
Api load(const char* soname, Resolve resolveAll)
{
    Api api;
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return api;
    api.loaded = true;
    resolveAll(api, library);
    return api;
}

} // namespace platform::dynload
