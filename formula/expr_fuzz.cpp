// libFuzzer target: any text goes through string2expr, and every tree that
// parses is evaluated on a few points and boxes. Failures raised as
// exceptions are expected outcomes; a crash, a sanitizer report or a hang
// is a finding.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "formula/expr.hpp"
#include "formula/expr_range.hpp"
#include "platform/failure.hpp"

namespace {

using Expr_type::node;
using Expr_type::tag;

constexpr std::size_t max_dim = 3;

// An upper bound of the work of one evaluation, so that formulas such as
// sum(1,999999999,x) or x^999999999, slow by definition, are skipped rather
// than reported as hangs. Children come before their parent in the tree's
// array, so one forward pass per quantity suffices. Index magnitudes are
// bounded in doubles, which saturate where `long` would wrap.
double work_bound(const Expr_type::expr_tree& tree) {
  std::vector<double> magnitude(tree.size()), work(tree.size());
  auto index_magnitudes = [&](double of_i) {
    for (std::size_t id = 0; id < tree.size(); ++id) {
      const node& n = tree[static_cast<Expr_type::node_id>(id)];
      const double a = magnitude[n.child[0]], b = magnitude[n.child[1]];
      switch (n.kind) {
        case tag::N: magnitude[id] = max_dim; break;
        case tag::I: magnitude[id] = of_i; break;
        case tag::Int: magnitude[id] = std::fabs(static_cast<double>(n.integer)); break;
        case tag::Op:
          magnitude[id] = n.binary() == Expr_type::binop::Times ? a * b
                          : n.binary() == Expr_type::binop::Div ? a
                                                                : a + b;
          break;
        default: break;
      }
    }
  };
  // Bounds never see i; a body sees at most the largest bound.
  index_magnitudes(0.0);
  std::vector<double> range_length(tree.size());
  double largest_bound = 0.0;
  for (std::size_t id = 0; id < tree.size(); ++id) {
    const node& n = tree[static_cast<Expr_type::node_id>(id)];
    if (n.kind == tag::Sum || n.kind == tag::Prod) {
      const double bound = std::max(magnitude[n.child[0]], magnitude[n.child[1]]);
      range_length[id] = 2.0 * bound + 1.0;
      largest_bound = std::max(largest_bound, bound);
    }
  }
  index_magnitudes(largest_bound);
  for (std::size_t id = 0; id < tree.size(); ++id) {
    const node& n = tree[static_cast<Expr_type::node_id>(id)];
    switch (n.kind) {
      case tag::Sum:
      case tag::Prod: work[id] = range_length[id] * (1.0 + work[n.child[2]]); break;
      case tag::PowI: work[id] = 1.0 + static_cast<double>(n.integer) + work[n.child[0]]; break;
      case tag::Unop: work[id] = 1.0 + work[n.child[0]]; break;
      case tag::Binop: work[id] = 1.0 + work[n.child[0]] + work[n.child[1]]; break;
      default: work[id] = 1.0; break;
    }
  }
  return work[tree.root()];
}

template <class Step>
void expecting_failures(Step step) {
  try {
    step();
  } catch (const Exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Expr_type::expr_tree tree;
  try {
    tree = string2expr(text);
  } catch (const Exception&) {
    return 0;
  }
  (void)Expr_type::to_string(tree);
  if (!(work_bound(tree) < 1e5)) return 0;
  const Expr::point_function f = Expr::eval(tree);
  const Expr::box_function g = Expr::range(tree);
  const double samples[] = {0.0, -1.5, 2.25, NAN};
  for (std::size_t dim = 0; dim <= max_dim; ++dim) {
    for (double c : samples) {
      expecting_failures([&] { (void)f(point(dim, c)); });
      expecting_failures([&] { (void)g(Interval::box(dim, Interval::interval{c, c + 1.0})); });
    }
    expecting_failures([&] { (void)g(Interval::box(dim, Interval::interval{-INFINITY, INFINITY})); });
  }
  return 0;
}
