// The maths library's pow, loaded on demand (see
// foundation/library_on_demand.h): the rate of return is the only part of
// the program that needs a power the compiler cannot work out in place,
// and mapping the library costs every other start a tenth of its time.
#pragma once

namespace kav {

using PowFunction = double (*)(double base, double exponent);

// std::pow, the same function and so the same bits; the library is loaded
// at the first call. A caller taking many powers holds it for all of them.
PowFunction mathsPow();

}  // namespace kav
