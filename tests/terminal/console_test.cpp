// Console: placement on the screen model, prompts, traps, key scripts, the
// Esc + digit fallback and the dropping of undecoded escape sequences.
#include "terminal/console.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "records/cp437.h"
#include "records/number_text.h"
#include "terminal/box.h"
#include "terminal/headless_terminal.h"

namespace kav {
namespace {

struct Rig {
  explicit Rig(std::string_view keys) : terminal(parseKeyScript(keys)), console(terminal) {}
  HeadlessTerminal terminal;
  Console console;
  Screen& screen() { return console.screen(); }
};

TEST(Screen, TabGoesToTheNextLineWhenAlreadyPastTheColumn) {
  Screen s;
  s.put("ABCDEF");
  s.tab(4);
  s.put("X");
  EXPECT_EQ(s.rowText(1), "ABCDEF");
  EXPECT_EQ(s.rowText(2), "   X");
  s.tab(10);
  s.put("Y");
  EXPECT_EQ(s.rowText(2), "   X     Y");
}

TEST(Screen, TextWrapsAtColumn80AndScrollsBelowTheLastRow) {
  Screen s;
  s.locate(25, 75);
  s.put("1234567890");
  EXPECT_EQ(s.rowText(24), std::string(74, ' ') + "123456");
  EXPECT_EQ(s.rowText(25), "7890");
  // Exactly 80 characters and a line end make one line, not two.
  Screen t;
  t.put(std::string(80, 'x'));
  t.newLine();
  EXPECT_EQ(t.row(), 2);
  EXPECT_EQ(t.column(), 1);
}

TEST(Screen, ClearUsesTheCurrentColours) {
  Screen s;
  s.setColours(15, 9, 7);
  s.put("A");
  s.clear();
  EXPECT_EQ(s.cell(10, 10), (Cell{' ', 15, 9}));
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.colours().border, 7);
}

// A row keeps the colours of every run: one in another colour, and one in
// the row's first colour again over it, in text, blanks and a full row.
TEST(Screen, RunsBackInARowsFirstColourTakeIt) {
  Screen s;
  s.setColours(7, 0);
  s.clear();
  s.locate(3, 10);
  s.setColours(14, 1);
  s.put("ABCDEFGHIJ");
  s.setColours(7, 0);
  s.locate(3, 12);
  s.put("xy");
  s.blanks(3);
  EXPECT_EQ(s.cell(3, 10), (Cell{'A', 14, 1}));
  EXPECT_EQ(s.cell(3, 12), (Cell{'x', 7, 0}));
  EXPECT_EQ(s.cell(3, 16), (Cell{' ', 7, 0}));
  EXPECT_EQ(s.cell(3, 17), (Cell{'H', 14, 1}));
  // A full row in one colour, then a run in another inside it.
  s.setColours(2, 4);
  s.locate(5, 1);
  s.put(std::string(80, '='));
  s.setColours(7, 0);
  s.locate(5, 40);
  s.put("z");
  s.setColours(2, 4);
  s.locate(5, 40);
  s.put("w");
  EXPECT_EQ(s.cell(5, 1), (Cell{'=', 2, 4}));
  EXPECT_EQ(s.cell(5, 40), (Cell{'w', 2, 4}));
}

TEST(Screen, BlanksWrapAndScrollLikeText) {
  Screen s;
  s.setColours(14, 1);
  s.locate(25, 78);
  s.put("AB");
  s.blanks(4);  // one blank in the last column, three on a new line
  s.put("C");
  EXPECT_EQ(s.rowText(24), std::string(77, ' ') + "AB");
  EXPECT_EQ(s.rowText(25), "   C");
  EXPECT_EQ(s.cell(24, 80), (Cell{' ', 14, 1}));
  EXPECT_EQ(s.cell(25, 2), (Cell{' ', 14, 1}));
  // Exactly to the last column: the next text wraps, the blanks did not.
  Screen t;
  t.locate(3, 71);
  t.blanks(10);
  EXPECT_EQ(t.row(), 3);
  t.put("D");
  EXPECT_EQ(t.rowText(4), "D");
}

// A row's text is the UTF-8 of its cells up to the last that is neither a
// blank nor a 0 byte; rows of printable ASCII take a shorter way, which
// must agree with this cell by cell reading on every kind of row.
std::string rowTextByCells(const Screen& s, int row) {
  int last = s.columns();
  while (last > 0 && (s.cell(row, last).ch == ' ' || s.cell(row, last).ch == 0)) --last;
  std::string out;
  for (int c = 1; c <= last; ++c) appendUtf8(out, cp437ToUnicode(s.cell(row, c).ch));
  return out;
}

TEST(Screen, RowTextIsTheUtf8OfTheCellsOnEveryKindOfRow) {
  std::mt19937 rng(20261225);
  std::uniform_int_distribution<int> row(1, Screen::kRows), column(1, Screen::kMaxColumns);
  std::uniform_int_distribution<int> length(0, 90), colour(0, 15), kind(0, 9), anyByte(0, 255);
  std::uniform_int_distribution<int> ascii(0x20, 0x7E);
  int rows = 0;
  for (int screen = 0; screen < 400; ++screen) {
    Screen s;
    for (int run = 0; run < 12; ++run) {
      // Mostly printable text; sometimes blanks, a 0 byte, DEL, a control
      // or a byte of the upper half, anywhere in the run.
      std::string text(static_cast<std::size_t>(length(rng)), ' ');
      for (char& ch : text) {
        const int k = kind(rng);
        ch = static_cast<char>(k < 6 ? ascii(rng) : k < 8 ? ' ' : k == 8 ? "\0\x7F\x1F"[screen % 3] : anyByte(rng));
      }
      const std::uint8_t fg = static_cast<std::uint8_t>(colour(rng)), bg = static_cast<std::uint8_t>(colour(rng));
      s.setColours(fg, bg);
      const int r = row(rng), c = column(rng);
      s.locate(r, c);
      s.put(text);
      // What fits in the row keeps its bytes and colours, unless the rest
      // scrolled the last row up.
      const bool scrolled = r + (c + static_cast<int>(text.size()) - 2) / s.columns() > Screen::kRows;
      for (std::size_t i = 0; !scrolled && i < text.size() && c + static_cast<int>(i) <= s.columns(); ++i)
        ASSERT_EQ(s.cell(r, c + static_cast<int>(i)), (Cell{static_cast<std::uint8_t>(text[i]), fg, bg}));
    }
    std::string whole;
    for (int r = 1; r <= Screen::kRows; ++r) {
      const std::string expected = rowTextByCells(s, r);
      ASSERT_EQ(s.rowText(r), expected) << "screen " << screen << " row " << r;
      whole += expected + "\n";
      ++rows;
    }
    ASSERT_EQ(s.text(), whole);
  }
  EXPECT_EQ(rows, 400 * Screen::kRows);
}

// Items placed at their columns in one step must leave every cell, colour
// and the cursor as tab and put for each would: on rows of one colour or
// many, after a cursor left at the end of a row, with items that follow
// each other, overlap, go back, pass the last column or wrap on the last
// row, in both widths.
struct Item {
  int column;
  std::string text;
};

void expectSameScreens(const Screen& fast, const Screen& reference, int trial) {
  ASSERT_EQ(fast.row(), reference.row()) << "trial " << trial;
  ASSERT_EQ(fast.column(), reference.column()) << "trial " << trial;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kMaxColumns; ++c)
      ASSERT_EQ(fast.cell(r, c), reference.cell(r, c)) << "trial " << trial << " row " << r << " column " << c;
}

TEST(Screen, AnItemPlacedInOneStepAsTabAndPutPlaceIt) {
  std::mt19937 rng(20261226);
  std::uniform_int_distribution<int> row(1, Screen::kRows), column(1, Screen::kMaxColumns + 3);
  std::uniform_int_distribution<int> shortLength(0, 12), anyLength(0, 90), colour(0, 15), percent(0, 99);
  std::uniform_int_distribution<int> letter('A', 'Z'), items(0, 9), gap(0, 6);
  const auto text = [&](std::size_t length) {
    std::string t(length, ' ');
    for (char& ch : t) ch = static_cast<char>(letter(rng));
    return t;
  };
  for (int trial = 0; trial < 3000; ++trial) {
    Screen fast, reference;
    const bool narrow = percent(rng) < 20;
    for (Screen* s : {&fast, &reference}) s->setMode(narrow ? ScreenMode::Graphics320 : ScreenMode::Text);
    // What the screen holds before: runs in other colours, and the cursor
    // somewhere, now and then left at the end of a row.
    std::vector<std::tuple<int, int, std::uint8_t, std::uint8_t, std::string>> before;
    for (int run = percent(rng) % 4; run > 0; --run)
      before.emplace_back(row(rng), column(rng), colour(rng), colour(rng), text(anyLength(rng)));
    const int startRow = row(rng), startColumn = column(rng);
    const std::string lead = percent(rng) < 15 ? text(90) : text(shortLength(rng));
    const auto fg = static_cast<std::uint8_t>(colour(rng)), bg = static_cast<std::uint8_t>(percent(rng) < 50 ? 0 : colour(rng));
    std::vector<Item> line;
    int at = 1;
    for (int i = items(rng); i > 0; --i) {
      // Mostly after the one before; sometimes back, or past the row.
      const int p = percent(rng);
      at = p < 75 ? at + gap(rng) : p < 90 ? column(rng) : at + 30;
      line.push_back({at, text(p % 10 == 0 ? anyLength(rng) : shortLength(rng))});
      at += static_cast<int>(line.back().text.size());
    }
    for (Screen* s : {&fast, &reference}) {
      for (const auto& [r, c, runFg, runBg, runText] : before) {
        s->setColours(runFg, runBg);
        s->locate(r, c);
        s->put(runText);
      }
      s->setColours(fg, bg);
      s->locate(startRow, startColumn);
      s->put(lead);
    }
    for (const Item& item : line) fast.putAt(item.column, item.text);
    for (const Item& item : line) {
      reference.tab(item.column);
      reference.put(item.text);
    }
    expectSameScreens(fast, reference, trial);
  }
}

TEST(Box, PiecesUseTheLineDrawingBytes) {
  EXPECT_EQ(boxTop(3), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(boxSeparator(2), "\xC6\xCD\xCD\xB5");
  EXPECT_EQ(boxBottom(1), "\xC0\xC4\xD9");
  EXPECT_EQ(boxRow("AB", 4), "\xB3" "AB  \xB3");
  EXPECT_EQ(boxRow("ABCDEF", 4), "\xB3" "ABCD\xB3");
  // An item at an absolute column: box at 19, "NO." at 22.
  EXPECT_EQ(boxRowText(19, 8, {{22, "NO."}}), "  NO.   ");
}

TEST(Console, PlainNumberTextHasABlankOnEachSide) {
  Rig rig("");
  rig.console.print("ACCOUNT ");
  rig.console.printNumber(5);
  rig.console.print("|");
  EXPECT_EQ(rig.screen().rowText(1), "ACCOUNT  5 |");
}

TEST(Console, NumberPromptAsksAgainForText) {
  Rig rig("abc\n12.5\n");
  EXPECT_EQ(rig.console.askNumber("AMOUNT"), 12.5);
  EXPECT_EQ(rig.terminal.dumps().size(), 2u);
  EXPECT_EQ(rig.screen().rowText(1), "AMOUNT? abc");
}

TEST(Console, EmptyNumberAnswerIsZero) {
  Rig rig("\n");
  EXPECT_EQ(rig.console.askNumber("N"), 0);
}

TEST(Console, TextAnswersDropBlanksAndEndAtTheFirstComma) {
  Rig rig("  SMITH, JOHN  \n  SMITH, JOHN  \n");
  EXPECT_EQ(rig.console.askText("NAME"), "SMITH");
  EXPECT_EQ(rig.console.askLine("NAME "), "  SMITH, JOHN  ");
}

// What each prompt kind shows and what it hands back for one typed line.
TEST(Console, PromptKindsShowAndReturn) {
  const struct {
    const char* name;
    std::string (*ask)(Console&);
    const char* typed;
    const char* shown;
    const char* answer;
  } kCases[] = {
      {"text with question mark", [](Console& c) { return c.askText("NAME"); }, "  A B , C ",
       "NAME?   A B , C", "A B"},
      {"text without question mark", [](Console& c) { return c.askText("NAME ", false); }, " X,Y",
       "NAME  X,Y", "X"},
      {"whole line", [](Console& c) { return c.askLine("LINE "); }, " X, Y ", "LINE  X, Y", " X, Y "},
      {"number", [](Console& c) { return numberText(c.askNumber("N")); }, " 1.5E3 ", "N?  1.5E3",
       " 1500"},
      {"number as text", [](Console& c) { return c.askNumberText("N"); }, " 1.5E3 ", "N?  1.5E3", "1.5E3"},
      {"number, negative", [](Console& c) { return numberText(c.askNumber("N", false)); }, "-.5",
       "N-.5", "-.5"},
  };
  for (const auto& c : kCases) {
    Rig rig(std::string(c.typed) + "\n");
    EXPECT_EQ(c.ask(rig.console), c.answer) << c.name;
    EXPECT_EQ(rig.screen().rowText(1), c.shown) << c.name;
    EXPECT_EQ(rig.screen().row(), 2) << c.name << ": Enter ends the line";
    EXPECT_EQ(rig.terminal.bells(), 0) << c.name;
  }
}

TEST(Console, NumberPromptRefusesWhatIsNotOneNumber) {
  // A comma is no end of the answer: "1,000" is not 1.
  for (const char* typed : {"abc", "1 2", "1.5E", "-", ".", "5$", "1,000", "12,x", ",5", "2,500.50"}) {
    for (const bool asText : {false, true}) {
      Rig rig(std::string(typed) + "\n7\n");
      if (asText)
        EXPECT_EQ(rig.console.askNumberText("N"), "7") << typed;
      else
        EXPECT_EQ(rig.console.askNumber("N"), 7) << typed;
      EXPECT_EQ(rig.terminal.bells(), 1) << typed;
      EXPECT_EQ(rig.terminal.dumps().size(), 2u) << typed;
    }
  }
}

TEST(Console, WaitForEnterTakesEnterOrANumberAndAsksAgainForText) {
  Rig rig("go\n\n12\n");
  rig.console.waitForEnter("PRESS ENTER");
  EXPECT_EQ(rig.terminal.dumps().size(), 2u);
  EXPECT_EQ(rig.screen().rowText(1), "PRESS ENTER? go");
  rig.console.waitForEnter("PRESS ENTER", false);
  EXPECT_EQ(rig.terminal.dumps().size(), 3u);
  EXPECT_EQ(rig.terminal.bells(), 1);
}

TEST(Console, LineEditingAndOverLongAnswers) {
  Rig rig("ABX<BS>C\n" + std::string(300, 'z') + "\n");
  EXPECT_EQ(rig.console.askLine(""), "ABC");
  EXPECT_EQ(rig.console.askLine("").size(), static_cast<std::size_t>(Console::kMaxLine));
}

TEST(Console, UnmappableCharactersAreRefusedWithABeep) {
  Rig rig("A\xE2\x82\xAC" "B\n");  // the euro sign has no CP437 form
  EXPECT_EQ(rig.console.askLine(""), "AB");
  EXPECT_EQ(rig.terminal.bells(), 1);
}

TEST(KeyTraps, ArmedKeyActsAtOnceInAMenuWait) {
  Rig rig("<F4>x");
  int fired = 0;
  rig.console.traps().arm(4, [&] { ++fired; });
  EXPECT_EQ(rig.console.readMenuKey().code(), 'x');
  EXPECT_EQ(fired, 1);
}

TEST(KeyTraps, InALinePromptTheKeyActsOnlyOnEnterAndTheLineStays) {
  Rig rig("12<F2>3\n");
  std::string seenWhenFired;
  rig.console.traps().arm(2, [&] { seenWhenFired = rig.screen().rowText(1); });
  EXPECT_EQ(rig.console.askLine("? "), "123");
  EXPECT_EQ(seenWhenFired, "? 123");
}

TEST(KeyTraps, AnAbandoningHandlerDiscardsThePrompt) {
  struct Abandon {};
  Rig rig("<F1>\nnext\n");
  rig.console.traps().arm(1, [] { throw Abandon{}; });
  EXPECT_THROW(rig.console.askText("Q"), Abandon);
  EXPECT_EQ(rig.console.askLine(""), "next");
}

TEST(KeyTraps, EnabledKeysWithoutHandlerAreSwallowedOthersReturnWithoutCharacter) {
  Rig rig("<F3><F7>a");
  rig.console.traps().arm(3, [] {});
  rig.console.traps().disarm(3);  // enabled, no handler: swallowed
  const Key k = rig.console.readMenuKey();
  EXPECT_TRUE(k.isFunction(7));
  EXPECT_EQ(k.code(), 0);
  EXPECT_EQ(rig.console.readMenuKey().code(), 'a');
}

TEST(KeyTraps, FunctionKeysNeverTypeIntoALinePrompt) {
  // F1 armed, F3 enabled without handler, F7 never enabled.
  Rig rig("A<F3>B<F7>C<F1>\n");
  int fired = 0;
  rig.console.traps().arm(1, [&] { ++fired; });
  rig.console.traps().arm(3, [] {});
  rig.console.traps().disarm(3);
  EXPECT_EQ(rig.console.askLine(""), "ABC");
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(rig.terminal.bells(), 0);
}

// A terminal whose keys are pressed while the program is drawing: they are
// there to poll at the next step boundary.
class DrawingTerminal : public HeadlessTerminal {
 public:
  DrawingTerminal(std::string_view pressed, std::string_view waited)
      : HeadlessTerminal(parseKeyScript(waited)) {
    for (const Key& k : parseKeyScript(pressed)) pressed_.push_back(k);
  }
  std::optional<Key> pollKey() override {
    if (pressed_.empty()) return std::nullopt;
    const Key k = pressed_.front();
    pressed_.pop_front();
    return k;
  }

 private:
  std::deque<Key> pressed_;
};

TEST(KeyTraps, WhileDrawingAnArmedKeyActsAfterTheCurrentLine) {
  DrawingTerminal terminal("ab<F1>c", "\n");
  Console console(terminal);
  struct Abandon {};
  console.traps().arm(1, [] { throw Abandon{}; });
  console.print("LINE 1");
  EXPECT_THROW(console.newLine(), Abandon);
  EXPECT_EQ(console.screen().rowText(1), "LINE 1");
  // Other keys pressed meanwhile wait for the next prompt, in order.
  EXPECT_EQ(console.askLine(""), "abc");
}

TEST(KeyTraps, WhileDrawingAKeyWithoutHandlerWaitsForTheNextKeyRead) {
  DrawingTerminal terminal("<F7>", "");
  Console console(terminal);
  console.newLine();
  console.pause(100);
  EXPECT_TRUE(console.readMenuKey().isFunction(7));
}

TEST(KeyTraps, TheMostRecentArmingWins) {
  Rig rig("<F1>z");
  std::string which;
  rig.console.traps().arm(1, [&] { which = "first"; });
  rig.console.traps().arm(1, [&] { which = "second"; });
  rig.console.readMenuKey();
  EXPECT_EQ(which, "second");
}

// A key armed for a scope is put back as it was when the scope ends,
// whether it ends normally or by a handler's jump passing through it.
TEST(ScopedTrap, RestoresWhatWasArmedBeforeAlsoOnAJump) {
  struct Abandon {};
  Rig rig("<F5>a"    // inside the scope: the scoped handler
          "<F5>b"    // after it: the outer handler again
          "<F1>\n"  // inside a new scope F1 jumps out of a line prompt
          "<F1>c");  // after the jump: F1 is disarmed again, swallowed
  std::string fired;
  rig.console.traps().arm(5, [&] { fired += "outer "; });
  {
    ScopedTrap inner(rig.console.traps(), 5, [&] { fired += "inner "; });
    rig.console.readMenuKey();
  }
  rig.console.readMenuKey();
  EXPECT_EQ(fired, "inner outer ");
  rig.console.traps().arm(1, [] {});
  rig.console.traps().disarm(1);
  EXPECT_THROW(
      {
        ScopedTrap jump(rig.console.traps(), 1, [] { throw Abandon{}; });
        rig.console.askLine("");
      },
      Abandon);
  EXPECT_FALSE(rig.console.traps().armed(1));
  EXPECT_EQ(rig.console.readMenuKey().code(), 'c');
}

// A return waits for the other keys pressed on the line, so that a jump
// pressed on the same line still wins; of two returns, the outer one.
TEST(ReturnPoints, OtherKeysOfTheLineActFirstAndAJumpWins) {
  struct Abandon {};
  Rig rig("x<F2><F3>\n"      // return, F3 still acts
          "y<F2><F1>\n"      // return, but F1 jumps
          "z<F5><F2><F5>\n");  // two returns: the outer one
  ReturnPoint outer(rig.console.returnPoints(), {2});
  ReturnPoint inner(rig.console.returnPoints(), {5});
  int f3 = 0;
  rig.console.traps().arm(2, [&] { outer.returnHere(); });
  rig.console.traps().arm(3, [&] { ++f3; });
  rig.console.traps().arm(5, [&] { inner.returnHere(); });
  const auto returnedTo = [&]() -> const ReturnPoint* {
    try {
      rig.console.askLine("");
    } catch (const ReturnTo& to) {
      return to.point;
    }
    return nullptr;
  };
  EXPECT_EQ(returnedTo(), &outer);
  EXPECT_EQ(f3, 1);
  rig.console.traps().arm(1, [] { throw Abandon{}; });
  EXPECT_THROW(rig.console.askLine(""), Abandon);
  EXPECT_EQ(returnedTo(), &outer);
}

// A key finds the innermost open point that takes it; a closed one is gone.
TEST(ReturnPoints, TheInnermostPointThatTakesTheKey) {
  ReturnPoints points;
  EXPECT_EQ(points.innermostTaking(4), nullptr);
  ReturnPoint question(points, {4});
  ReturnPoint commission(points, {5});
  EXPECT_EQ(points.innermostTaking(4), &question);
  EXPECT_EQ(points.innermostTaking(5), &commission);
  EXPECT_EQ(points.innermostTaking(2), nullptr);
  {
    ReturnPoint run(points, {4, 2});
    EXPECT_EQ(points.innermostTaking(4), &run);
    EXPECT_EQ(points.innermostTaking(2), &run);
  }
  EXPECT_EQ(points.innermostTaking(4), &question);
  EXPECT_EQ(points.innermostTaking(2), nullptr);
}

// Only the owning scope catches: a return to an outer point passes the
// inner loop by, which then neither runs again nor catches.
TEST(ReturnPoints, OnlyTheOwningScopeCatches) {
  ReturnPoints points;
  ReturnPoint outer(points, {4});
  int outerAgain = 0, innerAgain = 0, innerRuns = 0;
  const int result = outer.loop(
      [&] {
        ReturnPoint inner(points, {4});
        return inner.loop(
            [&] {
              ++innerRuns;
              if (innerRuns == 1) inner.returnHere();  // back to the inner start
              if (innerRuns == 2) outer.returnHere();  // back past the inner point
              return innerRuns;
            },
            [&] { ++innerAgain; });
      },
      [&] { ++outerAgain; });
  EXPECT_EQ(result, 3);
  EXPECT_EQ(innerAgain, 1);
  EXPECT_EQ(outerAgain, 1);
}

TEST(KeyScript, NamesNewlinesAndCharacters) {
  const auto keys = parseKeyScript("a<F10>\n<ENTER><ESC><BS><LT> <F3");
  const std::vector<Key> expected = {Key::character('a'), Key::fn(10), Key::enter(),
                                     Key::enter(), Key::escape(), Key::backspace(),
                                     Key::character('<'), Key::character(' '),
                                     Key::character('<'), Key::character('F'),
                                     Key::character('3')};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(parseKeyScript("\xE2\x94\x82")[0], Key::character(179));  // │
  EXPECT_EQ(parseKeyScript("\t")[0], Key::character('\t'));
  EXPECT_EQ(parseKeyScript("\x01")[0], Key::unmappable());
}

TEST(EscapeDecoder, EscAndADigitWithinTheWindowIsAFunctionKey) {
  const struct {
    const char* name;
    long digitAt;
    char digit;
    std::vector<Key> expected;
  } kCases[] = {
      {"Esc 1 is F1", 100, '1', {Key::fn(1)}},
      {"Esc 0 is F10", 10, '0', {Key::fn(10)}},
      {"too late: plain Esc and digit", 1500, '5', {Key::escape(), Key::character('5')}},
      {"Esc then a letter", 10, 'q', {Key::escape(), Key::character('q')}},
  };
  for (const auto& c : kCases) {
    EscapeDecoder d;
    EXPECT_TRUE(d.feed(Key::escape(), 0).empty()) << c.name;
    EXPECT_EQ(d.feed(Key::character(static_cast<std::uint8_t>(c.digit)), c.digitAt), c.expected)
        << c.name;
  }
}

TEST(EscapeDecoder, ALoneEscIsReleasedWhenTheWindowPasses) {
  EscapeDecoder d;
  d.feed(Key::escape(), 0);
  EXPECT_TRUE(d.expire(500).empty());
  EXPECT_EQ(d.expire(1001), std::vector<Key>{Key::escape()});
  EXPECT_FALSE(d.holdingEscape());
}

// Keys as a terminal delivers them: the byte 27 is Esc, every other byte a
// character; the i-th key comes at start + i * step milliseconds.
std::vector<std::pair<Key, long>> delivered(std::string_view bytes, long start, long step) {
  std::vector<std::pair<Key, long>> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    keys.emplace_back(b == 27 ? Key::escape() : Key::character(b), start + static_cast<long>(i) * step);
  }
  return keys;
}

std::vector<std::pair<Key, long>> operator+(std::vector<std::pair<Key, long>> a,
                                            const std::vector<std::pair<Key, long>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Everything the decoder gives for the keys, a held Esc released at the end.
std::vector<Key> decode(const std::vector<std::pair<Key, long>>& keys) {
  EscapeDecoder d;
  std::vector<Key> out;
  long last = 0;
  for (const auto& [key, at] : keys) {
    for (const Key& k : d.feed(key, at)) out.push_back(k);
    last = at;
  }
  for (const Key& k : d.expire(last + EscapeDecoder::kDigitWindowMs + 1)) out.push_back(k);
  return out;
}

std::vector<Key> chars(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
  return keys;
}

TEST(EscapeDecoder, SequencesTheTerminalLibraryDidNotDecodeAreDroppedWhole) {
  const struct {
    const char* name;
    std::vector<std::pair<Key, long>> keys;
    std::vector<Key> expected;
  } kCases[] = {
      {"F5 of an xterm", delivered("\x1b[15~", 0, 0), {}},
      {"F5 and then typing", delivered("\x1b[15~", 0, 1) + delivered("AB", 500, 200), chars("AB")},
      {"typing right behind the final byte", delivered("\x1b[15~AB", 0, 1), chars("AB")},
      {"F1 of a VT100", delivered("\x1bOP", 0, 1), {}},
      {"an SS3 key with a parameter", delivered("\x1bO2P", 0, 1), {}},
      {"F1 of the Linux console", delivered("\x1b[[AX", 0, 1), chars("X")},
      {"a CSI key with parameters", delivered("\x1b[1;5P", 0, 1), {}},
      {"an arrow key", delivered("\x1b[A", 0, 1), {}},
      {"two sequences in a row", delivered("\x1b[A\x1b[B", 0, 1), {}},
      {"bytes just within the gap", delivered("\x1b[15~", 0, EscapeDecoder::kSequenceGapMs), {}},
      {"Esc then [ typed by a person", delivered("\x1b[1", 0, 300),
       {Key::escape(), Key::character('['), Key::character('1')}},
      {"Esc then O typed by a person", delivered("\x1bOK", 0, EscapeDecoder::kSequenceGapMs + 1),
       {Key::escape(), Key::character('O'), Key::character('K')}},
      {"cut short by a pause", delivered("\x1b[1", 0, 1) + delivered("5", 400, 0), chars("5")},
      {"cut short by Enter", delivered("\x1b[1", 0, 1) + std::vector<std::pair<Key, long>>{{Key::enter(), 3}},
       {Key::enter()}},
      {"cut short by Esc and a digit", delivered("\x1b[1\x1b" "2", 0, 1), {Key::fn(2)}},
      {"cut short by a lone Esc", delivered("\x1b[1\x1b", 0, 1), {Key::escape()}},
      {"cut short by a character outside ASCII", delivered("\x1b[1\x81", 0, 1), {Key::character(0x81)}},
      {"Esc and a digit sent together", delivered("\x1b" "3", 0, 1), {Key::fn(3)}},
      {"Esc and a letter sent together", delivered("\x1bq", 0, 1), {Key::escape(), Key::character('q')}},
  };
  for (const auto& c : kCases) EXPECT_EQ(decode(c.keys), c.expected) << c.name;
}

TEST(EscapeDecoder, OnlyAHeldEscHasADeadline) {
  EscapeDecoder d;
  EXPECT_EQ(d.deadline(), std::nullopt);
  d.feed(Key::escape(), 40);
  EXPECT_EQ(d.deadline(), 40 + EscapeDecoder::kDigitWindowMs + 1);
  // Inside a sequence nothing waits to be released.
  d.feed(Key::character('['), 41);
  EXPECT_EQ(d.deadline(), std::nullopt);
  EXPECT_FALSE(d.holdingEscape());
  EXPECT_EQ(d.feed(Key::character('~'), 42), std::vector<Key>{});
  EXPECT_EQ(d.feed(Key::character('z'), 43), std::vector<Key>{Key::character('z')});
}

TEST(HeadlessTerminal, RunningOutOfKeysThrowsInsteadOfHanging) {
  Rig rig("a");
  EXPECT_EQ(rig.console.readMenuKey().code(), 'a');
  EXPECT_THROW(rig.console.readMenuKey(), KeysExhausted);
}

}  // namespace
}  // namespace kav
