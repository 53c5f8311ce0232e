// The callouts of the powers. Each is a complete implementation of its operation.
#pragma once

#include "frame/callout.h"

namespace quib {
extern "C" {

cout_status __ocl_quib_spow_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_dpow_cout_rare(const double* x, const double* y, double* result);
cout_status __ocl_quib_spowr_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_dpowr_cout_rare(const double* x, const double* y, double* result);
cout_status __ocl_quib_spown_cout_rare(const float* x, const int32_t* n, float* result);
cout_status __ocl_quib_dpown_cout_rare(const double* x, const int32_t* n, double* result);
cout_status __ocl_quib_srootn_cout_rare(const float* x, const int32_t* n, float* result);
cout_status __ocl_quib_drootn_cout_rare(const double* x, const int32_t* n, double* result);

}  // extern "C"
}  // namespace quib
