#include "formula/expr_program.hpp"

#include <gtest/gtest.h>

#include "platform/failure.hpp"

namespace {

using Expr::step;
using Expr::step_list;

// A node's list holds as many steps as the largest translation (a Sum or
// Prod) and refuses one more, of either kind, keeping the steps it holds.
TEST(StepList, RefusesAStepBeyondItsCapacity) {
  step_list out;
  for (int k = 0; k < step_list::capacity; ++k) out.visit(static_cast<Expr_type::node_id>(k), true);
  EXPECT_THROW(out.visit(99, false), Invalid_argument);
  EXPECT_THROW(out.emit(Expr::opcode::halt), Invalid_argument);
  ASSERT_EQ(out.size, step_list::capacity);
  for (int k = 0; k < step_list::capacity; ++k) {
    EXPECT_EQ(out.items[k].kind, step::visit);
    EXPECT_EQ(out.items[k].node, static_cast<Expr_type::node_id>(k));
  }
}

}  // namespace
