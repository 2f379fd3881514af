// Stored dates carry two-digit years; every reader that compares or shows
// them across the turn of the century reads them through one window.
#pragma once

namespace kav {

// Two-digit years 50-99 are 1950-1999, 00-49 are 2000-2049.
int windowedYear(int twoDigitYear);

}  // namespace kav
