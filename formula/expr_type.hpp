#pragma once
// The tree of a formula. Its nodes live in one array owned by the tree and
// name their children by position, so a tree of any depth (a sum of a
// million terms is a million levels deep) is built, copied, walked and
// destroyed without recursion.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Expr_type {

enum class binop : std::uint8_t { Plus, Minus, Times, Div, PowF };
enum class unop : std::uint8_t { Neg, Cos, Sin, Tan, Log, Exp, Sqrt, Abs };

// The constructors of a formula (`Float` .. `PowI`) and of an index
// expression (`N` .. `Op`). Only Plus, Minus, Times and Div occur in `Op`.
enum class tag : std::uint8_t { Float, Var, Ind, Unop, Binop, Sum, Prod, PowI, N, I, Int, Op };

// The position of a node in its tree.
using node_id = std::uint32_t;
// A node that is a formula / an index expression.
using formula = node_id;
using indice = node_id;

struct node {
  tag kind;
  std::uint8_t op;  // the unop of Unop, the binop of Binop and Op
  // Var, Ind: the index. Unop, PowI: the operand. Binop, Op: left, right.
  // Sum, Prod: first bound, last bound, body.
  node_id child[3];
  union {
    double number;  // Float
    long integer;   // Int; the exponent of PowI
  };
  unop unary() const { return static_cast<unop>(op); }
  binop binary() const { return static_cast<binop>(op); }
};

class expr_tree {
 public:
  const node& operator[](node_id id) const { return nodes_[id]; }
  node_id root() const { return root_; }
  std::size_t size() const { return nodes_.size(); }

  // Building, in the order the parser reduces: children before parents.
  formula make_float(double v);
  formula make_var(indice k);
  formula make_ind(indice k);
  formula make_unop(unop op, formula a);
  formula make_binop(binop op, formula a, formula b);
  formula make_sum(indice first, indice last, formula body);
  formula make_prod(indice first, indice last, formula body);
  formula make_powi(formula a, long k);
  indice make_n();
  indice make_i();
  indice make_int(long k);
  indice make_op(binop op, indice a, indice b);
  void set_root(formula f) { root_ = f; }

 private:
  node_id add(node n);
  std::vector<node> nodes_;
  node_id root_ = 0;
};

// The tree of an identifier used alone: "x" is x1, "xi" and "xn" index
// with i and n, "x<integer>" is that coordinate; anything else fails with
// "string2var".
formula string2var(expr_tree& tree, std::string_view name);
// The tree of an identifier followed by a parenthesised index: only "x"
// is allowed; anything else fails with "string2var2".
formula string2var2(expr_tree& tree, std::string_view name, indice k);

// The tree written with its constructors, e.g.
// "Binop(Minus, Var(Int 1), Float 0.5)"; floats with 17 significant digits.
std::string to_string(const expr_tree& tree);

}  // namespace Expr_type
