#include "irr/maths_on_demand.h"

#include "foundation/library_on_demand.h"

namespace kav {

double mathsPow(double base, double exponent) {
  using Pow = double (*)(double, double);
  static const auto pow = reinterpret_cast<Pow>(libraryFunction(KAVELTO_MATHS_SONAME, "pow", "the maths library"));
  return pow(base, exponent);
}

}  // namespace kav
