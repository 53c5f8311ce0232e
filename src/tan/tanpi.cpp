// tanpi x = tan(pi x), from the table. The reduction is exact, so there is one path for all sizes.
#include "frame/export.h"
#include "tan/callouts.h"
#include "tan/half_turns.h"
#include "tan/reconstruction.h"

namespace quib::tan {
namespace {

// Of the float callout, and of the double one.
constexpr float _drudTanHATab[3] = {0, infinity<float>, -infinity<float>};
constexpr double _drudSinHATab[3] = {1, 0, infinity<double>};

template <Floating T>
struct TanpiData {
  Row<T> shifter = by_precision<T>(0x1.8p16F, 0x1.8p44);  // its last place is one step
  Row<T> pi = rounded_pi<T>;
};

// Each serves both grades.
constexpr TanpiData<float> __ocl_quib_stanpi_data;
constexpr TanpiData<double> __ocl_quib_dtanpi_data;

// x = n + j / steps_per_period + r / pi, for integers n and j. The parity of n gives the signs of
// the exact results: (-1)^n infinity at n + 1/2, and at n a zero with the sign of (-1)^n x.
template <Floating T, Reconstruction<T> Reconstruct>
struct BareTanpi {
  static Simd<T> compute(Simd<T> x) {
    constexpr int index_bits = by_precision<T>(7, 8);
    const auto& c = opaque(data_for<T>(__ocl_quib_stanpi_data, __ocl_quib_dtanpi_data));
    const Simd<T> reduced = without_whole_turns(x);
    const auto [steps, pattern] = round_with_shifter(reduced, c.shifter);
    const Simd<T> r = (reduced - steps) * c.pi;
    const Simd<T> parity = sign_of(as<Simd<T>>(pattern << (8 * sizeof(T) - 1 - index_bits)));

    const Simd<T> tangent = Reconstruct(tangents_at<T>(pattern), r);
    const auto at_pole = unordered(tangent, tangent) & ordered(r, r);
    return select(at_pole, parity | Format<T>::exponent_mask,
                  tangent | where(tangent == zero<Simd<T>>(), sign_of(x) ^ parity));
  }
};

// Largest errors: 1.909 ulp in float, over every argument, and 4.412 found in double.
template <Floating T>
struct Tanpi {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_stanpi_cout_rare, __ocl_quib_dtanpi_cout_rare);

  static FastPath<Simd<T>> compute(Simd<T> x) {
    return nans_as_special(BareTanpi<T, reconstruct>::compute(x));
  }
};

}  // namespace

extern "C" cout_status __ocl_quib_stanpi_cout_rare(const float* x, float* result) {
  if (is_infinite(*x)) {
    return deliver(result, at_run_time(0.0F) * _drudTanHATab[1 + sign_bit(*x)], cout_domain);
  }
  return deliver(result, *x + *x);
}

extern "C" cout_status __ocl_quib_dtanpi_cout_rare(const double* x, double* result) {
  if (is_infinite(*x)) {
    return deliver(result, *x * _drudSinHATab[1], cout_domain);
  }
  return deliver(result, *x * *x);
}

QUIB_EXPORT(tanpif, Tanpi<float>);
QUIB_EXPORT(tanpi, Tanpi<double>);
QUIB_EXPORT_NATIVE(tanpif, BareTanpi<float, reconstruct_roughly>);
QUIB_EXPORT_NATIVE(tanpi, BareTanpi<double, reconstruct_roughly>);

}  // namespace quib::tan
