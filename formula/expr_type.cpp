/*
 * Formula trees are held as nodes appended to one vector and named by their position. The factory
 * methods pack a tag, an operator code, up to three child ids and a literal into each node.
 * string2var turns variable names into Var nodes over index expressions. to_string prints a tree
 * in constructor notation, using an explicit stack instead of recursion.
 */
#include "formula/expr_type.hpp"

#include <cstdio>
#include <limits>

#include "platform/conversions.hpp"
#include "platform/failure.hpp"

namespace Expr_type {

// A node's id is its position. Refusing once the size reaches the largest node_id keeps every id
// that is returned representable.
node_id expr_tree::add(node n) {
  if (nodes_.size() >= std::numeric_limits<node_id>::max()) throw Failure("formula too large");
  nodes_.push_back(n);
  return static_cast<node_id>(nodes_.size() - 1);
}

namespace {
// node{} zeroes every field, so unused children and literals read as 0.
node leaf(tag kind) {
  node n{};
  n.kind = kind;
  return n;
}
node with_children(tag kind, std::uint8_t op, node_id a, node_id b = 0, node_id c = 0) {
  node n = leaf(kind);
  n.op = op;
  n.child[0] = a;
  n.child[1] = b;
  n.child[2] = c;
  return n;
}
std::uint8_t code(binop op) { return static_cast<std::uint8_t>(op); }
}  // namespace

formula expr_tree::make_float(double v) {
  node n = leaf(tag::Float);
  n.number = v;
  return add(n);
}
// A Var or Ind node holds its index expression in child[0]; op stays 0.
formula expr_tree::make_var(indice k) { return add(with_children(tag::Var, 0, k)); }
formula expr_tree::make_ind(indice k) { return add(with_children(tag::Ind, 0, k)); }
formula expr_tree::make_unop(unop op, formula a) {
  return add(with_children(tag::Unop, static_cast<std::uint8_t>(op), a));
}
formula expr_tree::make_binop(binop op, formula a, formula b) {
  return add(with_children(tag::Binop, code(op), a, b));
}
// The first bound, the last bound and the body go in child 0, 1 and 2, the order in which
// to_string prints them.
formula expr_tree::make_sum(indice first, indice last, formula body) {
  return add(with_children(tag::Sum, 0, first, last, body));
}
formula expr_tree::make_prod(indice first, indice last, formula body) {
  return add(with_children(tag::Prod, 0, first, last, body));
}
// The exponent is a literal kept in the node, not a child.
formula expr_tree::make_powi(formula a, long k) {
  node n = with_children(tag::PowI, 0, a);
  n.integer = k;
  return add(n);
}
indice expr_tree::make_n() { return add(leaf(tag::N)); }
indice expr_tree::make_i() { return add(leaf(tag::I)); }
indice expr_tree::make_int(long k) {
  node n = leaf(tag::Int);
  n.integer = k;
  return add(n);
}
indice expr_tree::make_op(binop op, indice a, indice b) {
  return add(with_children(tag::Op, code(op), a, b));
}

// "x" means x(1), and "xi" and "xn" take the current index or n. "x" followed by an integer text
// gives a literal index, so "x12" gives Var(Int 12). "x0" is accepted here and fails only when
// evaluated, with "index out of bounds".
formula string2var(expr_tree& tree, std::string_view name) {
  if (name == "x") return tree.make_var(tree.make_int(1));
  // This check comes after the test for "x", so of the one-letter names only "x" is accepted.
  if (name.size() == 1) throw Failure("string2var");
  if (name == "xi") return tree.make_var(tree.make_i());
  if (name == "xn") return tree.make_var(tree.make_n());
  if (name[0] == 'x') {
    // The rest is an integer text (decimal, 0x, 0o or 0b, "_" ignored after
    // the first digit). An identifier holds no "-", so the value is >= 0.
    if (auto k = platform::int_of_string(name.substr(1)))
      return tree.make_var(tree.make_int(*k));
  }
  throw Failure("string2var");
}

// Only x takes a computed index, as in x(n+1).
formula string2var2(expr_tree& tree, std::string_view name, indice k) {
  if (name != "x") throw Failure("string2var2");
  return tree.make_var(k);
}

namespace {
// Both tables are indexed by the enum value, so their order must match the order of the
// enumerators.
const char* name_of(binop op) {
  static const char* const names[] = {"Plus", "Minus", "Times", "Div", "PowF"};
  return names[static_cast<int>(op)];
}
const char* name_of(unop op) {
  static const char* const names[] = {"Neg", "Cos", "Sin", "Tan", "Log", "Exp", "Sqrt", "Abs"};
  return names[static_cast<int>(op)];
}
}  // namespace

std::string to_string(const expr_tree& tree) {
  if (tree.size() == 0) return "";
  // Depth-first with an explicit stack of pending pieces: a literal text,
  // a node still to print, or the exponent of a PowI node.
  struct piece {
    const char* text;
    node_id id;
    bool exponent;
  };
  std::vector<piece> todo{{nullptr, tree.root(), false}};
  std::string out;
  char number[64];
  while (!todo.empty()) {
    const piece p = todo.back();
    todo.pop_back();
    if (p.text) {
      out += p.text;
      continue;
    }
    const node& n = tree[p.id];
    // An exponent piece comes out after the base has printed and closes the node, giving for
    // example "PowI(Var(Int 1), 2)".
    if (p.exponent) {
      std::snprintf(number, sizeof number, ", %ld)", n.integer);
      out += number;
      continue;
    }
    // Pushed in reverse so that they come out left to right.
    auto then = [&](std::initializer_list<piece> parts) {
      for (auto it = std::rbegin(parts); it != std::rend(parts); ++it) todo.push_back(*it);
    };
    auto text = [](const char* t) { return piece{t, 0, false}; };
    auto child = [&](int c) { return piece{nullptr, n.child[c], false}; };
    // Leaves print at once. Composite nodes print their head now and push the rest as pieces.
    switch (n.kind) {
      case tag::Float:
        std::snprintf(number, sizeof number, "Float %.17g", n.number);
        out += number;
        break;
      case tag::Int:
        std::snprintf(number, sizeof number, "Int %ld", n.integer);
        out += number;
        break;
      case tag::N: out += "N"; break;
      case tag::I: out += "I"; break;
      case tag::Var: out += "Var("; then({child(0), text(")")}); break;
      case tag::Ind: out += "Ind("; then({child(0), text(")")}); break;
      case tag::Unop:
        out += "Unop(";
        out += name_of(n.unary());
        then({text(", "), child(0), text(")")});
        break;
      case tag::Binop:
      case tag::Op:
        out += n.kind == tag::Op ? "Op(" : "Binop(";
        out += name_of(n.binary());
        then({text(", "), child(0), text(", "), child(1), text(")")});
        break;
      case tag::Sum:
      case tag::Prod:
        out += n.kind == tag::Sum ? "Sum(" : "Prod(";
        then({child(0), text(", "), child(1), text(", "), child(2), text(")")});
        break;
      case tag::PowI:
        out += "PowI(";
        // The same id is pushed again, flagged as the exponent, so that it prints after the whole
        // base.
        then({child(0), piece{nullptr, p.id, true}});
        break;
    }
  }
  return out;
}

}  // namespace Expr_type
