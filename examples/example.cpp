// Loads the tier for this processor and calls a few exports, as a compiler's code would.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Float4 [[gnu::vector_size(16)]] = float;

const std::string tier = __builtin_cpu_supports("sse4.1") ? "j3" : "j1";

void* find(const std::string& function) {
  static const std::string path = QUIB_LIBRARY_DIR "/__ocl_quib_" + tier + ".so";
  static void* const library = dlopen(path.c_str(), RTLD_NOW);
  void* address =
      library ? dlsym(library, ("__ocl_quib_" + tier + "_" + function).c_str()) : nullptr;
  if (address == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    std::exit(EXIT_FAILURE);
  }
  return address;
}

}  // namespace

int main() {
  const auto inv = reinterpret_cast<Float4 (*)(Float4)>(find("invf4"));
  const Float4 r = inv(Float4{1, 2, 3, 0});
  std::printf("%g %g %g %g\n", r[0], r[1], r[2], r[3]);
}
