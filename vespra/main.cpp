// vespra: a genetic algorithm over real-coded genomes.
#include "objective/copyleft.hpp"
#include "platform/failure.hpp"
#include "vespra/func_vespra.hpp"
#include "vespra/start.hpp"

int main(int argc, char** argv) {
  return platform::run_program([&] {
    Copyleft::init(Copyleft::program_word::vespra);
    Vespra::start_up(argc, argv);
    Vespra::start();
  });
}
