// The callouts of the exponentials and the hyperbolic functions.
#pragma once

#include "frame/callout.h"

namespace quib {
extern "C" {

// These take any argument.
cout_status __ocl_quib_sexp_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dexp_cout_rare(const double* x, double* result);
cout_status __ocl_quib_sexp2_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dexp2_cout_rare(const double* x, double* result);
cout_status __ocl_quib_sexp10_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dexp10_cout_rare(const double* x, double* result);

// These are right only for the special lanes of their kernels.
cout_status __ocl_quib_sexpm1_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dexpm1_cout_rare(const double* x, double* result);
cout_status __ocl_quib_ssinh_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dsinh_cout_rare(const double* x, double* result);
cout_status __ocl_quib_scosh_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dcosh_cout_rare(const double* x, double* result);
cout_status __ocl_quib_stanh_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dtanh_cout_rare(const double* x, double* result);

}  // extern "C"
}  // namespace quib
