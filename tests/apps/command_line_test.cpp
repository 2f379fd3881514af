// Command-line options of both programs: values given apart or with "=",
// and everything that is not exactly an option refused.
#include "apps/command_line.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kav
