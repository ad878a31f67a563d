#pragma once
// Formulas typed by the user: parsing, and evaluation on points. The
// evaluation on boxes is in expr_range.hpp.
#include <memory>
#include <string_view>

#include "formula/expr_type.hpp"
#include "platform/point.hpp"

// The tree of a formula text; raises the failures of the lexer, of the
// parser (Parse_error) and of the identifier conversions.
Expr_type::expr_tree string2expr(std::string_view text);

namespace Expr {

struct program;  // a tree compiled for evaluation (expr_program.hpp)

// The value of a formula at points. The tree is compiled once into a flat
// program; each call runs it on stacks reserved by the compilation, so a
// call allocates nothing and recurses nowhere. A copy owns its own stacks;
// one object serves one thread at a time.
class point_function {
 public:
  explicit point_function(const Expr_type::expr_tree& tree);
  double operator()(const point& x) const;

 private:
  std::shared_ptr<const program> program_;
  mutable std::vector<double> values_;
  mutable std::vector<long> indices_;
  mutable std::vector<long> loops_;
};

// `eval tree` as a function of a point.
point_function eval(const Expr_type::expr_tree& tree);

// v to the power k >= 0 by k multiplications, each rounded: pow v 0 = 1.0
// for every v. The products stop once the running value can only keep or
// flip its sign; the result is that of all k.
double pow(double v, long k);

}  // namespace Expr
