// Investment files written byte by byte from their layouts, and a run of
// the investment report on them, for the report tests.
#pragma once

#include <string>
#include <vector>

#include "core/investment_files.h"
#include "investments/investment_report.h"
#include "tests/support/account_fixture.h"

namespace kav::testing {

inline std::string headerBytes(const InvestmentHeader& header) {
  RecordBuffer buffer(header_layout::kLength);
  header.toBuffer(buffer);
  return std::string(buffer.bytes().begin(), buffer.bytes().end());
}

inline std::string dataBytes(const std::vector<TransactionRecord>& records) {
  std::string bytes;
  for (const auto& r : records) {
    RecordBuffer buffer(transaction_layout::kLength);
    r.toBuffer(buffer);
    bytes.append(buffer.bytes().begin(), buffer.bytes().end());
  }
  return bytes;
}

inline InvestmentHeader testHeader(const char* reinvest = "N ") {
  return {"ACME TOOL CO.", "JOINT", "4", "FIRST COMMENT", "SECOND COMMENT", reinvest};
}

// Writes header `name` and its data file into ACNT1 of `root`.
inline void writeInvestment(const fs::path& root, const std::string& name, const InvestmentHeader& header,
                            const std::vector<TransactionRecord>& records) {
  fs::create_directories(root / "ACNT1");
  writeBytes(root / "ACNT1" / name, headerBytes(header));
  writeBytes(root / "ACNT1" / ("X" + name), dataBytes(records));
}

// The report with `masterChoice` '4' (screen) or '5' (printer), keys from
// the file-name question on. The printer is 132 columns wide as at start.
inline AccountRun runReport(const fs::path& root, std::string_view keys, char masterChoice) {
  return runInAccount(
      root, keys,
      [&](Context& ctx) {
        ctx.session.masterChoice = masterChoice;
        ctx.printer.setWidth(132);
        return runInvestmentReport(ctx, masterChoice == '5' ? ReportForm::Printer : ReportForm::Screen);
      },
      1);
}

// The first screen dump that contains `text` (empty when none does).
inline std::string screenWith(const RunResult& run, std::string_view text) {
  for (const auto& d : run.dumps)
    if (d.text.find(text) != std::string::npos) return d.text;
  return {};
}

inline std::vector<std::string> splitLines(const std::string& text, const std::string& end = "\n") {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
    out.push_back(text.substr(from, at - from));
  if (from < text.size()) out.push_back(text.substr(from));
  return out;
}

// The first line of `screen` beginning with `prefix` (empty when none).
inline std::string lineStarting(const std::string& screen, std::string_view prefix) {
  for (const auto& line : splitLines(screen))
    if (line.rfind(prefix, 0) == 0) return line;
  return {};
}

// `width` characters from column `column` (from 1), blank beyond the end.
inline std::string cut(const std::string& line, int column, std::size_t width) {
  std::string padded = line;
  padded.resize(std::max(padded.size(), std::size_t(column - 1) + width), ' ');
  return padded.substr(std::size_t(column - 1), width);
}

// The printer bytes after the pitch codes (if any), as lines.
inline std::vector<std::string> printedLines(const std::string& printer) {
  std::string text = printer;
  if (!text.empty() && text[0] == '\x1b') text = text.substr(3);
  return splitLines(text, "\r\n");
}

// The control bytes in printed lines: a printer gets none but the pitch
// codes and the line ends.
inline std::size_t controlBytesIn(const std::vector<std::string>& lines) {
  std::size_t count = 0;
  for (const auto& line : lines)
    for (char c : line) count += static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  return count;
}

}  // namespace kav::testing
