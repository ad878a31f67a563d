// talvix as the benchmarks run it: the same start-up and search, without the
// banner's pause, followed by a line on standard error with the work done
// and the time the search took.
#include <chrono>
#include <cstdio>

#include "objective/copyleft.hpp"
#include "platform/failure.hpp"
#include "talvix/func_talvix.hpp"
#include "talvix/start.hpp"

int main(int argc, char** argv) {
  return platform::run_program([&] {
    Copyleft::init(Copyleft::program_word::talvix, std::chrono::seconds(0));
    Talvix::start_talvix(argc, argv);
    Talvix::B_and_b::search_counts counts;
    const auto begin = std::chrono::steady_clock::now();
    Talvix::Main::start(Talvix::Main::graph_view(), &counts);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::fprintf(
        stderr,
        "extractions=%lld bisections=%lld search_seconds=%.3f extractions_per_second=%.0f\n",
        static_cast<long long>(counts.extractions), static_cast<long long>(counts.bisections),
        seconds, seconds > 0 ? static_cast<double>(counts.extractions) / seconds : 0.0);
  });
}
