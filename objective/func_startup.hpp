#pragma once
// The start-up of the run configuration, common to every program and driven
// by the program's table of settings: defaults, then func.cfg, then the
// command line; then the checks "dim>=1", "lowbound<=highbound",
// "lowbound and highbound finite" and "dim too large for memory", the
// program's own checks, the parse of the formula, the random rotation and
// the choice of the objective, each published in `Func` as it is settled.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "formula/expr_type.hpp"
#include "objective/dim_memory.hpp"
#include "objective/func.hpp"
#include "objective/func_select.hpp"

namespace Func {

// The formula used when `func` is 0 and none is given.
extern const std::string default_expr;

// The settings every program has, with their defaults; a program derives its
// own cells from this.
struct common_cells {
  bool disp = false;
  long dim = 2;
  long func = 1;
  std::string expr = default_expr;
  double highbound = 20.0;
  double lowbound = -20.0;
};

// A setting cell of one of the four kinds. A boolean option takes no value
// and sets its cell to true.
using cell_ref = std::variant<bool*, long*, double*, std::string*>;

// One row of a program's settings table.
struct setting_row {
  cell_ref cell;
  std::string key;     // in func.cfg
  std::string option;  // on the command line
  std::string help;    // after the option in the usage text
};

// The rows every program has, with their usage texts.
setting_row disp_row(common_cells& c);
setting_row dim_row(common_cells& c);
setting_row func_row(common_cells& c);
setting_row expr_row(common_cells& c);
setting_row high_row(common_cells& c);
setting_row low_row(common_cells& c);

// The point test functions in selector order, as talvix and kormel use them.
catalogue<point_function> standard_catalogue();
// The same with the fitness form of Schwefel (schwefel_fitness_x), as vespra
// and quilmar use them: the genetic engine's sharing needs a fitness > 0.
catalogue<point_function> genetic_catalogue();

struct program_settings {
  std::vector<setting_row> rows;         // in the order of the usage text
  std::vector<std::string> lookup_keys;  // func.cfg keys in lookup order; empty: row order
  bool echo_lookups = false;             // echo each func.cfg key found
  catalogue<point_function> functions = standard_catalogue();
  // The points of dim doubles the program holds at once besides the rotation
  // matrix, counted by the memory check of dim.
  held_points points_held;
  // Checks and publishes the program's own settings, right after `func`.
  std::function<void()> own_settings;
  // Receives the parsed formula (the box evaluation keeps it).
  std::function<void(const Expr_type::expr_tree&)> keep_formula;
  // Runs once `f_x` is chosen (the box objective and the root box).
  std::function<void()> after_objective;
};

// Runs the whole start-up: `cells` hold the defaults on entry and the final
// settings on return. `args` is the command line, program name first.
// Failures, in order: the settings file (Sys_error), the command line
// (Early_exit, also for a help request), "dim>=1", "lowbound<=highbound",
// "lowbound and highbound finite", "highbound-lowbound finite",
// "dim too large for memory" (the matrix and `points_held` against this
// machine's memory room), the program's own checks, the formula's parse,
// "linear dependancy", "Undefined function selector", "helice needs dim>=2".
void start(common_cells& cells, const program_settings& program,
           const std::vector<std::string>& args, const std::string& settings_file = "func.cfg");

// The command line as texts, program name first.
std::vector<std::string> arguments(int argc, const char* const* argv);

}  // namespace Func
