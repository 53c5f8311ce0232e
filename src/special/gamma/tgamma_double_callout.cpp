// Γ(x) of a double, computed in extended precision. Largest error found: 0.511 ulp.
#include "special/gamma/callouts.h"
#include "special/gamma/tables/gamma_rows.h"
#include "special/gamma/tgamma_method.h"

namespace quib::gamma {
namespace {

constexpr double _overflow_boundary = 0x1.573fae561f648p7;  // 171.624

// Where Γ has its minimum.
constexpr Extended _local_minimum_l = 0xb.b16c31ab5f1fc00p-3L;  // 1.4616

// Γ(z) on [1, 1.25), [1.25, 1.5) and [1.5, 2), each to 1e-18. The variable is z - 1, except on the
// middle piece, where it is the distance from the minimum.
constexpr Extended _tgamma_A100_table[] = {
    -0xa.405530b067ecd3cp-6L, 0xf.5b5413f95e1c282p-5L,  -0xc.4ded71c782f76c8p-4L,
    0xe.cf7dddfd27c9223p-4L,  -0xf.b73d31793068463p-4L, 0xf.f173b7e66fd1d61p-4L,
    -0xf.fa5ef3959089e94p-4L, 0xf.f8153bd42e71a4fp-4L,  -0xf.ef9caee2cb5b533p-4L,
    0xf.e3f02e5edb6811ep-4L,  -0xf.b64074ced2658fbp-4L, 0xf.b52882a095b18a4p-4L,
    -0xe.8508c7990a0dac0p-4L, 0xf.d32c611d8a881d0p-4L,  -0x9.3c467e37db0c536p-4L,
    0x8.000000000000000p-3L};
// The last coefficient but one is nearly zero, about 1e-17, because Γ has no slope at its minimum.
// The last is the minimum itself, 0.8856.
constexpr Extended _tgamma_A125_table[] = {
    -0xd.038092400619677p-11L, 0xe.a6de925e6eb8c8fp-15L,  -0xc.53f83645d4597fcp-11L,
    0xe.366db2fb27b7ecdp-11L,  -0xa.c8fd5e11f6eead8p-10L, 0xf.b14010fb3697785p-10L,
    -0xb.6f91cb5c371177bp-9L,  0x8.5a262c6f8feef71p-8L,   -0xc.038e6e3261568f9p-8L,
    0x8.f4bde8883232364p-7L,   -0xb.cfbbd5786537e9ap-7L,  0xa.4c08baf0a559479p-6L,
    -0x8.5d74fa063e81476p-6L,  0xd.b629fb9bbdc1c4ep-5L,   0xf.4f8fbc7c0c9d317p-60L,
    0xe.2b6e4153a57746cp-4L};
// The last coefficient is the fit's value at z = 1, outside its piece, so it need not be 1: it is
// short by about 9e-7.
constexpr Extended _tgamma_A150_table[] = {
    -0x9.533f9d3723b448cp-16L, 0xf.1f75d3c561cbbafp-13L, -0xb.a55a9a1fc883523p-10L,
    0xb.5d5e9e5104fa995p-8L,   -0xf.d84f35b70cd9ae2p-7L, 0x8.7445235f4688cc5p-5L,
    -0xe.7f236ebfb9f774ep-5L,  0xa.6605f2721f787cep-4L,  -0xc.f579312ad7ead72p-4L,
    0xe.96254a2407a5eacp-4L,   -0xf.41312a8572ed346p-4L, 0xf.9535027c1b1f795p-4L,
    -0xe.7e82d0c613a8de4p-4L,  0xf.d23cd9741b460b8p-4L,  -0x9.3c30fd9781dba88p-4L,
    0xf.ffff1781fdbee84p-4L};

// sin(πa) / π = a + a^3 * p(a^2), to 2e-18.
constexpr Extended _tgamma_sin_table[] = {0xb.cbc4342112f52a2p-36L, -0xf.afcecb86536f655p-31L,
                                          0x8.7e4c97f9cf09b92p-25L, -0xe.a124c68e704c5cbp-21L,
                                          0x9.ba38cfd59c8aa1dp-16L, -0x9.9c0b552303d5b21p-12L,
                                          0xd.63402e79a853175p-9L,  -0xc.354723906db36bap-6L,
                                          0xc.fce5a015e236291p-4L,  -0xd.28d3312983e9918p-3L};

struct InExtended {
  using Wide = Extended;

  static constexpr double overflow_boundary = _overflow_boundary;
  // Integers are turned away before this test, so the largest whole part to be reflected is 184,
  // in row 184 / 16 = 11. A boundary below -192 would need a row 12 as well.
  static constexpr double underflow_boundary = -185;
  static constexpr double shifter = _TWO_52H;
  static constexpr const auto& rows = tgamma_double::_tgamma_A_table;
  // Must equal the spacing of the rows. For x = 20.5, row 20 / 16 = 1 gives Γ(16.5), and four
  // steps multiply it by 19.5, 18.5, 17.5 and 16.5.
  static constexpr int stride = 16;
  static constexpr Extended last_row_scale = tgamma_double::_tgamma_A176_inv;

  // For z = 1 + x with a double x, z - 1 fits a double exactly: a large x survives the sum whole,
  // and a small one keeps few bits above 2^-63. On the middle piece the cast does round, but there
  // Γ is nearly flat.
  static Extended gamma_from_one_to_two(Extended z) {
    const auto evaluate = [](Extended t, const auto& p) {
      return horner<Extended>(static_cast<double>(t), p);
    };
    if (z >= 1.5) {
      return evaluate(z - 1, _tgamma_A150_table);
    }
    if (z >= 1.25) {
      return evaluate(z - _local_minimum_l, _tgamma_A125_table);
    }
    return evaluate(z - 1, _tgamma_A100_table);
  }

  static Extended sin_pi_over_pi(Extended a) {
    const Extended square = a * a;
    // Adding a last keeps the relative error small near a pole, where the cubic term vanishes. At
    // a = 1/2, p is -1.4535, and 0.5 - 0.125 * 1.4535 = 0.3183 = 1 / π.
    return horner(square, _tgamma_sin_table) * (square * a) + a;
  }
};

}  // namespace

extern "C" [[gnu::flatten]] cout_status __ocl_quib_dtgamma_cout_rare(const double* x,
                                                                     double* result) {
  // Needs its name: an unnamed temporary would be destroyed before the computation starts.
  const FullPrecision full_precision;
  return Tgamma<InExtended, double>::callout(*x, result);
}

}  // namespace quib::gamma
