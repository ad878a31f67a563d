// quilmar: Gaussian local search, run until stopped.
#include "platform/failure.hpp"
#include "quilmar/start.hpp"

int main(int argc, char** argv) {
  return platform::run_program([&] { Quilmar::run(argc, argv); });
}
