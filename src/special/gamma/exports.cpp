// tgamma(x) = Γ(x) and lgamma(x) = ln|Γ(x)|; lgammar also stores the sign of Γ(x). None has a
// vector path: the methods branch widely, and most of them need the precision of the x87 unit.
#include "frame/export.h"
#include "special/gamma/callouts.h"

namespace quib::gamma {
namespace {

template <Floating T, auto Callout>
struct ByCallout {
  static constexpr auto callout = Callout;

  static FastPath<Simd<T>> compute(Simd<T> x) { return {.value = x, .special = every_lane<T>()}; }
};

template <Floating T, auto Callout>
struct ByCalloutWithSign {
  static constexpr auto callout = Callout;

  static FastPath<Two<Simd<T>, I32>> compute(Simd<T> x) {
    return {.value = {x, 0}, .special = every_lane<T>()};
  }
};

}  // namespace

QUIB_EXPORT(tgammaf, ByCallout<float, __ocl_quib_stgamma_cout_rare>);
QUIB_EXPORT(tgamma, ByCallout<double, __ocl_quib_dtgamma_cout_rare>);
QUIB_EXPORT(lgammaf, ByCallout<float, __ocl_quib_slgamma_cout_rare>);
QUIB_EXPORT(lgamma, ByCallout<double, __ocl_quib_dlgamma_cout_rare>);
QUIB_EXPORT(lgammarf, ByCalloutWithSign<float, __ocl_quib_slgammar_cout_rare>);
QUIB_EXPORT(lgammar, ByCalloutWithSign<double, __ocl_quib_dlgammar_cout_rare>);

}  // namespace quib::gamma
