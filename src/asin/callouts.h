// The callouts of the arcsine family. The exports send them |x| >= 1 only. Beyond 1 the result is a
// NaN, with cout_domain.
#pragma once

#include "frame/callout.h"

namespace quib {
extern "C" {

// Right for all arguments.
cout_status __ocl_quib_sasin_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dasin_cout_rare(const double* x, double* result);
cout_status __ocl_quib_sacos_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dacos_cout_rare(const double* x, double* result);

// These leave the result alone for |x| < 1.
cout_status __ocl_quib_sasinpi_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dasinpi_cout_rare(const double* x, double* result);
cout_status __ocl_quib_sacospi_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dacospi_cout_rare(const double* x, double* result);

}  // extern "C"
}  // namespace quib
