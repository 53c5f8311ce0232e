// cospi x = cos(pi x).
#include "frame/export.h"
#include "tan/callouts.h"
#include "tan/sine.h"

namespace quib::tan {
namespace {

constexpr const auto& __ocl_quib_scospi_data = __ocl_quib_ssinpi_data;
constexpr const auto& __ocl_quib_scospi_native_data = __ocl_quib_ssinpi_native_data;

// One ulp above the nearest double. With it, the general grade gives exactly 1 at x = 0.
constexpr double high_pi = 0x1.921fb54442d19p1;

constexpr SineData<double, 7> __ocl_quib_dcospi_data = {
    .polynomial = sincos::double_sine, .limit = 0x1p43, .pi = high_pi};
constexpr SineData<double, 4> __ocl_quib_dcospi_native_data = {
    .polynomial = sincos::native_double_sine, .limit = 0x1p43, .pi = high_pi};

// cos(pi a) = sin(pi (a + 1/2)). The half is taken from n, where that is exact, to form the rest.
constexpr auto cospi = [](auto /*x*/, auto a, const auto& c) {
  const auto [n, pattern] = round_with_shifter(a + c.half, c.shifter);
  return sine_beside(pattern, a - (n - c.half), c);
};

}  // namespace

extern "C" cout_status __ocl_quib_scospi_cout_rare(const float* x, float* result) {
  return deliver_full_nan(*x, result);
}

extern "C" cout_status __ocl_quib_dcospi_cout_rare(const double* x, double* result) {
  return deliver_full_nan(*x, result);
}

QUIB_EXPORT(cospif, Sine<float, cospi, __ocl_quib_scospi_data, __ocl_quib_scospi_cout_rare>);
QUIB_EXPORT(cospi, Sine<double, cospi, __ocl_quib_dcospi_data, __ocl_quib_dcospi_cout_rare>);
QUIB_EXPORT_NATIVE(cospif, NativeSine<float, cospi, __ocl_quib_scospi_native_data>);
QUIB_EXPORT_NATIVE(cospi, NativeSine<double, cospi, __ocl_quib_dcospi_native_data>);

}  // namespace quib::tan
