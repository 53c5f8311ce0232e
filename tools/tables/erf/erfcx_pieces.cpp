// The piecewise polynomials of erfc's fast path.
#include <map>

#include "erfcx.h"
#include "special/erf/pieces.h"
#include "support/fit.h"
#include "support/header.h"

namespace quib::tables {
namespace {

using quib::erf::erfcx_intervals;

// These rows are given. The others are fitted.
const std::map<int, Entry> given_pieces = {
    {0,
     {0.0,
      {0x1.8a93b0d7f7809p-11, -0x1.91ad6c04892c9p-9, 0x1.0bc0b949aa5cfp-7, -0x1.385159ffebdbfp-6,
       0x1.554565e86c323p-5, -0x1.6022ec96f85c5p-4, 0x1.55554a9c1f2f3p-3, -0x1.341f6b71c0ef5p-2,
       0x1.fffffffd1e5edp-2, -0x1.812746b02f8bfp-1, 0x1.ffffffffffe88p-1, -0x1.20dd750429b6cp+0,
       0x1p+0}}},
    {1,
     {0x1p-2,
      {0x1.72a1d51bc2f81p-12, -0x1.182be73f6869dp-10, 0x1.658e54554f04dp-9, -0x1.b1807a32fa8ep-8,
       0x1.f54cdb1d0f4f4p-7, -0x1.132db7acb637bp-5, 0x1.1d0c27d6e67a8p-4, -0x1.146985bd8e066p-3,
       0x1.f0ac9d31f335p-3, -0x1.97997ad330408p-2, 0x1.2b497df35fa2ep-1, -0x1.7c857b9b3c191p-1,
       0x1.8a6adcda2ea92p-1}}},
    {13,
     {0x1p+1,
      {0x1.44a028942f41ap-23, -0x1.17a9fb86b81afp-20, 0x1.2a41d23e6fa6cp-18, -0x1.0fc60750c0ee3p-16,
       0x1.d333a4cd01fe3p-15, -0x1.837db766f0b8ep-13, 0x1.369fca567ae8p-11, -0x1.e028e5f0278cap-10,
       0x1.64907208f8d2fp-8, -0x1.fa9d3ac90f32p-7, 0x1.5672b9ea1377fp-5, -0x1.b57034efd3f6bp-4,
       0x1.058671b52c776p-2}}},
    {27,
     {0x1.8p+4,
      {0x1.ffdf47f4509f1p-63, -0x1.91e4109a9dae6p-57, 0x1.7b258907e52b2p-52, -0x1.2ea672c65e1abp-47,
       0x1.ce16434e56f1ap-43, -0x1.5da1f243a629dp-38, 0x1.080e2ce7fc781p-33, -0x1.8e79b2e30efcfp-29,
       0x1.2c675fc828f5cp-24, -0x1.c48d27f640d0dp-20, 0x1.54964558f5897p-15, -0x1.001a68f1b5442p-10,
       0x1.80d1e88d3c62p-6}}}};

// The constant term is rounded first. The other terms are then a minimax fit in relative error,
// which makes up for that rounding wherever they can: all but right at the start.
Polynomial fit_from_start(const Function& f, const Real& length) {
  const Real constant = nearest<double>(f(0));
  const Polynomial rest = remez([&](const Real& t) { return (f(t) - constant) / t; }, length / 64,
                                length, 11, [&](const Real& t) { return t / f(t); });
  return with_low_terms({constant}, rest);
}

Entry piece(int i) {
  const double start = erfcx_intervals.start(i);
  const double length = erfcx_intervals.start(i + 1) - start;
  return {start, leading_first<double>(fit_from_start(about(start, erfcx), length))};
}

const Generator erfcx_pieces("special/erf/tables/erfcx_pieces.h", [](Header& header) {
  header.include("special/erf/pieces.h");
  header.table("erfcx x = erfc x * e^(x^2) on erfcx_intervals, each piece about its start.",
               "PolynomialPiece<12> erfcx_pieces", erfcx_intervals.count(),
               given_or(given_pieces, piece));
});

}  // namespace
}  // namespace quib::tables
