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

// Runs a program. The instructions common to both evaluators (index
// expressions, coordinates, sums and products, failures) are run here; the
// evaluator's `Ops` supplies its values:
//   value                        double or interval
//   size()                       the number of coordinates n
//   coordinate(i), of_index(k)   the value of x(i+1) and of the index k
//   push_scalar(d)               keeps the double operand of a mixed operator
//   combine(op, term, acc)       term + acc or term * acc
//   apply(in, top)               runs any other instruction on the values
//                                whose top is `top`, returns the new top
// Each stack pointer is one past the top of its stack; the stacks were sized
// by `compile`.
template <class Ops>
typename Ops::value run(const program& p, Ops& ops, typename Ops::value* v, long* ix, long* frame) {
  const std::size_t n = ops.size();
  const instruction* code = p.code.data();
  const std::size_t size = p.code.size();
  for (std::size_t pc = 0; pc < size; ++pc) {
    const instruction& in = code[pc];
    switch (in.code) {
      case opcode::index_n: *ix++ = static_cast<long>(n); break;
      case opcode::index_i: *ix++ = frame[-3]; break;  // frames of three: current, lo, hi
      case opcode::index_const: *ix++ = in.integer; break;
      case opcode::index_op: {
        const long a = *--ix;  // the left operand was evaluated last
        ix[-1] = int_op(static_cast<Expr_type::binop>(in.op), a, ix[-1]);
        break;
      }
      case opcode::var: {
        const long k = *--ix;
        check_coordinate(k, n);
        *v++ = ops.coordinate(static_cast<std::size_t>(k - 1));
        break;
      }
      case opcode::ind: *v++ = ops.of_index(*--ix); break;
      case opcode::scalar_ind: ops.push_scalar(static_cast<double>(*--ix)); break;
      case opcode::loop_begin: {
        // Reversed bounds are swapped, so the range is never empty. The
        // body runs from the last index down; the slot pushed here holds
        // the result.
        const long last = *--ix;
        const long first = *--ix;
        frame[0] = first > last ? first : last;
        frame[1] = first > last ? last : first;
        frame[2] = frame[0];
        frame += 3;
        *v++ = typename Ops::value{};
        break;
      }
      case opcode::loop_step: {
        // t(lo) op (t(lo+1) op (... op t(hi))): each new term on the left.
        const typename Ops::value term = *--v;
        long* f = frame - 3;
        v[-1] = f[0] == f[2] ? term : ops.combine(static_cast<Expr_type::binop>(in.op), term, v[-1]);
        if (f[0] > f[1]) {
          --f[0];
          pc = in.target - 1;
        } else {
          frame = f;
        }
        break;
      }
      case opcode::fail: raise(static_cast<certain_failure>(in.op));
      default: v = ops.apply(in, v); break;
    }
  }
  return v[-1];
}

}  // namespace Expr
