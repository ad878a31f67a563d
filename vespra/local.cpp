#include "vespra/local.hpp"

#include <cmath>
#include <cstdio>

#include "platform/random.hpp"
#include "vespra/graph_display.hpp"
#include "vespra/report_output.hpp"

namespace Vespra {

static_assert(Ga::Ga_adapter<L>);

picture_ops L::picture = {Graph::reset, display, Graph::wait};

L::genome L::wrap_into_box(const genome& x) {
  genome wrapped = x;
  for (double& xi : wrapped) {
    if (xi > settings.highbound) xi = xi - settings.bound_width;
    else if (xi < settings.lowbound) xi = xi + settings.bound_width;
  }
  return wrapped;
}

double L::eval(user_arg&, long, const genome& x) { return settings.f(x); }

L::genome L::generate(user_arg&, int) {
  genome x(static_cast<std::size_t>(settings.dim));
  for (double& xi : x) xi = Random::float_(settings.bound_width) + settings.lowbound;
  return wrap_into_box(x);
}

std::pair<L::genome, L::genome> L::cross(user_arg&, long, const genome& x1, const genome& x2) {
  // Outside [0, 1] a child lies beyond a parent, at most half their distance.
  const double a = Random::float_(2.0) - 0.5;
  genome c1(x1.size()), c2(x1.size());
  for (std::size_t i = 0; i < x1.size(); ++i) {
    c1[i] = (1.0 - a) * x2[i] + x1[i] * a;
    c2[i] = (1.0 - a) * x1[i] + x2[i] * a;
  }
  return {wrap_into_box(c1), wrap_into_box(c2)};
}

// One factor r in [0, 1) per call, then per coordinate two draws: u1 in
// [0, bound_width) gives the step (u1 - bound_width / 2) r, uniform in
// [-r w/2, r w/2); u2 in [0, 1) is drawn and not used, so that a seed fixes
// the same sequence of numbers as the other law, x_i + (u2 r - 0.5), would.
// The step is centred (no drift toward lowbound) and proportional to the box,
// so mutants explore from close neighbours (r near 0) to the whole box (r
// near 1, the wrap folding the far half back in) on every box size.
L::genome L::mutate(user_arg&, long, const genome& x) {
  genome m = x;
  const double r = Random::float_(1.0);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const double u1 = Random::float_(settings.bound_width);
    const double step = (u1 - settings.bound_width / 2.0) * r;
    [[maybe_unused]] const double u2 = Random::float_(1.0);
    m[i] = x[i] + step;
  }
  return wrap_into_box(m);
}

double L::distance(user_arg&, const genome& x, const genome& y) {
  double s = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) s = s + (x[i] - y[i]) * (x[i] - y[i]);
  return std::sqrt(s / static_cast<double>(settings.dim));
}

L::genome L::barycenter(user_arg&, const genome& x1, int k1, const genome& x2, int k2) {
  // The weights as doubles before they are added: no integer overflow.
  const double w1 = k1, w2 = k2;
  genome r(x1.size());
  for (std::size_t i = 0; i < x1.size(); ++i) r[i] = (x2[i] * w2 + x1[i] * w1) / (w1 + w2);
  return r;
}

void L::init(user_arg&) { Random::init(config.seed); }

namespace {
// With the display every generation is reported, else every stepgen-th.
bool reported(long gen) { return gen % L::settings.stepgen == 0 || L::settings.disp_active; }
}  // namespace

void L::after_scale(user_arg&, long gen, const population& pop, const individual& best) {
  display_countdown = display_countdown - 1;
  if (reported(gen)) {
    write_report([&] {
      std::printf("Generation %ld\n", gen);
      for (std::size_t i = 0; i < best.data.size(); ++i) std::printf("v(%zu)=%f ", i, best.data[i]);
      std::printf("val= %f\n", best.raw_fitness());
    });
  }
  if (settings.disp_active && display_countdown == 0) {
    picture.reset();
    for (const individual& member : pop) picture.mark(member.data);
    display_countdown = picture.wait();
  }
}

void L::after_share(user_arg&, long gen, const population&, const Ga::share_result& sh) {
  if (!reported(gen)) return;
  write_report([&] { std::printf("nb of best/clusters=%d/%d\n", sh.nb_bests, sh.nb_clusters); });
}

}  // namespace Vespra
