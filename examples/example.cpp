// Loads the tier for this processor and calls a few exports, as a compiler's code would.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace {

using Float4 [[gnu::vector_size(16)]] = float;
using Int4 [[gnu::vector_size(16)]] = int;

struct Double16 {
  alignas(16) double lane[16];
};

// j3 needs SSE4.1. j1 and j2 need SSE3, and j2 is scheduled for the processors that brought SSSE3.
std::string tier() {
  if (!__builtin_cpu_supports("sse3")) {
    std::fputs("quib needs SSE3\n", stderr);
    std::exit(EXIT_FAILURE);
  }
  return __builtin_cpu_supports("sse4.1") ? "j3" : __builtin_cpu_supports("ssse3") ? "j2" : "j1";
}

void* find(const std::string& function) {
  const std::string library = "__ocl_quib_" + tier();
  void* handle = dlopen((QUIB_LIBRARY_DIR "/" + library + ".so").c_str(), RTLD_NOW);
  void* address = handle != nullptr ? dlsym(handle, (library + "_" + function).c_str()) : nullptr;
  if (address == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    std::exit(EXIT_FAILURE);
  }
  return address;
}

// A call under the register convention: x in xmm0, y in xmm1, a pointer in the first stack slot,
// and the result in xmm0. Whatever the compiler keeps in xmm6 to xmm15 stays there.
Float4 call(void* function, Float4 x, Float4 y = Float4{}, Float4* second_result = nullptr) {
  register Float4 xmm0 asm("xmm0") = x;
  register Float4 xmm1 asm("xmm1") = y;
  asm volatile(R"(
      mov   %%rsp, %%rbx
      sub   $144, %%rsp    # past the red zone
      and   $-16, %%rsp
      mov   %%rdx, (%%rsp)
      call  *%%rax
      mov   %%rbx, %%rsp)"
               : "+x"(xmm0), "+x"(xmm1), "+a"(function), "+d"(second_result)
               :
               : "rbx", "rcx", "rsi", "rdi", "r8", "r9", "r10", "r11", "xmm2", "xmm3", "xmm4",
                 "xmm5", "cc", "memory");
  return xmm0;
}

void print(const char* name, auto vector) {
  std::printf("%-24s", name);
  for (int lane = 0; lane < 4; ++lane) {
    const int digits = std::is_same_v<decltype(vector), Int4> ? 10 : 7;
    std::printf("%14.*g", digits, static_cast<double>(vector[lane]));
  }
  std::printf("\n");
}

}  // namespace

int main() {
  std::printf("tier %s\n", tier().c_str());

  const Float4 x = {0.5F, -2, 100, 1e30F};
  print("x", x);
  print("expf4(x)", call(find("expf4"), x));
  print("logf4(x)", call(find("logf4"), x));
  print("hypotf4(x, x)", call(find("hypotf4"), x, x));
  print("invf4_native(x)", call(find("invf4_native"), x));

  Float4 cosine;
  print("sincosf4(x, &cosine)", call(find("sincosf4"), x, Float4{}, &cosine));
  print("cosine", cosine);

  const auto integers = reinterpret_cast<Int4>(call(find("cvtfptoi32upsatf4"), x));
  print("cvtfptoi32upsatf4(x)", integers);

  // The memory convention is that of a plain function on structs.
  const auto tgamma16 = reinterpret_cast<Double16 (*)(Double16)>(find("tgamma16"));
  print("tgamma16(1, 2, 5, 0.5)", tgamma16({1, 2, 5, 0.5}).lane);
}
