#include "kormel/simplex.hpp"

#include <cstddef>
#include <utility>

namespace Kormel::Simplex {

matrix init(const point& x0, double alpha) {
  matrix rows(x0.size() + 1, x0);
  for (std::size_t k = 1; k < rows.size(); ++k) rows[k][k - 1] = x0[k - 1] + alpha;
  return rows;
}

int compare_values(double a, double b) {
  if (a < b) return -1;
  if (a > b) return 1;
  if (a == b) return 0;
  // At least one NaN, which lies below every number.
  const bool a_nan = a != a, b_nan = b != b;
  return a_nan == b_nan ? 0 : (a_nan ? -1 : 1);
}

void sort_by_value(std::vector<vertex>& s) {
  array_sort([](const vertex& a, const vertex& b) { return compare_values(a.value, b.value); }, s);
}

namespace {

// The centroid into c, of the same size as the points.
void barycentre_into(const std::vector<vertex>& s, point& c) {
  const std::size_t others = s.size() - 1;
  for (double& ck : c) ck = 0.0;
  // Vertex by vertex: each coordinate still sums in vertex index order.
  for (std::size_t v = 0; v < others; ++v) {
    const point& p = s[v].p;
    for (std::size_t k = 0; k < c.size(); ++k) c[k] = p[k] + c[k];
  }
  const double count = static_cast<double>(others);
  for (double& ck : c) ck = ck / count;
}

// calcNew into r.
void calc_into(const point& a, const point& b, double c, point& r) {
  for (std::size_t k = 0; k < r.size(); ++k) r[k] = (a[k] - b[k]) * c + b[k];
}

// shift and insert, handing back the dropped vertex, whose storage the search
// reuses for its next trial point.
vertex shift_out(vertex v, std::vector<vertex>& a) {
  std::swap(v, a.back());
  for (std::size_t k = a.size() - 1; k > 0; --k) std::swap(a[k], a[k - 1]);
  return v;
}

vertex insert_out(vertex p, std::vector<vertex>& s) {
  vertex dropped = std::move(s.back());
  std::size_t k = s.size() - 1;
  while (k > 0 && s[k - 1].value < p.value) {
    s[k] = std::move(s[k - 1]);
    --k;
  }
  s[k] = std::move(p);
  return dropped;
}

// The trial point `p` with its value joins the simplex; `p` gets back the
// storage of the vertex that fell off.
template <class Place>
void accept(point& p, double value, std::vector<vertex>& s, Place place) {
  vertex dropped = place(vertex{std::move(p), value}, s);
  p = std::move(dropped.p);
}

}  // namespace

point barycentre(const std::vector<vertex>& s) {
  point c(s.front().p.size());
  barycentre_into(s, c);
  return c;
}

void shift(vertex v, std::vector<vertex>& a) { shift_out(std::move(v), a); }

void insert(vertex p, std::vector<vertex>& s) { insert_out(std::move(p), s); }

double distance(const point& p, const point& q) {
  double d = 0.0;
  for (std::size_t k = 0; k < p.size(); ++k) d = d + (p[k] - q[k]) * (p[k] - q[k]);
  return d;
}

point calcNew(const point& a, const point& b, double c) {
  point r(a.size());
  calc_into(a, b, c, r);
  return r;
}

simplex_view& no_view() {
  static simplex_view none;
  return none;
}

result simplex(const simplex_settings& settings, const point& x0, simplex_view& view) {
  const objective& f = settings.f;
  const long iterations = settings.iterations;
  const double precision = settings.precision;
  view.init();
  const std::size_t n = x0.size();
  std::vector<vertex> s;
  s.reserve(n + 1);
  for (point& row : init(x0, settings.alpha)) {
    const double value = f(row);
    s.push_back({std::move(row), value});
  }
  sort_by_value(s);

  // Trial points, reused from step to step: a point that joins the simplex
  // trades places with the storage of the vertex it pushes out.
  point c(n), r(n), e(n), ct(n);
  std::int64_t i = 1;
  for (;;) {
    if (i == iterations) break;
    // A NaN distance ends the run as well.
    if (!(precision < distance(s[0].p, s[n].p))) break;
    i = next_count(i);
    view.step(s);

    barycentre_into(s, c);
    const point& worst = s[n].p;
    calc_into(worst, c, reflection, r);
    const double fr = f(r);
    if (fr > s[0].value) {
      calc_into(worst, c, expansion, e);
      const double fe = f(e);
      if (fe > fr) accept(e, fe, s, shift_out);
      else accept(r, fr, s, shift_out);
      continue;
    }
    // Always computed, even when the reflection alone beats the second worst.
    calc_into(worst, c, contraction, ct);
    const double fct = f(ct);
    const double second_worst = s[n - 1].value;
    if (fct > second_worst || fr > second_worst) {
      // On equal values the contraction wins.
      if (fr > fct) accept(r, fr, s, insert_out);
      else accept(ct, fct, s, insert_out);
      continue;
    }
    // Shrink halfway toward the best vertex; coordinate j of each new point
    // depends on coordinate j of the old one only, so it is made in place.
    const point& best = s[0].p;
    for (std::size_t k = 1; k <= n; ++k) {
      point& q = s[k].p;
      calc_into(q, best, shrink, q);
      s[k].value = f(q);
    }
    sort_by_value(s);
  }
  return {i, s[0]};
}

}  // namespace Kormel::Simplex
