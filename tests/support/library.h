// The libraries under test, loaded as a program would load them.
#pragma once

#include "support/operation.h"

namespace quib::test {

// Each executable defines it: the folder of the shipped libraries, or of the checked ones.
extern const char* const library_folder;

// The test-only kernels are a family in a library of their own.
inline const std::string probe_family = "probes";

std::string library_path(const std::string& tier);

// Throws if the export is missing.
void* find_export(const Operation& op, const std::string& tier, int width);

}  // namespace quib::test
