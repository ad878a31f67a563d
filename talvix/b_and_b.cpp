#include "talvix/b_and_b.hpp"

#include <cmath>
#include <cstdio>

#include "platform/failure.hpp"
#include "platform/output.hpp"
#include "talvix/pqueue.hpp"

namespace Talvix::B_and_b {

double middle(Interval::interval side) {
  const double twice = side.high + side.low;
  // Finite bounds whose sum overflows: halving each first keeps the middle
  // finite and inside the side.
  if (std::isinf(twice) && std::isfinite(side.high) && std::isfinite(side.low))
    return side.high / 2.0 + side.low / 2.0;
  return twice / 2.0;
}

double estimatormid_into(const Func::point_function& f, const Interval::box& b, point& mid) {
  mid.resize(b.size());
  for (size_t i = 0; i < b.size(); ++i) mid[i] = middle(b[i]);
  return f(mid);
}

midpoint_value estimatormid(const Func::point_function& f, const Interval::box& b) {
  point mid;
  const double fmid = estimatormid_into(f, b, mid);
  return {fmid, std::move(mid)};
}

size_t widest_side(const Interval::box& b) {
  if (b.empty()) throw Invalid_argument("index out of bounds");
  size_t widest = 0;
  double widest_width = -1.0;
  for (size_t i = 0; i < b.size(); ++i) {
    double width = b[i].high - b[i].low;
    if (width > widest_width) {  // a NaN width is never taken
      widest = i;
      widest_width = width;
    }
  }
  return widest;
}

std::pair<Interval::box, Interval::box> cut_X(const Interval::box& b) {
  const size_t widest = widest_side(b);
  const double cut = middle(b[widest]);
  std::pair<Interval::box, Interval::box> halves{b, b};
  halves.first[widest].high = cut;
  halves.second[widest].low = cut;
  return halves;
}

bool can_cut(const Interval::box& b) {
  const Interval::interval side = b[widest_side(b)];
  const double cut = middle(side);
  return side.low < cut && cut < side.high;
}

namespace {

void print_box_and_point(const record& r) {
  for (const Interval::interval& side : r.box) Interval::print_I(side);
  std::printf(" = ");
  Interval::print_I(r.fx);
  std::printf("\n");
  platform::flush_stdout();
  for (double coordinate : r.mid) std::printf("%f ", coordinate);
}

struct queued_box {
  Interval::box box;
  Interval::interval fx;
};

// Keys are -fmid, so the largest midpoint value comes out first.
using box_queue = Pqueue::pq_tree<double, queued_box>;

// The state of one search: the bound, its record, the queue and the number
// of extractions left before the next picture.
class search {
 public:
  search(const search_settings& settings, search_view& view, search_counts& counts)
      : settings_(settings), view_(view), counts_(counts), showing_(settings.disp_active) {}

  record run() {
    if (showing_) view_.init();
    const Interval::box& root = settings_.initial_box;
    midpoint_value root_mid = estimatormid(settings_.f_x, root);
    Interval::interval root_fx = settings_.f_X(root);
    best_value_ = root_mid.fmid;
    best_record_ = {root, root_fx, root_mid.mid, root_mid.fmid};
    enqueue(root, root_fx, root_mid.fmid);
    if (showing_) {
      view_.add_box(root, root_mid.mid);
      countdown_ = view_.display(root_mid.mid);
    }
    while (queue_) {
      Pqueue::extracted_element<double, queued_box> next;
      try {
        next = Pqueue::extract_element(queue_);
      } catch (const Not_found&) {
        break;
      }
      ++counts_.extractions;
      const queued_box& taken = next.item->payload;
      if (showing_) view_.rem_box(taken.box);
      queue_ = std::move(next.rest);
      examine(taken);
      if (showing_ && --countdown_ <= 0) countdown_ = view_.display(best_record_.mid);
    }
    return best_record_;
  }

 private:
  // Returns the box as the queue holds it.
  const Interval::box& enqueue(Interval::box b, Interval::interval fx, double fmid) {
    auto [item, queue] = Pqueue::insert<double, queued_box>(-fmid, queued_box{std::move(b), fx}, std::move(queue_));
    queue_ = std::move(queue);
    return item->payload.box;
  }

  // Bisects a box that can still beat the bound and is not yet below both
  // precisions; otherwise the box is done with. A box too narrow for its
  // middle to fall strictly inside is done with as well: its halves would
  // repeat it, and the search would never end.
  void examine(const queued_box& q) {
    const Interval::interval fx = q.fx;
    if (fx.high > best_value_ && fx.high - fx.low > settings_.precisionfx &&
        settings_.precisionx < Interval::size_max_X(q.box) && can_cut(q.box)) {
      ++counts_.bisections;
      auto [lower, upper] = cut_X(q.box);
      test_inter(std::move(lower));
      test_inter(std::move(upper));
    } else if (showing_) {
      view_.add_black(q.box);
    }
  }

  // Queues a new box when its enclosure can beat the bound, and raises the
  // bound when its midpoint beats it.
  // The midpoint goes to a buffer of the search, copied only into a new
  // best record.
  void test_inter(Interval::box b) {
    Interval::interval fx = settings_.f_X(b);
    if (best_value_ < fx.high) {
      const double fmid = estimatormid_into(settings_.f_x, b, mid_);
      const Interval::box& queued = enqueue(std::move(b), fx, fmid);
      if (showing_) view_.add_box(queued, mid_);
      if (fmid > best_value_) {
        best_value_ = fmid;
        best_record_ = {queued, fx, mid_, fmid};
        print_improvement(best_record_);
      }
    } else if (showing_) {
      view_.add_black(b);
    }
  }

  const search_settings& settings_;
  search_view& view_;
  search_counts& counts_;
  const bool showing_;
  double best_value_ = 0.0;
  record best_record_;
  box_queue queue_ = Pqueue::empty<double, queued_box>();
  long countdown_ = 0;
  point mid_;
};

}  // namespace

// Each report is written whole, its flush after the box line included,
// before a stop signal may end the run.
void print_improvement(const record& r) {
  platform::write_report([&] {
    print_box_and_point(r);
    std::printf(" = %f\n\n", r.fmid);
  });
}

void print_final(const record& r) {
  platform::write_report([&] {
    print_box_and_point(r);
    std::printf(" = %f\n", r.fmid);
  });
}

record branch_and_bound(const search_settings& settings, search_view& view,
                        search_counts* counts) {
  search_counts ignored;
  return search(settings, view, counts ? *counts : ignored).run();
}

}  // namespace Talvix::B_and_b
