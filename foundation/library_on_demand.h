// Shared libraries loaded the first time one of their functions is called
// rather than at every start: each costs its loading and relocation, and few
// sessions need them (PDF printouts, backups). A file of forwarding
// definitions stands for each such library, so its callers read as if it
// were linked.
#pragma once

namespace kav {

// The address of `name` in the library `soname`, which is loaded on the
// first call and kept loaded to the end of the process, as a linked library
// is. Throws std::runtime_error naming `what` when either is missing.
void* libraryFunction(const char* soname, const char* name, const char* what);

}  // namespace kav

// The function `name` of the library this file forwards to, looked up once;
// a failed look-up is tried again at the next call.
#define KAVELTO_ON_DEMAND(soname, what, name)                                                     \
  ([] {                                                                                           \
    static const auto function = reinterpret_cast<decltype(&name)>(kav::libraryFunction(soname, #name, what)); \
    return function;                                                                              \
  }())
