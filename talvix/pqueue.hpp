#pragma once
// Persistent priority queue: a heap-ordered binary tree of immutable nodes.
// Every operation returns a new tree that shares its unchanged subtrees with
// the tree it was given, which stays intact and usable. The smallest key comes
// out first (keys are compared with `<` only). Each inserted element carries a
// validity flag shared by every node that later carries it; `suppress` clears
// it and suppressed elements are dropped when they reach the root.
//
// Memory: an element lives as long as some node or handle refers to it, so a
// queue keeps nothing that no queue holds any more. The walks are loops, not
// recursion, and a node frees its subtrees without recursion, so neither the
// height of a tree nor the length of a chain of nodes can exhaust the stack.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/failure.hpp"
#include "talvix/node_pool.hpp"

namespace Talvix::Pqueue {

// An inserted element: its validity flag, key and payload. A handle is the
// element itself, reachable after the element has moved to other nodes.
template <class Key, class Payload>
struct element {
  bool valid;
  const Key key;
  const Payload payload;
};

template <class Key, class Payload>
using handle = std::shared_ptr<element<Key, Payload>>;

template <class Key, class Payload>
struct pq_node;

// A queue: the null pointer is the empty queue, otherwise the root node.
template <class Key, class Payload>
using pq_tree = std::shared_ptr<const pq_node<Key, Payload>>;

template <class Key, class Payload>
struct pq_node {
  handle<Key, Payload> item;
  pq_tree<Key, Payload> left;
  pq_tree<Key, Payload> right;
  // The element's key, copied (it never changes) so that the walks compare
  // keys without reaching into the elements.
  Key key;

  pq_node(handle<Key, Payload> item, pq_tree<Key, Payload> left, pq_tree<Key, Payload> right)
      : item(std::move(item)), left(std::move(left)), right(std::move(right)), key(this->item->key) {}
  pq_node(const pq_node&) = delete;
  pq_node& operator=(const pq_node&) = delete;

  // Subtrees owned by this node alone are unlinked and released one by one,
  // so freeing a deep tree takes constant stack. Most nodes own at most one
  // subtree alone (the rest is shared with newer versions of the queue), so
  // that one waits in `next`; the list holds the others and allocates only
  // when a node owns both of its subtrees alone.
  ~pq_node() {
    pq_tree<Key, Payload> next;
    std::vector<pq_tree<Key, Payload>> doomed;
    auto adopt = [&](pq_tree<Key, Payload>& t) {
      if (!t || t.use_count() != 1) return;
      if (next) {
        doomed.push_back(std::move(t));
      } else {
        next = std::move(t);
      }
    };
    adopt(left);
    adopt(right);
    while (next || !doomed.empty()) {
      pq_tree<Key, Payload> last;
      if (next) {
        last = std::move(next);
      } else {
        last = std::move(doomed.back());
        doomed.pop_back();
      }
      // Sole owner: nobody else can see the children we move out.
      auto& node = const_cast<pq_node&>(*last);
      adopt(node.left);
      adopt(node.right);
    }  // `last` is released here, its own subtrees already taken
  }
};

namespace detail {

// The number of suppressions ever made on queues of this type. While it is
// 0 no element can be suppressed, and the walks skip the look at the root
// element's validity flag, which would cost a visit to every element on
// the path.
template <class Key, class Payload>
inline std::uint64_t suppressions = 0;

template <class Key, class Payload>
using mutable_node = std::shared_ptr<pq_node<Key, Payload>>;

// Merges the two subtrees of n, whose own element leaves: the child with the
// smaller key climbs into n's place (the right child on equal keys or on an
// unordered comparison), and so on down the path of the climbing elements.
// Validity plays no part here. Built top-down: each fresh node's open child
// slot is filled by the next step.
template <class Key, class Payload>
pq_tree<Key, Payload> climb(const pq_node<Key, Payload>& n) {
  pq_tree<Key, Payload> result;
  pq_tree<Key, Payload>* slot = &result;
  const pq_node<Key, Payload>* leaving = &n;
  while (true) {
    if (!leaving->left) {
      *slot = leaving->right;
      return result;
    }
    if (!leaving->right) {
      *slot = leaving->left;
      return result;
    }
    const pq_node<Key, Payload>& l = *leaving->left;
    const pq_node<Key, Payload>& r = *leaving->right;
    if (l.key < r.key) {
      auto fresh = detail::make_pooled<pq_node<Key, Payload>>(l.item, nullptr, leaving->right);
      pq_node<Key, Payload>* const filled = fresh.get();
      *slot = std::move(fresh);
      slot = &filled->left;
      leaving = &l;
    } else {
      auto fresh = detail::make_pooled<pq_node<Key, Payload>>(r.item, leaving->left, nullptr);
      pq_node<Key, Payload>* const filled = fresh.get();
      *slot = std::move(fresh);
      slot = &filled->right;
      leaving = &r;
    }
  }
}

// Drops the suppressed elements at the root of t; t is kept owning the result.
template <class Key, class Payload>
void drop_suppressed_root(pq_tree<Key, Payload>& t) {
  if (suppressions<Key, Payload> == 0) return;
  while (t && !t->item->valid) t = climb(*t);
}

}  // namespace detail

template <class Key, class Payload>
pq_tree<Key, Payload> empty() {
  return nullptr;
}

// Inserts (key, payload) with a fresh validity flag and returns its handle with
// the new queue. Along the path, the smaller of the carried element and the
// node's element stays (the carried one on equal keys, so a new element
// settles above equal keys) and the other goes down into the right subtree;
// the subtree that received it becomes the left child and the former left
// child the right one.
template <class Key, class Payload>
std::pair<handle<Key, Payload>, pq_tree<Key, Payload>> insert(std::type_identity_t<Key> key,
                                                              std::type_identity_t<Payload> payload,
                                                              pq_tree<Key, Payload> q) {
  // Built in place: the payload moves in once (the element's members are
  // const, so a finished element could only be copied).
  auto fresh_item = detail::make_pooled<element<Key, Payload>>(true, std::move(key), std::move(payload));
  handle<Key, Payload> carried = fresh_item;
  Key carried_key = carried->key;
  pq_tree<Key, Payload> result;
  pq_tree<Key, Payload>* slot = &result;
  // `q` owns the subtree being walked; a climb replaces it by a fresh tree.
  pq_tree<Key, Payload> walked = std::move(q);
  while (true) {
    detail::drop_suppressed_root(walked);
    if (!walked) {
      *slot = detail::make_pooled<pq_node<Key, Payload>>(std::move(carried), nullptr, nullptr);
      return {std::move(fresh_item), std::move(result)};
    }
    const pq_node<Key, Payload>& root = *walked;
    const bool root_stays = root.key < carried_key;
    auto fresh = detail::make_pooled<pq_node<Key, Payload>>(root_stays ? root.item : std::move(carried),
                                                         nullptr, root.left);
    if (!root_stays) {
      carried = root.item;
      carried_key = root.key;
    }
    pq_node<Key, Payload>* const filled = fresh.get();
    *slot = std::move(fresh);
    slot = &filled->left;
    walked = root.right;  // copied before the old subtree is released
  }
}

template <class Key, class Payload>
struct extracted {
  Key key;
  Payload payload;
  pq_tree<Key, Payload> rest;
};

// A live element with the smallest key, reached through its handle (its key
// and payload are not copied), and the queue without it. Raises Not_found
// when q holds no live element.
template <class Key, class Payload>
struct extracted_element {
  handle<Key, Payload> item;
  pq_tree<Key, Payload> rest;
};
template <class Key, class Payload>
extracted_element<Key, Payload> extract_element(pq_tree<Key, Payload> q) {
  detail::drop_suppressed_root(q);
  if (!q) throw Not_found();
  return {q->item, detail::climb(*q)};
}

// The key and payload of a live element with the smallest key, and the queue
// without it. Raises Not_found when q holds no live element.
template <class Key, class Payload>
extracted<Key, Payload> extract(pq_tree<Key, Payload> q) {
  extracted_element<Key, Payload> e = extract_element(std::move(q));
  return {e.item->key, e.item->payload, std::move(e.rest)};
}

// Suppresses the element in every queue that holds it.
template <class Key, class Payload>
void suppress(const handle<Key, Payload>& h) {
  ++detail::suppressions<Key, Payload>;
  h->valid = false;
}

// The key and payload of a live element; fails with "unpack" once suppressed.
template <class Key, class Payload>
std::pair<Key, Payload> unpack(const handle<Key, Payload>& h) {
  if (!h->valid) throw Failure("unpack");
  return {h->key, h->payload};
}

}  // namespace Talvix::Pqueue
