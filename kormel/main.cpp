// kormel: Nelder–Mead simplex.
#include "kormel/start.hpp"
#include "platform/failure.hpp"

// Runs Kormel::Main::run inside platform::run_program and exits with the status that call returns.
int main(int argc, char** argv) {
  return platform::run_program([&] { Kormel::Main::run(argc, argv); });
}
