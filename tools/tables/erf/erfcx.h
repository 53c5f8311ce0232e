#pragma once

#include "support/real.h"

namespace quib::tables {

// erfc without its steep decay.
inline Real erfcx(const Real& x) { return erfc(x) * exp(x * x); }

}  // namespace quib::tables
