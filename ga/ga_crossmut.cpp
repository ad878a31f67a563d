#include "ga/ga_crossmut.hpp"

#include <utility>

#include "platform/failure.hpp"
#include "platform/random.hpp"

namespace Ga_crossmut {
namespace {

// trunc(n * share) with the product formed in the x87 80-bit format. The
// store through `volatile` keeps the product in that format (it is never
// rounded to a double) whatever the compiler's choice of registers.
long truncated_product(long n, double share) {
  volatile long double product = static_cast<long double>(n) * static_cast<long double>(share);
  return static_cast<long>(product);
}

}  // namespace

bands band_sizes(long n, double pcross, double pmut) {
  if (!(pcross >= 0.0)) throw Failure("pcross>=0");
  if (!(pmut >= 0.0)) throw Failure("pmut>=0");
  // The written shares add up to at most 1, as the user reads them: the
  // double sum, so that 0.8 and 0.2 (whose exact sum lies 5.6e-17 above 1)
  // pass. What keeps the bands inside the population is the second test, on
  // the counts themselves.
  if (!(pcross + pmut <= 1.0)) throw Failure("pcross+pmut<=1");
  const bands b{truncated_product(n, pcross) / 2, truncated_product(n, pmut)};
  if (b.ncouples > n / 2 || b.nmut > n - 2 * b.ncouples) throw Failure("pcross+pmut<=1");
  return b;
}

std::pair<int, int> random_couple(int n) {
  const int a = static_cast<int>(Random::int_(n));
  int b = static_cast<int>(Random::int_(n - 1));
  if (b == a) b = n - 1;
  return {a, b};
}

std::vector<int> getnfirst(std::span<const int> list, int k) {
  const std::size_t count = std::min(list.size(), static_cast<std::size_t>(k < 0 ? 0 : k));
  return std::vector<int>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
}

void protect(std::vector<int>& arr, std::span<const int> kept) {
  const int n = static_cast<int>(arr.size());
  // where[v]: the position of value v in arr, kept up to date by the swaps.
  std::vector<int> where(arr.size());
  for (int i = 0; i < n; ++i) where[static_cast<std::size_t>(arr[i])] = i;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const int from = where[static_cast<std::size_t>(kept[k])];
    const int to = n - 1 - static_cast<int>(k);
    std::swap(arr[static_cast<std::size_t>(from)], arr[static_cast<std::size_t>(to)]);
    where[static_cast<std::size_t>(arr[static_cast<std::size_t>(from)])] = from;
    where[static_cast<std::size_t>(arr[static_cast<std::size_t>(to)])] = to;
  }
}

std::vector<int> choose_m_from_n(std::vector<int> acc, std::vector<int>& arr, int n_prime, int m) {
  if (n_prime > static_cast<int>(arr.size()) || m > n_prime || m < 0)
    throw Invalid_argument("Ga_crossmut.choose_m_from_n");
  // Drawn values go in front of acc: fill a block of m from its end.
  std::vector<int> result(static_cast<std::size_t>(m));
  result.insert(result.end(), acc.begin(), acc.end());
  for (int j = 0; j < m; ++j) {
    const int q = static_cast<int>(Random::int_(n_prime));
    result[static_cast<std::size_t>(m - 1 - j)] = arr[static_cast<std::size_t>(q)];
    std::swap(arr[static_cast<std::size_t>(q)], arr[static_cast<std::size_t>(n_prime - 1)]);
    --n_prime;
  }
  return result;
}

std::vector<int> choose_elts(std::span<const int> kept, int r, int n) {
  const int lk = static_cast<int>(kept.size());
  if (lk >= r) return getnfirst(kept, r);
  std::vector<int> arr(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) arr[static_cast<std::size_t>(i)] = i;
  protect(arr, kept);
  return choose_m_from_n(std::vector<int>(kept.begin(), kept.end()), arr, n - lk, r - lk);
}

}  // namespace Ga_crossmut
