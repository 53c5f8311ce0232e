// The callouts of the gamma functions. They compute every lane.
#pragma once

#include "frame/callout.h"

namespace quib {
extern "C" {

cout_status __ocl_quib_stgamma_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dtgamma_cout_rare(const double* x, double* result);
cout_status __ocl_quib_slgamma_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dlgamma_cout_rare(const double* x, double* result);
cout_status __ocl_quib_slgammar_cout_rare(const float* x, float* result, int32_t* sign);
cout_status __ocl_quib_dlgammar_cout_rare(const double* x, double* result, int32_t* sign);

}  // extern "C"
}  // namespace quib
