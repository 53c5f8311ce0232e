// What the powers' tables of logarithms have in common.
#pragma once

#include "support/split.h"

namespace quib::tables {

// log2(e), cut so short that its products with the reciprocals are exact.
template <Floating T>
constexpr T short_log2e = by_precision<T>(0x1.71p0F, 0x1.715474p0);

template <Floating T>
Entry log_entry(Split<T> log, const Real& reciprocal) {
  return {log.hi, log.lo, nearest<T>(reciprocal)};
}

}  // namespace quib::tables
