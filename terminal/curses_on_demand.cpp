// ncursesw (with the libtinfo it loads) loaded on demand (see
// foundation/library_on_demand.h): only a session at a terminal draws with
// it, and every other start (the headless sessions, each command beside
// the program) paid for loading and relocating it. Every curses function
// the terminal calls is here; one that is missing fails the link.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "foundation/library_on_demand.h"
#include "terminal/curses_on_demand.h"

#define KAVELTO_CURSES_WHAT "the terminal library (ncursesw)"
// curses.h takes the name CURSES for itself.
#define CURSES_CALL(name) KAVELTO_ON_DEMAND(KAVELTO_CURSES_SONAME, KAVELTO_CURSES_WHAT, name)

extern "C" {

int beep() { return CURSES_CALL(beep)(); }
int cbreak() { return CURSES_CALL(cbreak)(); }
int curs_set(int visibility) { return CURSES_CALL(curs_set)(visibility); }
void delscreen(SCREEN* screen) { CURSES_CALL(delscreen)(screen); }
int endwin() { return CURSES_CALL(endwin)(); }
int erase() { return CURSES_CALL(erase)(); }
bool has_colors() { return CURSES_CALL(has_colors)(); }
int init_pair(short pair, short foreground, short background) {
  return CURSES_CALL(init_pair)(pair, foreground, background);
}
int intrflush(WINDOW* window, bool flag) { return CURSES_CALL(intrflush)(window, flag); }
bool isendwin() { return CURSES_CALL(isendwin)(); }
int keypad(WINDOW* window, bool flag) { return CURSES_CALL(keypad)(window, flag); }
int move(int y, int x) { return CURSES_CALL(move)(y, x); }
SCREEN* newterm(const char* type, FILE* out, FILE* in) { return CURSES_CALL(newterm)(type, out, in); }
int noecho() { return CURSES_CALL(noecho)(); }
int nonl() { return CURSES_CALL(nonl)(); }
int putp(const char* string) { return CURSES_CALL(putp)(string); }
int refresh() { return CURSES_CALL(refresh)(); }
int set_escdelay(int delay) { return CURSES_CALL(set_escdelay)(delay); }
SCREEN* set_term(SCREEN* screen) { return CURSES_CALL(set_term)(screen); }
int setcchar(cchar_t* wcval, const wchar_t* wch, const attr_t attrs, NCURSES_PAIRS_T pair, const void* opts) {
  return CURSES_CALL(setcchar)(wcval, wch, attrs, pair, opts);
}
int start_color() { return CURSES_CALL(start_color)(); }
char* tigetstr(const char* name) { return CURSES_CALL(tigetstr)(name); }
int wadd_wch(WINDOW* window, const cchar_t* wch) { return CURSES_CALL(wadd_wch)(window, wch); }
int waddnstr(WINDOW* window, const char* text, int n) { return CURSES_CALL(waddnstr)(window, text, n); }
int wget_wch(WINDOW* window, wint_t* ch) { return CURSES_CALL(wget_wch)(window, ch); }
int wmove(WINDOW* window, int y, int x) { return CURSES_CALL(wmove)(window, y, x); }
void wtimeout(WINDOW* window, int delay) { CURSES_CALL(wtimeout)(window, delay); }

}  // extern "C"

namespace kav {

void* cursesVariable(const char* name) { return libraryFunction(KAVELTO_CURSES_SONAME, name, KAVELTO_CURSES_WHAT); }

void lookUpCursesForSignals() {
  (void)CURSES_CALL(isendwin);
  (void)CURSES_CALL(endwin);
}

}  // namespace kav
