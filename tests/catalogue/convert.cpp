/*
 * Builds the test rows for conversions between the two floating types and the 32- and 64-bit
 * integers, in four rounding modes. The expected results come from small models that round in
 * `Wide`, where the argument is still exact, and then fit the result to the target type.
 * `add_conversions` and `add_modes` unfold every combination at compile time. Each one gives two
 * rows to integers, without and with saturation, and one row back, which makes 96 in all.
 */
#include <algorithm>

#include "support/describe.h"

namespace quib::test {
namespace {

// The values index the array in `name_of(Mode)`, so both must keep the same order.
enum class Mode { rtn, down, up, rtz };

std::string name_of(Mode mode) {
  return std::array{"rtn", "down", "up", "rtz"}[static_cast<int>(mode)];
}

// The other modes do what their names suggest.
std::string remark_on(Mode mode, const std::string& rest = "") {
  // The caution goes on `rtn` rows alone, in front of any remark of the row's own; the test for an
  // empty `rest` avoids a trailing space.
  const std::string nearest = "`rtn` rounds to nearest: it is OpenCL C's `_rte`, not its `_rtn`.";
  return mode != Mode::rtn ? rest : rest.empty() ? nearest : nearest + " " + rest;
}

template <std::integral Integer>
std::string name_of() {
  return (std::is_signed_v<Integer> ? "i" : "u") + std::to_string(8 * sizeof(Integer));
}

template <Mode M, class T>
T round_in_mode(T x) {
  // `std::rint` follows the current rounding mode, which must be the default for this case to mean
  // nearest, with ties to even: 2.5 gives 2 and 3.5 gives 4.
  switch (M) {
    case Mode::rtn:
      return std::rint(x);
    case Mode::down:
      return std::floor(x);
    case Mode::up:
      return std::ceil(x);
    default:
      return std::trunc(x);
  }
}

// Why most conversions of 64-bit integers are slower than the scalar twin.
constexpr const char* no_64_bit_lanes = "no instruction converts 64-bit lanes";

// Where the committed results find a conversion slower than its twin, why.
template <class Row>
Row timed(const Row& row, bool slower, const std::string& why) {
  return slower ? row.slower(why) : row;
}

// ---- To integers

// Of an unsigned conversion without saturation: it is x that is rounded, not |x|.
constexpr const char* negative_to_unsigned =
    "A negative value is rounded first, then loses its sign: rounded down, -5.2 gives 6. ";

template <std::integral Integer>
Integer saturate(Wide r) {
  // A NaN must be caught first, since it would pass through the clamp and the cast would then be
  // undefined. `Wide` has to hold the limits exactly: with 53 bits, 2^64 - 1 would round up to
  // 2^64, which does not fit.
  return std::isnan(r) ? 0
                       : static_cast<Integer>(
                             std::clamp<Wide>(r, Limits<Integer>::min(), Limits<Integer>::max()));
}

template <std::integral Integer>
Integer fit_or_indefinite(Wide r) {
  // Detects a misfit by comparing the saturated value with the wanted one. For `uint32_t`,
  // -4294967295.5 rounded down is -4294967296; its magnitude saturates to 4294967295, which
  // differs, so the top bit alone is returned. A NaN saturates to 0, which never equals it, and
  // ends the same way.
  const Wide wanted = std::is_signed_v<Integer> ? r : std::fabs(r);
  const auto n = saturate<Integer>(wanted);
  return n == wanted ? n : Limits<Signed<Integer>>::min();
}

template <Floating T, std::integral Integer, Mode M>
void add_to_integer(Catalogue& catalogue) {
  constexpr bool is_signed = std::is_signed_v<Integer>;
  // Ties for rounding to nearest. The random shift varies the length of the integer part, because
  // T can hold the half only below 2^23 in `float` and 2^52 in `double`.
  const Sampler halves = [](Random& random) { return (random() >> random() % 64) + 0.5L; };
  // From 1 / epsilon on, T has no fractions left; the powers of two after it are where the integer
  // types end. Below, the edges are also moved by quarters, up to 2 either way, to cross those
  // ends in small steps.
  const Sampler edges =
      either_sign(one_of({0.5, 1, 1 / Limits<T>::epsilon(), 0x1p31, 0x1p32, 0x1p63, 0x1p64}));
  const auto row = [&](const char* saturation, Integer (*finish)(Wide), const std::string& remark) {
    return Describe<Integer(T)>("cvtfpto" + name_of<Integer>() + name_of(M) + saturation)
        .ordinary(uniform(is_signed ? -1e6 : 0, 1e6))
        .also(either_sign(logarithmic(0x1p-2, 0x1p66)))
        .also(either_sign(halves))
        .also(near(edges))
        .also([=](Random& random) { return edges(random) + integers(-8, 8)(random) / 4; })
        .model([=](T x) { return finish(round_in_mode<M, Wide>(x)); })
        .within(exact)
        .opencl_limit("0")
        .libm([](T x) { return static_cast<Integer>(round_in_mode<M>(x)); })
        .remark(remark_on(M, remark));
  };

  // Rounding to nearest, a double converts as fast as its twin.
  const bool slower = sizeof(Integer) == 8 && (std::same_as<T, float> || M != Mode::rtn);
  const std::string negatives = is_signed ? "" : negative_to_unsigned;
  const std::string rounded = is_signed ? "value" : "magnitude";
  const std::string example =
      is_signed ? "" : " So `cvtfptou32downnosat(-4294967295.5)` is `0x80000000`.";
  // The two rows part where the value does not fit: 3e9 to `int32_t` gives `0x80000000` here and
  // 2147483647 with saturation.
  catalogue.push_back(timed(row("nosat", fit_or_indefinite<Integer>,
                                negatives + "A NaN, or a rounded " + rounded +
                                    " that does not fit, gives only the top bit set: "
                                    "`0x80000000`, or `0x8000000000000000` for 64 bits." +
                                    example),
                            slower, no_64_bit_lanes));
  catalogue.push_back(
      timed(row("sat", saturate<Integer>, "A NaN gives 0."), slower, no_64_bit_lanes));
}

// ---- From integers

// Scales n so that the digits which T has room for are its integer part.
template <Floating T, Mode M>
Wide round_to_precision(Wide n) {
  // `excess` counts the bits of n that T has no room for. For n = 2^24 + 1 in `float` it is 1: n
  // scales to 8388608.5, which `up` takes to 8388609 and so to 16777218, while `rtn` gives
  // 16777216. A short n has a negative excess and scales to an integer, so it stays exact. Zero is
  // set apart because `ilogb` has no exponent for it.
  const int excess = n == 0 ? 0 : std::ilogb(n) + 1 - Limits<T>::digits;
  return std::ldexp(round_in_mode<M>(std::ldexp(n, -excess)), excess);
}

// Long runs of equal bits, which make ties, near ties and carries in every position.
template <std::integral Integer>
Integer runs_of_bits(Random& random) {
  Unsigned<Integer> n = 0;
  // Each pass flips a block of low bits, so two passes leave a run between their lengths: in 32
  // bits, shifts of 8 and 24 give 0x00ffffff ^ 0x000000ff = 0x00ffff00. No pass at all gives 0.
  for (auto runs = random() % 7; runs > 0; --runs) {
    n ^= ~Unsigned<Integer>{0} >> random() % (8 * sizeof n);
  }
  return n;
}

template <Floating T, std::integral Integer, Mode M>
void add_from_integer(Catalogue& catalogue) {
  // In float, of the unsigned integers only a 64-bit one rounded to nearest is slower.
  const bool slower = std::same_as<T, double> || std::is_signed_v<Integer> ||
                      (sizeof(Integer) == 8 && M == Mode::rtn);
  // One row is enough, as no integer here overflows T: 2^64 is far below the `float` limit of
  // about 2^128. The twin is a plain cast, the same for all four modes.
  const auto row = Describe<T(Integer)>("cvt" + name_of<Integer>() + "tofp" + name_of(M))
                       .ordinary(uniform(Limits<Integer>::min(), Limits<Integer>::max()))
                       .also(runs_of_bits<Integer>)
                       .model(round_to_precision<T, M>)
                       .within(exact)
                       .opencl_limit("0")
                       .libm([](Integer n) { return static_cast<T>(n); })
                       .remark(remark_on(M));
  catalogue.push_back(timed(row, slower, sizeof(Integer) == 8 ? no_64_bit_lanes : inline_twin));
}

template <Floating T, std::integral Integer, Mode... M>
void add_modes(Catalogue& catalogue) {
  (add_to_integer<T, Integer, M>(catalogue), ...);
  (add_from_integer<T, Integer, M>(catalogue), ...);
}

template <Floating T, std::integral... Integer>
void add_conversions(Catalogue& catalogue) {
  (add_modes<T, Integer, Mode::rtn, Mode::down, Mode::up, Mode::rtz>(catalogue), ...);
}

const Family convert("convert", [](Catalogue& catalogue) {
  add_conversions<float, int32_t, uint32_t, int64_t, uint64_t>(catalogue);
  add_conversions<double, int32_t, uint32_t, int64_t, uint64_t>(catalogue);
});

}  // namespace
}  // namespace quib::test
