// The century window of two-digit years.
#include "core/century_window.h"

namespace kav {

int windowedYear(int twoDigitYear) { return twoDigitYear >= 50 ? 1900 + twoDigitYear : 2000 + twoDigitYear; }

}  // namespace kav
