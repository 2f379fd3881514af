// The maths library's pow, loaded on demand (see
// foundation/library_on_demand.h): the rate of return is the only part of
// the program that needs a power the compiler cannot work out in place,
// and mapping the library costs every other start a tenth of its time.
#pragma once

namespace kav {

// std::pow(base, exponent), the same function and so the same bits.
double mathsPow(double base, double exponent);

}  // namespace kav
