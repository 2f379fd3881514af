// Portfolio files written through the record layout, and runs of the
// portfolio reports and the risk chart on them, for the portfolio tests.
#pragma once

#include <string>
#include <vector>

#include "portfolio/portfolio_file.h"
#include "portfolio/portfolio_report.h"
#include "portfolio/printed_portfolio_report.h"
#include "records/cp437.h"
#include "terminal/canvas.h"
#include "terminal/screen.h"
#include "tests/investments/report_fixture.h"
#include "tests/support/record_bytes.h"

namespace kav::testing {

// A record on the portfolio. `type` is the file letter: S and B are priced
// at `price` (market and valuation price), D at 1, P at the multiplier
// `price`.
inline PortfolioRecord holding(char type, const std::string& name, const std::string& fileName, double holdings,
                               double netInvested, double price, const std::string& risk) {
  PortfolioRecord r;
  r.issueName = name;
  r.fileName = fileName;
  r.holdings = holdings;
  r.netInvested = netInvested;
  r.type = typeFromFileLetter(type);
  r.marketPrice = r.unitType() ? price : 0;
  r.valuationPrice = r.type == InvestmentType::Fixed ? 1 : price;
  r.riskFactor = risk;
  return r;
}

// A record as clearPortfolioRecord leaves it.
inline PortfolioRecord cleared(const std::string& fileName) {
  PortfolioRecord r;
  r.fileName = fileName;
  r.riskFactor = "3";
  return r;
}

inline void writePortfolio(const fs::path& root, const std::vector<PortfolioRecord>& records) {
  fs::create_directories(root / "ACNT1");
  writeBytes(root / "ACNT1" / "ABC", portfolioBytes(records));
}

// The settings file with its graphics answer (the printer codes blank).
inline void writeSetup(const fs::path& root, char graphics) {
  fs::create_directories(root);
  std::string record(128, ' ');
  record[0] = graphics;
  writeBytes(root / "SETIT", record);
}

inline const std::string kAccountName = "MY ACCOUNT" + std::string(19, ' ');

inline void prepareAccount(Context& ctx) {
  ctx.session.accountName = kAccountName;
  ctx.printer.setWidth(132);
}

// The screen report (action code 7) with keys from the PORTFOLIO MENU on.
inline AccountRun runScreenPortfolio(const fs::path& root, std::string_view keys) {
  return runInAccount(root, keys, screenPortfolio, 7, prepareAccount);
}

// The printed report (action code 8), the printer set-up already done.
inline AccountRun runPrintedPortfolio(const fs::path& root, std::string_view keys) {
  return runInAccount(root, keys, printPortfolio, 8, prepareAccount);
}

// `count` stocks S1, S2, ... of one share at 10 each, all of grade 4.
inline std::vector<PortfolioRecord> manyStocks(int count, char type = 'S') {
  std::vector<PortfolioRecord> records;
  for (int n = 1; n <= count; ++n) {
    const std::string name = std::string(1, type) + std::to_string(n);
    records.push_back(holding(type, "ISSUE " + std::to_string(n), name, 1, 8, 10, "4"));
  }
  return records;
}

// A rendered terminal screen as 25 lines of UTF-8, trailing blanks removed.
inline std::string renderedText(const RenderedScreen& screen) {
  std::string out;
  for (const auto& row : screen) {
    std::string line;
    for (const auto& cell : row) appendUtf8(line, cell.glyph);
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

// Number of characters (not bytes) of a UTF-8 line.
inline std::size_t characters(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// `width` characters of a UTF-8 line from column `column` (from 1), blank
// beyond its end: cut() for screen rows holding line-drawing characters.
inline std::string columnText(const std::string& utf8, int column, int width) {
  std::vector<std::string> chars;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t from = pos;
    decodeUtf8(utf8, pos);
    chars.push_back(utf8.substr(from, pos - from));
  }
  std::string out;
  for (int c = column; c < column + width; ++c)
    out += c - 1 < int(chars.size()) ? chars[std::size_t(c - 1)] : std::string(" ");
  return out;
}

}  // namespace kav::testing
