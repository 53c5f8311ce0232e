// The callouts of the rounding, remainder and manipulation functions.
#pragma once

#include "frame/callout.h"

namespace quib {
extern "C" {

// The output pointers follow the order of the fast path's pair, fraction before integral part.
// Both have the same type, so the compiler would not notice a swap. Each must already hold the
// fast path's value, because modf and fract write them here only for a zero, an infinity or a NaN.
cout_status __ocl_quib_smodf_cout_rare(const float* x, float* fraction, float* integral);
cout_status __ocl_quib_dmodf_cout_rare(const double* x, double* fraction, double* integral);
cout_status __ocl_quib_sfract_cout_rare(const float* x, float* fraction, float* integral);
cout_status __ocl_quib_dfract_cout_rare(const double* x, double* fraction, double* integral);

// C linkage allows no overloads, so the precision is part of each name. The s and d forms of a
// function differ only in the floating type, which lets by_precision choose between them.
cout_status __ocl_quib_sfmod_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_dfmod_cout_rare(const double* x, const double* y, double* result);
cout_status __ocl_quib_sremainder_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_dremainder_cout_rare(const double* x, const double* y, double* result);
cout_status __ocl_quib_sremquo_cout_rare(const float* x, const float* y, float* result,
                                         int32_t* quotient);
cout_status __ocl_quib_dremquo_cout_rare(const double* x, const double* y, double* result,
                                         int32_t* quotient);

// For these eight, *result is input as well as output: it is written only if an operand is a NaN,
// and otherwise keeps what the fast path put there.
cout_status __ocl_quib_sfmin_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_dfmin_cout_rare(const double* x, const double* y, double* result);
cout_status __ocl_quib_sfmax_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_dfmax_cout_rare(const double* x, const double* y, double* result);
cout_status __ocl_quib_sminmag_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_dminmag_cout_rare(const double* x, const double* y, double* result);
cout_status __ocl_quib_smaxmag_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_dmaxmag_cout_rare(const double* x, const double* y, double* result);
// The NaN rule is not that of fmin. For x = NaN and y = 2, fdim gives the NaN, while fmin gives 2.
cout_status __ocl_quib_sfdim_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_dfdim_cout_rare(const double* x, const double* y, double* result);

cout_status __ocl_quib_sfrexp_cout_rare(const float* x, float* significand, int32_t* exponent);
cout_status __ocl_quib_dfrexp_cout_rare(const double* x, double* significand, int32_t* exponent);
// The const marks n as an operand, passed by pointer like x, whereas the int32_t pointer of frexp
// is an output.
cout_status __ocl_quib_sldexp_cout_rare(const float* x, const int32_t* n, float* result);
cout_status __ocl_quib_dldexp_cout_rare(const double* x, const int32_t* n, double* result);
cout_status __ocl_quib_slogb_cout_rare(const float* x, float* result);
cout_status __ocl_quib_dlogb_cout_rare(const double* x, double* result);
cout_status __ocl_quib_silogb_cout_rare(const float* x, int32_t* result);
cout_status __ocl_quib_dilogb_cout_rare(const double* x, int32_t* result);
cout_status __ocl_quib_snextafter_cout_rare(const float* x, const float* y, float* result);
cout_status __ocl_quib_dnextafter_cout_rare(const double* x, const double* y, double* result);

// Unlike fmin, this works out the whole result from the operands, and rounds in the direction that
// the x87 control word holds.
cout_status __ocl_quib_sfma_cout_rare(const float* x, const float* y, const float* z,
                                      float* result);
cout_status __ocl_quib_dfma_cout_rare(const double* x, const double* y, const double* z,
                                      double* result);

}  // extern "C"
}  // namespace quib
