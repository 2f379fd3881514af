// ncursesw loaded when the program takes over a terminal (see
// terminal/curses_on_demand.cpp). Its functions are called as if linked;
// its variables are reached here.
#pragma once

namespace kav {

// The address of the curses variable `name` (stdscr, LINES, COLS, COLORS,
// COLOR_PAIRS), loading the library on the first call. Throws
// std::runtime_error when the library or the variable is missing.
void* cursesVariable(const char* name);

// Looks up the functions the signal handlers call, so that none is first
// looked up inside a handler.
void lookUpCursesForSignals();

}  // namespace kav
