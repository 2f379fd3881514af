/*
 * The function-local static resolves pow once; later calls return the kept pointer.
 */
#include "irr/maths_on_demand.h"

#include "foundation/library_on_demand.h"

namespace kav {

PowFunction mathsPow() {
  static const auto pow = reinterpret_cast<PowFunction>(libraryFunction(KAVELTO_MATHS_SONAME, "pow", "the maths library"));
  return pow;
}

}  // namespace kav
