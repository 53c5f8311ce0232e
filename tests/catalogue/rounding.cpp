// The results are exact, so the scalar libm is the reference as well as the twin.
#include <algorithm>

#include "support/describe.h"

namespace quib::test {
namespace {

const Sampler ordinary = either_sign(logarithmic(1e-3, 1e3));

// The subnormals and the binades just above them.
template <Floating T>
Sampler tiny() {
  return either_sign(logarithmic(Limits<T>::denorm_min(), 0x1p16 * Limits<T>::min()));
}

template <Floating T>
Sampler huge() {
  return either_sign(logarithmic(0x1p-30 * Limits<T>::max(), Limits<T>::max()));
}

// The function becomes both the reference and the twin. Callers whose reference must differ from
// libm set the model again afterwards, which leaves the twin in place. The default limit of 0
// suits results that are representable; functions that may have to round pass 0.5, and mad passes
// any.
template <class Signature>
Describe<Signature> exactly(const char* name, auto function, const char* opencl_limit = "0") {
  return Describe<Signature>(name).model(function).libm(function).within(exact).opencl_limit(
      opencl_limit);
}

// ---- Integral and fractional parts

template <Floating T>
void add_integral(Catalogue& catalogue) {
  // Multiples of one half up to 4/ε: a draw of 5.7 is floored to 5 and halved to 2.5. In float
  // they reach 2^25, past 2^23, from where on floats have no fraction.
  const Sampler halves = [doubled = logarithmic(1, 8 / Limits<T>::epsilon())](Random& random) {
    return std::floor(doubled(random)) / 2;
  };
  const auto sampled = [&](auto row) {
    return row.ordinary(uniform(-1000, 1000))
        .also(either_sign(halves))
        .also(either_sign(near(halves)));
  };
  const auto to_integral = [&](const char* name, T (*function)(T)) {
    return sampled(exactly<T(T)>(name, function));
  };

  catalogue.push_back(to_integral("ceil", std::ceil));
  catalogue.push_back(to_integral("floor", std::floor));
  catalogue.push_back(to_integral("trunc", std::trunc));
  catalogue.push_back(to_integral("rint", std::rint));
  // In the default rounding mode rint takes 2.5 to the even 2, while round goes away from zero to
  // 3, so the sampled halves tell the two apart.
  catalogue.push_back(to_integral("round", std::round));
  catalogue.push_back(to_integral("nearbyint", std::nearbyint)
                          .remark("On `j1` and `j2` it raises the inexact flag, as `rint` does."));

  const auto modf = [](T x) {
    T integral = 0;
    const T fraction = std::modf(x, &integral);
    return std::pair(fraction, integral);
  };
  const auto fract = [](T x) {
    // Subtracting the floor would lose the sign of -0 and make a NaN of an infinity, so both are
    // answered here with a zero of x's sign.
    if (x == 0 || std::isinf(x)) {
      return std::pair(std::copysign(T{0}, x), x);
    }
    // The difference can round up to 1: in float, x = -2^-30 has floor -1, and 1 - 2^-30 rounds to
    // 1. It is therefore capped at the largest value below 1, which is 1 - 2^-24. A NaN difference
    // has to be min's first argument, because min returns that one when the comparison is false.
    return std::pair(std::min(x - std::floor(x), 1 - Limits<T>::epsilon() / 2), std::floor(x));
  };
  catalogue.push_back(sampled(exactly<std::pair<T, T>(T)>("modf", modf).named("x", "iptr")));
  catalogue.push_back(sampled(exactly<std::pair<T, T>(T)>("fract", fract).named("x", "iptr")));
}

// ---- Remainders

// Dividends within two places of a multiple of y / 2, with quotients on both sides of the longest
// that the fast path takes.
template <Floating T>
auto near_multiples_of_half(const Sampler& divisor) {
  return
      [=, multiple = either_sign(logarithmic(1, by_precision<T>(0x1p15, 0x1p29)))](Random& random) {
        // Clears a random number of the divisor's low bits, so that more multiples of y / 2 are
        // exact in T and give true ties. A subnormal divisor can lose all its bits and become
        // zero.
        const auto kept_bits = Limits<Unsigned<T>>::max() << (random() % Format<T>::fraction_bits);
        const T y = from_bits<T>(bits(static_cast<T>(divisor(random))) & kept_bits);
        // With a multiple of 7.3 and y = 3, x is 7 * 3 / 2 = 10.5, whose quotient of 3.5 lies
        // halfway between two integers.
        const auto x = static_cast<T>(std::trunc(multiple(random)) * y / 2);
        return std::tuple(from_bits<T>(bits(x) + random() % 5 - 2), y);
      };
}

// libm gives only three bits of the quotient.
template <Floating T>
std::pair<T, int32_t> remquo_by_mpfr(T x, T y) {
  Mpfr remainder;
  long quotient = 0;
  mpfr_remquo(remainder, &quotient, Mpfr(x), Mpfr(y), MPFR_RNDN);
  // The % keeps the quotient's sign and brings its magnitude below 2^31, so that it fits: -(2^31 +
  // 5) becomes -5. The shift needs a long of more than 32 bits. Where the remainder is a NaN, the
  // quotient is set to 0.
  return {remainder.value(), std::isnan(remainder.value()) ? 0 : quotient % (1L << 31)};
}

template <Floating T>
void add_remainders(Catalogue& catalogue) {
  const auto sampled = [](auto row) {
    return row.named("x", "y")
        .ordinary(uniform(-1000, 1000), either_sign(uniform(1, 10)))
        .also_timed("long", logarithmic(0x1p30, 0x1p60), uniform(1, 10))
        .also(either_sign(logarithmic(1, 0x1p60)), one_of({-1, 1}))
        .also(tiny<T>(), tiny<T>())
        .also(huge<T>(), huge<T>())
        .also_jointly(near_multiples_of_half<T>(ordinary))
        .also_jointly(near_multiples_of_half<T>(tiny<T>()))
        .also_jointly(near_multiples_of_half<T>(uniform(Limits<T>::min(), 2 * Limits<T>::min())))
        .also_jointly(near_multiples_of_half<T>(huge<T>()));
  };
  const auto remquo = [](T x, T y) {
    int quotient = 0;
    const T remainder = std::remquo(x, y, &quotient);
    return std::pair(remainder, quotient);
  };

  catalogue.push_back(sampled(exactly<T(T, T)>("fmod", [](T x, T y) { return std::fmod(x, y); })));
  const auto remainder = sampled(exactly<T(T, T)>("remainder", [](T x, T y) {
                           return std::remainder(x, y);
                         })).mpfr(mpfr_remainder);
  // The region named long is the one that sampled declares, with dividends from 2^30 and divisors
  // up to 10, so its quotients have at least 27 bits.
  catalogue.push_back(
      by_precision<T>(remainder, remainder.slower("the callout divides a bit at a time", "long")));
  catalogue.push_back(
      sampled(exactly<std::pair<T, int32_t>(T, T)>("remquo", remquo))
          .named("x", "y", "quo")
          .model(remquo_by_mpfr<T>)
          .remark("The quotient has the sign of x/y and the last 31 bits of its magnitude."));
}

// ---- Comparisons

template <Floating T>
void add_comparisons(Catalogue& catalogue) {
  using Function = T(T, T);
  const auto sampled = [](auto row) {
    return row.named("x", "y")
        .ordinary(ordinary, ordinary)
        .also(either_sign(near(3)), either_sign(near(3)));
  };

  // libm leaves open which zero is the lesser, and lets a signalling NaN win over a number.
  const auto fmin = [](T x, T y) { return x < y || std::isnan(y) ? x : y; };
  // As in fmin, a NaN x fails the comparison and gives y, a NaN y gives x, and equal operands give
  // y, so fmax(+0, -0) is -0.
  const auto fmax = [](T x, T y) { return x > y || std::isnan(y) ? x : y; };
  // Equal magnitudes and NaNs fall through to fmin, whose arguments are swapped so that a tie
  // gives x rather than y. For minmag(2, -2) that is fmin(-2, 2), which is -2.
  const auto minmag = [=](T x, T y) {
    return std::fabs(x) < std::fabs(y) ? x : std::fabs(y) < std::fabs(x) ? y : fmin(y, x);
  };
  const auto maxmag = [=](T x, T y) {
    return std::fabs(x) > std::fabs(y) ? x : std::fabs(y) > std::fabs(x) ? y : fmax(y, x);
  };
  const auto extremum = [&](const char* name, Function* twin, auto model, const char* remark) {
    catalogue.push_back(sampled(exactly<Function>(name, twin))
                            .model(model)
                            .remark(remark)
                            .keeps_signalling_nans("Of two NaNs, y comes back bit for bit, "
                                                   "signalling or not."));
  };
  extremum("fmin", std::fmin, fmin, "Two zeros give y.");
  extremum("fmax", std::fmax, fmax, "Two zeros give y.");
  extremum("minmag", by_precision<T>(fminmagf, fminmag), minmag,
           "Of equal magnitudes the lesser value wins, so `minmag(2, -2)` is -2, but two zeros "
           "give x.");
  extremum("maxmag", by_precision<T>(fmaxmagf, fmaxmag), maxmag,
           "Of equal magnitudes the greater value wins, so `maxmag(2, -2)` is 2, but two zeros "
           "give x.");

  catalogue.push_back(
      sampled(exactly<Function>(
                  "fdim", [](T x, T y) { return std::fdim(x, y); }, "0.5"))
          .keeps_signalling_nans(
              "A NaN argument comes back bit for bit, signalling or not, and of two NaNs y does."));
  catalogue.push_back(
      sampled(exactly<Function>("nextafter", [](T x, T y) { return std::nextafter(x, y); })));
}

// ---- Signs and exponents

template <Floating T>
void add_fields(Catalogue& catalogue) {
  const auto sampled = [](auto row) { return row.ordinary(ordinary).also(tiny<T>()); };
  const auto frexp = [](T x) {
    int exponent = 0;
    const T significand = std::frexp(x, &exponent);
    return std::pair(significand, exponent);
  };
  // C lets ilogb of a NaN be either INT_MAX or INT_MIN, so the reference fixes INT_MAX itself.
  const auto ilogb = [](T x) { return std::isnan(x) ? INT32_MAX : std::ilogb(x); };
  // The OR sets the exponent and the quiet bit whatever the code is: in float, code 5 gives
  // 0x7fc00005.
  const auto nan = [](Unsigned<T> code) {
    return from_bits<T>(code | bits(Limits<T>::quiet_NaN()));
  };

  const char* moves_bits = "It only moves bits, so a signalling NaN stays signalling.";
  catalogue.push_back(sampled(exactly<T(T)>("fabs", [](T x) {
                        return std::fabs(x);
                      })).keeps_signalling_nans(moves_bits));
  catalogue.push_back(sampled(exactly<T(T)>("logb", [](T x) { return std::logb(x); })));
  catalogue.push_back(sampled(exactly<std::pair<T, int32_t>(T)>("frexp", frexp).named("x", "exp")));
  catalogue.push_back(sampled(exactly<int32_t(T)>("ilogb", ilogb))
                          .remark("A zero gives `INT_MIN`. An infinity or a NaN gives `INT_MAX`."));
  const auto copysign = exactly<T(T, T)>("copysign", [](T x, T y) { return std::copysign(x, y); })
                            .named("x", "y")
                            .ordinary(ordinary, ordinary)
                            .keeps_signalling_nans(moves_bits);
  catalogue.push_back(by_precision<T>(copysign.slower(inline_twin), copysign));
  catalogue.push_back(
      exactly<T(Unsigned<T>)>("nan", nan)
          .named("nancode")
          .ordinary(integers(0, 1 << 20))
          .slower(inline_twin)
          .remark("The code is ORed into a quiet NaN, so its top bit becomes the sign."));

  constexpr int bias = Format<T>::bias;
  // The ranges of k straddle both ends of the format. In float, 107 to 197 of either sign carries
  // ordinary operands into overflow or through the subnormals to zero. A tiny x needs about twice
  // the bias to overflow, as 2^-149 * 2^277 = 2^128, hence the last range of 234 to 314.
  const auto ldexp = exactly<T(T, int32_t)>(
                         "ldexp", [](T x, int32_t n) { return std::ldexp(x, n); }, "0.5")
                         .named("x", "k")
                         .ordinary(ordinary, integers(-50, 50))
                         .also(ordinary, either_sign(integers(bias - 20, bias + 70)))
                         .also(tiny<T>(), integers(-60, 60))
                         .also(tiny<T>(), integers(2 * bias - 20, 2 * bias + 60));
  catalogue.push_back(
      by_precision<T>(ldexp.dearer_wide("on `j1` at width 8 only, for no cause found"), ldexp));
}

// ---- Multiply-add

// A z that takes away all of the product but its rounding error, and a few places.
template <Floating T>
auto cancelling(const Sampler& factor) {
  return [=](Random& random) {
    const auto x = static_cast<T>(factor(random));
    const auto y = static_cast<T>(ordinary(random));
    // z is the negated product as rounded to T, moved by up to two places, so a correct fma has to
    // return the product's rounding error plus that step. Rounding the product first would lose
    // the error.
    return std::tuple(x, y, from_bits<T>(bits(-x * y) + random() % 5 - 2));
  };
}

// A product that is often a tie, and a z of any smaller size, which alone decides it.
template <Floating T>
std::tuple<T, T, T> tied_product(Random& random) {
  // Products run just longer than the significand: in float the factors go up to 2^13 and the
  // product up to 2^26, against 24 bits. 4097 * 4097 = 16785409 is odd and above 2^24, so it lies
  // halfway between two floats.
  static const Sampler factor = either_sign(integers(1, int64_t{2} << (Limits<T>::digits + 1) / 2));
  static const Sampler nudge = either_sign(logarithmic(0x1p-140, 4));
  return {factor(random), factor(random), nudge(random)};
}

// A product within a few of its own last places of half the last place of z.
template <Floating T>
std::tuple<T, T, T> tied_sum(Random& random) {
  static const Sampler addend = either_sign(uniform(1, 2));
  const Wide offset = (random() % 8) * Wide{Limits<T>::epsilon()};
  // The exact product is (1 - offset²) * ε / 2, while z has a last place of ε. An offset of 0
  // makes a true tie; any other falls short of it by so little that rounding the product to T
  // first would turn it into a tie.
  return {1 + offset, (1 - offset) * Limits<T>::epsilon() / 2, addend(random)};
}

template <Floating T>
void add_multiply_add(Catalogue& catalogue) {
  // This is a reference only if it rounds twice, so the compiler must not contract the expression
  // into a fused multiply-add.
  const auto mad = [](T x, T y, T z) { return x * y + z; };
  const auto fma = [](T x, T y, T z) { return std::fma(x, y, z); };

  catalogue.push_back(exactly<T(T, T, T)>("mad", mad, "any")
                          .named("a", "b", "c")
                          .ordinary(ordinary, ordinary, ordinary)
                          .slower(inline_twin)
                          .remark("The product is rounded, then the sum. They are never fused."));
  // The tiny and huge rows draw x and z from the same end of the range with an ordinary y, so that
  // product and addend stay near enough in size to interact.
  catalogue.push_back(
      exactly<T(T, T, T)>("fma", fma, "0.5")
          .named("a", "b", "c")
          .ordinary(ordinary, ordinary, ordinary)
          .also(tiny<T>(), ordinary, tiny<T>())
          .also(huge<T>(), ordinary, huge<T>())
          .also_jointly(cancelling<T>(ordinary))
          .also_jointly(cancelling<T>(tiny<T>()))
          .also_jointly(tied_product<T>)
          .also_jointly(tied_sum<T>)
          .slower("software against an instruction")
          .remark("It is computed in software, a lane at a time: `mad` is far faster."));
}

template <Floating T>
void add_rounding(Catalogue& catalogue) {
  add_integral<T>(catalogue);
  add_remainders<T>(catalogue);
  add_comparisons<T>(catalogue);
  add_fields<T>(catalogue);
  add_multiply_add<T>(catalogue);
}

const Family rounding("rounding", [](Catalogue& catalogue) {
  add_rounding<float>(catalogue);
  add_rounding<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
