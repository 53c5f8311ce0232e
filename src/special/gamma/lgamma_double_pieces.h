// ln Γ(z) for 0.875 <= z < 512, piece by piece, to the needs of a double.
#pragma once

#include "special/gamma/extended.h"
#include "special/gamma/polynomials.h"

namespace quib::gamma::lgamma_double {

// Where Γ has its minimum.
inline constexpr Extended _LM = 0xb.b16c31ab5f1fc00p-3L;  // 1.4616

// Around the root at 1, the minimum and the root at 2, in the distance from them. From the sixth
// power on the coefficients are doubles, which load faster.
inline constexpr Extended _C1[] = {
    -0x1.a04f7e40c8498p-6,    0x1.b79d8d9380f03p-5,     -0x1.10c251723b123p-4,
    0x1.2669dad69a12dp-4,     -0x1.3b63609ca0cbdp-4,    0x1.5564ea1675539p-4,
    -0x1.748a3cfce4717p-4,    0x1.9a01dee29966ap-4,     -0x1.c806766f48c41p-4,
    0x1.010b36cda773ap-3,     -0x1.2703a1d85497ep-3,    0x1.5b40cb0fd353cp-3,
    -0xd.45ce0bd54be3d67p-6L, 0x8.a8991563ecbba5dp-5L,  -0xc.d26aadf559676d0p-5L,
    0xd.28d3312983e9844p-4L,  -0x9.3c467e37db0c7a7p-4L, 0};
// For [1.25, 1.75), highest power first, in z - _LM. The last entry is the minimum itself, about
// -0.1215. The one before it, the slope, is nearly 0 because _LM is the minimum rounded to an
// Extended.
inline constexpr Extended _LGAMMA_C2[] = {
    -0x1.2680486396de6p-14,   0x1.3c51fc332cd9dp-13,    -0x1.e098a8a2332a8p-13,
    0x1.70e61b73b205cp-12,    -0x1.22633da3a1496p-11,   0x1.cc70680768857p-11,
    -0x1.6f9849d3bc6ccp-10,   0x1.283126f58d7f4p-9,     -0x1.e2f1a1f804b5dp-9,
    0x1.8fce02a032428p-8,     -0x1.51f9f9516a98fp-7,    0x1.266e797a1433fp-6,
    -0x8.64d46fa895985c1p-8L, 0x8.45a14a6a81b0638p-7L,  -0x9.7213c6e35e12043p-6L,
    0xf.7b95e4771c55c99p-5L,  0x8.a8a42a401d979b7p-59L, -0xf.8cdcde61c520e0fp-7L};
// For [1.75, 2.25), in z - 2. The constant term is exactly 0, so the result vanishes at the root
// together with z - 2 and keeps its relative precision close to it. The linear term is about
// 0.4228, the slope of ln Γ at 2.
inline constexpr Extended _C3[] = {
    -0x1.01d7afa5d8f52p-21,    0x1.1010986e60253p-20,   -0x1.112cd07cfc31ap-19,
    0x1.2528a428d30e1p-18,     -0x1.3cbedb4c918aap-17,  0x1.580f6d9d0f72dp-16,
    -0x1.78de5618d8c9fp-15,    0x1.a127ad811a53dp-14,   -0x1.d3fd4c7f68563p-13,
    0x1.0b36af884ae9ap-11,     -0x1.38ac5c2bf540dp-10,  0x1.7add6eadb5718p-9,
    -0xf.2027e10c7b051ecp-11L, 0xa.8991563ec243383p-9L, -0x8.9f000d2abb03401p-7L,
    0xa.51a6625307d3230p-5L,   0xd.8773039049e70b6p-5L, 0};

// ln Γ(z) / (z - 2) on [2.25, 4), in z.
inline constexpr FactoredPolynomial<Extended, 11> _C4 = {
    -0x8.3a27775d86f9a81p-43L,
    {{-0xf.888e8d7892718a2p-1L, 0xd.888b6cf34159b54p-1L},
     {0xf.62f273ba12a4639p-5L, 0xb.cb79c8329fd9f44p-4L},
     {-0xa.93ac50a37ec8d38p-6L, 0xc.b8896fad69c455dp-2L},
     {-0xb.4cc43d2c161e057p-3L, 0xe.510a424639ebf5ep-1L},
     {-0xc.6ac672f0c1392c7p-2L, 0xc.65ed41b097486b3p0L},
     {-0xa.292b9ae3276942ep-1L, 0x9.43af77763601441p1L},
     {-0xe.554e4ccca6c7b7bp-1L, 0xc.8a93f9ecb06e891p1L},
     {-0x9.2f0f55fbc87f860p0L, 0xf.c2e5a4ad33de19dp1L},
     {-0xa.f60d0112843f6c1p0L, 0x9.526b75b38670119p2L},
     {-0xc.5956500fa3d92e7p0L, 0xa.7675879d68b587ep2L},
     {-0xd.3b22ccbd8587750p0L, 0xb.31dfa672d7fb8c0p2L}}};

// Row i is for the binade that starts at _A[i]. Its variable (z - _A[i]) * _B[i] runs from 0 to 1.
inline constexpr double _A[] = {4, 8, 16, 32, 64, 128, 256};
// The reciprocals of the binades' widths. As powers of two they scale without rounding. They must
// stay in step with _A and with the rows of _C5.
inline constexpr double _B[] = {0x1p-2, 0x1p-3, 0x1p-4, 0x1p-5, 0x1p-6, 0x1p-7, 0x1p-8};
// Each row holds a scale and eleven quadratics u^2 + a u + b, stored as {a, b}, so the polynomial
// has degree 22. At u = 0 the product of the b's times the scale is the value at the start of the
// binade: in row 0 it is ln Γ(4) = ln 6, about 1.79. At u = 1 it comes to ln Γ(8), about 8.52,
// where row 1 takes over.
inline constexpr FactoredPolynomial<Extended, 11> _C5[] = {
    {0xc.c2a7f930856177bp-20L,
     {{-0x9.f1f3c822d03080ep-1L, 0xc.85efac379fafee2p-1L},
      {-0x9.41cacfa9c0fa8a6p-1L, 0xc.10d7aab7cec7ff2p-1L},
      {-0xf.e34336391d99cb7p-2L, 0xb.3537bdf603e454cp-1L},
      {-0xc.40baeaa165f81a1p-2L, 0xa.0d44e3d5bbe44c4p-1L},
      {-0xf.e3ae166e9b4de8fp-3L, 0x8.b9c229b6241e7b3p-1L},
      {-0xd.744f91af7daf873p-4L, 0xe.b8049ba5e79ada3p-2L},
      {0x8.7871851e9c32d02p-5L, 0xc.20c95ea99037228p-2L},
      {0x9.c93c03c502e808fp-3L, 0x9.d4a8c864053ceb8p-2L},
      {0xf.78bed07501d6a8ep-3L, 0xf.c7716544ab0c5c9p-3L},
      {0x9.2fe41ba8beadf70p-2L, 0xc.7eb985259eaba5fp-3L},
      {0xa.021878e1903a2c6p-3L, 0xc.042fb3b4c95096dp-5L}}},
    {0x8.1fa4d2b7bd7a82dp-19L,
     {{0xd.16ab33aec220df6p-3L, 0xa.a1989737d6ba66dp-4L},
      {0x9.87483646e150bcdp-2L, 0xd.bc013a351630af8p-3L},
      {0x8.0c10a24c863999bp-2L, 0x8.b8d47698299389dp-2L},
      {0xa.39a8eb6f8aace75p-3L, 0xa.ccdd1315de06eb0p-2L},
      {0x9.3e04a1379bec764p-5L, 0xd.3414a5ac81bbb2dp-2L},
      {-0xd.9f59c4bd3a69bd1p-4L, 0xf.e1903679d078c7ap-2L},
      {-0x8.2094ec891179b1ap-2L, 0x9.57c221ab90171f1p-1L},
      {-0xc.90cfe3a24f70659p-2L, 0xa.b2c53b2a78f4031p-1L},
      {-0x8.27984ea7c155184p-1L, 0xb.e080ae6063ae387p-1L},
      {-0x9.81bfdf79d1e0d80p-1L, 0xc.c019a0311605cb9p-1L},
      {-0xa.37209a8b97d230dp-1L, 0xd.3739d85a12c8adfp-1L}}},
    {0xb.27b65560df7ada7p-19L,
     {{0xe.cb2b0be75c5f995p-3L, 0xd.a082bcc6bdb8f7bp-4L},
      {0x9.dd28bd6dbc96500p-2L, 0xe.ebfe1c99322b85ep-3L},
      {0x8.521431b99c6244fp-2L, 0x9.6fed4c785361946p-2L},
      {0xa.95f92612b8413c3p-3L, 0xb.9e3a7207c16b2fep-2L},
      {0x9.c76e643b22d9544p-5L, 0xe.1e8170ced48e2c7p-2L},
      {-0xd.d90ea99417c8038p-4L, 0x8.71f69e2dd221f02p-1L},
      {-0x8.4ea6b6d32e5f906p-2L, 0x9.e3ef2d477442a9cp-1L},
      {-0xc.dbfe499e05aa622p-2L, 0xb.48733582b3c82c5p-1L},
      {-0x8.594a7de35427100p-1L, 0xc.7db9b3c25854a2ap-1L},
      {-0x9.bc1cb2c10dc702fp-1L, 0xd.628b87975be898fp-1L},
      {-0xa.7602268762666b0p-1L, 0xd.dc569c321ff119cp-1L}}},
    {0x8.5a9e11dddde67c8p-18L,
     {{0xf.d481eb9aedd53e7p-3L, 0xf.96d210df37a0aeap-4L},
      {0xa.216fb66ac8c53e1p-2L, 0xf.e11dc6783917c82p-3L},
      {0x8.85ff935787553bap-2L, 0x9.ffcd928291b7ddep-2L},
      {0xa.d471cd89a313327p-3L, 0xc.4518f4a80e09ae1p-2L},
      {0x9.ff13fba139d21e0p-5L, 0xe.ddfe9e0fd297c63p-2L},
      {-0xe.25e1663a6ee0266p-4L, 0x8.de4127349719b22p-1L},
      {-0x8.7be51dd5d262fa2p-2L, 0xa.5c30a7760f5fbb2p-1L},
      {-0xd.211a9d4cce55696p-2L, 0xb.cb4096055aa2a4ep-1L},
      {-0x8.85befc29fded3c9p-1L, 0xd.08f5f2fb4e7b899p-1L},
      {-0x9.efa48e6367a67f6p-1L, 0xd.f39ed39dc91f9cfp-1L},
      {-0xa.ad3978fc0791297p-1L, 0xe.7063e45322f072ep-1L}}},
    {0xe.f889f489d88fd31p-18L,
     {{0x8.40e2e62609b0ad3p-2L, 0x8.75cc9b69ae964ccp-3L},
      {0xa.5275a0dd0d3ddf8p-2L, 0x8.47836ba85dd4c12p-2L},
      {0x8.aadc6abfc441731p-2L, 0xa.5f3cb2b32e74936p-2L},
      {0xb.041c6696be90e50p-3L, 0xc.ae2197c96cb5a0fp-2L},
      {0xa.4a8c9153f4b037ep-5L, 0xf.50f7eb60de5cd09p-2L},
      {-0xe.3c6a461a7b86736p-4L, 0x9.1ca191eb80e8893p-1L},
      {-0x8.9047681c6de7673p-2L, 0xa.9f1d5a55397334ap-1L},
      {-0xd.42df77a480092dfp-2L, 0xc.1222710295094e3p-1L},
      {-0x8.9c25d17f086fb20p-1L, 0xd.52ffabba6cbe5c6p-1L},
      {-0xa.09f907d02e34ec7p-1L, 0xe.3fd9d5282052e1dp-1L},
      {-0xa.c998a9cb79805b7p-1L, 0xe.bdbe47bb662f3efp-1L}}},
    {0xe.2627460064d918dp-17L,
     {{0x8.7d9065dd1876926p-2L, 0x8.ef6cc62a7e0eb5ap-3L},
      {0xa.781c28fdad7cc25p-2L, 0x8.8a2ffc0abcb00c0p-2L},
      {0x8.c6a4fce35a7ec8dp-2L, 0xa.a6ea8fcb75b065bp-2L},
      {0xb.27ba081728354f9p-3L, 0xc.fc4b82b3d5c9363p-2L},
      {0xa.82fea7124b0eb2bp-5L, 0xf.a60fd85de861771p-2L},
      {-0xe.4c996e42ecbf77ap-4L, 0x9.4aa029c2286f8d2p-1L},
      {-0x8.9f1a92c84fa538fp-2L, 0xa.d0549e55a72389fp-1L},
      {-0xd.5b6cff7db7f6070p-2L, 0xc.4628899daf94ba4p-1L},
      {-0x8.ac6b561fae38b66p-1L, 0xd.89432a4161c72cbp-1L},
      {-0xa.1d1505c438d8f46p-1L, 0xe.77aba75e9c38f3ap-1L},
      {-0xa.de2dc1c924fec81p-1L, 0xe.f65bffff71347ffp-1L}}},
    {0xd.bff93ecebcef1f3p-16L,
     {{0x8.aaa7ce4ed5c1efdp-2L, 0x9.4a9c37a42e43ba7p-3L},
      {0xa.9679234fb56f1e1p-2L, 0x8.bfa54e703878f5ap-2L},
      {0x8.dce02287789d841p-2L, 0xa.dfa426ddf14647bp-2L},
      {0xb.44328ef30a8de7ep-3L, 0xd.39c7f7b3958eaf0p-2L},
      {0xa.b0dc564bfa1ab12p-5L, 0xf.e8c3987853c01e3p-2L},
      {-0xe.5882b16fcf2d3cbp-4L, 0x9.6e9890d722c2fc1p-1L},
      {-0x8.aa7f48993006a86p-2L, 0xa.f6c2236f6a1cec4p-1L},
      {-0xd.6e63752d192750dp-2L, 0xc.6ebb8c9f987d20dp-1L},
      {-0x8.b90080b17853295p-1L, 0xd.b38cefd5ef328ccp-1L},
      {-0xa.2bdd4253128d1abp-1L, 0xe.a3265dc66c9a0b4p-1L},
      {-0xa.ee1a042f96b8121p-1L, 0xf.2272d6b368c70b1p-1L}}},
};

// The piece is chosen by z as a double. Below the first piece the result is 0.
inline Extended own_lgamma_pos(Extended z) {
  // The rounded copy serves for comparisons and for the row index, while the polynomials get the
  // full z. So a z a little below a boundary may round up to it and use the next piece slightly
  // outside its interval. This happens with sums such as 1 + x from lgamma_of_positive, which can
  // need more than 53 bits.
  const auto rounded = static_cast<double>(z);
  if (rounded >= 4) {
    // The difference of the exponents counts binades from 4, so z must be below 512 or i runs past
    // row 6. For z = 300 the exponents are 8 and 2, which gives row 6 and the variable (300 - 256)
    // / 256 = 0.171875.
    const int i = exponent_field(rounded) - exponent_field(4.0);
    // Neither the subtraction nor the scaling rounds, since z lies within a factor of two of _A[i]
    // and _B[i] is a power of two. The rounding errors come from the polynomial alone.
    return product_of_quadratics((z - _A[i]) * _B[i], _C5[i].factors) * _C5[i].scale;
  }
  if (rounded >= 2.25) {
    // The factor z - 2 carries the root at 2, so the polynomial needs to fit just the smooth
    // quotient. At z = 3 the quotient is ln 2 and the factor is 1.
    return (product_of_quadratics(z, _C4.factors) * _C4.scale) * (z - 2);
  }
  if (rounded >= 1.75) {
    // The variable stays within 1/4 of 0 on either side of the root. A z of exactly 2 leaves just
    // the zero constant term.
    return even_odd(z - 2, _C3);
  }
  if (rounded >= 1.25) {
    // Here the variable runs from about -0.21 to 0.29. Γ is flat around its minimum, so a small
    // error in z - _LM hardly moves the result.
    return even_odd(z - _LM, _LGAMMA_C2);
  }
  // Covers the root at 1 from both sides, up to 1.25, with a zero constant term in _C1 as in _C3.
  // A NaN fails each comparison above and would also come out as 0, so callers have to sort out
  // such arguments first, as lgamma_and_sign does with is_finite.
  return rounded >= 0.875 ? even_odd(z - 1, _C1) : 0;
}

}  // namespace quib::gamma::lgamma_double
