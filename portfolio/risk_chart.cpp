// The risk chart. Its texts stand on the 80 x 25 grid of the graphics mode
// in both variants; the bars are pixels on the canvas when the settings say
// the machine has graphics, block characters on the grid otherwise.
#include "portfolio/risk_chart.h"

#include <algorithm>
#include <cmath>

#include "records/cp437.h"
#include "records/format_using.h"
#include "records/mbf.h"
#include "settings/setup_record.h"
#include "terminal/terminal.h"

namespace kav {

namespace {

constexpr const char* kChartLabels[kRiskGrades] = {"1 EXTREMELY LOW", "2 VERY LOW", "3 LOW", "4 MODERATE",
                                                    "5 HIGH", "6 VERY HIGH", "7 EXTREMELY HIGH"};

constexpr int kFirstGradeRow = 11;  // grade 7; grade 1 is on row 17
constexpr int kBarColumn = 20;
constexpr int kBarOriginX = 150;
constexpr int kFirstBarTop = 83;  // grade 7, in its text row 11 (pixel rows 80 to 87)
constexpr double kPixelsPerPercent = 2.5;
constexpr double kBlocksPerPercent = 0.3125;
constexpr std::uint8_t kForeground = 1;

int gradeRow(int grade) { return kFirstGradeRow + (kRiskGrades - grade); }

std::string rule(int count) { return std::string(static_cast<std::size_t>(count), box::kHorizontal); }

// Rounded half away from zero, held within `limit` either way so a figure
// far beyond the screen cannot overflow the conversion.
int roundedWithin(double value, int limit) {
  return static_cast<int>(std::lround(std::clamp(value, -double(limit), double(limit))));
}

void enterGraphics(Console& con) {
  con.clear();
  con.screen().setMode(ScreenMode::Graphics640);
}

void leaveGraphics(Console& con) {
  con.screen().setMode(ScreenMode::Text);
  con.setColours(15, 9, 7);
  con.clear();
}

void showTexts(Console& con, const RiskPercentages& p, double totalMarketValue) {
  con.blankLines(5);
  con.newLine();
  showRow(con, {{26, "CHART OF RISK PERCENTAGES"}});
  showRow(con, {{26, "*************************"}});
  showRow(con, {{3, "DEGREE OF RISK"}, {26, "GRAPHICAL REPRESENTATION"}, {60, "DOLLARS   PERCENT"}});
  showRow(con, {{3, rule(14)}, {26, rule(24)}, {59, rule(10)}, {70, rule(7)}});
  for (int grade = kRiskGrades; grade >= 1; --grade) {
    // The dollars are worked back from the single-precision percentage.
    const double percent = p.percent(grade);
    showRow(con, {{1, kChartLabels[grade - 1]},
                  {19, std::string(1, box::kVertical)},
                  {57, formatUsing("#,###,###.##", percent * totalMarketValue / 100)},
                  {70, formatUsing("###.##", percent, Precision::Single) + "%"}});
  }
  showRow(con, {{19, std::string(1, box::kBottomLeft) + rule(33)}, {57, rule(12)}, {71, rule(6)}});
  showRow(con, {{19, "0       25      50       75     100"},
                {57, formatUsing("#,###,###.##", toSingle(p.sum * totalMarketValue / 100), Precision::Single)},
                {70, formatUsing("###.##", p.sum, Precision::Single) + "%"}});
  showRow(con, {{27, "RELATIVE PERCENTAGES"}});
  if (p.weightedAverageRisk) {
    con.newLine();
    showRow(con, {{19, "THE WEIGHTED AVERAGE RISK OF THE PORTFOLIO IS"},
                  {64, formatUsing("####.#", *p.weightedAverageRisk, Precision::Single)}});
  }
}

void showCharacterBars(Console& con, const RiskPercentages& p) {
  showRow(con, {{19, "GRAPHIC ACCURACY IS PLUS OR MINUS 2%"}});
  const int room = con.screen().columns() - kBarColumn + 1;
  for (int grade = kRiskGrades; grade >= 1; --grade) {
    const int length = std::min(characterBarLength(p.percent(grade)), room);
    if (length <= 0) continue;
    con.locate(gradeRow(grade), kBarColumn);
    // Ends exactly at the last column at most, so nothing wraps.
    con.print(std::string(static_cast<std::size_t>(length), box::kFullBlock));
  }
  con.locate(24, 19);
  con.waitForEnter("TO RETURN TO MASTER MENU PRESS ENTER");
}

}  // namespace

int characterBarLength(double percent) { return std::max(roundedWithin(percent * kBlocksPerPercent, 1000), 0); }

void drawRiskBars(PixelCanvas& canvas, const RiskPercentages& p) {
  for (int grade = 1; grade <= kRiskGrades; ++grade) {
    const double percent = p.percent(grade);
    if (percent == 0) continue;
    // Within a margin of the canvas either way; fillRect clips the rest.
    const int end = kBarOriginX + roundedWithin(kPixelsPerPercent * percent, canvas.width() + kBarOriginX);
    const int top = kFirstBarTop + 8 * (kRiskGrades - grade);
    canvas.fillRect(kBarOriginX, top, end, top + 1, kForeground);
    canvas.fillRect(kBarOriginX, top + 2, end, top + 3, kForeground);
  }
}

Place showRiskChart(Context& ctx, const PortfolioTotals& totals) {
  Console& con = ctx.console;
  enterGraphics(con);
  try {
    const RiskPercentages percentages = riskPercentages(totals.risk, totals.marketValue);
    showTexts(con, percentages, totals.marketValue);
    // The settings may have changed since start-up; this is the chart's
    // only file, and it leaves the data root as the current directory.
    const SetupRecord setup = readSetup(ctx);
    if (setup.graphicsCapable == '1') {
      drawRiskBars(*con.screen().canvas(), percentages);
      con.blankLines(2);
      con.waitForEnter("TO RETURN TO THE MASTER MENU PRESS ENTER.", false);
    } else {
      showCharacterBars(con, percentages);
    }
  } catch (const KeysExhausted&) {
    throw;  // the end of a key script: its last screen is the chart
  } catch (...) {
    // F1 or a failed file: the menus must not be drawn on the canvas.
    leaveGraphics(con);
    throw;
  }
  leaveGraphics(con);
  return Place::MasterMenu;
}

}  // namespace kav
