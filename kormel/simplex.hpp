#pragma once
// The Nelder–Mead downhill simplex, maximising: dim + 1 vertices kept in
// decreasing order of value; each step reflects the worst vertex through the
// centroid of the others, expands a reflection better than the best vertex,
// otherwise contracts toward the worst vertex, and when neither the
// contraction nor the reflection beats the second worst, shrinks every vertex
// halfway toward the best. Points are never clamped to the search box.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/point.hpp"

namespace Kormel {

// What one search reads: the objective and the settings of the method,
// filled by the start of kormel from the published cells; the tests fill it
// themselves.
struct simplex_settings {
  std::function<double(const point&)> f;  // maximised
  long iterations = 10000;                // the counter's limit; <= 0: no limit
  double alpha = 0.5;                     // edge length of the first simplex
  double precision = 0.001;               // stop once the squared best-to-worst distance <= it
};

namespace Simplex {

using objective = std::function<double(const point&)>;

// A point with its value f(point).
struct vertex {
  point p;
  double value;
};

// The coefficients of calcNew: the new point is b + c (a - b), with a the
// worst vertex and b the centroid, or a a vertex and b the best one.
constexpr double reflection = -1.0;
constexpr double expansion = -2.0;
constexpr double contraction = 0.5;
constexpr double shrink = 0.5;

// The first simplex: row 0 is x0, row k (k = 1..dim) is x0 with alpha added
// to its coordinate k (counted from 1).
matrix init(const point& x0, double alpha);

// The total order of values used by the sorts: NaN equals NaN and lies below
// every number; -0.0 equals +0.0. Negative, zero or positive.
int compare_values(double a, double b);

// Sorts in place with the reversed comparator: a before b when cmp(b, a) < 0.
// Not stable. With compare_values on the vertices' values, the best comes
// first and NaN values last.
template <class T, class Compare>
void array_sort(Compare cmp, std::vector<T>& a);
void sort_by_value(std::vector<vertex>& s);

// The centroid of every vertex but the last: per coordinate, the sum
// p_k + c_k over the vertices in index order from 0.0, divided by their
// number.
point barycentre(const std::vector<vertex>& s);

// Moves every element one place toward the end, dropping the last, and puts
// v first.
void shift(vertex v, std::vector<vertex>& a);

// Inserts p in a simplex whose last vertex is dropped: after every vertex
// whose value is not below p's (so after those equal to it).
void insert(vertex p, std::vector<vertex>& s);

// The squared Euclidean distance, summed from 0.0 in increasing coordinate.
double distance(const point& p, const point& q);

// r_k = (a_k - b_k) * c + b_k.
point calcNew(const point& a, const point& b, double c);

// What the search shows: the first simplex, and the simplex before every
// step. The window of kormel waits for the user in both.
class simplex_view {
 public:
  virtual ~simplex_view() = default;
  virtual void init() {}
  virtual void step(const std::vector<vertex>& /*s*/) {}
};

// The search without a picture.
simplex_view& no_view();

// The counter's next value: one more, saturating at the largest value.
constexpr std::int64_t next_count(std::int64_t i) {
  return i < std::numeric_limits<std::int64_t>::max() ? i + 1 : i;
}

struct result {
  // 1 plus the steps taken. 64 bits on both builds and saturating, so that
  // an endless run (no iteration limit, a negative precision) stays defined.
  std::int64_t iterations;
  vertex best;
};

// Maximises settings.f from x0, which has at least one coordinate (the
// start-up guarantees dim >= 1): the first simplex has edge length alpha; the
// run ends when the counter equals `iterations` (tested first; never for a
// limit <= 0) or unless the squared distance between the best and the worst
// vertex exceeds `precision` (a NaN distance ends it too).
result simplex(const simplex_settings& settings, const point& x0, simplex_view& view);

// ---- template definition ----------------------------------------------------

template <class T, class Compare>
void array_sort(Compare cmp, std::vector<T>& a) {
  std::sort(a.begin(), a.end(), [&cmp](const T& x, const T& y) { return cmp(y, x) < 0; });
}

}  // namespace Simplex

}  // namespace Kormel
