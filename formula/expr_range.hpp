#pragma once
// Formulas evaluated on boxes: an interval that encloses the values of the
// formula over the box, with the outward-rounded interval arithmetic. Only
// the interval branch and bound links this part.
#include <memory>
#include <vector>

#include "formula/expr_type.hpp"
#include "interval/interval.hpp"

namespace Expr {

struct program;  // a tree compiled for evaluation (expr_program.hpp)

// The enclosure of a formula over boxes. Like point_function, the tree is
// compiled once into a flat program run on stacks reserved beforehand.
//
// A literal or an index value next to an interval operand enters the mixed
// operators (interval + double, double / interval, ...) as a double. ^ with
// a formula as exponent has no interval meaning and fails with
// "interval_op: PowF not implemented" or "interval_float_op: PowF not
// implemented"; |a| fails with "interval_unop".
class box_function {
 public:
  explicit box_function(const Expr_type::expr_tree& tree);
  Interval::interval operator()(const Interval::box& x) const;

 private:
  std::shared_ptr<const program> program_;
  mutable std::vector<Interval::interval> values_;
  mutable std::vector<long> indices_;
  mutable std::vector<double> scalars_;
  mutable std::vector<long> loops_;
};

// `range tree` as a function of a box.
box_function range(const Expr_type::expr_tree& tree);

}  // namespace Expr
