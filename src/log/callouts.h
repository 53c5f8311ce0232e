// The callouts of the logarithms and the inverse hyperbolic functions.
#pragma once

#include "frame/callout.h"

namespace quib {
extern "C" {

// Reads one scalar through x and writes one through result. LogFloat names it as the callout for
// arguments outside the positive normals.
cout_status __ocl_quib_sln_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dln_cout_rare(const double* x, double* result);
cout_status __ocl_quib_slog10_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dlog10_cout_rare(const double* x, double* result);
cout_status __ocl_quib_slog2_cout_rare(const float* x, float* result);
// Picks its method by distance from 1: polynomials in x - 1 when close, otherwise a table indexed
// by the top 8 fraction bits.
cout_status __ocl_quib_dlog2_cout_rare(const double* x, double* result);
// Takes x itself and rounds 1 + x to a float, so x = 2^-30 would give ln 1 = 0; small arguments
// must stay on the fast path.
cout_status __ocl_quib_slog1p_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dlog1p_cout_rare(const double* x, double* result);
cout_status __ocl_quib_sasinh_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dasinh_cout_rare(const double* x, double* result);
cout_status __ocl_quib_sacosh_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dacosh_cout_rare(const double* x, double* result);
cout_status __ocl_quib_satanh_cout_rare(const float* x, float* result);
cout_status __ocl_quib_datanh_cout_rare(const double* x, double* result);

}  // extern "C"
}  // namespace quib
