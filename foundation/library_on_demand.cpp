// dlopen and dlsym for the libraries loaded on demand.
#include "foundation/library_on_demand.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace kav {

void* libraryFunction(const char* soname, const char* name, const char* what) {
  // Opening a library already open only counts it again.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) throw std::runtime_error(std::string(what) + " could not be loaded: " + dlerror());
  void* function = dlsym(library, name);
  if (!function) throw std::runtime_error(std::string(what) + " has no " + name);
  return function;
}

}  // namespace kav
