#include <algorithm>
#include <cmath>

#include "objective/expr.hpp"
#include "objective/expr_program.hpp"
#include "objective/parser.hpp"

Expr_type::expr_tree string2expr(std::string_view text) {
  Lexer::state lexer(text);
  return Parser::main(lexer);
}

namespace Expr {

using Expr_type::binop;
using Expr_type::tag;
using Expr_type::unop;

double pow(double v, long k) {
  double result = 1.0;
  for (long j = 0; j < k; ++j) result *= v;
  return result;
}

namespace {

// Points: every operand is a value, the right operand of an infix operator
// is evaluated before the left one.
void expand_point(const Expr_type::expr_tree& tree, Expr_type::node_id id, bool in_body,
                  step_list& out) {
  const Expr_type::node& n = tree[id];
  switch (n.kind) {
    case tag::Float: out.emit_number(opcode::constant, n.number); break;
    case tag::Unop:
      out.visit(n.child[0], in_body);
      if (n.unary() == unop::Neg) out.emit(opcode::neg);
      else out.emit(opcode::unary, n.op);
      break;
    case tag::Binop:
      out.visit(n.child[1], in_body);
      out.visit(n.child[0], in_body);
      out.emit(opcode::binary, n.op);
      break;
    case tag::PowI:
      out.visit(n.child[0], in_body);
      out.emit_integer(opcode::powi, n.integer);
      break;
    default: break;
  }
}

double float_op(binop op, double a, double b) {
  switch (op) {
    case binop::Plus: return a + b;
    case binop::Minus: return a - b;
    case binop::Times: return a * b;
    case binop::Div: return a / b;
    case binop::PowF: return std::pow(a, b);
  }
  return 0.0;
}

double exec_unop(unop op, double a) {
  switch (op) {
    case unop::Neg: return -a;
    case unop::Cos: return std::cos(a);
    case unop::Sin: return std::sin(a);
    case unop::Tan: return std::tan(a);
    case unop::Log: return std::log(a);
    case unop::Exp: return std::exp(a);
    case unop::Sqrt: return std::sqrt(a);
    case unop::Abs: return std::fabs(a);
  }
  return 0.0;
}

}  // namespace

point_function::point_function(const Expr_type::expr_tree& tree)
    : program_(std::make_shared<const program>(compile(tree, expand_point))),
      values_(program_->value_depth),
      indices_(program_->index_depth),
      loops_(3 * program_->loop_depth) {}

double point_function::operator()(const point& x) const {
  const std::vector<instruction>& code = program_->code;
  // Each pointer is one past the top of its stack.
  double* v = values_.data();
  long* ix = indices_.data();
  long* frame = loops_.data();  // frames of three: current, lo, hi
  const std::size_t n = x.size();
  for (std::size_t pc = 0; pc < code.size(); ++pc) {
    const instruction& in = code[pc];
    switch (in.code) {
      case opcode::index_n: *ix++ = static_cast<long>(n); break;
      case opcode::index_i: *ix++ = frame[-3]; break;
      case opcode::index_const: *ix++ = in.integer; break;
      case opcode::index_op: {
        const long a = *--ix;
        ix[-1] = int_op(static_cast<binop>(in.op), a, ix[-1]);
        break;
      }
      case opcode::constant: *v++ = in.number; break;
      case opcode::var: {
        const long k = *--ix;
        check_coordinate(k, n);
        *v++ = x[static_cast<std::size_t>(k - 1)];
        break;
      }
      case opcode::ind: *v++ = static_cast<double>(*--ix); break;
      case opcode::neg: v[-1] = -v[-1]; break;
      case opcode::unary: v[-1] = exec_unop(static_cast<unop>(in.op), v[-1]); break;
      case opcode::binary: {
        const double a = *--v;
        v[-1] = float_op(static_cast<binop>(in.op), a, v[-1]);
        break;
      }
      case opcode::powi: v[-1] = pow(v[-1], in.integer); break;
      case opcode::loop_begin: {
        // Reversed bounds are swapped: the range is never empty. The body
        // runs from the last index down; its slot below holds the result.
        const long last = *--ix;
        const long first = *--ix;
        frame[0] = std::max(first, last);
        frame[1] = std::min(first, last);
        frame[2] = frame[0];
        frame += 3;
        *v++ = 0.0;
        break;
      }
      case opcode::loop_step: {
        // t(lo) op (t(lo+1) op (... op t(hi))): the new term on the left.
        const double term = *--v;
        long* f = frame - 3;
        if (f[0] == f[2]) v[-1] = term;
        else v[-1] = static_cast<binop>(in.op) == binop::Plus ? term + v[-1] : term * v[-1];
        if (f[0] > f[1]) {
          --f[0];
          pc = in.target - 1;
        } else {
          frame = f;
        }
        break;
      }
      case opcode::fail: raise(static_cast<certain_failure>(in.op));
      default: break;  // box instructions never occur here
    }
  }
  return v[-1];
}

point_function eval(const Expr_type::expr_tree& tree) { return point_function(tree); }

}  // namespace Expr
