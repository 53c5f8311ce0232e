// The ranges and remarks that several families share, so that the report words them alike.
//
// A range is built from what it speaks of and what it says of it, so that its words and its test
// come from one place:
//
//   const auto x = argument<0, float>("x");
//   // 2^-124 ≤ |x| < 8.5e37
//   between(at_least(magnitude(x), 0x1p-124), below(magnitude(x), 8.5e37))
#pragma once

#include <cmath>
#include <compare>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>

#include "support/lane.h"

namespace quib::test {

// The arguments for which a claim is made: the words that the report prints, and the test that
// decides which samples the claim covers. Build both in one place, so that they say the same.
template <class... A>
struct Range {
  std::string text;
  std::function<bool(A...)> covers;
};

// ---- Numbers as the ranges write them

// A number as the ranges write it: 2^k for a power of two far from 1, else its shortest decimal.
// Throws unless that decimal is exactly the number.
std::string exact_text(Wide number);

// The shortest decimal that rounds to the number.
std::string shortest_text(Wide number);

// "≤ 87.336541", "< 2^1022" or "> -1": the shortest words that a number `inside` passes and the
// next number of its type, `outside`, fails. Of two as short, the strict relation if `strict`.
std::string separating_text(Wide inside, Wide outside, bool strict);

// The sign of (numerator / denominator) log2 x less the decimal, decided exactly, for a
// denominator above 0; or unordered where that is a NaN.
std::partial_ordering order_in_binades(Wide x, Wide numerator, Wide denominator,
                                       const std::string& decimal);

enum class Relation { at_least, above, at_most, below, other_than };

inline std::string symbol(Relation relation) {
  constexpr const char* symbols[] = {"≥", ">", "≤", "<", "≠"};
  return symbols[static_cast<int>(relation)];
}

inline bool holds(Relation relation, std::partial_ordering order) {
  switch (relation) {
    case Relation::at_least:
      return std::is_gteq(order);
    case Relation::above:
      return std::is_gt(order);
    case Relation::at_most:
      return std::is_lteq(order);
    case Relation::below:
      return std::is_lt(order);
    case Relation::other_than:
      return std::is_neq(order);
  }
  return false;
}

// The words for the numbers of type N that stand in `relation` to `limit`, exactly for them.
template <class N>
std::string limit_text(Wide limit, Relation relation) {
  if (relation == Relation::other_than) {
    return symbol(relation) + " " + exact_text(limit);
  }
  const bool strict = relation == Relation::above || relation == Relation::below;
  const bool upper = relation == Relation::at_most || relation == Relation::below;
  // The number of type N that is inside and nearest the limit, and its neighbour outside.
  Wide inside = 0;
  Wide outside = 0;
  if constexpr (Floating<N>) {
    constexpr N infinity = std::numeric_limits<N>::infinity();
    const auto nearest = static_cast<N>(limit);
    const N toward = upper ? -infinity : infinity;
    const bool in = holds(relation, Wide{nearest} <=> limit);
    inside = in ? nearest : std::nextafter(nearest, toward);
    outside = std::nextafter(static_cast<N>(inside), -toward);
  } else {
    const Wide nearest = upper ? std::floor(limit) : std::ceil(limit);
    inside = holds(relation, nearest <=> limit) ? nearest : nearest + (upper ? -1 : 1);
    outside = inside + (upper ? 1 : -1);
  }
  return separating_text(inside, outside, strict);
}

// ---- What a range speaks of

template <class... A>
using Order = std::function<std::partial_ordering(A...)>;

// A number that the arguments give: x, |x|, |y/x| or x^y, in words, and how it compares with a
// limit, exactly; unordered where it is a NaN.
template <class... A>
struct Quantity {
  std::string text;
  std::function<Order<A...>(Wide limit)> order;
  std::function<std::string(Wide limit, Relation)> limit_text;  // "< 8.5e37"
  std::string note;  // how it is worked out, where the text does not say
};

// A quantity that is a number of type N, or the magnitude of one, with its value.
template <class N, class... A>
struct Value : Quantity<A...> {
  std::function<Wide(A...)> value;
};

template <class N, class... A>
Value<N, A...> value(const std::string& text, std::type_identity_t<std::function<Wide(A...)>> of,
                     const std::string& note = "") {
  Value<N, A...> quantity;
  quantity.text = text;
  quantity.order = [of](Wide limit) -> Order<A...> {
    return [=](A... x) { return of(x...) <=> limit; };
  };
  quantity.limit_text = &limit_text<N>;
  quantity.note = note;
  quantity.value = std::move(of);
  return quantity;
}

// The argument I of a function of A..., by its name.
template <std::size_t I, class... A>
auto argument(std::string name) {
  using N = std::tuple_element_t<I, std::tuple<A...>>;
  return value<N, A...>(std::move(name), [](A... x) { return Wide(std::get<I>(std::tie(x...))); });
}

template <class N, class... A>
Value<N, A...> magnitude(const Value<N, A...>& of) {
  return value<N, A...>("|" + of.text + "|", [f = of.value](A... x) { return std::fabs(f(x...)); });
}

// max(a, b), which is a when neither is greater.
template <class N, class... A>
Value<N, A...> larger(const Value<N, A...>& a, const Value<N, A...>& b) {
  return value<N, A...>("max(" + a.text + ", " + b.text + ")",
                        [f = a.value, g = b.value](A... x) { return std::max(f(x...), g(x...)); });
}

// |a/b|, compared with a power of two: |a| with |b| times it, which is exact.
template <class N, class... A>
Quantity<A...> quotient_magnitude(const Value<N, A...>& a, const Value<N, A...>& b) {
  return {"|" + a.text + "/" + b.text + "|",
          [f = a.value, g = b.value](Wide limit) -> Order<A...> {
            if (int exponent = 0; std::frexp(limit, &exponent) != 0.5L) {
              throw std::invalid_argument("a quotient is compared with powers of two only");
            }
            return [=](A... x) { return std::fabs(f(x...)) <=> std::fabs(g(x...)) * limit; };
          },
          [](Wide limit, Relation relation) { return symbol(relation) + " " + exact_text(limit); },
          ""};
}

// x^y, or x^(1/y) with `root`, for x > 0, compared in binades: its size y log2 x is compared
// exactly with the shortest decimal that rounds to the limit. A limit of -125.999 reads
// 2^-125.999 < x^y.
template <class X, class Y, class... A>
Quantity<A...> power(const Value<X, A...>& base, const Value<Y, A...>& exponent,
                     bool root = false) {
  return {
      base.text + "^" + (root ? "(1/" + exponent.text + ")" : exponent.text),
      [=, x = base.value, y = exponent.value](Wide limit) -> Order<A...> {
        return [=, decimal = shortest_text(limit)](A... a) {
          const Wide e = y(a...);
          return root ? order_in_binades(x(a...), e < 0 ? -1 : 1, std::fabs(e), decimal)
                      : order_in_binades(x(a...), e, 1, decimal);
        };
      },
      [](Wide limit, Relation relation) { return symbol(relation) + " 2^" + shortest_text(limit); },
      ""};
}

// ---- What a range says of it

// A range that says one thing of one quantity: "|x| < 8.5e37", "x normal".
template <class... A>
struct Clause : Range<A...> {
  std::string subject;    // |x|
  std::string predicate;  // < 8.5e37
  std::string note;
};

template <class... A>
Clause<A...> clause(const std::string& subject, const std::string& predicate,
                    const std::string& note,
                    std::type_identity_t<std::function<bool(A...)>> covers) {
  Clause<A...> said;
  said.text = subject + " " + predicate + (note.empty() ? "" : ", " + note);
  said.covers = std::move(covers);
  said.subject = subject;
  said.predicate = predicate;
  said.note = note;
  return said;
}

template <class... A>
Clause<A...> compared(const Quantity<A...>& quantity, Relation relation, Wide limit) {
  return clause<A...>(
      quantity.text, quantity.limit_text(limit, relation), quantity.note,
      [relation, order = quantity.order(limit)](A... x) { return holds(relation, order(x...)); });
}

template <class... A>
Clause<A...> at_least(const Quantity<A...>& quantity, Wide limit) {
  return compared(quantity, Relation::at_least, limit);
}

template <class... A>
Clause<A...> above(const Quantity<A...>& quantity, Wide limit) {
  return compared(quantity, Relation::above, limit);
}

template <class... A>
Clause<A...> at_most(const Quantity<A...>& quantity, Wide limit) {
  return compared(quantity, Relation::at_most, limit);
}

template <class... A>
Clause<A...> below(const Quantity<A...>& quantity, Wide limit) {
  return compared(quantity, Relation::below, limit);
}

template <class... A>
Clause<A...> other_than(const Quantity<A...>& quantity, Wide limit) {
  return compared(quantity, Relation::other_than, limit);
}

// "x normal": the values of type N of a class of std::fpclassify.
template <Floating N, class... A>
Clause<A...> in_class(const Value<N, A...>& quantity, const char* name, int category) {
  return clause<A...>(quantity.text, name, quantity.note, [=, f = quantity.value](A... x) {
    return std::fpclassify(static_cast<N>(f(x...))) == category;
  });
}

template <Floating N, class... A>
Clause<A...> normal(const Value<N, A...>& quantity) {
  return in_class(quantity, "normal", FP_NORMAL);
}

template <Floating N, class... A>
Clause<A...> subnormal(const Value<N, A...>& quantity) {
  return in_class(quantity, "subnormal", FP_SUBNORMAL);
}

template <Floating N, class... A>
Clause<A...> zero(const Value<N, A...>& quantity) {
  return in_class(quantity, "zero", FP_ZERO);
}

template <Floating N, class... A>
Clause<A...> infinite(const Value<N, A...>& quantity) {
  return in_class(quantity, "infinite", FP_INFINITE);
}

template <Floating N, class... A>
Clause<A...> finite(const Value<N, A...>& quantity) {
  return clause<A...>(quantity.text, "finite", quantity.note, [f = quantity.value](A... x) {
    return std::isfinite(static_cast<N>(f(x...)));
  });
}

// Two things said of one quantity: "x normal or zero".
template <class... A>
Clause<A...> said_of_one(const Clause<A...>& one, const std::string& predicate,
                         const Clause<A...>& other,
                         std::type_identity_t<std::function<bool(A...)>> covers) {
  if (one.subject != other.subject || one.note != other.note) {
    throw std::invalid_argument("the two clauses speak of different quantities");
  }
  return clause<A...>(one.subject, predicate, one.note, std::move(covers));
}

template <class... A>
Clause<A...> is_not(const Clause<A...>& one) {
  return clause<A...>(one.subject, "not " + one.predicate, one.note,
                      [f = one.covers](A... x) { return !f(x...); });
}

template <class... A>
Clause<A...> either(const Clause<A...>& one, const Clause<A...>& other) {
  return said_of_one(one, one.predicate + " or " + other.predicate, other,
                     [f = one.covers, g = other.covers](A... x) { return f(x...) || g(x...); });
}

template <class... A>
Clause<A...> neither(const Clause<A...>& one, const Clause<A...>& other) {
  return said_of_one(one, "neither " + one.predicate + " nor " + other.predicate, other,
                     [f = one.covers, g = other.covers](A... x) { return !f(x...) && !g(x...); });
}

// "max(|x|, |y|) normal and < 8.5e37"
template <class... A>
Clause<A...> jointly(const Clause<A...>& one, const Clause<A...>& other) {
  return said_of_one(one, one.predicate + " and " + other.predicate, other,
                     [f = one.covers, g = other.covers](A... x) { return f(x...) && g(x...); });
}

// "2^-124 ≤ |x| < 8.5e37", from |x| ≥ 2^-124 and |x| < 8.5e37.
template <class... A>
Range<A...> between(const Clause<A...>& lower, const Clause<A...>& upper) {
  const std::size_t space = lower.predicate.find(' ');
  const std::string relation = lower.predicate.substr(0, space);
  const std::string turned = relation == "≥" ? "≤" : relation == ">" ? "<" : "";
  if (turned.empty() || lower.subject != upper.subject || lower.note != upper.note) {
    throw std::invalid_argument("between takes a lower and an upper limit of one quantity");
  }
  return {lower.predicate.substr(space + 1) + " " + turned + " " + upper.text,
          [f = lower.covers, g = upper.covers](A... x) { return f(x...) && g(x...); }};
}

// ---- Ranges of ranges

// Both ranges at once.
template <class... A>
Range<A...> both(const Range<A...>& one, const Range<A...>& other) {
  return {one.text + ", " + other.text,
          [=](A... x) { return one.covers(x...) && other.covers(x...); }};
}

// "all other x": the arguments outside a range.
template <class... A>
Range<A...> all_other(const std::string& arguments, const Range<A...>& range) {
  return {"all other " + arguments, [f = range.covers](A... x) { return !f(x...); }};
}

// ---- Ranges that several rows share, of the lone x

template <Floating T>
inline const Range<T> x_finite = finite(argument<0, T>("x"));

template <Floating T>
inline const Range<T> x_normal = normal(argument<0, T>("x"));

template <Floating T>
inline const Range<T> x_positive_normal = both(normal(argument<0, T>("x")),
                                               above(argument<0, T>("x"), 0));

template <Floating T>
inline const Range<T> x_not_subnormal = is_not(subnormal(argument<0, T>("x")));

// |x| ≤ limit and |x| < limit, worded exactly for the numbers of type T.
template <Floating T>
Range<T> magnitude_at_most(Wide limit) {
  return at_most(magnitude(argument<0, T>("x")), limit);
}

template <Floating T>
Range<T> magnitude_below(Wide limit) {
  return below(magnitude(argument<0, T>("x")), limit);
}

// From here on x / pi is a normal number too. A subnormal is too coarse for a relative bound.
template <Floating T>
constexpr T least_angle = 4 * std::numeric_limits<T>::min();

inline constexpr const char* meaningless_outside_range =
    "Outside the valid range the result means nothing.";

inline constexpr const char* infinity_gives_nan = "An infinity gives a NaN.";

// Why a lane's result can depend on the other lanes.
inline std::string slow_path_beyond(const std::string& limit) {
  return "one lane beyond ±" + limit + " sends the whole vector down a slower path.";
}

// The report's table of such rows gives the largest error found and where.
inline std::string exceeds_opencl_limit(const std::string& where) {
  return "The error can exceed OpenCL C's limit " + where + ".";
}

}  // namespace quib::test
