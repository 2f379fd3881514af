// The risk chart: its texts and both kinds of bars (golden screens), the
// pixel geometry of the graphics bars, the block bars, clipping, the
// degenerate totals and the return to the text mode.
#include "portfolio/risk_chart.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/portfolio/portfolio_fixture.h"

namespace kav {
namespace {

using namespace testing;

// The headless terminal that also keeps the terminal form and the canvas
// of each screen it waited on.
class RenderingTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  void waitingForInput(const Screen& screen, InputWait wait) override {
    HeadlessTerminal::waitingForInput(screen, wait);
    rendered.push_back(renderScreen(screen));
    canvases.push_back(screen.canvas() ? std::optional<PixelCanvas>(*screen.canvas()) : std::nullopt);
  }
  std::vector<RenderedScreen> rendered;
  std::vector<std::optional<PixelCanvas>> canvases;
};

struct ChartRun {
  std::vector<ScreenDump> dumps;
  std::vector<RenderedScreen> rendered;
  std::vector<std::optional<PixelCanvas>> canvases;
  Place place = Place::Exit;
  bool jumped = false;
  bool keysRanOut = false;
  ScreenMode modeAfter = ScreenMode::Graphics640;
  Colours coloursAfter;

  // The chart as it waited for its last Enter.
  const ScreenDump& chart() const { return dumps.at(dumps.size() - 1); }
  const PixelCanvas& chartCanvas() const { return *canvases.at(canvases.size() - 1); }
};

// The screen report of `records` on the complete portfolio (or `selection`),
// its chart asked for, with `graphics` as the settings' answer ('\0': no
// settings file at all) and `atChart` typed at the chart's prompt.
ChartRun runChart(const std::vector<PortfolioRecord>& records, char graphics, std::string_view atChart = "\n",
                  char selection = '0') {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, records);
  if (graphics != '\0') writeSetup(root, graphics);
  const std::string keys = std::string(1, selection) + "1" + std::string(atChart);
  RenderingTerminal terminal(parseKeyScript(keys));
  Console console(terminal);
  PrinterPort printer(dir / "printer");
  Context ctx(console, printer, root, "01-02-2026");
  openTestAccount(ctx);
  prepareAccount(ctx);
  console.setColours(15, 9, 7);
  ChartRun run;
  try {
    run.place = screenPortfolio(ctx);
  } catch (const JumpTo& jump) {
    run.place = jump.place;
    run.jumped = true;
  } catch (const KeysExhausted&) {
    run.keysRanOut = true;
  }
  run.dumps = terminal.dumps();
  run.rendered = terminal.rendered;
  run.canvases = terminal.canvases;
  run.modeAfter = console.screen().mode();
  run.coloursAfter = console.screen().colours();
  return run;
}

std::string blocks(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "\u2588";
  return out;
}

const std::vector<PortfolioRecord> kSeventyFiveTwentyFive = {
    holding('S', "STEADY CO.", "S1", 75, 600, 10, "3"),
    holding('B', "JUNK BOND", "B1", 25, 200, 10, "6"),
};

std::vector<PortfolioRecord> withUngraded() {
  auto records = kSeventyFiveTwentyFive;
  records.push_back(holding('D', "MYSTERY", "D1", 1000, 1000, 1, "X"));
  return records;
}

TEST(RiskChart, CharacterBarsGolden) {
  const ChartRun run = runChart(withUngraded(), '0');
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_FALSE(run.jumped);
  ASSERT_EQ(run.chart().wait, InputWait::Line);
  expectGolden("risk_chart_characters", run.chart().text);
  const std::string& s = run.chart().text;
  EXPECT_EQ(RunResult::row(s, 13), "5 HIGH            \u2502" + std::string(37, ' ') + "        0.00   0.00%");
  EXPECT_EQ(columnText(RunResult::row(s, 15), 57, 20), "      750.00  37.50%");
  EXPECT_EQ(columnText(RunResult::row(s, 12), 57, 20), "      250.00  12.50%");
  EXPECT_EQ(columnText(RunResult::row(s, 19), 57, 20), "    1,000.00  50.00%");
  EXPECT_EQ(RunResult::row(s, 22), std::string(18, ' ') + "THE WEIGHTED AVERAGE RISK OF THE PORTFOLIO IS   3.8");
  EXPECT_EQ(RunResult::row(s, 23), std::string(18, ' ') + "GRAPHIC ACCURACY IS PLUS OR MINUS 2%");
  EXPECT_EQ(RunResult::row(s, 24), std::string(18, ' ') + "TO RETURN TO MASTER MENU PRESS ENTER?");
  // 37.5 % is 11.72 blocks, 12.5 % 3.91: 12 and 4, from column 20.
  EXPECT_EQ(RunResult::row(s, 15), "3 LOW" + std::string(13, ' ') + "\u2502" + blocks(12) + std::string(25, ' ') +
                                       "      750.00  37.50%");
  EXPECT_EQ(RunResult::row(s, 12), "6 VERY HIGH" + std::string(7, ' ') + "\u2502" + blocks(4) + std::string(33, ' ') +
                                       "      250.00  12.50%");
}

TEST(RiskChart, GraphicsBarsGolden) {
  const ChartRun run = runChart(kSeventyFiveTwentyFive, '1');
  EXPECT_EQ(run.place, Place::MasterMenu);
  ASSERT_TRUE(run.canvases.back());
  // The terminal form: the bars in eighth blocks under the text grid.
  expectGolden("risk_chart_graphics", renderedText(run.rendered.back()));
  const std::string& s = run.chart().text;
  EXPECT_EQ(RunResult::row(s, 22), std::string(18, ' ') + "THE WEIGHTED AVERAGE RISK OF THE PORTFOLIO IS   3.8");
  EXPECT_EQ(RunResult::row(s, 25), "TO RETURN TO THE MASTER MENU PRESS ENTER.");
  EXPECT_EQ(s.find("GRAPHIC ACCURACY"), std::string::npos);
  EXPECT_EQ(s.find("\u2588"), std::string::npos);  // no block characters on the grid
}

// Which pixels of the rows around a grade's bar are lit, from `x1` to `x2`.
std::string pixelRow(const PixelCanvas& canvas, int y, int x1, int x2) {
  std::string out;
  for (int x = x1; x <= x2; ++x) out += canvas.at(x, y) ? '#' : '.';
  return out;
}

TEST(RiskChart, PixelBarsEndWhereTheirPercentagesSay) {
  const ChartRun run = runChart(kSeventyFiveTwentyFive, '1');
  const PixelCanvas& c = run.chartCanvas();
  // Grade 3 (75 %): rows 115 to 118, x 150 to 150 + 187.5, rounded to 338.
  for (int y = 115; y <= 118; ++y) {
    EXPECT_EQ(pixelRow(c, y, 147, 152), "...###") << y;
    EXPECT_EQ(pixelRow(c, y, 335, 341), "####...") << y;
  }
  EXPECT_EQ(pixelRow(c, 114, 140, 400), std::string(261, '.'));
  EXPECT_EQ(pixelRow(c, 119, 140, 400), std::string(261, '.'));
  // Grade 6 (25 %): rows 91 to 94, x 150 to 212.5, rounded to 213.
  for (int y = 91; y <= 94; ++y) EXPECT_EQ(pixelRow(c, y, 148, 216), ".." + std::string(64, '#') + "...") << y;
  // Nothing else anywhere on the canvas.
  int lit = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) lit += c.at(x, y) != 0;
  EXPECT_EQ(lit, 4 * (338 - 150 + 1) + 4 * (213 - 150 + 1));
}

TEST(RiskChart, HalfThePortfolio) {
  RiskPercentages p;
  p.riskPercent[4 - 1] = 50;
  PixelCanvas canvas(640, 200);
  drawRiskBars(canvas, p);
  // 125 pixels long: from x = 150 to x = 275, on rows 107 to 110.
  for (int y = 107; y <= 110; ++y) {
    EXPECT_EQ(pixelRow(canvas, y, 149, 150), ".#") << y;
    EXPECT_EQ(pixelRow(canvas, y, 275, 276), "#.") << y;
  }
  EXPECT_EQ(canvas.at(200, 106), 0);
  EXPECT_EQ(canvas.at(200, 111), 0);
  EXPECT_EQ(characterBarLength(50), 16);  // 15.625 rounded

  const struct {
    double percent;
    int blocks;
  } cases[] = {{100, 31}, {3.2, 1}, {1.5, 0}, {1.6, 1}, {0, 0}, {-10, 0}, {250, 78}, {1e30, 1000}};
  for (const auto& c : cases) EXPECT_EQ(characterBarLength(c.percent), c.blocks) << c.percent;
}

// Above 100 % (beside a negative grade) the bars are clipped at the edges:
// the pixel bar at the canvas, the block bar at column 80.
TEST(RiskChart, BarsBeyondTheScreenAreClipped) {
  const std::vector<PortfolioRecord> records = {holding('S', "WINNER", "S1", 250, 100, 1, "7"),
                                                holding('S', "SHORT SALE", "S2", -150, 100, 1, "1")};
  const ChartRun pixels = runChart(records, '1');
  const PixelCanvas& c = pixels.chartCanvas();
  // Grade 7 at 250 %: to x = 775, clipped at 639; grade 1 at -150 %: from
  // x = -225, clipped at 0.
  EXPECT_EQ(pixelRow(c, 83, 630, 639), std::string(10, '#'));
  EXPECT_EQ(pixelRow(c, 131, 0, 5), "######");
  EXPECT_EQ(pixelRow(c, 131, 148, 152), "###..");
  EXPECT_EQ(RunResult::row(pixels.chart().text, 11).substr(0, 16), "7 EXTREMELY HIGH");
  EXPECT_EQ(columnText(RunResult::row(pixels.chart().text, 17), 57, 22), "     -150.00 %-150.00%");

  const ChartRun characterRun = runChart(records, '0');
  const std::string& s = characterRun.chart().text;
  const std::string row11 = RunResult::row(s, 11);
  EXPECT_EQ(characters(row11), 80u);
  // Columns 20 to 80, over the figures of the row; nothing beyond.
  EXPECT_EQ(row11, "7 EXTREMELY HIGH  \u2502" + blocks(61));
  EXPECT_EQ(RunResult::row(s, 12).substr(0, 11), "6 VERY HIGH");  // nothing wrapped into it
  // The negative grade has no block bar.
  EXPECT_EQ(RunResult::row(s, 17).find("\u2588"), std::string::npos);
}

TEST(RiskChart, NegativeBarInTheTerminal) {
  RiskPercentages p;
  p.riskPercent[1 - 1] = -10;  // 25 pixels leftwards: x 125 to 150
  Screen screen;
  screen.setMode(ScreenMode::Graphics640);
  drawRiskBars(*screen.canvas(), p);
  const RenderedScreen out = renderScreen(screen);
  // Row 17: the cell of x 120 to 127 (column 16) has x 125 to 127 lit,
  // three eighths from the right, shown as five unlit eighths from the
  // left in inverted colours; the cells to its right are full.
  EXPECT_EQ(static_cast<std::uint32_t>(out[16][15].glyph), 0x2590u - 5);
  EXPECT_EQ(out[16][15].fg, 0);
  EXPECT_EQ(out[16][15].bg, 15);
  EXPECT_EQ(static_cast<std::uint32_t>(out[16][16].glyph), 0x2588u);
  EXPECT_EQ(static_cast<std::uint32_t>(out[16][14].glyph), static_cast<std::uint32_t>(U' '));
}

TEST(RiskChart, ZeroTotalDrawsNoBar) {
  const std::vector<PortfolioRecord> records = {holding('S', "UP", "S1", 100, 100, 1, "2"),
                                                holding('S', "DOWN", "S2", -100, 100, 1, "5")};
  for (char graphics : {'0', '1'}) {
    SCOPED_TRACE(graphics);
    const ChartRun run = runChart(records, graphics);
    EXPECT_EQ(run.place, Place::MasterMenu);
    const std::string& s = run.chart().text;
    for (int r = 11; r <= 17; ++r) EXPECT_EQ(columnText(RunResult::row(s, r), 57, 20), "        0.00   0.00%") << r;
    EXPECT_EQ(columnText(RunResult::row(s, 19), 57, 20), "        0.00   0.00%");
    EXPECT_EQ(s.find("WEIGHTED AVERAGE"), std::string::npos);
    EXPECT_EQ(s.find("\u2588"), std::string::npos);
    int lit = 0;
    const PixelCanvas& c = run.chartCanvas();
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) lit += c.at(x, y) != 0;
    EXPECT_EQ(lit, 0);
  }
}

TEST(RiskChart, NoGradedRowLeavesOutTheAverage) {
  const ChartRun run = runChart({holding('S', "BLANK RISK", "S1", 10, 10, 10, " 5")}, '0');
  const std::string& s = run.chart().text;
  EXPECT_EQ(columnText(RunResult::row(s, 19), 57, 20), "        0.00   0.00%");
  EXPECT_EQ(RunResult::row(s, 20), std::string(26, ' ') + "RELATIVE PERCENTAGES");
  EXPECT_EQ(RunResult::row(s, 21), std::string(18, ' ') + "GRAPHIC ACCURACY IS PLUS OR MINUS 2%");
  EXPECT_EQ(s.find("WEIGHTED"), std::string::npos);
}

TEST(RiskChart, TheSettingsChooseTheBars) {
  const struct {
    char graphics;
    bool pixels;
  } cases[] = {{'1', true}, {'0', false}, {'Y', false}, {' ', false}, {'\0', false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.graphics));
    const ChartRun run = runChart(kSeventyFiveTwentyFive, c.graphics);
    const std::string& s = run.chart().text;
    EXPECT_EQ(s.find("GRAPHIC ACCURACY IS PLUS OR MINUS 2%") == std::string::npos, c.pixels);
    EXPECT_EQ(run.chartCanvas().at(200, 115) != 0, c.pixels);
    EXPECT_EQ(s.find("\u2588") == std::string::npos, c.pixels);
  }
}

TEST(RiskChart, EndsInTextModeWithTheMenuColours) {
  for (const char* atChart : {"\n", "<F1>\n"}) {
    SCOPED_TRACE(atChart);
    for (char graphics : {'0', '1'}) {
      const ChartRun run = runChart(kSeventyFiveTwentyFive, graphics, atChart);
      EXPECT_EQ(run.jumped, std::string(atChart) != "\n");
      EXPECT_EQ(run.place, Place::MasterMenu);
      EXPECT_EQ(run.modeAfter, ScreenMode::Text);
      EXPECT_EQ(run.coloursAfter.fg, 15);
      EXPECT_EQ(run.coloursAfter.bg, 9);
      EXPECT_EQ(run.coloursAfter.border, 7);
    }
  }
}

TEST(RiskChart, TheSelectionDecidesTheSpread) {
  const std::vector<PortfolioRecord> records = {holding('S', "STEADY CO.", "S1", 75, 600, 10, "3"),
                                                holding('B', "JUNK BOND", "B1", 25, 200, 10, "6"),
                                                holding('S', "WILD CO.", "S2", 25, 200, 10, "7")};
  const std::string complete = runChart(records, '0').chart().text;
  const std::string stocks = runChart(records, '0', "\n", '1').chart().text;
  // Complete: 750, 250 and 250 of grades 3, 6 and 7 are 60, 20 and 20 %.
  EXPECT_EQ(columnText(RunResult::row(complete, 22), 64, 6), "   4.4");  // (3x60 + 6x20 + 7x20) / 100
  EXPECT_EQ(columnText(RunResult::row(stocks, 22), 64, 6), "   4.0");   // (3x75 + 7x25) / 100
  EXPECT_EQ(columnText(RunResult::row(stocks, 12), 57, 20), "        0.00   0.00%");
}

}  // namespace
}  // namespace kav
