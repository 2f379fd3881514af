// What `kavelto prices` is to record: each row of a price file matched to
// one investment of the account and checked against its kind, then valued
// and written, in file order, into a copy of the portfolio exactly as
// re-recording to the same record writes it. Nothing here touches a file:
// the plan is made whole, or its problems are told, before anything is
// written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/account_snapshot.h"
#include "portfolio/portfolio_file.h"
#include "prices/price_file.h"

namespace kav {

struct PlannedRecording {
  long line = 0;                          // the row of the price file
  std::string fileName;                   // "S1"
  long record = 0;                        // the portfolio record written, 1 past the end appends
  std::optional<PortfolioRecord> before;  // the investment's record on the portfolio, if it was on it
  PortfolioRecord written;                // as recording makes it
  PortfolioRecord after;                  // as it reads back
};

struct PricePlan {
  std::vector<PlannedRecording> recordings;
  double totalBefore = 0;  // the market value of the portfolio, as its report adds it up
  double totalAfter = 0;
};

// The plan for the rows of `file` on `account`; every problem with a row
// is added to `problems`, in which case the plan is not to be written.
PricePlan planPrices(const AccountSnapshot& account, const PriceFile& file, std::vector<PriceProblem>& problems);

// The total market value that the portfolio report shows for `records`.
double portfolioTotal(const std::vector<PortfolioRecord>& records);

}  // namespace kav
