// The net-worth section's scenario tests: an account 1 "MY ACCOUNT" with
// its directory, record bytes built by hand from the formats' field
// tables, and KAVELTO run from its start into the NETWORTH MENU.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/mbf.h"
#include "tests/shell/shell_fixture.h"

namespace kav::testing {

// An MBF single at the start of a 12-byte field.
inline std::string mbfField(double value) {
  const MbfBytes b = encodeMbfSingle(value);
  return std::string(b.begin(), b.end()) + std::string(8, ' ');
}

inline std::string textField(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// One "ASSETS" record: item (39), cost (12), market value (12).
inline std::string assetBytes(const std::string& item, double cost, double market) {
  return textField(item, 39) + mbfField(cost) + mbfField(market);
}

// One "LIABIL" record: item (39), amount (12).
inline std::string liabilityBytes(const std::string& item, double amount) {
  return textField(item, 39) + mbfField(amount);
}

// One "ABC" record.
inline std::string portfolioBytes(const std::string& name, double holdings, double netInvested,
                                  double marketPrice, double valuationPrice, int letterCode,
                                  const std::string& fileName = "S1") {
  return textField(name, 30) + mbfField(holdings) + mbfField(netInvested) + mbfField(marketPrice) +
         mbfField(valuationPrice) + mbfField(letterCode) + textField(fileName, 4) + textField("3", 9);
}

inline std::string repeated(int count, const std::function<std::string(int)>& record) {
  std::string bytes;
  for (int n = 1; n <= count; ++n) bytes += record(n);
  return bytes;
}

// Keys from the program's start to the NETWORTH MENU of account 1, and
// from that menu out of the program.
inline constexpr std::string_view kToNetWorthMenu =
    "\n\n"   // title, statement
    "W1\n"   // open account 1
    "7";     // master menu: the net-worth section
inline constexpr std::string_view kLeave =
    "P"      // back to the master menu
    "0S";    // introductory menu, leave

class NetWorthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(account());
    writeBytes(root() / "STORE", storeBytes("MY ACCOUNT", 1));
  }
  fs::path root() const { return dir_ / "VORUR"; }
  fs::path account() const { return root() / "ACNT1"; }
  fs::path file(std::string_view name) const { return account() / name; }
  std::string bytes(std::string_view name) const { return readBytes(file(name)); }
  void put(std::string_view name, std::string_view bytes) const { writeBytes(file(name), bytes); }

  // KAVELTO from its start; `keys` begin at the NETWORTH MENU.
  RunResult run(std::string_view keys) const {
    return runKavelto(root(), std::string(kToNetWorthMenu) + std::string(keys), kToday);
  }

  TempDir dir_;
};

// The first screen dump that contains `text` (empty when none does).
inline std::string firstScreenWith(const RunResult& r, std::string_view text) {
  for (const auto& d : r.dumps)
    if (d.text.find(text) != std::string::npos) return d.text;
  return {};
}

inline bool isNetWorthMenu(const std::string& screen) {
  return screen.find("NETWORTH MENU") != std::string::npos &&
         screen.find("TO RETURN TO THE MASTER MENU --------------- PRESS P") != std::string::npos;
}

}  // namespace kav::testing

namespace kav::testing {

// `width` characters of `line` from `column` (from 1), blank beyond its end.
inline std::string columns(const std::string& line, int column, std::size_t width = 13) {
  std::string padded = line;
  padded.resize(std::max(padded.size(), std::size_t(column - 1) + width), ' ');
  return padded.substr(std::size_t(column - 1), width);
}

// The rows of a screen dump.
inline std::vector<std::string> rowsOf(const std::string& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(RunResult::row(screen, row));
  return rows;
}

// The first row that begins with `prefix` (empty when none does).
inline std::string rowStarting(const std::string& screen, std::string_view prefix) {
  for (const auto& row : rowsOf(screen))
    if (row.rfind(prefix, 0) == 0) return row;
  return {};
}

// The printout as lines, without the three pitch bytes before it.
inline std::vector<std::string> printoutLines(std::string printer) {
  if (!printer.empty() && printer[0] == '\x1b') printer = printer.substr(3);
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = printer.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(printer.substr(from, at - from));
  if (from < printer.size()) lines.push_back(printer.substr(from));
  return lines;
}

// "ITEM n" records with the cost and market value of n.
inline std::string numberedAssets(int count) {
  return repeated(count, [](int n) { return assetBytes("ITEM " + std::to_string(n), 10 * n, 10 * n); });
}

// Stocks "STOCK n" held at market price 1.
inline std::string numberedStocks(int count) {
  return repeated(count, [](int n) { return portfolioBytes("STOCK " + std::to_string(n), n, n, 1, 1, 83); });
}

inline std::string numberedLiabilities(int count) {
  return repeated(count, [](int n) { return liabilityBytes("DEBT " + std::to_string(n), n); });
}

}  // namespace kav::testing
