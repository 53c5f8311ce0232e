// sinpi x = sin(pi x).
#include "frame/export.h"
#include "tan/callouts.h"
#include "tan/sine.h"

namespace quib::tan {
namespace {

constexpr SineData<double, 7> __ocl_quib_dsinpi_data = {sincos::double_sine};
constexpr SineData<double, 4> __ocl_quib_dsinpi_native_data = {sincos::native_double_sine};

// a = n + r, with n the nearest integer. The sign of x comes last, so the result is odd to the bit.
constexpr auto sinpi = [](auto x, auto a, const auto& c) {
  const auto [n, pattern] = round_with_shifter(a, c.shifter);
  return sine_beside(pattern, a - n, c) ^ sign_of(x);
};

}  // namespace

extern "C" cout_status __ocl_quib_ssinpi_cout_rare(const float* x, float* result) {
  return deliver_full_nan(*x, result);
}

extern "C" cout_status __ocl_quib_dsinpi_cout_rare(const double* x, double* result) {
  return deliver_full_nan(*x, result);
}

QUIB_EXPORT(sinpif, Sine<float, sinpi, __ocl_quib_ssinpi_data, __ocl_quib_ssinpi_cout_rare>);
QUIB_EXPORT(sinpi, Sine<double, sinpi, __ocl_quib_dsinpi_data, __ocl_quib_dsinpi_cout_rare>);
QUIB_EXPORT_NATIVE(sinpif, NativeSine<float, sinpi, __ocl_quib_ssinpi_native_data>);
QUIB_EXPORT_NATIVE(sinpi, NativeSine<double, sinpi, __ocl_quib_dsinpi_native_data>);

}  // namespace quib::tan
