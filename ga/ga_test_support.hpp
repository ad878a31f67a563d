#pragma once
// Small populations for the engine's tests: genomes are plain doubles and
// each record's raw fitness is given directly.
#include <memory>
#include <span>
#include <vector>

#include "ga/ga_types.hpp"

namespace ga_testing {

using record = Ga::individual<double>;

// Records with the given raw fitness (genome i + 0.5 unless given) and the
// slots referring to them, as the engine's steps take them.
struct small_population {
  std::vector<std::unique_ptr<record>> records;
  std::vector<record*> slot_vector;

  explicit small_population(std::vector<double> raw, std::vector<double> genomes = {}) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const double g = genomes.empty() ? static_cast<double>(i) + 0.5 : genomes[i];
      records.push_back(std::make_unique<record>(record{raw[i], 0.0, g}));
      slot_vector.push_back(records.back().get());
    }
  }
  std::span<record* const> slots() const { return slot_vector; }
  int index_of(const record& r) const {
    for (std::size_t i = 0; i < slot_vector.size(); ++i)
      if (slot_vector[i] == &r) return static_cast<int>(i);
    return -1;
  }
  std::vector<double> scaled() const {
    std::vector<double> out;
    for (const record* r : slot_vector) out.push_back(r->scaled_fitness);
    return out;
  }
  void set_scaled(const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) slot_vector[i]->scaled_fitness = values[i];
  }
};

}  // namespace ga_testing
