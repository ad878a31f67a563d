#include <bit>
#include <cmath>
#include <cstdint>

#include "formula/expr.hpp"
#include "formula/expr_program.hpp"
#include "formula/parser.hpp"

Expr_type::expr_tree string2expr(std::string_view text) {
  Lexer::state lexer(text);
  return Parser::main(lexer);
}

namespace Expr {

namespace {
constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;
}  // namespace

using Expr_type::binop;
using Expr_type::tag;
using Expr_type::unop;

double pow(double v, long k) {
  // r(j+1) = r(j) * v rounded, k times. Rounding to nearest is odd, so once
  // a product gives back r or -r (r at 0, an infinity, NaN, or a value that
  // v no longer moves in magnitude, as 1 for v = ±1 or a subnormal that the
  // rounding brings back) the sequence is fixed or alternates r, -r: the
  // remaining products only decide the sign, by their parity. A NaN product
  // is the same NaN again.
  double result = 1.0;
  for (long j = 0; j < k; ++j) {
    const double next = result * v;
    const std::uint64_t next_bits = std::bit_cast<std::uint64_t>(next);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(result);
    if (next_bits == bits) return result;
    if (next_bits == (bits ^ sign_bit)) return (k - j - 1) % 2 == 0 ? next : result;
    result = next;
  }
  return result;
}

namespace {

// Points: every operand is a value, the right operand of an infix operator
// is evaluated before the left one.
void expand_point(const Expr_type::expr_tree& tree, Expr_type::node_id id, bool in_body,
                  step_list& out) {
  const Expr_type::node& n = tree[id];
  switch (n.kind) {
    case tag::Unop:
      out.visit(n.child[0], in_body);
      out.emit(unary_code(n.unary()));
      break;
    case tag::Binop: {
      // A literal operand needs no evaluation: only the other one runs.
      const Expr_type::node& a = tree[n.child[0]];
      const Expr_type::node& b = tree[n.child[1]];
      if (b.kind == tag::Float) {
        out.visit(n.child[0], in_body);
        out.emit_number(const_right_code(n.binary()), b.number);
      } else if (a.kind == tag::Float) {
        out.visit(n.child[1], in_body);
        out.emit_number(const_left_code(n.binary()), a.number);
      } else {
        out.visit(n.child[1], in_body);
        out.visit(n.child[0], in_body);
        out.emit(binary_code(n.binary()));
      }
      break;
    }
    default: break;
  }
}

}  // namespace

namespace {
struct point_ops {
  using value = double;
  const double* x;
  std::size_t n;
  std::size_t size() const { return n; }
  double coordinate(std::size_t i) const { return x[i]; }
  static double of_index(long k) { return static_cast<double>(k); }
  static double constant(double w) { return w; }
  static double neg(double a) { return -a; }
  static double cos(double a) { return std::cos(a); }
  static double sin(double a) { return std::sin(a); }
  static double tan(double a) { return std::tan(a); }
  static double log(double a) { return std::log(a); }
  static double exp(double a) { return std::exp(a); }
  static double sqrt(double a) { return std::sqrt(a); }
  static double abs(double a) { return std::fabs(a); }
  static double powi(double a, long k) { return pow(a, k); }
  static double square(double a) { return a * a; }
  static double add(double a, double b) { return a + b; }
  static double sub(double a, double b) { return a - b; }
  static double mul(double a, double b) { return a * b; }
  static double div(double a, double b) { return a / b; }
  static double powf(double a, double b) { return std::pow(a, b); }
  // The mixed forms belong to boxes; a point program has none of them.
  static void push_scalar(double) {}
  static double mixed(binop, double a) { return a; }
  static double scalar_div(double b) { return b; }
  static double neg_add_scalar(double b) { return b; }
};

// Operations on literals alone give the same double at every point: they
// are computed once, here, by the very instructions that would run, and
// replaced by their result. Double arithmetic never fails, so nothing about
// the failures changes. A large power is left to the run.
bool fold_literals(std::vector<instruction>& code, const instruction& next) {
  const std::size_t operands = static_cast<std::size_t>(pure_operands(next.code));
  if (operands == 0 || code.size() < operands) return false;
  if (next.code == opcode::powi && next.integer > 64) return false;
  const std::size_t first = code.size() - operands;
  for (std::size_t k = first; k < code.size(); ++k)
    if (code[k].code != opcode::constant) return false;
  program literal;
  literal.code.assign(code.begin() + static_cast<std::ptrdiff_t>(first), code.end());
  literal.code.push_back(next);
  literal.code.push_back({});
  literal.code.back().code = opcode::halt;
  double values[2];
  const double w = run(literal, point_ops{nullptr, 0}, values, nullptr, nullptr);
  code.resize(first + 1);
  code.back().number = w;
  return true;
}

}  // namespace

point_function::point_function(const Expr_type::expr_tree& tree)
    : program_(std::make_shared<const program>(compile(tree, expand_point, fold_literals))),
      values_(program_->value_depth),
      indices_(program_->index_depth),
      loops_(3 * program_->loop_depth) {}

double point_function::operator()(const point& x) const {
  return run(*program_, point_ops{x.data(), x.size()}, values_.data(), indices_.data(), loops_.data());
}

point_function eval(const Expr_type::expr_tree& tree) { return point_function(tree); }

}  // namespace Expr
