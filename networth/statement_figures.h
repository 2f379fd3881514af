// What the screen and the printed financial statement share: which records
// are listed, the two values of each asset, the totals and net worth, and
// the lines at their columns.
#pragma once

#include <string>
#include <string_view>

#include "core/report_output.h"
#include "networth/net_worth_files.h"
#include "portfolio/portfolio_file.h"

namespace kav {

// The cost, or the market value when that is smaller.
inline double lowerOfCostOrMarket(double cost, double market) { return market < cost ? market : cost; }

// A portfolio record is listed when it has a market value, is not a stock
// or bond without a market price, and holds more than 0.00099 (compared in
// single precision, as the holdings are stored).
bool listedInStatement(const PortfolioView& record);

// An asset's two values.
struct AssetValues {
  double lower = 0;
  double market = 0;

  AssetValues& operator+=(AssetValues v) {
    lower += v.lower;
    market += v.market;
    return *this;
  }
};
AssetValues valuesOf(const PersonalAssetRecord& asset);
AssetValues valuesOf(const PortfolioView& investment);

// Double precision, zero at the start of each statement.
struct StatementTotals {
  AssetValues personal;
  AssetValues investments;
  double liabilities = 0;  // every record's amount, deleted ones included

  AssetValues assets() const;
  AssetValues netWorth() const;
};

namespace statement_columns {
constexpr int kLower = 53;
constexpr int kMarket = 67;
constexpr int kLowerRule = 54;
constexpr int kMarketRule = 68;
}  // namespace statement_columns

// The record number in plain number text, the name at column 6, the two
// values through the money mask: a row for every record listed, made with
// no allocation.
RowItems statementItemLine(long n, std::string_view name, AssetValues values);
// `leading` followed by the two values.
Line statementAmountsLine(Line leading, AssetValues values);
// The two rules of `c` ("-" or "=") over the value columns.
Line statementRules(char c);
// "---" and `dashes` dashes at column 6, then the two "-" rules.
Line statementDashLine(int dashes = 41);

}  // namespace kav
