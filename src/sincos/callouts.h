// The callouts of the sine family. They see only infinities and NaNs, and leave the results of a
// finite argument alone.
#pragma once

#include "frame/callout.h"

namespace quib {
extern "C" {

cout_status __ocl_quib_ssin_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dsin_cout_rare(const double* x, double* result);
cout_status __ocl_quib_scos_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dcos_cout_rare(const double* x, double* result);
cout_status __ocl_quib_ssincos_cout_rare(const float* x, float* sine, float* cosine);
cout_status __ocl_quib_dsincos_cout_rare(const double* x, double* sine, double* cosine);
cout_status __ocl_quib_ssincosreg_cout_rare(const float* x, float* sine, float* cosine);
cout_status __ocl_quib_dsincosreg_cout_rare(const double* x, double* sine, double* cosine);

}  // extern "C"
}  // namespace quib
