// A small best-first branch and bound on Boost.Interval, the peer of talvix
// in talvix/bench/boost_bench.sh: the same test functions (Griewank, selector 1;
// Rastrigin, selector 5) written with Boost's operations in the order of
// talvix's box forms, the same midpoint values (talvix's own point forms),
// the same bisection and stopping rules, so that it extracts as many boxes.
// Boost runs with its fast policy: the rounding mode is set upward once per
// box evaluation and every lower bound is a negated upward result
// (rounded_arith_opp); its cos is the C library's under directed rounding,
// not a proven enclosure. The queue is a plain binary heap.
// With "cache" its cosines go through the cache of recent enclosures that
// talvix's sine and cosine use (the same class, interval/recent_enclosures.hpp),
// so that the two searches can be compared with and without that advantage.
//   boost_bnb DIM FUNC LOW HIGH PRECX PRECFX [cache]
// Reports on standard error, as talvix_bench_run does:
//   extractions=N bisections=N search_seconds=S
#include <boost/numeric/interval.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <vector>

#include "interval/recent_enclosures.hpp"
#include "objective/func.hpp"
#include "objective/testfunctions.hpp"

namespace {

namespace bi = boost::numeric::interval_lib;
using rounding = bi::rounded_transc_opp<double, bi::rounded_arith_opp<double>>;
using I = boost::numeric::interval<double, bi::policies<bi::save_state_nothing<rounding>,
                                                        bi::checking_base<double>>>;
using box = std::vector<I>;
using point = std::vector<double>;

// Boost's cosine, or the same through the cache. Boost's cos depends on the
// argument's bits and the rounding mode alone, and the mode is upward in
// every evaluation, so a found enclosure is the one Boost would compute.
bool cache_cosines = false;
Interval::detail::recent_enclosures recent_cosines;

I cosine(const I& a) {
  if (!cache_cosines) return boost::numeric::cos(a);
  const Interval::interval c =
      recent_cosines.find_or_compute({a.lower(), a.upper()}, [](Interval::interval b) {
        const I r = boost::numeric::cos(I(b.low, b.high));
        return Interval::interval{r.lower(), r.upper()};
      });
  return I(c.low, c.high);
}

// The box forms, operation by operation as in talvix.
I griewank(const box& x) {
  I s(0.0), p(1.0);
  for (std::size_t k = 0; k < x.size(); ++k) {
    s = s + boost::numeric::square(x[k]);
    p = p * cosine(x[k] / std::sqrt(static_cast<double>(k + 1)));
  }
  return 1.0 / ((((s / 4000.0) - p) + 1.0) + 1.0);
}

I rastrigin(const box& x) {
  I s(0.0);
  for (const I& xi : x)
    s = ((s + 10.0) + boost::numeric::square(xi)) - (cosine(xi * (2.0 * Func::pi)) * 10.0);
  return 1.0 / (s + 1.0);
}

struct entry {
  double fmid;
  long order;  // later insertions first among equal values
  box b;
  I fx;
};
struct later_is_lower {
  bool operator()(const entry& a, const entry& b) const {
    return a.fmid < b.fmid || (a.fmid == b.fmid && a.order < b.order);
  }
};

double middle(const I& side) { return (side.upper() + side.lower()) / 2.0; }

struct search {
  bool griewank_selected = true;
  double precx = 0, precfx = 0;
  double best = 0;
  long order = 0, extractions = 0, bisections = 0;
  point mid;
  std::priority_queue<entry, std::vector<entry>, later_is_lower> queue;

  // The enclosure, with the mode upward for the whole evaluation.
  I f_X(const box& b) {
    bi::save_state<rounding> upward;
    return griewank_selected ? griewank(b) : rastrigin(b);
  }
  double f_x(const box& b) {
    mid.resize(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) mid[i] = middle(b[i]);
    return griewank_selected ? Func::griewank_x(mid) : Func::rastrigin_x(mid);
  }
  // Largest width rounded up, and the side it is on.
  std::size_t widest(const box& b, double& width) {
    bi::save_state<rounding> upward;
    std::size_t k = 0;
    width = 0.0;
    double candidate = -1.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
      const double w = b[i].upper() - b[i].lower();
      if (w > width) width = w;
      if (w > candidate) {
        candidate = w;
        k = i;
      }
    }
    return k;
  }
  void test_inter(box b) {
    const I fx = f_X(b);
    if (best < fx.upper()) {
      const double fmid = f_x(b);
      queue.push({fmid, order++, std::move(b), fx});
      if (fmid > best) best = fmid;
    }
  }
  void run(const box& root) {
    best = f_x(root);
    queue.push({best, order++, root, f_X(root)});
    while (!queue.empty()) {
      entry e = std::move(const_cast<entry&>(queue.top()));
      queue.pop();
      ++extractions;
      double width = 0.0;
      const std::size_t k = widest(e.b, width);
      const double cut = middle(e.b[k]);
      const bool cuttable = e.b[k].lower() < cut && cut < e.b[k].upper();
      if (e.fx.upper() > best && e.fx.upper() - e.fx.lower() > precfx && precx < width && cuttable) {
        ++bisections;
        box upper = e.b;
        e.b[k] = I(e.b[k].lower(), cut);
        upper[k] = I(cut, upper[k].upper());
        test_inter(std::move(e.b));
        test_inter(std::move(upper));
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 && !(argc == 8 && std::strcmp(argv[7], "cache") == 0)) {
    std::fprintf(stderr, "usage: boost_bnb DIM FUNC(1|5) LOW HIGH PRECX PRECFX [cache]\n");
    return 2;
  }
  cache_cosines = argc == 8;
  const long dim = std::atol(argv[1]);
  const long func = std::atol(argv[2]);
  if (dim < 1 || (func != 1 && func != 5)) {
    std::fprintf(stderr, "boost_bnb: DIM >= 1 and FUNC 1 (Griewank) or 5 (Rastrigin)\n");
    return 2;
  }
  const double low = std::atof(argv[3]), high = std::atof(argv[4]);
  Func::pi = std::acos(-1.0);  // as talvix's start-up sets it
  search s;
  s.griewank_selected = func == 1;
  s.precx = std::atof(argv[5]);
  s.precfx = std::atof(argv[6]);
  const box root(static_cast<std::size_t>(dim), I(low, high));
  const auto begin = std::chrono::steady_clock::now();
  s.run(root);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::printf("best midpoint value %.17g\n", s.best);
  std::fprintf(stderr, "extractions=%ld bisections=%ld search_seconds=%.3f\n", s.extractions, s.bisections,
               seconds);
}
