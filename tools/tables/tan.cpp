// The tangent tables: for equal steps over one period, the pole and a polynomial for the rest.
#include <map>

#include "support/fit.h"
#include "support/split.h"

namespace quib::tables {
namespace {

template <Floating T>
constexpr int steps = by_precision<T>(128, 256);

// The fields of an entry that depend on the method of fitting.
template <Floating T>
struct Fit {
  T value_lo;
  std::vector<T> tail;
};

// These entries and their mirror images have fixed fits, which meet the same bounds as the rest.
const std::map<int, Fit<float>> fixed_float_fits = {
    {0, {0, {0, 0, 0x1.5559bap-2F, 0}}},
    {1, {0x1.1d1a34p-32F, {0x1.3bf4p-11F, 0x1.92725ap-6F, 0x1.563112p-2F, 0x1.10ba76p-6F}}},
    {31, {0x1.f9211ap-26F, {-0x1.7f296p-4F, 0x1.d0aa1ep+0F, 0x1.2e9ecep+1F, 0x1.6d8c1p+1F}}},
    {32, {0x1.1b1b08p-27F, {-0x1.f02f62p-4F, -0x1.068bd6p-4F, 0x1.3bfb58p-5F, -0x1.a59edep-7F}}},
    {63, {0x1.c4a35cp-32F, {0x1.557f72p-4F, -0x1.acf8cp-10F, 0x1.6c994ap-6F, -0x1.9bd102p-10F}}},
    {64, {0, {0x1.555556p-4F, 0, 0x1.6bc516p-6F, 0}}},
    {95, {0x1.d172ccp-27F, {-0x1.fcca52p-4F, 0x1.f632a6p-5F, 0x1.31c212p-5F, 0x1.8ae16p-7F}}},
    {96, {0x1.82p-41F, {-0x1p-25F, -0x1p+1F, 0x1.556f9p+1F, -0x1.aac3b6p+1F}}},
    {127, {-0x1.1d1a34p-32F, {0x1.3bf4p-11F, -0x1.92725ap-6F, 0x1.563112p-2F, -0x1.10ba76p-6F}}}};

const std::map<int, Fit<double>> fixed_double_fits = {
    {0, {0, {0, 0, 0x1.5555555555559p-2, 0, 0x1.1111110fe825dp-3, 0, 0x1.ba1eec0271523p-5}}},
    {1,
     {-0x1.a268eb2c67108p-62,
      {0x1.3bdbead8cf8p-13, 0x1.923461ae96d62p-7, 0x1.5589fb822d5eep-2, 0x1.0c326dcdcfcdp-7,
       0x1.116a999125b7fp-3, 0x1.300cc26596adap-8, 0x1.b7b6f1de289a8p-5}}},
    {64,
     {0x1.ac07996df1e94p-56,
      {-0x1.f02f6222c71fbp-4, -0x1.068bd68baefc3p-4, 0x1.3c0213e30b2a4p-5, -0x1.a5494a0dd32b3p-7,
       0x1.940cd1d8e923ep-8, -0x1.3cc1be5088783p-9, 0x1.fa4a6a27659eep-12}}},
    {128,
     {0,
      {0x1.5555555555555p-4, 0, 0x1.6c16c16c4a87ep-6, 0, 0x1.15658c88fb22bp-9, 0,
       0x1.5feb9dabeddc8p-11}}},
    {192,
     {0x1.492b176df05p-63,
      {0, -0x1.000000000010ap+1, 0x1.5555555555614p+1, -0x1.aaaaaa890ef4dp+1, 0x1.1111110018c73p+2,
       -0x1.5b108fb920a0bp+2, 0x1.ba285d6669571p+2}}},
    {255,
     {0x1.a268eb3bb9b7ap-62,
      {0x1.3bdbead8cf8p-13, -0x1.923461ae96d62p-7, 0x1.5589fb822d5eep-2, -0x1.0c326dcdcfcd2p-7,
       0x1.116a999125b8ap-3, -0x1.300cc26580304p-8, 0x1.b7b6f1dcf22d1p-5}}}};

// The fit for pi - a, from that for a.
template <Floating T>
Fit<T> mirrored(Fit<T> fit) {
  fit.value_lo = -fit.value_lo;
  for (std::size_t k = 1; k < fit.tail.size(); k += 2) {
    fit.tail[k] = -fit.tail[k];
  }
  return fit;
}

// Rounds what is left of p after value + slope * r. The rounding of the linear coefficient would
// outweigh the error of the fit, so the higher odd powers make up for it: with u = r / radius,
// u is nearly u - T_n(u) / T_n'(0), for the Chebyshev polynomial of the highest odd degree.
template <Floating T>
Fit<T> rounded_fit(Polynomial p, T value, T slope, const Real& radius) {
  p[1] -= slope;
  const Real lost = p[1] - nearest<T>(p[1]);
  const Polynomial nearly_u = by_precision<T>(Polynomial{0, 0, 0, Real(4) / 3, 0},
                                              Polynomial{0, 0, 0, 8, 0, -16, 0, Real(64) / 7});

  Fit<T> fit = {.value_lo = nearest<T>(p[0] - value), .tail = {}};
  for (std::size_t k = 1; k < p.size(); ++k) {
    fit.tail.push_back(nearest<T>(p[k] + lost * nearly_u[k] / pow(radius, k - 1)));
  }
  return fit;
}

template <Floating T>
Entry tangent_entry(int j) {
  const Real step = pi() / steps<T>;
  const Real pole = (steps<T> / 2 - j) * step;
  const bool near_pole = j >= steps<T> / 4 && j < 3 * steps<T> / 4;
  const auto regular_part = [&](const Real& r) -> Real {
    if (!near_pole) {
      return tan(j * step + r);
    }
    return r == pole ? Real(0) : cot(pole - r) - 1 / (pole - r);
  };

  const Polynomial p = chebyshev(regular_part, -step / 2, step / 2, by_precision<T>(4, 7));
  const T value = nearest<T>(regular_part(0));
  const T slope = nearest<T>(round_to_bits(p[1], 1));

  const auto& fixed = *by_precision<T>(&fixed_float_fits, &fixed_double_fits);
  const int mirror = steps<T> - j;
  const Fit<T> fit = fixed.contains(j)        ? fixed.at(j)
                     : fixed.contains(mirror) ? mirrored(fixed.at(mirror))
                                              : rounded_fit(p, value, slope, step / 2);

  const auto [pole_hi, pole_lo] = split_rounded<T>(pole);
  return {pole_hi, pole_lo, T(near_pole), value, fit.value_lo, slope, fit.tail};
}

const Generator tangents("tan/tables/tangents.h", [](Header& header) {
  header.text(R"(
// The tangent within half a step of an angle a:
//
//   tan(a + r) = pole_weight / (pole - r) + value + slope * r + (tail[0] * r + tail[1] * r^2 + ...)
template <Floating T>
struct TangentEntry {
  T pole;  // pi/2 - a
  T pole_lo;
  T pole_weight;  // 1 for pi/4 <= a < 3 pi/4, else 0
  T value;
  T value_lo;
  T slope;  // a power of two
  T tail[by_precision<T>(4, 7)];
};)");
  header.table("a = j pi / 128. The absolute error is below 1e-10.",
               "TangentEntry<float> float_tangents", steps<float>, tangent_entry<float>);
  header.table("a = j pi / 256. The absolute error is below 1.5e-19.",
               "TangentEntry<double> double_tangents", steps<double>, tangent_entry<double>);
});

}  // namespace
}  // namespace quib::tables
