// Command-line options of both programs: values given apart or with "=",
// and everything that is not exactly an option refused.
#include "apps/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace kav {
namespace {

TEST(CommandLine, OptionsTakeTheirValues) {
  const ParsedOptions p = parseCommandLine(
      {"--data-root", "/d", "--keys=/k", "--screens", "/s", "--printer=/p", "--today", "01-02-2026"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.dataRoot, "/d");
  EXPECT_EQ(p.options.keys, std::filesystem::path("/k"));
  EXPECT_EQ(p.options.screens, std::filesystem::path("/s"));
  EXPECT_EQ(p.options.printer, std::filesystem::path("/p"));
  EXPECT_EQ(p.options.today, std::string("01-02-2026"));
}

TEST(CommandLine, RefusesWhatIsNotExactlyAnOption) {
  const std::vector<std::vector<std::string>> kRefused = {
      {"--keysfile", "k"}, {"--screens2"}, {"--todays=01-02-2026"}, {"--data-rooted=/x"},
      {"--keys"}, {"--today", "2026-01-02"}, {"--today", "13-01-2026"}, {"extra"}, {"--data-root="},
  };
  for (const auto& args : kRefused) {
    EXPECT_NE(parseCommandLine(args).error, "") << args.front();
  }
}

TEST(CommandLine, TheDataRootIsMadeAbsoluteOnce) {
  const std::filesystem::path here = std::filesystem::current_path();
  const struct {
    std::vector<std::string> args;
    std::filesystem::path expected;
  } kCases[] = {
      {{"--data-root", "/d/VORUR"}, "/d/VORUR"},
      {{"--data-root", "VORUR"}, here / "VORUR"},
      {{"--data-root=a/b"}, here / "a/b"},
      {{"--data-root", "."}, here / "."},
      {{"--data-root", "../x"}, here / "../x"},
  };
  for (const auto& c : kCases) {
    const ParsedOptions p = parseCommandLine(c.args);
    EXPECT_EQ(p.error, "") << c.args.back();
    EXPECT_EQ(p.options.dataRoot, c.expected) << c.args.back();
    EXPECT_TRUE(p.options.dataRoot.is_absolute()) << c.args.back();
  }
}

TEST(CommandLine, TheDefaultDataRootIsAbsoluteWithARelativeHome) {
  const char* old = std::getenv("HOME");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("HOME", "home", 1);
  const ParsedOptions p = parseCommandLine({});
  if (saved) ::setenv("HOME", saved->c_str(), 1); else ::unsetenv("HOME");
  EXPECT_EQ(p.error, "");
  EXPECT_EQ(p.options.dataRoot, std::filesystem::current_path() / "home" / "VORUR");
}

}  // namespace
}  // namespace kav
