/*
 * Builds talvix's settings table on the shared start-up and publishes its extra values. The two
 * precision rows write into the cells, and own_settings copies them to the globals. keep_formula
 * stores the interval range of the parsed formula in a holder shared with after_objective.
 * after_objective then fills the root box and picks f_X from the same selector, catalogue and
 * rotation as the point objective.
 */
#include "talvix/func_talvix.hpp"

#include <memory>

#include "formula/expr_range.hpp"
#include "objective/rotate_interval.hpp"
#include "objective/testfunctions_interval.hpp"

namespace Talvix {

using namespace Func;  // the shared cells, rows and start-up

double precisionx = 0.2;
double precisionfx = 0.001;
Interval::box initial_box;
box_function f_X;

program_settings talvix_settings(talvix_cells& c) {
  program_settings p;
  p.rows = {disp_row(c),
            dim_row(c),
            func_row(c),
            expr_row(c),
            {&c.precisionx, "precx", "-precx", "precx : set precision for x (default 0.2)"},
            {&c.precisionfx, "precfx", "-precfx", "precfx : set precision for fx (default 0.001)"},
            high_row(c),
            low_row(c)};
  // Captures c by reference, so the cells must outlive every call of these hooks.
  p.own_settings = [&c] {
    precisionx = c.precisionx;
    precisionfx = c.precisionfx;
  };
  // The interval evaluation of the same parsed formula, kept until the box
  // objective is chosen.
  auto exprX = std::make_shared<box_function>();
  // The shared holder lets two separate closures, keep_formula and after_objective, see the same
  // box function.
  p.keep_formula = [exprX](const Expr_type::expr_tree& formula) {
    *exprX = Expr::range(formula);
  };
  p.after_objective = [exprX] {
    // For example, dim 3 with the default bounds gives three sides [-20, 20].
    initial_box.assign(static_cast<std::size_t>(dim), Interval::interval{lowbound, highbound});
    const catalogue<box_function> functions = {griewank_X, ackley_X, rastrigin_X,
                                               schwefel_X, micha_X,  helice_X};
    f_X = select_objective<box_function>(
        func, dim, *exprX, functions,
        [](const box_function& f) { return Rotate::rotated_I(rot_matrix, f); });
  };
  return p;
}

void start_talvix(int argc, const char* const* argv, const std::string& settings_file) {
  talvix_cells cells;
  start(cells, talvix_settings(cells), arguments(argc, argv), settings_file);
}

}  // namespace Talvix
