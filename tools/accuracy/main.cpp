// The largest error of each operation against MPFR, over all widths and tiers.
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "support/catalogue.h"
#include "support/error.h"
#include "support/library.h"
#include "support/samples.h"

namespace quib::test {
namespace {

constexpr const char* usage = R"(usage: accuracy [pattern] [option...]
  --samples=N  for each operation (1000000)
)";

std::vector<Worst> sample(const Operation& op, long samples) {
  constexpr int blocks = 256;
  const long batches = (samples - 1) / (blocks * block_lanes) + 1;
  std::atomic<long> next = 0;
  std::mutex mutex;
  std::vector<Worst> worst(op.claims.size());
  const auto work = [&] {
    ErrorMeter meter(op);
    for (long batch = next++; batch <= batches; batch = next++) {
      Random random(batch);
      meter.measure(batch == 0 ? special_samples(op, random) : random_samples(op, blocks, random));
    }
    const std::scoped_lock lock(mutex);
    for (std::size_t c = 0; c < worst.size(); ++c) {
      worst[c].merge(meter.worst()[c]);
    }
  };
  {
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < std::thread::hardware_concurrency(); ++i) {
      threads.emplace_back(work);
    }
  }
  return worst;
}

int run(std::span<char*> arguments) {
  std::string pattern;
  long samples = 1'000'000;
  for (const std::string argument : arguments) {
    if (argument.starts_with("--samples=")) {
      samples = std::stol(argument.substr(10));
    } else if (argument.starts_with("-")) {
      std::fputs(usage, stderr);
      return argument == "--help" ? 0 : 2;
    } else {
      pattern = argument;
    }
  }

  bool good = true;
  for (const Operation* op : operations_matching(pattern)) {
    if (op->family == probe_family) {
      continue;
    }
    const std::vector<Worst> worst = sample(*op, samples);
    for (std::size_t c = 0; c < worst.size(); ++c) {
      const bool within = worst[c].error <= op->claims[c].bound.limit;
      good = good && within;
      std::printf("%-22s %10.4g of %-10.4g %s %s\n", op->label().c_str(), worst[c].error,
                  op->claims[c].bound.limit, within ? "" : "OVER", worst[c].report.c_str());
      std::fflush(stdout);
    }
  }
  return good ? 0 : 1;
}

}  // namespace
}  // namespace quib::test

int main(int argc, char** argv) { return quib::test::run({argv + 1, argv + argc}); }
