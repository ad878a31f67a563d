// talvix: interval branch and bound.
#include "platform/failure.hpp"
#include "talvix/start.hpp"

int main(int argc, char** argv) {
  return platform::run_program([&] { Talvix::Main::run(argc, argv); });
}
