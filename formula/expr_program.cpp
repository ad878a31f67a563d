#include "formula/expr_program.hpp"

#include <algorithm>
#include <limits>

#include "platform/failure.hpp"

namespace Expr {

using Expr_type::node;
using Expr_type::node_id;
using Expr_type::tag;
using Expr_type::binop;
using Expr_type::unop;

void raise(certain_failure f) {
  switch (f) {
    case certain_failure::indice: throw Failure("indice");
    case certain_failure::interval_unop: throw Failure("interval_unop");
    case certain_failure::interval_op_powf: throw Failure("interval_op: PowF not implemented");
    case certain_failure::interval_float_op_powf:
      throw Failure("interval_float_op: PowF not implemented");
  }
  throw Failure("indice");
}

void step_list::raise_full() { throw Invalid_argument("more steps than a node translates into"); }

instruction& step_list::add(opcode code, std::uint8_t op) {
  step& s = next();
  s = {step::emit, false, 0, {}};
  s.ins.code = code;
  s.ins.op = op;
  s.ins.back = 0;
  return s.ins;
}

namespace {

// Literals, integer powers, index expressions, coordinates and ranges: the
// same for both evaluators. The bounds of a range never see an index; its
// body sees its own.
bool expand_common(const node& n, bool in_body, step_list& out) {
  switch (n.kind) {
    case tag::Float: out.emit_number(opcode::constant, n.number); return true;
    case tag::PowI:
      out.visit(n.child[0], in_body);
      // a^2 is 1.0 * a * a, and 1.0 * a is a bit for bit (a signalling NaN
      // is quietened by the product a * a alike).
      if (n.integer == 2) out.emit(opcode::square);
      else out.emit_integer(opcode::powi, n.integer);
      return true;
    case tag::N: out.emit(opcode::index_n); return true;
    case tag::I:
      if (in_body) out.emit(opcode::index_i);
      else out.fail(certain_failure::indice);
      return true;
    case tag::Int: out.emit_integer(opcode::index_const, n.integer); return true;
    case tag::Op:
      out.visit(n.child[1], in_body);
      out.visit(n.child[0], in_body);
      out.emit(opcode::index_op, n.op);
      return true;
    case tag::Var:
      out.visit(n.child[0], in_body);
      out.emit(opcode::var);
      return true;
    case tag::Ind:
      out.visit(n.child[0], in_body);
      out.emit(opcode::ind);
      return true;
    case tag::Sum:
    case tag::Prod:
      out.visit(n.child[0], false);
      out.visit(n.child[1], false);
      out.emit(opcode::loop_begin);
      out.visit(n.child[2], true);
      out.emit(n.kind == tag::Sum ? opcode::sum_step : opcode::prod_step);
      return true;
    default: return false;
  }
}

// The stack depths the program reaches, in one pass: every instruction up
// to the first certain failure runs at least once, and a repeated body
// starts and ends at the same depths. The result of a range counts from its
// start, below the terms of its body.
void measure(program& p) {
  long values = 0, indices = 0, scalars = 0, loops = 0;
  auto note = [](std::size_t& max, long depth) {
    max = std::max(max, static_cast<std::size_t>(std::max(depth, 0L)));
  };
  for (const instruction& in : p.code) {
    switch (in.code) {
      case opcode::index_n: case opcode::index_i: case opcode::index_const: ++indices; break;
      case opcode::index_op: --indices; break;
      case opcode::constant: case opcode::var_i: case opcode::var_const: case opcode::ind_i:
      case opcode::x_i_square: ++values; break;
      case opcode::var: case opcode::ind: --indices; ++values; break;
      case opcode::add: case opcode::sub: case opcode::mul: case opcode::div: case opcode::powf: --values; break;
      case opcode::scalar_const: ++scalars; break;
      case opcode::scalar_ind: --indices; ++scalars; break;
      case opcode::mixed: case opcode::scalar_div: case opcode::neg_add_scalar: --scalars; break;
      case opcode::loop_begin:
        indices -= (first_bound(in.op) == bound::popped) + (last_bound(in.op) == bound::popped);
        ++values;
        ++loops;
        break;
      case opcode::sum_step: case opcode::prod_step: --values; --loops; break;
      default: break;  // functions of the top value, failure, end
    }
    note(p.value_depth, values);
    note(p.index_depth, indices);
    note(p.scalar_depth, scalars);
    note(p.loop_depth, loops);
  }
}

// A bound that is n or an integer literal, at the end of the code.
bool is_plain_bound(const std::vector<instruction>& code) {
  return !code.empty() && (code.back().code == opcode::index_n || code.back().code == opcode::index_const);
}

// The instruction that applies `code` to x(i) just pushed, if any.
opcode on_x_i(opcode code) {
  switch (code) {
    case opcode::square: return opcode::x_i_square;
    case opcode::add: return opcode::x_i_add;
    case opcode::sub: return opcode::x_i_sub;
    case opcode::mul: return opcode::x_i_mul;
    case opcode::div: return opcode::x_i_div;
    default: return code;
  }
}

// Appends an instruction, folding it as the evaluator does, or else fusing
// it with the instructions before it:
//   i, then x(.) or an index value   x(i), i
//   k, then x(.)                     x(k)
//   x(i), then a^2 or a op b         x(i)^2, x(i) op b
//   bounds n or k, then a range      the range with its bounds inside
// The fused instruction keeps the position of the first of the group, which
// may be the start of a body; no other instruction of the group can be.
void emit(std::vector<instruction>& code, instruction in, folding fold) {
  if (fold && fold(code, in)) return;
  instruction* last = code.empty() ? nullptr : &code.back();
  if (last && (in.code == opcode::var || in.code == opcode::ind)) {
    const bool is_var = in.code == opcode::var;
    if (last->code == opcode::index_i) {
      last->code = is_var ? opcode::var_i : opcode::ind_i;
      return;
    }
    if (last->code == opcode::index_const && is_var) {
      last->code = opcode::var_const;
      return;
    }
  }
  if (last && last->code == opcode::var_i && on_x_i(in.code) != in.code) {
    last->code = on_x_i(in.code);
    return;
  }
  if (in.code == opcode::loop_begin && is_plain_bound(code)) {
    // The last bound is the last instruction, the first bound the one
    // before it; only one literal fits in the instruction.
    auto take = [&]() {
      const instruction b = code.back();
      code.pop_back();
      if (b.code == opcode::index_n) return bound::n;
      in.integer = b.integer;
      return bound::literal;
    };
    const bound last_source = take();
    bound first_source = bound::popped;
    if (is_plain_bound(code) && (last_source == bound::n || code.back().code == opcode::index_n))
      first_source = take();
    in.op = bounds(first_source, last_source);
  }
  code.push_back(in);
}

}  // namespace

program compile(const Expr_type::expr_tree& tree, expansion expand, folding fold) {
  if (tree.size() == 0) throw Invalid_argument("empty formula tree");
  program p;
  std::vector<step> todo{{step::visit, false, tree.root(), {}}};
  std::vector<std::uint32_t> body_starts;
  while (!todo.empty()) {
    const step s = todo.back();
    todo.pop_back();
    if (s.kind == step::emit) {
      instruction in = s.ins;
      if (in.code == opcode::sum_step || in.code == opcode::prod_step) {
        in.back = static_cast<std::uint32_t>(p.code.size()) - body_starts.back();
        body_starts.pop_back();
      }
      emit(p.code, in, fold);
      if (in.code == opcode::loop_begin) {
        if (p.code.size() >= std::numeric_limits<std::uint32_t>::max()) throw Failure("formula too large");
        body_starts.push_back(static_cast<std::uint32_t>(p.code.size()));
      }
      // Whatever follows a certain failure never runs.
      if (in.code == opcode::fail) break;
      continue;
    }
    step_list out;
    const node& n = tree[s.node];
    if (!expand_common(n, s.in_body, out)) expand(tree, s.node, s.in_body, out);
    for (int k = out.size - 1; k >= 0; --k) todo.push_back(out.items[k]);
  }
  p.code.push_back({});
  p.code.back().code = opcode::halt;
  measure(p);
  return p;
}

int pure_operands(opcode code) {
  switch (code) {
    case opcode::neg: case opcode::cos: case opcode::sin: case opcode::tan: case opcode::log:
    case opcode::exp: case opcode::sqrt: case opcode::abs: case opcode::powi: case opcode::square:
    case opcode::add_const: case opcode::sub_const: case opcode::mul_const: case opcode::div_const:
    case opcode::powf_const: case opcode::const_sub: case opcode::const_div: case opcode::const_powf:
      return 1;
    case opcode::add: case opcode::sub: case opcode::mul: case opcode::div: case opcode::powf: return 2;
    default: return 0;
  }
}

opcode binary_code(binop op) {
  switch (op) {
    case binop::Plus: return opcode::add;
    case binop::Minus: return opcode::sub;
    case binop::Times: return opcode::mul;
    case binop::Div: return opcode::div;
    case binop::PowF: break;
  }
  return opcode::powf;
}

opcode const_right_code(binop op) {
  switch (op) {
    case binop::Plus: return opcode::add_const;
    case binop::Minus: return opcode::sub_const;
    case binop::Times: return opcode::mul_const;
    case binop::Div: return opcode::div_const;
    case binop::PowF: break;
  }
  return opcode::powf_const;
}

opcode const_left_code(binop op) {
  switch (op) {
    case binop::Plus: return opcode::add_const;
    case binop::Minus: return opcode::const_sub;
    case binop::Times: return opcode::mul_const;
    case binop::Div: return opcode::const_div;
    case binop::PowF: break;
  }
  return opcode::const_powf;
}

opcode unary_code(unop op) {
  switch (op) {
    case unop::Neg: return opcode::neg;
    case unop::Cos: return opcode::cos;
    case unop::Sin: return opcode::sin;
    case unop::Tan: return opcode::tan;
    case unop::Log: return opcode::log;
    case unop::Exp: return opcode::exp;
    case unop::Sqrt: return opcode::sqrt;
    case unop::Abs: break;
  }
  return opcode::abs;
}

long int_op(Expr_type::binop op, long a, long b) {
  using u = unsigned long;
  switch (op) {
    case Expr_type::binop::Plus: return static_cast<long>(u(a) + u(b));
    case Expr_type::binop::Minus: return static_cast<long>(u(a) - u(b));
    case Expr_type::binop::Times: return static_cast<long>(u(a) * u(b));
    case Expr_type::binop::Div:
      if (b == 0) throw Division_by_zero();
      // LONG_MIN / -1 wraps to LONG_MIN.
      if (b == -1) return static_cast<long>(u(0) - u(a));
      return a / b;
    case Expr_type::binop::PowF: break;
  }
  throw Failure("int_op");
}

void raise_out_of_bounds() { throw Invalid_argument("index out of bounds"); }

}  // namespace Expr
