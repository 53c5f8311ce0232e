// The callouts of the arctangents. Each is right for all arguments, and returns cout_ok.
#pragma once

#include "frame/callout.h"

namespace quib {
extern "C" {

// The atan kernels have no special lanes, so no export calls these two.
cout_status __ocl_quib_satan_cout_rare(const float* x, float* result);
cout_status __ocl_quib_datan_cout_rare(const double* x, double* result);

cout_status __ocl_quib_satanpi_cout_rare(const float* x, float* result);
cout_status __ocl_quib_datanpi_cout_rare(const double* x, double* result);
cout_status __ocl_quib_satan2_cout_rare(const float* y, const float* x, float* result);
cout_status __ocl_quib_datan2_cout_rare(const double* y, const double* x, double* result);
cout_status __ocl_quib_satan2pi_cout_rare(const float* y, const float* x, float* result);
cout_status __ocl_quib_datan2pi_cout_rare(const double* y, const double* x, double* result);

}  // extern "C"
}  // namespace quib
