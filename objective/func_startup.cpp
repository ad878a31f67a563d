#include "objective/func_startup.hpp"

#include <cmath>
#include <type_traits>

#include "formula/expr.hpp"
#include "objective/copyleft.hpp"
#include "objective/rotate.hpp"
#include "objective/settings.hpp"
#include "objective/testfunctions.hpp"
#include "platform/options.hpp"

namespace Func {

const std::string default_expr = "sum(1,n,(xi^2/4000.))-prod(1,n,cos(xi/sqrt(i)))+1.";

setting_row disp_row(common_cells& c) {
  return {&c.disp, "disp", "-disp", ": set disp to true (default false; usable only with dim=2)"};
}
setting_row dim_row(common_cells& c) {
  return {&c.dim, "dim", "-dim", "dim : set dimension to dim (default 2)"};
}
setting_row func_row(common_cells& c) {
  return {&c.func, "func", "-func", "f : set func number to f (default 1, 0 to use value of expr)"};
}
setting_row expr_row(common_cells& c) {
  // The closing parenthesis stands inside the quotes.
  return {&c.expr, "expr", "-expr", "s : set expression to s (default:\"" + default_expr + ")\""};
}
setting_row high_row(common_cells& c) {
  return {&c.highbound, "high", "-high", "high : set highbound to high (default 20)"};
}
setting_row low_row(common_cells& c) {
  return {&c.lowbound, "low", "-low", "high : set lowbound to low (default -20)"};
}

catalogue<point_function> standard_catalogue() {
  return {griewank_x, ackley_x, rastrigin_x, schwefel_x, micha_x, helice_x};
}

catalogue<point_function> genetic_catalogue() {
  return {griewank_x, ackley_x, rastrigin_x, schwefel_fitness_x, micha_x, helice_x};
}

std::vector<std::string> arguments(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return args;
}

namespace {

// Overrides one cell from func.cfg by the lookup of its kind.
void look_up(const setting_row& row) {
  std::visit(
      [&](auto* cell) {
        using T = std::remove_pointer_t<decltype(cell)>;
        if constexpr (std::is_same_v<T, bool>) find_bool(*cell, row.key);
        else if constexpr (std::is_same_v<T, long>) find_int(*cell, row.key);
        else if constexpr (std::is_same_v<T, double>) find_float(*cell, row.key);
        else find_string(*cell, row.key);
      },
      row.cell);
}

void look_up_all(const program_settings& program) {
  if (program.lookup_keys.empty()) {
    for (const setting_row& row : program.rows) look_up(row);
    return;
  }
  for (const std::string& key : program.lookup_keys)
    for (const setting_row& row : program.rows)
      if (row.key == key) look_up(row);
}

// The option of a row: it writes the row's cell at once.
platform::option option_of(const setting_row& row) {
  platform::option_action action = std::visit(
      [](auto* cell) -> platform::option_action {
        using T = std::remove_pointer_t<decltype(cell)>;
        if constexpr (std::is_same_v<T, bool>) return std::function<void()>([cell] { set_disp(*cell); });
        else if constexpr (std::is_same_v<T, std::string>)
          return std::function<void(const std::string&)>([cell](const std::string& v) { *cell = v; });
        else return std::function<void(T)>([cell](T v) { *cell = v; });
      },
      row.cell);
  return {row.option, std::move(action), row.help};
}

void parse_command_line(const program_settings& program, const std::vector<std::string>& args) {
  std::vector<platform::option> options;
  for (const setting_row& row : program.rows) options.push_back(option_of(row));
  platform::parse_options(args, options, anon_fun, Copyleft::usage_header);
}

}  // namespace

void start(common_cells& cells, const program_settings& program,
           const std::vector<std::string>& args, const std::string& settings_file) {
  echo_lookups = program.echo_lookups;
  cfg_map = map(settings_file);
  look_up_all(program);
  parse_command_line(program, args);

  if (cells.dim < 1) throw Failure("dim>=1");
  dim = cells.dim;
  highbound = cells.highbound;
  // Equal bounds fail; a NaN bound makes the comparison false and passes.
  if (cells.lowbound >= cells.highbound) throw Failure("lowbound<=highbound");
  // An infinite or NaN bound leaves no box to search: its width, midpoints
  // and random points would all be meaningless.
  if (!std::isfinite(cells.lowbound) || !std::isfinite(cells.highbound))
    throw Failure("lowbound and highbound finite");
  // Nor does a box whose width overflows: random points, moves scaled by the
  // width and the window's scale would all come out infinite or NaN.
  if (!std::isfinite(cells.highbound - cells.lowbound)) throw Failure("highbound-lowbound finite");
  // The rotation matrix (dim x dim doubles) is built in every run, and a
  // program may hold beside it a number of dim-sized points that grows with
  // dim (kormel's simplex): a dim whose matrix and points do not fit in what
  // the machine can give now is refused before any work.
  check_dim_fits(cells.dim, program.points_held, platform::read_memory_figures());
  lowbound = cells.lowbound;
  func = cells.func;
  if (program.own_settings) program.own_settings();
  disp_active = cells.disp && cells.dim == 2;

  // A malformed formula matters only when it is the objective.
  const Expr_type::expr_tree formula = string2expr(cells.func == 0 ? cells.expr : default_expr);
  const point_function exprx = Expr::eval(formula);
  if (program.keep_formula) program.keep_formula(formula);

  bound_width = highbound - lowbound;
  pi = std::acos(-1.0);
  rot_matrix = Rotate::matrot(dim);
  f_x = select_objective<point_function>(
      func, dim, exprx, program.functions,
      [](const point_function& f) { return Rotate::rotated_F(rot_matrix, f); });
  if (program.after_objective) program.after_objective();
}

}  // namespace Func
