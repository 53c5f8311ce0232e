#include "sincos/callouts.h"

namespace quib {
namespace {

constexpr double _drudSinHATab[2] = {0, infinity<double>};

// An infinity is a domain error, and a NaN is quieted.
template <Floating T>
cout_status deliver_nan(T x, auto*... results) {
  if (is_finite(x)) {
    return cout_ok;
  }
  const T nan = x * (is_infinite(x) ? by_precision<T>(0.0F, _drudSinHATab[0]) : x);
  ((*results = nan), ...);
  return is_infinite(x) ? cout_domain : cout_ok;
}

}  // namespace

cout_status __ocl_quib_ssin_cout_rare(const float* x, float* result) {
  return deliver_nan(*x, result);
}

cout_status __ocl_quib_dsin_cout_rare(const double* x, double* result) {
  return deliver_nan(*x, result);
}

cout_status __ocl_quib_scos_cout_rare(const float* x, float* result) {
  return deliver_nan(*x, result);
}

cout_status __ocl_quib_dcos_cout_rare(const double* x, double* result) {
  return deliver_nan(*x, result);
}

cout_status __ocl_quib_ssincos_cout_rare(const float* x, float* sine, float* cosine) {
  return deliver_nan(*x, sine, cosine);
}

cout_status __ocl_quib_dsincos_cout_rare(const double* x, double* sine, double* cosine) {
  return deliver_nan(*x, sine, cosine);
}

cout_status __ocl_quib_ssincosreg_cout_rare(const float* x, float* sine, float* cosine) {
  return deliver_nan(*x, sine, cosine);
}

cout_status __ocl_quib_dsincosreg_cout_rare(const double* x, double* sine, double* cosine) {
  return deliver_nan(*x, sine, cosine);
}

}  // namespace quib
