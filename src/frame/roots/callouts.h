// The callouts of the reciprocal, the quotient and the roots.
#pragma once

#include "frame/callout.h"

namespace quib {
extern "C" {

cout_status __ocl_quib_sinv_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dinv_cout_rare(const double* x, double* result);
cout_status __ocl_quib_sdiv_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_ddiv_cout_rare(const double* x, const double* y, double* result);

// These are right for all arguments. No export calls that of the double sqrt.
cout_status __ocl_quib_ssqrt_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dsqrt_cout_rare(const double* x, double* result);
cout_status __ocl_quib_sinvsqrt_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dinvsqrt_cout_rare(const double* x, double* result);
cout_status __ocl_quib_scbrt_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dcbrt_cout_rare(const double* x, double* result);
cout_status __ocl_quib_sinvcbrt_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dinvcbrt_cout_rare(const double* x, double* result);
cout_status __ocl_quib_shypot_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_dhypot_cout_rare(const double* x, const double* y, double* result);

}  // extern "C"
}  // namespace quib
