// The callouts of the tangent and the pi-scaled functions. Only infinities and NaNs reach them.
#pragma once

#include "frame/callout.h"

namespace quib {
extern "C" {

cout_status __ocl_quib_stan_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dtan_cout_rare(const double* x, double* result);
cout_status __ocl_quib_ssinpi_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dsinpi_cout_rare(const double* x, double* result);
cout_status __ocl_quib_scospi_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dcospi_cout_rare(const double* x, double* result);
cout_status __ocl_quib_stanpi_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dtanpi_cout_rare(const double* x, double* result);

}  // extern "C"
}  // namespace quib
