// ln Γ(z) for 1 <= z < 8192, piece by piece, to the needs of a float.
#pragma once

#include "special/gamma/extended.h"
#include "special/gamma/polynomials.h"

namespace quib::gamma::lgamma_float {

// Where Γ has its minimum.
inline constexpr double _LM = 0x1.762d86356be3fp0;  // 1.4616

// On the quarters of [1, 2). The variable is z, but z - _LM for _C1.
inline constexpr double _C0[] = {0x1.c8cdfbc14d340p-5, -0x1.22092fc0ee4dcp-1, 0x1.48d48c3a02f10p1,
                                 -0x1.b63d2fd8b4838p2, 0x1.7cb007d9bf558p3,   -0x1.c6004ca309876p3,
                                 0x1.88fcc5b1371aep3,  -0x1.f4732f1f3e423p2,  0x1.4f39421765550p1};
// For [1.25, 1.5), highest power first. The last entry is the minimum, about -0.1215, and the
// slope before it is nearly 0.
inline constexpr double _C1[] = {
    0x1.38e0d35a6171ap-7,  -0x1.31bbbd61313b7p-7, 0x1.285dddc20d6c3p-6,
    -0x1.0c90c9c223044p-5, 0x1.08b40196425d0p-4,  -0x1.2e427a53eb830p-3,
    0x1.ef72bc8f5287cp-2,  0x1.90b3daebc1dfcp-39, -0x1.f19b9bcc38a42p-4};
// For [1.5, 1.75), in z itself, so no centre is subtracted before the evaluation.
inline constexpr double _LGAMMAF_C2[] = {
    0x1.5d5a7eb31047fp-9, -0x1.44eac9bfa7fdep-5, 0x1.0e1583ab00e08p-2,
    -0x1.084af95883ba5p0, 0x1.51fefe7a663d8p1,   -0x1.2a5cfe00a2522p2,
    0x1.85982877ae0a2p2,  -0x1.5f83db73b57b7p2,  0x1.1db08f9dfa0ccp1};
// For [1.75, 2), also in z itself.
inline constexpr double _C3[] = {0x1.a9222032eb39ap-11, -0x1.cbc9587eea5a3p-7, 0x1.bc992783e8c5bp-4,
                                 -0x1.fa67e65e89b29p-2, 0x1.795400783be49p0,   -0x1.851bc418b8a25p1,
                                 0x1.2b408f02faf88p2,   -0x1.3284ce7cb0c39p2,  0x1.0a0cb38d6cf0ap1};

// ln Γ(z) / (z - 2) on (2, 4), in z.
inline constexpr double _C4[] = {
    -0x1.2cc7a38b9355fp-20, 0x1.35f2d1833bf4cp-15, -0x1.21676f9cb46c7p-11, 0x1.437f2fa1436c6p-8,
    -0x1.e1c289fb224abp-6,  0x1.f7422445c9460p-4,  -0x1.7a7041de592fep-2,  0x1.9f107fee8bd29p-1,
    -0x1.51baa7fd27785p0,   0x1.c9d5d5b6cdeffp0,   -0x1.01e76d66f8d8ap0};

// Row i is for the binade that starts at _A[i]. Its variable (z - _A[i]) * _B[i] runs from 0 to 1.
inline constexpr float _A[] = {4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096};
// Reciprocals of the binades' widths, exact even as floats because they are powers of two.
inline constexpr float _B[] = {0x1p-2F, 0x1p-3F, 0x1p-4F,  0x1p-5F,  0x1p-6F, 0x1p-7F,
                               0x1p-8F, 0x1p-9F, 0x1p-10F, 0x1p-11F, 0x1p-12F};
// Eleven coefficients a row, highest power first, for a polynomial of degree ten. The last one is
// the value where the binade starts: about 1.79 = ln Γ(4) in row 0 and 8.53 = ln Γ(8) in row 1. A
// new row needs its entries in _A and _B too.
inline constexpr double _C5[][11] = {
    {0x1.bbbd68451c0cdp-9, -0x1.66ec3272a16f7p-6, 0x1.130fd016ee241p-4, -0x1.151b46e635248p-3,
     0x1.b8cc69000eb5cp-3, -0x1.41997a0c2c641p-2, 0x1.e8f611965b5fep-2, -0x1.b5110eb265e3dp-1,
     0x1.22a24a39ad769p1, 0x1.4190edf49c8c5p2, 0x1.cab0bfa0ea462p0},
    {0x1.36ef93508626ap-8, -0x1.fe5dbadf58af1p-6, 0x1.8e74e0ce1e4b5p-4, -0x1.9b5da78873656p-3,
     0x1.51ee4de0a364cp-2, -0x1.00d7f98a16e4bp-1, 0x1.99d0df10022dcp-1, -0x1.829c0388f9484p0,
     0x1.10a9fc5192058p2, 0x1.02008a6f96b29p4, 0x1.10ce1f327e9e4p3},
    {0x1.fff9d6d7e9269p-8, -0x1.a780a249aedb1p-5, 0x1.4e1e54c2f99b7p-3, -0x1.5de2d6fff1490p-2,
     0x1.24f606742d252p-1, -0x1.c81d7d12574ecp-1, 0x1.75fc89584ae87p0, -0x1.6b4badd886caep1,
     0x1.082a807aea080p3, 0x1.5ed9868408013p5, 0x1.be636a63a9c27p4},
    {0x1.ce54375841a5fp-7, -0x1.801abcffa1be2p-4, 0x1.30cab81bffa03p-2, -0x1.41aef61ecf48bp-1,
     0x1.1029a9dd542b4p0, -0x1.ad37c209d3b25p0, 0x1.650cc136bec43p1, -0x1.6022046e8292bp2,
     0x1.040a8b1815bdap4, 0x1.b99a917d24b7ap6, 0x1.385e6fd9be7eap6},
    {0x1.b69bd22caa8b8p-6, -0x1.6d48875b7a213p-3, 0x1.22c6a5924761ep-1, -0x1.342f5f224523dp0,
     0x1.062d97d26b523p1, -0x1.a03e1529ff023p1, 0x1.5cd405cca331fp2, -0x1.5aad10482c769p3,
     0x1.02028ccaa2f6dp5, 0x1.09aaceb3cbe0fp8, 0x1.9204c51e566cep7},
    {0x1.aad9cd0e40d06p-5, -0x1.63fc8505d80cbp-2, 0x1.1be0126e00284p0, -0x1.2d8e3f6f7f7cap1,
     0x1.01476b38fd501p2, -0x1.99de7b387c0fcp2, 0x1.58c757e95d860p3, -0x1.57fa8fd398011p4,
     0x1.01008d56c2648p6, 0x1.364794b0f4376p9, 0x1.eb8daec83d759p8},
    {0x1.a4dac59d49febp-4, -0x1.5f476d1c43a77p-1, 0x1.18680ecf19b89p1, -0x1.2a3eb96fb7ba4p2,
     0x1.fdb008d65125ap2, -0x1.96b506e665581p3, 0x1.56c4cdd3b60f9p4, -0x1.56a34bf18f440p5,
     0x1.00800d890c7c6p7, 0x1.62c42aaec8ef0p10, 0x1.226d93107ef66p10},
    {0x1.a1b54f6225a5ap-3, -0x1.5cd67ba10e048p0, 0x1.16a135eb66d8cp2, -0x1.2891b1ced527ep3,
     0x1.fb3eaaf3e7b2dp3, -0x1.9521142ad8e0dp4, 0x1.55c4617fdd8bcp5, -0x1.55f82729e59c4p6,
     0x1.003fed94c58c2p8, 0x1.8f30b4acbcd22p11, 0x1.4efa4f072792ep11},
    {0x1.9fff9095c6ec9p-2, -0x1.5b88cb25d76c9p1, 0x1.15b2f9feb5d87p3, -0x1.27b539dea5058p4,
     0x1.fa024c66b2563p4, -0x1.94569f250e691p5, 0x1.55444b3e8d64dp6, -0x1.55a2b26f9fc8ap7,
     0x1.001fe58fa734dp9, 0x1.bb953baabb0f3p12, 0x1.7b747c9235bb8p12},
    {0x1.9f065a1c3d6b1p-1, -0x1.5acf6fae8d78dp2, 0x1.15324e5db2ebep4, -0x1.274194ef70d18p5,
     0x1.f9607d6da512cp5, -0x1.93f0b2eddb4bcp6, 0x1.5504353ff2207p7, -0x1.5577fe1bfe7b6p8,
     0x1.000fe383dd2b7p10, 0x1.e7f5c1e8bcb8bp13, 0x1.a7e29c5f16de2p13},
    {0x1.9e6fbc6b1c70dp0, -0x1.5a62daf76f85dp3, 0x1.14e9bc0a0141ap5, -0x1.27030f2b69d43p6,
     0x1.f90c5f613d98dp6, -0x1.93bd130e50aafp7, 0x1.54e417717b45bp8, -0x1.5562a447258e5p9,
     0x1.0007e2f61ebe8p11, 0x1.0a2a23fb5f6c3p15, 0x1.d4495238b190cp14},
};

// The factor z - 2 keeps the relative precision beside the root at 2. lgamma_of_positive calls
// this directly for 2 < x < 4, because own_lgammaf_pos would return 0 just above 2. The first
// float there, 2 + 2^-22, has the result 0.4228 * 2^-22, about 1.0e-7.
inline Extended lgamma_from_two_to_four(Extended z) { return (z - 2) * even_odd(z, _C4); }

// The piece is chosen by z as a double. All of [2, 2 + 2^-19) counts as the root at 2.
inline Extended own_lgammaf_pos(Extended z) {
  // Just the choice of the piece uses this copy. The polynomials take z with whatever further bits
  // it has.
  const auto rounded = static_cast<double>(z);
  if (rounded >= 4) {
    // Row 10 is the last, so z must be below 8192. For z = 6000 the exponents are 12 and 2, which
    // gives row 10 and the variable (6000 - 4096) / 4096, about 0.465.
    const int i = exponent_field(rounded) - exponent_field(4.0);
    return even_odd((z - _A[i]) * _B[i], _C5[i]);
  }
  if (rounded >= 2) {
    // An argument of exactly 2 comes this way, since lgamma_of_positive sends just x > 2 to the
    // other function. At a 24-bit precision setting so does 1 + x for x = 1 - 2^-24, which rounds
    // to 2.
    return high_word(rounded) == high_word(2.0) ? 0 : lgamma_from_two_to_four(z);
  }
  if (rounded >= 1.75) {
    return even_odd(z, _C3);
  }
  if (rounded >= 1.5) {
    return even_odd(z, _LGAMMAF_C2);
  }
  if (rounded >= 1.25) {
    // The one piece below 4 with a shifted variable, from about -0.21 to 0.04.
    return even_odd(z - _LM, _C1);
  }
  // Takes whatever is below 1.25, with no check that z >= 1, so callers must step up to 1 first.
  // Terms as large as 14 cancel near the root at 1, and lgamma_of_positive returns 0 for x == 1
  // itself rather than rely on them to cancel exactly.
  return even_odd(z, _C0);
}

}  // namespace quib::gamma::lgamma_float
