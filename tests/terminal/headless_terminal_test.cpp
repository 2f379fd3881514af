// The headless terminal: the dump written at every input wait, and the
// Esc + digit fallback applied to key files as to a real keyboard.
#include "terminal/headless_terminal.h"

#include <gtest/gtest.h>

#include <sstream>

#include "terminal/console.h"

namespace kav {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(HeadlessTerminal, DumpsAreNumberedLabelledAndTwentyFiveTrimmedRows) {
  std::ostringstream dumps;
  HeadlessTerminal terminal(parseKeyScript("k"), &dumps);
  Console console(terminal);
  console.print("MENU   ");  // trailing blanks are not part of the dump
  console.locate(25, 78);
  console.print("END");  // the last column is kept
  EXPECT_EQ(console.readMenuKey().code(), 'k');
  console.clear();
  EXPECT_THROW(console.askText("NAME"), KeysExhausted);

  const std::vector<std::string> out = lines(dumps.str());
  ASSERT_EQ(out.size(), 2u * 26);
  EXPECT_EQ(out[0], "--- screen 1 (key) ---");
  EXPECT_EQ(out[1], "MENU");
  EXPECT_EQ(out[25], std::string(77, ' ') + "END");
  for (int r = 2; r < 25; ++r) EXPECT_EQ(out[r], "") << "row " << r;
  EXPECT_EQ(out[26], "--- screen 2 (line) ---");
  EXPECT_EQ(out[27], "NAME?");
  ASSERT_EQ(terminal.dumps().size(), 2u);
  EXPECT_EQ(terminal.dumps()[1].wait, InputWait::Line);
}

TEST(HeadlessTerminal, EscAndADigitInAKeyFileAreAFunctionKey) {
  const struct {
    const char* script;
    std::vector<Key> keys;
  } kCases[] = {
      {"<ESC>1", {Key::fn(1)}},
      {"<ESC>0", {Key::fn(10)}},
      {"<ESC>x", {Key::escape(), Key::character('x')}},
      {"<ESC>\n", {Key::escape(), Key::enter()}},
      {"<ESC><ESC>4", {Key::escape(), Key::fn(4)}},
      {"a<ESC>", {Key::character('a'), Key::escape()}},  // a lone Esc at the end stays
      // Typed one by one, these are keys, not a terminal's escape sequence.
      {"<ESC>[15~", {Key::escape(), Key::character('['), Key::character('1'), Key::character('5'),
                     Key::character('~')}},
      {"<ESC>OP", {Key::escape(), Key::character('O'), Key::character('P')}},
  };
  for (const auto& c : kCases) {
    HeadlessTerminal terminal(parseKeyScript(c.script));
    std::vector<Key> got;
    try {
      for (;;) got.push_back(terminal.readKey());
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(got, c.keys) << c.script;
  }
}

TEST(HeadlessTerminal, AnArmedKeyGivenAsEscDigitFiresInAMenu) {
  HeadlessTerminal terminal(parseKeyScript("<ESC>4y"));
  Console console(terminal);
  int fired = 0;
  console.traps().arm(4, [&] { ++fired; });
  EXPECT_EQ(console.readMenuKey().code(), 'y');
  EXPECT_EQ(fired, 1);
  // The menu is shown again after the handler returns.
  EXPECT_EQ(terminal.dumps().size(), 2u);
}

}  // namespace
}  // namespace kav
