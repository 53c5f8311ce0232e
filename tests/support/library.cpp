/*
 * Finds an export's address by loading its tier's shared library and looking up its symbol, with
 * the probe family in a folder of its own.
 */
#include "support/library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace quib::test {

std::string library_path(const std::string& tier) {
  return library_folder + ("/__ocl_quib_" + tier + ".so");
}

void* find_export(const Operation& op, const std::string& tier, int width) {
  const std::string path =
      op.family == probe_family ? QUIB_PROBE_FOLDER "/" + tier + ".so" : library_path(tier);
  // The handle is not closed here, since the returned address needs the library to stay loaded.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* function = library != nullptr ? dlsym(library, op.symbol(tier, width).c_str()) : nullptr;
  if (function == nullptr) {
    throw std::runtime_error(dlerror());
  }
  return function;
}

}  // namespace quib::test
