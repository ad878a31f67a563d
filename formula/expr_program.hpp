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
#include <iterator>
#include <vector>

#include "formula/expr_type.hpp"

namespace Expr {

enum class opcode : std::uint8_t {
  // Index expressions, on the integer stack: n, the current index i, an
  // integer literal, and b then a replaced by a op b (`op`: the binop).
  index_n, index_i, index_const, index_op,
  // A value pushed: a literal; x(k) with k popped, x(i), x(k) with k the
  // instruction's literal; the index value k popped, i.
  constant, var, var_i, var_const, ind, ind_i,
  // The top value a replaced by -a, cos a, ..., a^k (`integer`: k), a^2.
  neg, cos, sin, tan, log, exp, sqrt, abs, powi, square,
  // b, then a on top, replaced by a op b.
  add, sub, mul, div, powf,
  // Fused with x(i) before them: x(i)^2 pushed; b on top replaced by
  // x(i) op b.
  x_i_square, x_i_add, x_i_sub, x_i_mul, x_i_div,
  // Points only, a literal w beside the top value a, which is the other
  // operand: a op w, then w op a for the operators that do not commute. A
  // literal is never NaN, so w + a and w * a are a + w and a * w bit for bit.
  add_const, sub_const, mul_const, div_const, powf_const, const_sub, const_div, const_powf,
  // Boxes only: a double operand of a mixed interval operator, kept on the
  // scalar stack: a literal, an index value popped; then a op d (`op`),
  // d / b, (-b) + d with d popped.
  scalar_const, scalar_ind, mixed, scalar_div, neg_add_scalar,
  // Sums and products: the frame of a range from its two bounds (`op`), and
  // the step that folds the term on top into the result and repeats the body
  // (`back`) for the next index down.
  loop_begin, sum_step, prod_step,
  // A failure that the tree makes certain at this point of the run (`op`).
  fail,
  // The end of the program: the result is the top value.
  halt
};

// Where loop_begin takes each bound of its range (`op`: bounds(first,
// last)): from the integer stack, n, or the instruction's literal.
enum class bound : std::uint8_t { popped, n, literal };
constexpr std::uint8_t bounds(bound first, bound last) {
  return static_cast<std::uint8_t>(static_cast<int>(first) * 3 + static_cast<int>(last));
}
constexpr bound first_bound(std::uint8_t op) { return static_cast<bound>(op / 3); }
constexpr bound last_bound(std::uint8_t op) { return static_cast<bound>(op % 3); }

// The instruction of an infix operator applied to the top two values, and
// of a literal right (left) operand on points.
opcode binary_code(Expr_type::binop op);
opcode const_right_code(Expr_type::binop op);
opcode const_left_code(Expr_type::binop op);
// The instruction of a function of the top value.
opcode unary_code(Expr_type::unop op);

// Failures known when compiling.
enum class certain_failure : std::uint8_t { indice, interval_unop, interval_op_powf, interval_float_op_powf };
[[noreturn]] void raise(certain_failure f);

struct instruction {
  opcode code;
  std::uint8_t op;     // index_op, mixed: the binop; loop_begin: bounds(); fail: certain_failure
  std::uint32_t back;  // sum_step, prod_step: how far back the body starts
  union {
    double number;  // constant, scalar_const, the literal of *_const and const_*
    long integer;   // index_const, var_const, powi, a literal bound of loop_begin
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
// The steps of one node. A Sum or Prod gives the most, five (its two
// bounds, the start of the range, the body and the step); a box Binop gives
// at most four, every other node fewer. A step beyond the capacity fails
// instead of being written past the end.
struct step_list {
  static constexpr int capacity = 5;
  step items[capacity];
  int size = 0;
  void visit(Expr_type::node_id node, bool in_body) { next() = {step::visit, in_body, node, {}}; }
  void emit(opcode code, std::uint8_t op = 0) { add(code, op).integer = 0; }
  void emit_number(opcode code, double v, std::uint8_t op = 0) { add(code, op).number = v; }
  void emit_integer(opcode code, long k) { add(code, 0).integer = k; }
  void fail(certain_failure f) { emit(opcode::fail, static_cast<std::uint8_t>(f)); }

 private:
  step& next() {
    if (size == capacity) raise_full();
    return items[size++];
  }
  [[noreturn]] static void raise_full();
  instruction& add(opcode code, std::uint8_t op);
};

// The evaluator's own translation of Unop and Binop nodes; literals, powers,
// index expressions, Var, Ind, Sum and Prod are translated alike for both.
using expansion = void (*)(const Expr_type::expr_tree& tree, Expr_type::node_id id, bool in_body,
                           step_list& out);

// An evaluator's folding of an instruction about to be appended into the
// instructions at the end of the code; false when it does not apply.
using folding = bool (*)(std::vector<instruction>& code, const instruction& next);

program compile(const Expr_type::expr_tree& tree, expansion expand, folding fold = nullptr);

// How many values an instruction takes from the stack and replaces by one,
// with nothing else read: 1 for a function of the top value (with or
// without a literal), 2 for a op b, 0 for every other instruction.
int pure_operands(opcode code);

// Integer arithmetic of index expressions: wraps around like `long`
// (computed in unsigned arithmetic, so without overflow), division truncates
// toward zero and fails with Division_by_zero on a zero divisor.
long int_op(Expr_type::binop op, long a, long b);

[[noreturn]] void raise_out_of_bounds();
// Fails with "index out of bounds" unless 1 <= k <= n.
inline void check_coordinate(long k, std::size_t n) {
  if (k < 1 || static_cast<unsigned long>(k) > n) raise_out_of_bounds();
}

// Runs a program on the values of `Ops` (a small object taken by value, so
// that its fields can stay in registers), which supplies:
//   value                         double or interval
//   size()                        the number of coordinates n
//   coordinate(i), of_index(k)    the value of x(i+1) and of the index k
//   constant(w), neg(a), cos(a), sin(a), tan(a), log(a), exp(a), sqrt(a),
//   abs(a), powi(a, k), square(a), add(a, b), sub(a, b), mul(a, b),
//   div(a, b), powf(a, b)
//   push_scalar(d)                keeps the double operand of a mixed operator
//   mixed(op, a), scalar_div(b), neg_add_scalar(b)
//                                 a op d, d / b, (-b) + d with the last d kept
// The top value stays in a local variable; `v` is one past the values
// below it, `ix` one past the top of the integer stack, and `frame` one
// past the frames of the ranges being run: three integers each, the index
// of the enclosing range, then the range's lo and hi. The stacks were sized
// by `compile`.
//
// Dispatch is threaded: each instruction ends with its own jump to the code
// of the next one (through the table `code_of`, indexed by opcode), so the
// processor predicts each of these jumps from its own history.
template <class Ops>
typename Ops::value run(const program& p, Ops ops, typename Ops::value* v, long* ix, long* frame) {
  using value = typename Ops::value;
  using Expr_type::binop;
  const std::size_t n = ops.size();
  auto coordinate = [&](long k) {
    check_coordinate(k, n);
    return ops.coordinate(static_cast<std::size_t>(k - 1));
  };
  value top{};
  long i = 0;  // the current index, valid inside the body of a range
  auto push = [&](const value& a) {
    *v++ = top;
    top = a;
  };
  // After a step of a range: back to the start of the body with the next
  // index down, or out of the range with the enclosing index restored.
  auto next_index = [&](const instruction* in) {
    if (i > frame[-2]) {
      --i;
      return in - in->back - 1;
    }
    frame -= 3;
    i = frame[0];
    return in;
  };

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wc99-designator"
#endif
  // Each entry at the position of its opcode (g++ insists on their order).
  static void* const code_of[] = {
      [int(opcode::index_n)] = &&index_n,       [int(opcode::index_i)] = &&index_i,
      [int(opcode::index_const)] = &&index_const, [int(opcode::index_op)] = &&index_op,
      [int(opcode::constant)] = &&constant,     [int(opcode::var)] = &&var,
      [int(opcode::var_i)] = &&var_i,           [int(opcode::var_const)] = &&var_const,
      [int(opcode::ind)] = &&ind,               [int(opcode::ind_i)] = &&ind_i,
      [int(opcode::neg)] = &&neg,               [int(opcode::cos)] = &&cos,
      [int(opcode::sin)] = &&sin,               [int(opcode::tan)] = &&tan,
      [int(opcode::log)] = &&log,               [int(opcode::exp)] = &&exp,
      [int(opcode::sqrt)] = &&sqrt,             [int(opcode::abs)] = &&abs,
      [int(opcode::powi)] = &&powi,             [int(opcode::square)] = &&square,
      [int(opcode::add)] = &&add,               [int(opcode::sub)] = &&sub,
      [int(opcode::mul)] = &&mul,               [int(opcode::div)] = &&div,
      [int(opcode::powf)] = &&powf,             [int(opcode::x_i_square)] = &&x_i_square,
      [int(opcode::x_i_add)] = &&x_i_add,       [int(opcode::x_i_sub)] = &&x_i_sub,
      [int(opcode::x_i_mul)] = &&x_i_mul,       [int(opcode::x_i_div)] = &&x_i_div,
      [int(opcode::add_const)] = &&add_const,
      [int(opcode::sub_const)] = &&sub_const,   [int(opcode::mul_const)] = &&mul_const,
      [int(opcode::div_const)] = &&div_const,   [int(opcode::powf_const)] = &&powf_const,
      [int(opcode::const_sub)] = &&const_sub,   [int(opcode::const_div)] = &&const_div,
      [int(opcode::const_powf)] = &&const_powf, [int(opcode::scalar_const)] = &&scalar_const,
      [int(opcode::scalar_ind)] = &&scalar_ind, [int(opcode::mixed)] = &&mixed,
      [int(opcode::scalar_div)] = &&scalar_div, [int(opcode::neg_add_scalar)] = &&neg_add_scalar,
      [int(opcode::loop_begin)] = &&loop_begin, [int(opcode::sum_step)] = &&sum_step,
      [int(opcode::prod_step)] = &&prod_step,   [int(opcode::fail)] = &&fail,
      [int(opcode::halt)] = &&halt,
  };
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  static_assert(std::size(code_of) == std::size_t(opcode::halt) + 1, "one entry per opcode");
  auto code = [](const instruction* in) { return code_of[static_cast<std::size_t>(in->code)]; };

  const instruction* in = p.code.data();
  goto* code(in);

index_n:
  *ix++ = static_cast<long>(n);
  goto* code(++in);
index_i:
  *ix++ = i;
  goto* code(++in);
index_const:
  *ix++ = in->integer;
  goto* code(++in);
index_op : {
  const long a = *--ix;  // the left operand was evaluated last
  ix[-1] = int_op(static_cast<binop>(in->op), a, ix[-1]);
  goto* code(++in);
}
constant:
  push(ops.constant(in->number));
  goto* code(++in);
var:
  push(coordinate(*--ix));
  goto* code(++in);
var_i:
  push(coordinate(i));
  goto* code(++in);
var_const:
  push(coordinate(in->integer));
  goto* code(++in);
ind:
  push(ops.of_index(*--ix));
  goto* code(++in);
ind_i:
  push(ops.of_index(i));
  goto* code(++in);
neg:
  top = ops.neg(top);
  goto* code(++in);
cos:
  top = ops.cos(top);
  goto* code(++in);
sin:
  top = ops.sin(top);
  goto* code(++in);
tan:
  top = ops.tan(top);
  goto* code(++in);
log:
  top = ops.log(top);
  goto* code(++in);
exp:
  top = ops.exp(top);
  goto* code(++in);
sqrt:
  top = ops.sqrt(top);
  goto* code(++in);
abs:
  top = ops.abs(top);
  goto* code(++in);
powi:
  top = ops.powi(top, in->integer);
  goto* code(++in);
square:
  top = ops.square(top);
  goto* code(++in);
// The left operand was evaluated last: it is the top value.
add:
  top = ops.add(top, *--v);
  goto* code(++in);
sub:
  top = ops.sub(top, *--v);
  goto* code(++in);
mul:
  top = ops.mul(top, *--v);
  goto* code(++in);
div:
  top = ops.div(top, *--v);
  goto* code(++in);
powf:
  top = ops.powf(top, *--v);
  goto* code(++in);
x_i_square:
  push(ops.square(coordinate(i)));
  goto* code(++in);
x_i_add:
  top = ops.add(coordinate(i), top);
  goto* code(++in);
x_i_sub:
  top = ops.sub(coordinate(i), top);
  goto* code(++in);
x_i_mul:
  top = ops.mul(coordinate(i), top);
  goto* code(++in);
x_i_div:
  top = ops.div(coordinate(i), top);
  goto* code(++in);
add_const:
  top = ops.add(top, ops.constant(in->number));
  goto* code(++in);
sub_const:
  top = ops.sub(top, ops.constant(in->number));
  goto* code(++in);
mul_const:
  top = ops.mul(top, ops.constant(in->number));
  goto* code(++in);
div_const:
  top = ops.div(top, ops.constant(in->number));
  goto* code(++in);
powf_const:
  top = ops.powf(top, ops.constant(in->number));
  goto* code(++in);
const_sub:
  top = ops.sub(ops.constant(in->number), top);
  goto* code(++in);
const_div:
  top = ops.div(ops.constant(in->number), top);
  goto* code(++in);
const_powf:
  top = ops.powf(ops.constant(in->number), top);
  goto* code(++in);
scalar_const:
  ops.push_scalar(in->number);
  goto* code(++in);
scalar_ind:
  ops.push_scalar(static_cast<double>(*--ix));
  goto* code(++in);
mixed:
  top = ops.mixed(static_cast<binop>(in->op), top);
  goto* code(++in);
scalar_div:
  top = ops.scalar_div(top);
  goto* code(++in);
neg_add_scalar:
  top = ops.neg_add_scalar(top);
  goto* code(++in);
// Reversed bounds are swapped, so the range is never empty. The body runs
// from the last index down.
loop_begin : {
  auto take = [&](bound source) {
    return source == bound::n ? static_cast<long>(n) : source == bound::literal ? in->integer : *--ix;
  };
  const long last = take(last_bound(in->op));  // on top when popped
  const long first = take(first_bound(in->op));
  frame[0] = i;
  frame[1] = first > last ? last : first;
  frame[2] = first > last ? first : last;
  frame += 3;
  i = frame[-1];
  goto* code(++in);
}
// t(lo) op (t(lo+1) op (... op t(hi))): each new term, on top, goes on the
// left of the result below it; the first term, t(hi), is the result.
sum_step:
  if (i != frame[-1]) top = ops.add(top, *--v);
  in = next_index(in);
  goto* code(++in);
prod_step:
  if (i != frame[-1]) top = ops.mul(top, *--v);
  in = next_index(in);
  goto* code(++in);
fail:
  raise(static_cast<certain_failure>(in->op));
halt:
  return top;
}

}  // namespace Expr
