// vespra as the benchmarks run it: the same start-up and run, without the
// banner's pause, followed by a line on standard error with the generations
// run and the time the run took.
#include <chrono>
#include <cstdio>

#include "objective/copyleft.hpp"
#include "platform/failure.hpp"
#include "vespra/func_vespra.hpp"
#include "vespra/local.hpp"
#include "vespra/start.hpp"

int main(int argc, char** argv) {
  return platform::run_program([&] {
    Copyleft::init(Copyleft::program_word::vespra, std::chrono::seconds(0));
    Vespra::start_up(argc, argv);
    const auto begin = std::chrono::steady_clock::now();
    Vespra::start();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const long generations = Vespra::L::cfg().nbgens;
    std::fprintf(stderr, "generations=%ld run_seconds=%.3f generations_per_second=%.1f\n",
                 generations, seconds, seconds > 0 ? static_cast<double>(generations) / seconds : 0.0);
  });
}
