// The valuation pass over an investment's transactions that recording to
// the portfolio uses: holdings, net amount invested, the raw unit total
// and the expenses.
#pragma once

#include <optional>
#include <string_view>

#include "core/investment_files.h"
#include "io/io_context.h"

namespace kav {

struct InvestmentValue {
  double holdings = 0;
  double netInvested = 0;
  double unitTotal = 0;
  double expenses = 0;  // single precision
};

// One transaction as the pass takes it, after the derivations.
struct TransactionValue {
  double amount = 0;      // units; dollars for the dollar types
  double unitPrice = 0;   // 1 for the dollar types
  double commission = 0;  // single precision
  // The units or the unit price were implied by the earnings: income
  // reinvested, its cost being those earnings.
  bool impliedByEarnings = false;
};

// The four figures of a transaction record, each read once: by the pass
// and by the investment report's rows.
struct TransactionFigures {
  double amount = 0;
  double unitPrice = 0;
  double commission = 0;  // single precision
  double earnings = 0;
};
TransactionFigures figuresOf(const TransactionRecord& r);
// The same read from a record's bytes where they lie, for the pass over a
// whole data file: a figure the pass cannot use for `type` and `reinvests`
// (a dollar type's unit price, which counts as 1, and the earnings of an
// investment that does not reinvest) is not read but left 0.
TransactionFigures figuresOf(const TransactionView& record, InvestmentType type, bool reinvests);

// How the pass takes record `r`: nothing for a deleted record, nor for a
// reinvested entry with neither units nor price (there is nothing to
// derive, and dividing by zero is not an answer).
std::optional<TransactionValue> transactionValue(const TransactionRecord& r, InvestmentType type, bool reinvests);
// The same for a record not deleted whose figures a reader has read
// already, so that they are not read again.
std::optional<TransactionValue> transactionValue(const TransactionFigures& figures, InvestmentType type, bool reinvests);

// Whether record `r` counts in the pass at all: it moves the unit total,
// the holdings, the amount invested or a fixed investment's expenses, or
// it is the closing marker. A record that does not (cash income of an
// investment that does not reinvest, a deletion mark) can be rewritten as
// another such record without the portfolio's figures moving.
bool entersValuation(const TransactionRecord& r, InvestmentType type, bool reinvests);

// The pass itself, one transaction at a time in record order, for the
// reader of the data file and for one that holds the records already.
class ValuationPass {
 public:
  ValuationPass(InvestmentType type, bool reinvests) : type_(type), reinvests_(reinvests) {}
  void add(const TransactionRecord& r);
  // A transaction record's bytes where they lie.
  void add(const TransactionView& record);
  // The figures after the last record added.
  InvestmentValue value() const;

 private:
  void addFigures(const TransactionFigures& figures);
  InvestmentType type_;
  bool reinvests_;
  InvestmentValue v_;
};

// Reads every transaction of "X" + headerName once.
InvestmentValue valueInvestment(IoContext& io, std::string_view headerName, InvestmentType type,
                                bool reinvests);

}  // namespace kav
