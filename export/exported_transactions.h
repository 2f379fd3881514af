// The transactions of one investment as an accounting journal sees them:
// each live record with its kind, its stored figures and the postings that
// move units and dollars between the accounts below. Shared by the
// journal and the CSV export, so both tell the same story.
#pragma once

#include <string>
#include <vector>

#include "export/account_snapshot.h"
#include "export/exact_decimal.h"

namespace kav {

namespace journal_accounts {
inline constexpr const char* kCash = "assets:cash";
inline constexpr const char* kCommissions = "expenses:commissions";
// What is left of a dollar investment when it is closed: a loss shows as a
// positive amount, a gain as a negative one.
inline constexpr const char* kGains = "income:gains";
// The other side of units taken in at a negative price, which a cost
// cannot say.
inline constexpr const char* kConversion = "equity:conversion";
inline constexpr const char* kInvestmentsPrefix = "assets:investments:";
}  // namespace journal_accounts

// "assets:investments:S1".
std::string investmentAccount(const std::string& fileName);
// Dividends for stocks, interest for bonds and fixed investments, other
// income for appreciable ones.
std::string incomeAccount(InvestmentType type);

enum class CostKind { None, PerUnit, Total };

struct Posting {
  std::string account;
  ExactDecimal quantity;
  std::string commodity;  // "$", or the investment's file name for its units
  CostKind cost = CostKind::None;
  ExactDecimal price;  // in dollars, per unit or for all the units
};

struct ExportedTransaction {
  long record = 0;
  std::string isoDate;
  std::string kind;  // "buy", "sell", "income", "reinvested income", ...
  bool closes = false;  // the closing marker of a dollar investment
  // The figures as stored, read with the format's rules.
  ExactDecimal units, unitPrice, commission, earnings;
  std::vector<Posting> postings;
};

// Every record of the investment that is not deleted, in record order.
// ExportError for a date that names no day of the calendar or a number
// too large to hold exactly; the message names the record.
std::vector<ExportedTransaction> exportedTransactions(const InvestmentSnapshot& investment);

}  // namespace kav
