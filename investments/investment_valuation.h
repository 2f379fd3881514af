// How the investment report values one investment: the row rules that turn
// each transaction into a listed row with running totals, and the
// valuation block after the last row. Unit types (stocks, bonds) count
// shares; dollar types (fixed, appreciable) count dollars. Pure functions
// over TransactionRecords, so the screen and the printed report share them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/investment_files.h"
#include "portfolio/valuation.h"

namespace kav {

// The answers given before a report; kept so a hard copy asked for at the
// end of a screen report does not ask them again.
struct ReportAnswers {
  double marketPrice = 0;          // unit types
  double appreciationPercent = 0;  // dollar types; always 0 for fixed
  double mortgageAnswer = 0;       // only exactly 1 means mortgaged property
  double purchasePrice = 0;
};

// --- unit types ---

struct UnitRow {
  long number = 0;
  std::string date;
  double amount = 0;      // shares bought (+) or sold (-)
  double sharesHeld = 0;  // running holding
  double price = 0;
  double dollarAmount = 0;  // amount x price
  double commission = 0;    // single precision as read
  double earnings = 0;
  double netInvested = 0;
};

struct UnitValuationResult {
  double totalShares = 0;
  double totalDollarAmount = 0;
  double totalCommission = 0;
  double totalEarnings = 0;
  double marketPrice = 0;
  double marketValue = 0;
  bool showsBreakEven = false;  // only while more than 0.01 shares are held
  double breakEvenPrice = 0;
  double gainAfterCommission = 0;
  double gainAfterIncome = 0;
};

class UnitValuation {
 public:
  // `reinvestFlag` is the header's flag character ('Y', 'N', ...).
  explicit UnitValuation(char reinvestFlag) : flag_(reinvestFlag) {}

  // Applies the row rules to a record that is not deleted and returns the
  // row to list. A reinvesting record with neither units nor price has no
  // derivation: it lists zero units at price zero, its cash still counts.
  UnitRow add(long number, const TransactionRecord& record);
  UnitRow add(long number, const TransactionView& record);
  UnitValuationResult value(double marketPrice) const;

 private:
  UnitRow add(long number, std::string_view date, const TransactionFigures& figures);
  char flag_;
  double totalShares_ = 0;
  double sharesHeld_ = 0;
  double totalDollarAmount_ = 0;
  double totalCommission_ = 0;
  double totalEarnings_ = 0;
  double netInvested_ = 0;
};

// --- dollar types ---

struct DollarRow {
  long number = 0;
  std::string date;
  double amount = 0;      // invested (+) or returned (-); reinvested income
  double cumulative = 0;  // running cumulative investment dollars
  double commission = 0;  // single precision as read
  double earnings = 0;
  double netInvested = 0;
};

struct DollarValuationResult {
  double cumulative = 0;
  double totalCommission = 0;
  double totalEarnings = 0;
  double investedAmount = 0;
  double withdrawnAmount = 0;
  double appreciationPercent = 0;
  double presentValue = 0;
  double gainAfterCommission = 0;
  double gainAfterIncome = 0;
};

class DollarValuation {
 public:
  DollarValuation(char reinvestFlag, bool fixed) : flag_(reinvestFlag), fixed_(fixed) {}

  // Applies the row rules to a record that is not deleted. Nothing to list
  // when the record is the closing marker; no record may follow it.
  std::optional<DollarRow> add(long number, const TransactionRecord& record);
  std::optional<DollarRow> add(long number, const TransactionView& record);
  // The listing stopped at a closing marker.
  bool closed() const { return closed_; }
  DollarValuationResult value(const ReportAnswers& answers) const;

 private:
  std::optional<DollarRow> add(long number, std::string_view date, const TransactionFigures& figures);
  char flag_;
  bool fixed_;
  bool closed_ = false;
  double netInvested_ = 0;
  double cumulative_ = 0;
  double totalCommission_ = 0;
  double totalEarnings_ = 0;
  double totalInvested_ = 0;
  double investedAmount_ = 0;  // total invested as last noted for display
};

// The header's flag character; a blank flag reads as ' '.
inline char reinvestFlagOf(const InvestmentHeader& header) {
  return header.reinvestFlag.empty() ? ' ' : header.reinvestFlag.front();
}

}  // namespace kav
