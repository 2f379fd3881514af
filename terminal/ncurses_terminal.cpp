// The real terminal: draws the screen model with ncursesw and reads keys,
// turning Esc + digit into function keys for terminals that keep F1 or F10
// and dropping escape sequences curses did not decode.
#include "terminal/ncurses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "foundation/signal_ending.h"
#include "records/cp437.h"
#include "terminal/curses_on_demand.h"

namespace kav {

namespace {

// Whether curses owns the terminal. Signal handlers and the atexit hook
// cannot reach the terminal object, so this one flag is all they see.
// 0: never started; 1: active; 2: stopped (the atexit hook is registered).
volatile std::sig_atomic_t g_cursesState = 0;

void restoreTerminal() {
  if (g_cursesState == 1 && !isendwin()) endwin();
}

void restoreAtExit() { restoreTerminal(); }

// Restores the terminal and ends the running print command, then lets the
// signal do what it would have done, so the exit status (or core dump) is
// the usual one.
extern "C" void restoreAndReraise(int sig) {
  restoreTerminal();
  endRunningCommandGroup();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// The signals sent from outside stay ignored when whoever started us
// ignored them (nohup); faults are always caught.
constexpr auto kStopSignals = kEndingSignals;
constexpr std::array<int, 7> kFaultSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr int kEscDelayMs = 25;
constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr const char* kTooSmall = "PLEASE ENLARGE THE WINDOW TO 80 X 25";

// PC colour order (blue = 1, red = 4) to curses order (red = 1, blue = 4).
constexpr std::array<short, 8> kPcToCurses = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                              COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr int kBrown = 6;
constexpr int kBrightYellow = 14;

long nowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

struct NcursesTerminal::State {
  SCREEN* screen = nullptr;
  // The library's variables, reached once it is loaded (see
  // terminal/curses_on_demand.h); LINES and COLS change with the window.
  WINDOW** standardWindow = static_cast<WINDOW**>(cursesVariable("stdscr"));
  const int* lines = static_cast<const int*>(cursesVariable("LINES"));
  const int* columns = static_cast<const int*>(cursesVariable("COLS"));
  const int* colours = static_cast<const int*>(cursesVariable("COLORS"));
  const int* colourPairs = static_cast<const int*>(cursesVariable("COLOR_PAIRS"));
  EscapeDecoder decoder;
  std::deque<Key> pending;

  bool colour = false;
  bool sixteen = false;
  std::map<std::pair<int, int>, short> pairs;
  short nextPair = 1;

  // The last model shown, redrawn after a resize.
  bool haveScreen = false;
  RenderedScreen last;
  int cursorRow = 1;
  int cursorColumn = 1;
  // The grid's columns are the terminal's in text mode and in the 640 mode
  // (the risk chart asks a question on it); the 320 mode's 40 columns are
  // two cells each, and its only question needs no cursor.
  bool showCursor = true;

  std::array<struct sigaction, kStopSignals.size() + kFaultSignals.size()> previous{};

  // Colour pair and attributes for a PC foreground/background.
  std::pair<short, attr_t> style(int fg, int bg) {
    attr_t attr = A_NORMAL;
    fg &= 15;
    bg &= 15;
    // Bright yellow behind white text (the risk-factor hint) is all but
    // unreadable on today's palettes: it shows as the PC's brown.
    if (bg == kBrightYellow) bg = kBrown;
    if (!colour) {
      if (fg > 7) attr |= A_BOLD;
      if (bg != 0 && fg == 0) attr |= A_REVERSE;
      return {0, attr};
    }
    short cfg = kPcToCurses[fg & 7];
    short cbg = kPcToCurses[bg & 7];
    if (sixteen) {
      if (fg > 7) cfg = static_cast<short>(cfg + 8);
      if (bg > 7) cbg = static_cast<short>(cbg + 8);
    } else if (fg > 7) {
      attr |= A_BOLD;
    }
    const auto key = std::make_pair(int{cfg}, int{cbg});
    if (auto it = pairs.find(key); it != pairs.end()) return {it->second, attr};
    if (nextPair >= *colourPairs || init_pair(nextPair, cfg, cbg) == ERR) return {0, attr};
    pairs.emplace(key, nextPair);
    return {nextPair++, attr};
  }

  bool tooSmall() const { return *lines < kRows || *columns < kColumns; }

  void draw() {
    erase();
    if (tooSmall()) {
      curs_set(0);
      mvwaddnstr(*standardWindow, 0, 0, kTooSmall, std::max(*columns, 1));
      refresh();
      return;
    }
    if (!haveScreen) {
      refresh();
      return;
    }
    const int rows = std::min<int>(kRows, static_cast<int>(last.size()));
    for (int r = 0; r < rows; ++r) {
      const auto& line = last[r];
      const int cols = std::min<int>(kColumns, static_cast<int>(line.size()));
      for (int c = 0; c < cols; ++c) {
        const RenderedCell& cell = line[c];
        // Control code points would be interpreted by the terminal.
        const char32_t g = cell.glyph < 0x20 || (cell.glyph >= 0x7F && cell.glyph < 0xA0) ? U' ' : cell.glyph;
        const wchar_t text[2] = {static_cast<wchar_t>(g), L'\0'};
        const auto [pair, attr] = style(cell.fg, cell.bg);
        cchar_t cc;
        setcchar(&cc, text, attr, pair, nullptr);
        // The bottom-right cell reports ERR (no room to advance) but is drawn.
        mvwadd_wch(*standardWindow, r, c, &cc);
      }
    }
    if (showCursor) {
      const int row = std::clamp(cursorRow, 1, kRows);
      const int col = std::clamp(cursorColumn, 1, kColumns);
      move(row - 1, col - 1);
      curs_set(1);
    } else {
      curs_set(0);
    }
    refresh();
  }

  // One curses key as a program key; nothing for keys we do not use.
  static std::optional<Key> translate(int status, wint_t ch) {
    if (status == KEY_CODE_YES) {
      if (ch == KEY_ENTER) return Key::enter();
      if (ch == KEY_BACKSPACE) return Key::backspace();
      for (int n = 1; n <= 10; ++n)
        if (ch == static_cast<wint_t>(KEY_F(n))) return Key::fn(n);
      return std::nullopt;
    }
    if (ch == L'\r' || ch == L'\n') return Key::enter();
    if (ch == 127 || ch == 8) return Key::backspace();
    if (ch == 27) return Key::escape();
    if (ch < 0x20 || (ch >= 0x80 && ch < 0xA0)) return std::nullopt;
    if (auto b = unicodeToCp437(static_cast<char32_t>(ch))) return Key::character(*b);
    return Key::unmappable();
  }

  // Reads with the given curses timeout (-1 blocks, 0 polls) and passes the
  // result through the Esc decoder. False when nothing was read.
  bool readInto(int timeoutMs) {
    wtimeout(*standardWindow, timeoutMs);
    wint_t ch = 0;
    const int status = wget_wch(*standardWindow, &ch);
    const long now = nowMs();
    if (status == ERR) {
      take(decoder.expire(now));
      return false;
    }
    if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
      draw();
      return true;
    }
    if (auto key = translate(status, ch)) take(decoder.feed(*key, now));
    return true;
  }

  // Keys the decoder has decided, for the program to read.
  void take(const std::vector<Key>& keys) {
    if (keys.empty()) return;
    // The notice hides the screen: a key would act on what nobody sees.
    if (tooSmall()) {
      beep();
      return;
    }
    pending.insert(pending.end(), keys.begin(), keys.end());
  }

  // The curses timeout for the next read: until a held Esc is released on
  // its own, or -1 to block.
  int readTimeout() const {
    const auto deadline = decoder.deadline();
    if (!deadline) return -1;
    return static_cast<int>(std::clamp<long>(*deadline - nowMs(), 0, EscapeDecoder::kDigitWindowMs + 1));
  }
};

NcursesTerminal::NcursesTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw TerminalRefused("standard input and output must be a terminal (--keys runs without one)");
  state_ = std::make_unique<State>();  // loads the library
  lookUpCursesForSignals();
  std::setlocale(LC_ALL, "");
  const char* termVariable = std::getenv("TERM");
  const std::string term = termVariable ? termVariable : "";
  // newterm rather than initscr: initscr exits the process on failure.
  state_->screen = newterm(nullptr, stdout, stdin);
  if (state_->screen == nullptr)
    throw TerminalRefused("the terminal type TERM=\"" + term + "\" is not known here; set TERM to the terminal's type");
  set_term(state_->screen);
  // Every screen is drawn by placing the cursor: without that (TERM=dumb)
  // the rows would run together on one line. Nothing is drawn yet.
  if (const char* cup = tigetstr("cup"); cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(state_->screen);
    std::fflush(stdout);
    throw TerminalRefused("the terminal type TERM=\"" + term +
                          "\" cannot place the cursor; run the program in a full-screen terminal");
  }
  if (g_cursesState == 0) std::atexit(restoreAtExit);
  g_cursesState = 1;

  cbreak();  // Ctrl-C still interrupts; the handlers below restore the terminal
  noecho();
  nonl();  // Enter arrives as '\r', not translated
  intrflush(*state_->standardWindow, FALSE);
  keypad(*state_->standardWindow, TRUE);
  set_escdelay(kEscDelayMs);
  if (has_colors() && start_color() == OK) {
    state_->colour = true;
    state_->sixteen = *state_->colours >= 16;
  }

  std::size_t i = 0;
  for (int sig : kStopSignals) {
    struct sigaction act{};
    act.sa_handler = restoreAndReraise;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESETHAND;
    sigaction(sig, nullptr, &state_->previous[i]);
    // A signal ignored by whoever started us (nohup) stays ignored.
    if (state_->previous[i].sa_handler != SIG_IGN) sigaction(sig, &act, nullptr);
    ++i;
  }
  for (int sig : kFaultSignals) {
    struct sigaction act{};
    act.sa_handler = restoreAndReraise;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESETHAND;
    sigaction(sig, &act, &state_->previous[i]);
    ++i;
  }
  state_->draw();
}

NcursesTerminal::~NcursesTerminal() {
  if (!isendwin()) endwin();
  // Cleared after endwin: a terminal with an alternate screen is back on its
  // main one by now, and one without still shows the last menu. Either way
  // the shell's prompt comes at the top of an empty screen.
  if (const char* clear = tigetstr("clear"); clear != nullptr && clear != reinterpret_cast<char*>(-1))
    putp(clear);
  g_cursesState = 2;
  std::size_t i = 0;
  for (int sig : kStopSignals) sigaction(sig, &state_->previous[i++], nullptr);
  for (int sig : kFaultSignals) sigaction(sig, &state_->previous[i++], nullptr);
  delscreen(state_->screen);
  std::fflush(stdout);
}

Key NcursesTerminal::readKey() {
  State& s = *state_;
  while (s.pending.empty()) s.readInto(s.readTimeout());
  const Key key = s.pending.front();
  s.pending.pop_front();
  return key;
}

std::optional<Key> NcursesTerminal::pollKey() {
  State& s = *state_;
  while (s.pending.empty()) {
    if (!s.readInto(0)) break;
  }
  if (s.pending.empty()) return std::nullopt;
  const Key key = s.pending.front();
  s.pending.pop_front();
  return key;
}

void NcursesTerminal::present(const Screen& screen) {
  State& s = *state_;
  s.last = renderScreen(screen);
  s.cursorRow = screen.row();
  s.cursorColumn = screen.column();
  s.showCursor = screen.mode() != ScreenMode::Graphics320;
  s.haveScreen = true;
  s.draw();
}

void NcursesTerminal::waitingForInput(const Screen& screen, InputWait) { present(screen); }

void NcursesTerminal::bell() { beep(); }

void NcursesTerminal::pause(int counts) {
  refresh();
  if (counts > 0) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(counts) * 400));
}

}  // namespace kav
