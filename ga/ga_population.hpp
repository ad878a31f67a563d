#pragma once
// The population's storage: `nbelems` slots, each referring to an individual
// record, and the records of two generations. The next-population builder
// writes the records of the new generation into one buffer while the mating
// pool still refers to the records of the previous one in the other buffer;
// the generation after reuses the buffer of the generation before, whose
// records nothing refers to any more. So memory stays flat over any number
// of generations, and records are reused in place (a genome assigned into a
// record keeps its storage when the adapter's genome type allows it).
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ga/ga_types.hpp"

namespace Ga_optimize {

template <class I>
class population_store {
 public:
  using genome = typename I::genome;
  using raw_type = typename I::raw_type;

  explicit population_store(int n)
      : slots_(static_cast<std::size_t>(n), nullptr),
        records_{std::vector<std::optional<I>>(static_cast<std::size_t>(n)),
                 std::vector<std::optional<I>>(static_cast<std::size_t>(n))} {}

  int size() const { return static_cast<int>(slots_.size()); }
  std::span<I* const> slots() const { return slots_; }
  Ga::population_view<I> view() const { return {slots_.data(), size()}; }

  // A new record {raw, 0.0, data} of the generation being written goes to
  // slot i.
  template <class G>
  void put(int i, raw_type raw, G&& data) {
    std::optional<I>& cell = records_[writing_][static_cast<std::size_t>(i)];
    if (cell) {
      cell->raw = std::move(raw);
      cell->scaled_fitness = 0.0;
      cell->data = std::forward<G>(data);
    } else {
      cell.emplace(I{std::move(raw), 0.0, std::forward<G>(data)});
    }
    slots_[static_cast<std::size_t>(i)] = &*cell;
  }

  // Every slot now holds a record of the generation just written: the next
  // one is written over the records of the generation before it.
  void generation_written() { writing_ ^= 1; }

 private:
  std::vector<I*> slots_;
  std::vector<std::optional<I>> records_[2];
  int writing_ = 0;
};

}  // namespace Ga_optimize
