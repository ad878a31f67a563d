/*
 * Turns expression text into a tree and compiles that tree into a program that evaluates it at a
 * point. compile walks the tree with expand_point, which emits the steps for unary and binary
 * nodes. point_function holds the shared program and scratch buffers sized from the program's
 * depths. operator() runs the program through point_ops, which supplies a double for every value.
 */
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

// Raises v to a whole power by k repeated products, so pow(2, 3) = 8; any k of zero or below gives
// 1.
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
  // Only unary and binary nodes emit steps here; any other kind reaches the default and emits
  // nothing.
  const Expr_type::node& n = tree[id];
  switch (n.kind) {
    case tag::Unop:
      out.visit(n.child[0], in_body);
      if (n.unary() == unop::Neg) out.emit(opcode::neg);
      else out.emit(opcode::unary, n.op);
      break;
    case tag::Binop: {
      // A literal operand needs no evaluation: only the other one runs.
      const Expr_type::node& a = tree[n.child[0]];
      const Expr_type::node& b = tree[n.child[1]];
      // When both operands are literals, the right one is taken as the constant and the left one
      // is visited.
      if (b.kind == tag::Float) {
        out.visit(n.child[0], in_body);
        out.emit_number(opcode::binary_const_right, b.number, n.op);
      } else if (a.kind == tag::Float) {
        out.visit(n.child[1], in_body);
        out.emit_number(opcode::binary_const_left, a.number, n.op);
      } else {
        out.visit(n.child[1], in_body);
        out.visit(n.child[0], in_body);
        out.emit(opcode::binary, n.op);
      }
      break;
    }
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
  // Reached only with a value outside the enum, and then gives 0.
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
  // As in float_op, an unknown operator gives 0.
  return 0.0;
}

}  // namespace

// The program is compiled once and held through a shared pointer to const. The value and index
// buffers get the depths that compile reports, and the loop buffer gets three slots per loop
// level.
point_function::point_function(const Expr_type::expr_tree& tree)
    : program_(std::make_shared<const program>(compile(tree, expand_point))),
      values_(program_->value_depth),
      indices_(program_->index_depth),
      loops_(3 * program_->loop_depth) {}

namespace {
struct point_ops {
  using value = double;
  const point& x;
  std::size_t size() const { return x.size(); }
  double coordinate(std::size_t i) const { return x[i]; }
  static double of_index(long k) { return static_cast<double>(k); }
  static double constant(double w) { return w; }
  static double neg(double a) { return -a; }
  static double unary(unop op, double a) { return exec_unop(op, a); }
  static double binary(binop op, double a, double b) { return float_op(op, a, b); }
  static double powi(double a, long k) { return pow(a, k); }
  // The mixed forms belong to boxes; a point program has none of them.
  static double tan(double a) { return std::tan(a); }
  // A point program has no mixed steps, so these four do nothing or return their argument
  // unchanged.
  static void push_scalar(double) {}
  static double mixed(binop, double a) { return a; }
  static double scalar_div(double b) { return b; }
  static double neg_add_scalar(double b) { return b; }
};
}  // namespace

double point_function::operator()(const point& x) const {
  point_ops ops{x};
  // Every call reuses the member scratch buffers instead of allocating new ones.
  return run(*program_, ops, values_.data(), indices_.data(), loops_.data());
}

point_function eval(const Expr_type::expr_tree& tree) { return point_function(tree); }

}  // namespace Expr
