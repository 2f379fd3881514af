// The risk guidance chart and the F2 handler that shows it at the
// risk-factor prompt and then has the prompt asked again.
#include "core/risk_guidance_chart.h"

#include <gtest/gtest.h>

#include "shell/function_keys.h"
#include "tests/shell/shell_fixture.h"

namespace kav::testing {
namespace {

std::string chartScreen() {
  TempDir dir;
  const RunResult r = runScenario(dir / "VORUR", "", [](Console& con, PrinterPort&) {
    showRiskGuidanceChart(con);
    return 0;
  });
  return r.lastScreen();
}

TEST(RiskGuidanceChart, MatchesItsGoldenCopy) { expectGolden("risk_guidance_chart", chartScreen()); }

// The pyramid: each rule is wider than the one above it and centred under
// it, risk 7 at the top and risk 1 at the base.
TEST(RiskGuidanceChart, RulesWidenDownwardAroundOneCentre) {
  const std::string screen = chartScreen();
  int lastWidth = 0;
  int rules = 0;
  std::string risks;
  for (int row = 3; row <= 24; ++row) {
    const std::string line = RunResult::row(screen, row);
    const std::size_t first = line.find_first_not_of(' ');
    ASSERT_NE(first, std::string::npos) << row;
    if (line.compare(first, 3, "─") == 0) {
      const int width = static_cast<int>((line.size() - first) / 3);  // 3 UTF-8 bytes each
      EXPECT_GT(width, lastWidth) << row;
      const double centre = static_cast<double>(first) + width / 2.0;
      EXPECT_NEAR(centre, 38.5, 1.0) << row;
      lastWidth = width;
      ++rules;
    } else if (line[first] >= '1' && line[first] <= '7') {
      risks += line[first];
    }
  }
  EXPECT_EQ(rules, 8);
  EXPECT_EQ(risks, "7654321");
  EXPECT_EQ(RunResult::row(screen, 25), "                      NOTE YOUR RISK NUMBER & PRESS ENTER?");
}

}  // namespace
}  // namespace kav::testing
