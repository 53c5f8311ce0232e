// The callouts of the error functions.
#pragma once

#include "frame/callout.h"

namespace quib {
extern "C" {

// For tiny arguments, infinities and NaNs only. They return cout_ok.
cout_status __ocl_quib_serf_cout_rare(const float* x, float* result);
cout_status __ocl_quib_derf_cout_rare(const double* x, double* result);

// Right for all arguments. They return cout_underflow where a finite one gives zero.
cout_status __ocl_quib_serfc_cout_rare(const float* x, float* result);
cout_status __ocl_quib_derfc_cout_rare(const double* x, double* result);

}  // extern "C"
}  // namespace quib
