#pragma once
// The engine builder: Ga_optimize::Make<L> binds an adapter L (ga_types.hpp)
// at compile time; its only operation is opti.
//
//   auto result = Ga_optimize::Make<my_adapter>::opti(u);
//
// opti runs one whole search: init; the initial population (generate then
// eval, index by index, generation 0); prepare_ag; generations 1 .. nbgens of
// prepare_gen, scaling, after_scale, sharing, after_share, selection,
// after_reproduce, next population, after_gen; then a last sharing step whose
// protected individuals, best raw fitness first, go to terminate_ag, whose
// result opti returns.
//
// L::Fin_AG thrown by the adapter during a generation ends the loop after
// that generation (the final phase still runs); it never leaves opti from
// there. Thrown by init, generate, the initial evaluation, prepare_ag, the
// final sharing or terminate_ag, it passes out like any other failure.
#include "ga/ga_types.hpp"

namespace Ga_optimize {

template <Ga::Ga_adapter L>
struct Make {
  static Ga::terminate_result_of<L> opti(typename L::user_arg& u);
};

}  // namespace Ga_optimize

#include "ga/ga_optimize_impl.hpp"
