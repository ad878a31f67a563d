#pragma once
// The scalar face of the interval arithmetic: every directed-rounding
// primitive under its own name, and the power of any double to any double,
// rounded to nearest, downward or upward, with fixed results for zero,
// infinite and negative bases and for infinite exponents.
#include "interval/chcw.hpp"
#include "interval/chcw_interval.hpp"

namespace Fpu {

using chcw::ffloat;
using chcw::ffloat_high;
using chcw::ffloat_low;
using chcw::fadd;
using chcw::fadd_low;
using chcw::fadd_high;
using chcw::fsub;
using chcw::fsub_low;
using chcw::fsub_high;
using chcw::fmul;
using chcw::fmul_low;
using chcw::fmul_high;
using chcw::fdiv;
using chcw::fdiv_low;
using chcw::fdiv_high;
using chcw::fprem;
using chcw::fsqrt;
using chcw::fexp;
using chcw::flog;
using chcw::fsqrt_low;
using chcw::fexp_low;
using chcw::flog_low;
using chcw::fsqrt_high;
using chcw::fexp_high;
using chcw::flog_high;
using chcw::flog_pow;
using chcw::flog_pow_low;
using chcw::flog_pow_high;

// x^y for any doubles, in the mode in force (nearest), downward, upward.
double fpow(double x, double y);
double fpow_low(double x, double y);
double fpow_high(double x, double y);

using chcw::fsin;
using chcw::fcos;
using chcw::ftan;
using chcw::fsin_low;
using chcw::fcos_low;
using chcw::ftan_low;
using chcw::fsin_high;
using chcw::fcos_high;
using chcw::ftan_high;
using chcw::fatan;
using chcw::fatan_low;
using chcw::fatan_high;
using chcw::facos;
using chcw::fasin;
using chcw::facos_low;
using chcw::fasin_low;
using chcw::facos_high;
using chcw::fasin_high;
using chcw::fsinh;
using chcw::fcosh;
using chcw::ftanh;
using chcw::fsinh_low;
using chcw::fcosh_low;
using chcw::ftanh_low;
using chcw::fsinh_high;
using chcw::fcosh_high;
using chcw::ftanh_high;

using chcw::is_neg;
using chcw::set_low;
using chcw::set_high;
using chcw::set_nearest;

// The special cases of the power family; none depends on the direction.
double inf_pow(double y);              // (+inf)^y
double zero_pow(double x, double y);   // x^y for x = +0.0 or -0.0
double neg_inf_pow(double y);          // (-inf)^y
double pos_pow_inf(double x);          // x^(+inf), x > 0
double pos_pow_neg_inf(double x);      // x^(-inf), x > 0

}  // namespace Fpu
