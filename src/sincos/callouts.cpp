/*
 * Finishes the lanes that the sine family's fast and large paths cannot answer, one element per
 * call. Each entry point loads its argument and hands it to deliver_nan with a zero and one or two
 * result pointers, then returns that status unchanged. Sine and cosine share this treatment
 * because neither has a value at an infinity.
 */
#include "sincos/callouts.h"

#include "sincos/no_angle.h"

namespace quib::sincos {
namespace {

constexpr double _drudSinHATab[2] = {0, infinity<double>};

}  // namespace

extern "C" cout_status __ocl_quib_ssin_cout_rare(const float* x, float* result) {
  return deliver_nan(*x, 0, result);
}

extern "C" cout_status __ocl_quib_dsin_cout_rare(const double* x, double* result) {
  return deliver_nan(*x, _drudSinHATab[0], result);
}

extern "C" cout_status __ocl_quib_scos_cout_rare(const float* x, float* result) {
  return deliver_nan(*x, 0, result);
}

extern "C" cout_status __ocl_quib_dcos_cout_rare(const double* x, double* result) {
  return deliver_nan(*x, _drudSinHATab[0], result);
}

extern "C" cout_status __ocl_quib_ssincos_cout_rare(const float* x, float* sine, float* cosine) {
  return deliver_nan(*x, 0, sine, cosine);
}

extern "C" cout_status __ocl_quib_dsincos_cout_rare(const double* x, double* sine, double* cosine) {
  return deliver_nan(*x, _drudSinHATab[0], sine, cosine);
}

// The body matches the ssincos callout: here too both results leave through pointers, sine first.
extern "C" cout_status __ocl_quib_ssincosreg_cout_rare(const float* x, float* sine, float* cosine) {
  return deliver_nan(*x, 0, sine, cosine);
}

extern "C" cout_status __ocl_quib_dsincosreg_cout_rare(const double* x, double* sine,
                                                       double* cosine) {
  return deliver_nan(*x, _drudSinHATab[0], sine, cosine);
}

}  // namespace quib::sincos
