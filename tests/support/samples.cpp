/*
 * Makes the argument tuples on which an operation is tested, in whole blocks of block_lanes. One
 * set crosses the special values of every argument, adds the hard cases and mixes in ordinary
 * draws; the other takes each block from one of several sources, or each lane from a source of its
 * own. All draws come from the caller's generator, so their order matters for repeating a run.
 */
#include "support/samples.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quib::test {
namespace {

// Each of either sign. The second signalling NaN has a payload of its own, since a kernel may
// keep some payloads and not others.
template <Floating T>
std::vector<Bits> special_floating() {
  using Limits = std::numeric_limits<T>;
  const T other_signalling_nan = from_bits<T>(by_precision<T>(0x7fa12345U, 0x7ff4000012345678U));
  std::vector<Bits> values;
  // The values sit at edges of the format. For float, 1 / epsilon + 1 is 8388609, an odd integer
  // where neighbours are 1 apart, and 2 / epsilon is 16777216, from where they are 2 apart.
  for (const T x :
       {T{0}, Limits::denorm_min(), Limits::min() - Limits::denorm_min(), Limits::min(), T{0.5},
        T{1} - Limits::epsilon() / 2, T{1}, T{1} + Limits::epsilon(), T{1.5}, T{2}, T{2.5}, T{3},
        1 / Limits::epsilon() + 1, 2 / Limits::epsilon(), Limits::max(), Limits::infinity(),
        Limits::quiet_NaN(), Limits::signaling_NaN(), other_signalling_nan}) {
    // The sign is set in the pattern, which leaves a NaN's payload as it is.
    values.insert(values.end(), {to_bits(x), to_bits(x) | Format<T>::sign_mask});
  }
  return values;
}

template <class T>
std::vector<Bits> special_integers() {
  constexpr T top = T{1} << (8 * sizeof(T) - 1);
  // T is unsigned, and top is its own negative, so it is entered once. In a signed lane it reads
  // as the lowest value, and top - 1 as the highest.
  std::vector<Bits> values = {top};
  for (const T n : {T{0}, T{1}, T{2}, T{3}, T{4}, T{127}, T{1024}, top - 2, top - 1}) {
    values.insert(values.end(), {n, static_cast<T>(-n)});
  }
  return values;
}

const std::vector<Bits>& special_values(LaneType type) {
  // Signed and unsigned lanes of one size share a list, as the patterns serve both. The lists are
  // built on the first call and live on, so the returned reference stays valid.
  static const std::vector<Bits> values[2][2] = {
      {special_integers<uint32_t>(), special_integers<uint64_t>()},
      {special_floating<float>(), special_floating<double>()}};
  return values[is_floating(type)][size_of(type) == 8];
}

// Shifts a 4-byte lane's 32 bits down, so that the upper half is zero as Bits requires.
Bits random_bits(LaneType type, Random& random) { return random() >> (64 - 8 * size_of(type)); }

// Of a size at which most functions do something: numbers within 2^+-40, integers of any length.
Bits moderate(LaneType type, Random& random) {
  static const Sampler number = either_sign(logarithmic(0x1p-40, 0x1p40));
  static const Sampler integer = either_sign(logarithmic(0.5, 0x1p64));
  // Integers saturate here: a negative draw gives 0 in an unsigned lane, and one above the type's
  // range gives its maximum.
  return nearest(type, is_floating(type) ? number(random) : integer(random));
}

Bits any(LaneType type, Random& random) {
  const std::vector<Bits>& special = special_values(type);
  switch (random() % 3) {
    case 0:
      return special[random() % special.size()];
    case 1:
      return moderate(type, random);
    default:
      return random_bits(type, random);
  }
}

Arguments each_argument(const Operation& op, Bits (*draw)(LaneType, Random&), Random& random) {
  // Places beyond the operation's arguments stay zero.
  Arguments lane{};
  for (std::size_t i = 0; i < op.arguments.size(); ++i) {
    lane[i] = draw(op.arguments[i], random);
  }
  return lane;
}

}  // namespace

std::vector<Arguments> special_samples(const Operation& op, Random& random) {
  // Starts from one tuple of zeros, which each argument multiplies by its number of special
  // values. A floating type has 38, so two such arguments give 1444 tuples.
  std::vector<Arguments> combinations(1);
  for (std::size_t i = 0; i < op.arguments.size(); ++i) {
    std::vector<Arguments> longer;
    for (Arguments lane : combinations) {
      for (const Bits value : special_values(op.arguments[i])) {
        lane[i] = value;
        longer.push_back(lane);
      }
    }
    combinations = std::move(longer);
  }
  combinations.insert(combinations.end(), op.hard_cases.begin(), op.hard_cases.end());

  std::vector<Arguments> samples = combinations;
  // Ordinary draws make up at least half of the samples, and more are added until the last block
  // is full.
  while (samples.size() < 2 * combinations.size() || samples.size() % block_lanes != 0) {
    samples.push_back(op.ordinary.draw(random));
  }
  // Spreads special and ordinary tuples over the blocks, so that they meet as neighbours. The hard
  // cases below must come after it, because each is to fill a whole block with copies of itself.
  std::shuffle(samples.begin(), samples.end(), random);
  for (const Arguments& lane : op.hard_cases) {
    samples.insert(samples.end(), block_lanes, lane);
  }
  return samples;
}

std::vector<Arguments> random_samples(const Operation& op, int blocks, Random& random) {
  using Source = std::function<Arguments(Random&)>;
  // The ordinary draw is entered twice to give it double weight.
  std::vector<Source> sources = {op.ordinary.draw, op.ordinary.draw,
                                 [&](Random& r) { return each_argument(op, moderate, r); },
                                 [&](Random& r) { return each_argument(op, random_bits, r); },
                                 [&](Random& r) { return each_argument(op, any, r); }};
  for (const Region& region : op.regions) {
    sources.push_back(region.draw);
  }

  std::vector<Arguments> samples;
  for (int block = 0; block < blocks; ++block) {
    // About one block in four is mixed, with a source drawn for each lane. The others take the
    // sources in turn by block number: with no regions there are five, so block 7 uses index 2,
    // the moderate values.
    const bool mixed = random() % 4 == 0;
    for (int lane = 0; lane < block_lanes; ++lane) {
      samples.push_back(sources[(mixed ? random() : block) % sources.size()](random));
    }
  }
  return samples;
}

}  // namespace quib::test
