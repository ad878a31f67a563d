#include "formula/expr_range.hpp"

#include "formula/expr_program.hpp"

namespace Expr {

using Expr_type::binop;
using Expr_type::tag;
using Expr_type::unop;
using Interval::interval;

namespace {

// Boxes: a literal or an index value beside an interval operand is used as
// a double by the mixed operators. The first case that holds decides the
// translation of a Binop (a op b) and the order of its steps:
//   1. a - b, a a literal w:     (-B) + w
//   2. a / b, a a literal w:     w / B
//   3. b a literal w:            A op w       (PowF fails first)
//   4. a a literal w:            B op w       (Plus, Times; PowF fails)
//   5. a / b, a an index value v: v / B       (v, then B)
//   6. b an index value v:       A op v       (v, PowF fails, then A)
//   7. a an index value v:       (-B) + v for Minus, B op v for Plus and
//                                Times, PowF fails (v first)
//   8. otherwise:                A op B       (PowF fails, then B, then A)
void expand_binop(const Expr_type::expr_tree& tree, const Expr_type::node& n, bool in_body,
                  step_list& out) {
  const binop op = n.binary();
  const Expr_type::node& a = tree[n.child[0]];
  const Expr_type::node& b = tree[n.child[1]];
  const bool powf = op == binop::PowF;
  auto mixed_then = [&](Expr_type::node_id operand) {
    out.visit(operand, in_body);
    out.emit(opcode::mixed, n.op);
  };
  if (a.kind == tag::Float && (op == binop::Minus || op == binop::Div)) {
    out.emit_number(opcode::scalar_const, a.number);
    out.visit(n.child[1], in_body);
    out.emit(op == binop::Minus ? opcode::neg_add_scalar : opcode::scalar_div);
  } else if (b.kind == tag::Float || a.kind == tag::Float) {
    const bool right = b.kind == tag::Float;
    if (powf) return out.fail(certain_failure::interval_float_op_powf);
    out.emit_number(opcode::scalar_const, right ? b.number : a.number);
    mixed_then(right ? n.child[0] : n.child[1]);
  } else if (a.kind == tag::Ind && op == binop::Div) {
    out.visit(a.child[0], in_body);
    out.emit(opcode::scalar_ind);
    out.visit(n.child[1], in_body);
    out.emit(opcode::scalar_div);
  } else if (b.kind == tag::Ind || a.kind == tag::Ind) {
    const bool right = b.kind == tag::Ind;
    out.visit(right ? b.child[0] : a.child[0], in_body);
    out.emit(opcode::scalar_ind);
    if (powf) return out.fail(certain_failure::interval_float_op_powf);
    if (!right && op == binop::Minus) {
      out.visit(n.child[1], in_body);
      out.emit(opcode::neg_add_scalar);
    } else {
      mixed_then(right ? n.child[0] : n.child[1]);
    }
  } else {
    if (powf) return out.fail(certain_failure::interval_op_powf);
    out.visit(n.child[1], in_body);
    out.visit(n.child[0], in_body);
    out.emit(binary_code(op));
  }
}

void expand_box(const Expr_type::expr_tree& tree, Expr_type::node_id id, bool in_body,
                step_list& out) {
  const Expr_type::node& n = tree[id];
  switch (n.kind) {
    case tag::Unop:
      // |a| has no interval function here: it fails before a is evaluated.
      if (n.unary() == unop::Abs) return out.fail(certain_failure::interval_unop);
      out.visit(n.child[0], in_body);
      out.emit(unary_code(n.unary()));
      break;
    case tag::Binop: expand_binop(tree, n, in_body, out); break;
    default: break;
  }
}

interval interval_float_op(binop op, interval a, double w) {
  switch (op) {
    case binop::Plus: return a + w;
    case binop::Minus: return a - w;
    case binop::Times: return a * w;
    default: return a / w;  // Div; PowF never compiles to this
  }
}

}  // namespace

box_function::box_function(const Expr_type::expr_tree& tree)
    : program_(std::make_shared<const program>(compile(tree, expand_box))),
      values_(program_->value_depth),
      indices_(program_->index_depth),
      scalars_(program_->scalar_depth),
      loops_(3 * program_->loop_depth) {}

namespace {
struct box_ops {
  using value = interval;
  const Interval::box& x;
  double* s;  // one past the top of the scalar stack
  std::size_t size() const { return x.size(); }
  interval coordinate(std::size_t i) const { return x[i]; }
  static interval of_index(long k) { return constant(static_cast<double>(k)); }
  static interval constant(double w) { return {w, w}; }
  static interval neg(interval a) { return -a; }
  static interval cos(interval a) { return Interval::cos_I(a); }
  static interval sin(interval a) { return Interval::sin_I(a); }
  // tan a = sin a / cos a, the cosine taken first.
  static interval tan(interval a) {
    const interval cos_a = Interval::cos_I(a);
    const interval sin_a = Interval::sin_I(a);
    return sin_a / cos_a;
  }
  static interval log(interval a) { return Interval::log_I(a); }
  static interval exp(interval a) { return Interval::exp_I(a); }
  static interval sqrt(interval a) { return Interval::sqrt_I(a); }
  // |a| has no interval function: it fails when compiled, before a runs.
  [[noreturn]] static interval abs(interval) { raise(certain_failure::interval_unop); }
  static interval powi(interval a, long k) { return Interval::pow_I_i(a, k); }
  static interval square(interval a) { return Interval::pow_I_i(a, 2); }
  static interval add(interval a, interval b) { return a + b; }
  static interval sub(interval a, interval b) { return a - b; }
  static interval mul(interval a, interval b) { return a * b; }
  static interval div(interval a, interval b) { return a / b; }
  // ^ with a formula as exponent fails when compiled.
  [[noreturn]] static interval powf(interval, interval) { raise(certain_failure::interval_op_powf); }
  void push_scalar(double d) { *s++ = d; }
  interval mixed(binop op, interval a) { return interval_float_op(op, a, *--s); }
  interval scalar_div(interval b) { return *--s / b; }
  interval neg_add_scalar(interval b) { return -b + *--s; }
};
}  // namespace

interval box_function::operator()(const Interval::box& x) const {
  return run(*program_, box_ops{x, scalars_.data()}, values_.data(), indices_.data(), loops_.data());
}

box_function range(const Expr_type::expr_tree& tree) { return box_function(tree); }

}  // namespace Expr
