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
  // Fused pairs: x(i), x(k), i as a value; a literal operand of an infix
  // operator on points, which needs no evaluation.
  var_i, var_const, ind_i, binary_const_left, binary_const_right,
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
    double number;  // constant, scalar_const, binary_const_*
    long integer;   // index_const, var_const, powi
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
// No node translates into more than five steps.
struct step_list {
  step items[8];
  int size = 0;
  void visit(Expr_type::node_id node, bool in_body) { items[size++] = {step::visit, in_body, node, {}}; }
  void emit(opcode code, std::uint8_t op = 0) { add(code, op).integer = 0; }
  void emit_number(opcode code, double v, std::uint8_t op = 0) { add(code, op).number = v; }
  void emit_integer(opcode code, long k) { add(code, 0).integer = k; }
  void fail(certain_failure f) { emit(opcode::fail, static_cast<std::uint8_t>(f)); }

 private:
  instruction& add(opcode code, std::uint8_t op);
};

// The evaluator's own translation of Unop and Binop nodes; literals, powers,
// index expressions, Var, Ind, Sum and Prod are translated alike for both.
using expansion = void (*)(const Expr_type::expr_tree& tree, Expr_type::node_id id, bool in_body,
                           step_list& out);

program compile(const Expr_type::expr_tree& tree, expansion expand);

// Integer arithmetic of index expressions: wraps around like `long`
// (computed in unsigned arithmetic, so without overflow), division truncates
// toward zero and fails with Division_by_zero on a zero divisor.
long int_op(Expr_type::binop op, long a, long b);

[[noreturn]] void raise_out_of_bounds();
// Fails with "index out of bounds" unless 1 <= k <= n.
inline void check_coordinate(long k, std::size_t n) {
  if (k < 1 || static_cast<unsigned long>(k) > n) raise_out_of_bounds();
}

// Runs a program on the values of `Ops`, which supplies:
//   value                         double or interval
//   size()                        the number of coordinates n
//   coordinate(i), of_index(k)    the value of x(i+1) and of the index k
//   constant(w), neg(a), unary(op, a), binary(op, a, b), powi(a, k), tan(a)
//   push_scalar(d)                keeps the double operand of a mixed operator
//   mixed(op, a), scalar_div(b), neg_add_scalar(b)
//                                 a op d, d / b, (-b) + d with the last d kept
// Each stack pointer is one past the top of its stack; the stacks were sized
// by `compile`.
template <class Ops>
typename Ops::value run(const program& p, Ops& ops, typename Ops::value* v, long* ix, long* frame) {
  using Expr_type::binop;
  using value = typename Ops::value;
  const std::size_t n = ops.size();
  const instruction* code = p.code.data();
  const std::size_t size = p.code.size();
  auto coordinate = [&](long k) {
    check_coordinate(k, n);
    return ops.coordinate(static_cast<std::size_t>(k - 1));
  };
  for (std::size_t pc = 0; pc < size; ++pc) {
    const instruction& in = code[pc];
    const binop op = static_cast<binop>(in.op);
    switch (in.code) {
      case opcode::index_n: *ix++ = static_cast<long>(n); break;
      case opcode::index_i: *ix++ = frame[-3]; break;  // frames of three: current, lo, hi
      case opcode::index_const: *ix++ = in.integer; break;
      case opcode::index_op: {
        const long a = *--ix;  // the left operand was evaluated last
        ix[-1] = int_op(op, a, ix[-1]);
        break;
      }
      case opcode::constant: *v++ = ops.constant(in.number); break;
      case opcode::var: {
        const long k = *--ix;
        *v++ = coordinate(k);
        break;
      }
      case opcode::var_i: *v++ = coordinate(frame[-3]); break;
      case opcode::var_const: *v++ = coordinate(in.integer); break;
      case opcode::ind: *v++ = ops.of_index(*--ix); break;
      case opcode::ind_i: *v++ = ops.of_index(frame[-3]); break;
      case opcode::neg: v[-1] = ops.neg(v[-1]); break;
      case opcode::unary: v[-1] = ops.unary(static_cast<Expr_type::unop>(in.op), v[-1]); break;
      case opcode::binary: {
        const value a = *--v;  // the left operand was evaluated last
        v[-1] = ops.binary(op, a, v[-1]);
        break;
      }
      case opcode::binary_const_left: v[-1] = ops.binary(op, ops.constant(in.number), v[-1]); break;
      case opcode::binary_const_right: v[-1] = ops.binary(op, v[-1], ops.constant(in.number)); break;
      case opcode::powi: v[-1] = ops.powi(v[-1], in.integer); break;
      case opcode::tan: v[-1] = ops.tan(v[-1]); break;
      case opcode::scalar_const: ops.push_scalar(in.number); break;
      case opcode::scalar_ind: ops.push_scalar(static_cast<double>(*--ix)); break;
      case opcode::mixed: v[-1] = ops.mixed(op, v[-1]); break;
      case opcode::scalar_div: v[-1] = ops.scalar_div(v[-1]); break;
      case opcode::neg_add_scalar: v[-1] = ops.neg_add_scalar(v[-1]); break;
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
        *v++ = value{};
        break;
      }
      case opcode::loop_step: {
        // t(lo) op (t(lo+1) op (... op t(hi))): each new term on the left.
        const value term = *--v;
        long* f = frame - 3;
        v[-1] = f[0] == f[2] ? term : ops.binary(op, term, v[-1]);
        if (f[0] > f[1]) {
          --f[0];
          pc = in.target - 1;
        } else {
          frame = f;
        }
        break;
      }
      case opcode::fail: raise(static_cast<certain_failure>(in.op));
    }
  }
  return v[-1];
}

}  // namespace Expr
