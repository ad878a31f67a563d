/*
 * Tests the persistent priority queue. It covers extraction order with ties, suppression through
 * handles that every holding queue sees, and operations leaving their argument usable. It also
 * checks agreement with a linear search of the live elements under random steps, what memory
 * queues retain, and releasing a chain two million nodes deep.
 */
#include "talvix/pqueue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace Talvix {
namespace {

using queue = Pqueue::pq_tree<double, std::string>;

// Inserts in order and keeps only the newest queue, dropping each handle.
queue fill(const std::vector<std::pair<double, std::string>>& items) {
  queue q = Pqueue::empty<double, std::string>();
  for (const auto& [key, payload] : items)
    q = Pqueue::insert<double, std::string>(key, payload, q).second;
  return q;
}

// Extracts until Not_found, concatenating payloads, so an empty queue, or one holding only
// suppressed elements, gives "".
std::string drain(queue q) {
  std::string order;
  try {
    while (true) {
      auto out = Pqueue::extract(q);
      order += out.payload;
      q = out.rest;
    }
  } catch (const Not_found&) {
  }
  return order;
}

TEST(Pqueue, SmallestKeyFirstAndTiesFollowTheInsertionPaths) {
  struct Case {
    std::vector<std::pair<double, std::string>> items;
    const char* order;
  };
  // Ties follow the insertion paths. With A, B, C all at key 5: inserting B puts B at the root
  // with A as its left child, since a new element settles above equal keys. Inserting C puts C on
  // top, with B on the left and A on the right. Extracting C makes the right child A climb on
  // equal keys, hence CAB.
  const Case cases[] = {
      {{}, ""},
      {{{3, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {0, "e"}}, "ebdca"},
      {{{5, "A"}, {5, "B"}, {5, "C"}}, "CAB"},
      {{{5, "A"}, {5, "B"}, {5, "C"}, {5, "D"}}, "DBCA"},
      {{{-1, "x"}, {-7, "y"}, {2, "z"}}, "yxz"},
  };
  for (const Case& c : cases) EXPECT_EQ(drain(fill(c.items)), c.order);
}

TEST(Pqueue, SuppressedElementsAreSkippedAndCannotBeUnpacked) {
  queue q = Pqueue::empty<double, std::string>();
  q = Pqueue::insert<double, std::string>(3, "three", q).second;
  // with_one holds three and one; q adds two on top of it.
  auto [one, with_one] = Pqueue::insert<double, std::string>(1, "one", q);
  q = Pqueue::insert<double, std::string>(2, "two", with_one).second;

  EXPECT_EQ(Pqueue::unpack(one), (std::pair<double, std::string>{1, "one"}));
  Pqueue::suppress(one);
  try {
    Pqueue::unpack(one);
    ADD_FAILURE() << "unpacked a suppressed element";
  } catch (const Failure& e) {
    EXPECT_EQ(e.text(), "unpack");
  }
  // Suppression reaches every queue that holds the element.
  EXPECT_EQ(drain(q), "twothree");
  // The same suppressed element also vanishes from with_one, the older queue.
  EXPECT_EQ(drain(with_one), "three");
  // Inserting over a suppressed root drops it as well.
  EXPECT_EQ(drain(Pqueue::insert<double, std::string>(9, "nine", with_one).second), "threenine");
  // A queue of suppressed elements only is as good as empty.
  auto [alone, only] = Pqueue::insert<double, std::string>(1, "alone", queue());
  Pqueue::suppress(alone);
  // The only element is suppressed, so extract finds no live element and throws.
  EXPECT_THROW(Pqueue::extract(only), Not_found);
}

TEST(Pqueue, OperationsLeaveTheirArgumentIntact) {
  const queue q = fill({{4, "d"}, {2, "b"}, {3, "c"}});
  auto first = Pqueue::extract(q);
  auto again = Pqueue::extract(q);
  EXPECT_EQ(first.payload, "b");
  EXPECT_EQ(again.payload, "b");
  // The returned queue is discarded; q must stay unchanged.
  Pqueue::insert<double, std::string>(0, "a", q);
  EXPECT_EQ(drain(q), "bcd");
  EXPECT_EQ(drain(first.rest), "cd");
}

// With a fixed seed, half the steps insert (and so does any step when nothing is live), a quarter
// suppress a random live element and a quarter extract. Keys lie in 0..50, so ties are frequent.
// Only the key is checked against the minimum, and the payload, the step number, identifies which
// element left.
TEST(Pqueue, AgreesWithSortingUnderRandomInsertsExtractsAndSuppressions) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> small_key(0, 50);
  Pqueue::pq_tree<int, int> q = Pqueue::empty<int, int>();
  std::vector<std::pair<int, Pqueue::handle<int, int>>> live;  // (key, handle)
  for (int step = 0; step < 20000; ++step) {
    int action = random() % 4;
    if (action < 2 || live.empty()) {
      auto [h, next] = Pqueue::insert<int, int>(small_key(random), step, q);
      live.push_back({h->key, h});
      q = next;
    } else if (action == 2) {
      size_t victim = random() % live.size();
      Pqueue::suppress(live[victim].second);
      live.erase(live.begin() + victim);
    } else {
      // live is non-empty here, so a live element exists and extract cannot throw.
      auto out = Pqueue::extract(q);
      auto smallest = std::min_element(live.begin(), live.end(),
                                       [](auto& a, auto& b) { return a.first < b.first; });
      ASSERT_EQ(out.key, smallest->first);
      auto taken = std::find_if(live.begin(), live.end(),
                                [&](auto& e) { return e.second->payload == out.payload; });
      ASSERT_NE(taken, live.end());
      live.erase(taken);
      q = out.rest;
    }
  }
  EXPECT_EQ(live.empty(), q == nullptr);
}

// Counts the payloads alive, to see what the queues retain.
struct counted {
  static inline long alive = 0;
  counted() { ++alive; }
  counted(const counted&) { ++alive; }
  ~counted() { --alive; }
};

TEST(Pqueue, KeepsNoElementThatNoQueueHolds) {
  {
    Pqueue::pq_tree<int, counted> q;
    for (int k = 0; k < 100; ++k) q = Pqueue::insert<int, counted>(k % 7, counted(), q).second;
    EXPECT_EQ(counted::alive, 100);
    // Each extraction's copied payload dies with its result, so 100 - 60 leaves 40 alive.
    for (int k = 0; k < 60; ++k) q = Pqueue::extract(q).rest;
    EXPECT_EQ(counted::alive, 40);
    // Suppressed elements go once the queue's root has passed them.
    auto [h, with_h] = Pqueue::insert<int, counted>(-1, counted(), q);
    Pqueue::suppress(h);
    h.reset();
    // The suppressed -1 sits at with_h's root; this insert drops it, and with its handle and
    // with_h released it is freed, leaving 40 + 1.
    q = Pqueue::insert<int, counted>(100, counted(), with_h).second;
    with_h.reset();
    EXPECT_EQ(counted::alive, 41);
  }
  // Leaving the scope frees every remaining element.
  EXPECT_EQ(counted::alive, 0);
}

TEST(Pqueue, ReleasesAVeryDeepTreeWithoutRecursion) {
  using chain = Pqueue::pq_tree<int, int>;
  chain q;
  for (int k = 0; k < 2'000'000; ++k) {
    auto item = std::make_shared<Pqueue::element<int, int>>(Pqueue::element<int, int>{true, -k, k});
    // Each new node's key, -k, is smaller than every key below it, and the previous chain becomes
    // its left child. The result is a left-leaning chain two million deep with payload 1999999 at
    // the root.
    q = std::make_shared<Pqueue::pq_node<int, int>>(item, q, nullptr);
  }
  EXPECT_EQ(Pqueue::extract(q).payload, 1'999'999);
  q.reset();  // would overflow the stack if each node freed its child recursively
}

}  // namespace
}  // namespace Talvix
