#pragma once
// Storage for the queue's nodes and elements: blocks of one size, reused
// through a free list instead of going back to the general allocator. A
// persistent queue frees the old nodes of every path that it rebuilds and
// allocates as many new ones, so once the queue has grown nearly every
// node comes from the list. Freed blocks stay with the thread for the next
// nodes of the same size (a queue lives until the end of the run anyway).
#include <cstddef>
#include <memory>
#include <new>

namespace Talvix::Pqueue::detail {

struct free_block {
  free_block* next;
};

// The free list of the blocks of one size and alignment, per thread.
template <std::size_t Size, std::size_t Align>
free_block*& free_list() {
  thread_local free_block* head = nullptr;
  return head;
}

template <class T>
struct pooled_allocator {
  using value_type = T;

  pooled_allocator() = default;
  template <class U>
  pooled_allocator(const pooled_allocator<U>&) noexcept {}

  // Only the blocks of the shared pointers' control blocks (which hold the
  // node or element) are allocated, and those can hold a link.
  T* allocate(std::size_t n) {
    static_assert(sizeof(T) >= sizeof(free_block) && alignof(T) >= alignof(free_block));
    free_block*& head = free_list<sizeof(T), alignof(T)>();
    if (n == 1 && head) {
      free_block* block = head;
      head = block->next;
      return static_cast<T*>(static_cast<void*>(block));
    }
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) {
      std::allocator<T>().deallocate(p, n);
      return;
    }
    free_block*& head = free_list<sizeof(T), alignof(T)>();
    head = ::new (static_cast<void*>(p)) free_block{head};
  }

  template <class U>
  bool operator==(const pooled_allocator<U>&) const noexcept {
    return true;
  }
};

// std::make_shared with the pooled storage.
template <class T, class... Args>
std::shared_ptr<T> make_pooled(Args&&... args) {
  return std::allocate_shared<T>(pooled_allocator<T>(), std::forward<Args>(args)...);
}

}  // namespace Talvix::Pqueue::detail
