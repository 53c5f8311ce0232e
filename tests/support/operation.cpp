#include "support/operation.h"

namespace quib::test {

bool Operation::is_float() const {
  return arguments[0] == LaneType::f32 || results[0] == LaneType::f32;
}

std::string Operation::label() const {
  return name + (is_float() ? "f" : "") + (native ? "_native" : "");
}

std::string Operation::symbol(const std::string& tier, int width) const {
  return "__ocl_quib_" + tier + "_" + name + (is_float() ? "f" : "") + std::to_string(width) +
         (native ? "_native" : "");
}

std::string Operation::describe(const Arguments& lane) const {
  std::string text = label();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    text += (i == 0 ? "(" : ", ") + to_text(arguments[i], lane[i]);
  }
  return text + ")";
}

}  // namespace quib::test
