#pragma once
// A formula tree compiled into a flat postfix program, the form in which
// both evaluators run it: on points (expr_eval) and on boxes (expr_range).
//
// The program is straight-line code whose only jumps are the backward jumps
// that repeat the body of a sum or product. Operands are evaluated in the
// order the tree's semantics fixes (the right operand of an infix operator
// before the left one on points, the cases of the box evaluator), so the
// program meets failures in that same order. Three stacks hold the values
// (doubles or intervals), the integer index values, and the doubles that
// mixed interval operators take; a fourth holds the frames of the sums and
// products being run. Their depths are computed here, once, so that a run
// needs no allocation and no recursion however deep the tree.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "objective/expr_type.hpp"

namespace Expr {

enum class opcode : std::uint8_t {
  // Index expressions, on the integer stack.
  index_n, index_i, index_const, index_op,
  // Values.
  constant, var, ind, neg, unary, binary, powi,
  // Boxes only: a double operand of a mixed interval operator.
  scalar_const, scalar_ind, mixed, scalar_div, neg_add_scalar, tan,
  // Sums and products: the frame of a range, and one step of it.
  loop_begin, loop_step,
  // A failure that the tree makes certain at this point of the run.
  fail
};

// Failures known when compiling.
enum class certain_failure : std::uint8_t { indice, interval_unop, interval_op_powf, interval_float_op_powf };
[[noreturn]] void raise(certain_failure f);

struct instruction {
  opcode code;
  std::uint8_t op;       // binop or unop; certain_failure of fail
  std::uint32_t target;  // loop_step: the first instruction of the body
  union {
    double number;  // constant, scalar_const
    long integer;   // index_const, powi
  };
};

struct program {
  std::vector<instruction> code;
  std::size_t value_depth = 0, index_depth = 0, scalar_depth = 0, loop_depth = 0;
};

// What an evaluator compiles a node into: the steps, in run order.
struct step {
  enum kind_t : std::uint8_t { visit, emit } kind;
  bool in_body;  // visit: whether the index i is defined there
  Expr_type::node_id node;
  instruction ins;
};
struct step_list {
  step items[8];
  int size = 0;
  void visit(Expr_type::node_id node, bool in_body) { items[size++] = {step::visit, in_body, node, {}}; }
  void emit(opcode code, std::uint8_t op = 0) { add(code, op).integer = 0; }
  void emit_number(opcode code, double v) { add(code, 0).number = v; }
  void emit_integer(opcode code, long k) { add(code, 0).integer = k; }
  void fail(certain_failure f) { emit(opcode::fail, static_cast<std::uint8_t>(f)); }

 private:
  instruction& add(opcode code, std::uint8_t op);
};

// The evaluator's own translation of Float, Unop, Binop and PowI nodes;
// index expressions, Var, Ind, Sum and Prod are translated alike for both.
using expansion = void (*)(const Expr_type::expr_tree& tree, Expr_type::node_id id, bool in_body,
                           step_list& out);

program compile(const Expr_type::expr_tree& tree, expansion expand);

// Integer arithmetic of index expressions: wraps around like `long`
// (computed in unsigned arithmetic, so without overflow), division truncates
// toward zero and fails with Division_by_zero on a zero divisor.
long int_op(Expr_type::binop op, long a, long b);

// Fails with "index out of bounds" unless 1 <= k <= n.
void check_coordinate(long k, std::size_t n);

}  // namespace Expr
