// The listing rules and figures of the financial statement.
#include "networth/statement_figures.h"

#include "records/format_using.h"
#include "records/mbf.h"

namespace kav {

// Works out the figures and lines that both forms of the statement share. valuesOf turns a record
// into a pair of values, StatementTotals combines the summed pairs, and the line builders set
// pairs at fixed columns.
bool listedInStatement(const PortfolioView& record) {
  if (record.marketValue() == 0) return false;
  if (record.unitType() && record.marketPrice == 0) return false;
  static const double bound = toSingle(0.00099);
  // Strictly greater, so holdings equal to the bound, and negative ones, are left out.
  return record.holdings > bound;
}

AssetValues valuesOf(const PersonalAssetRecord& asset) {
  return {lowerOfCostOrMarket(asset.assetCost, asset.assetMarketValue), asset.assetMarketValue};
}

AssetValues valuesOf(const PortfolioView& investment) {
  const double market = investment.marketValue();
  // With 1,000 invested, a market value of 800 gives 800 and 800; one of 1,200 gives 1,000 and
  // 1,200.
  return {lowerOfCostOrMarket(investment.netInvested, market), market};
}

AssetValues StatementTotals::assets() const {
  return {personal.lower + investments.lower, personal.market + investments.market};
}

AssetValues StatementTotals::netWorth() const {
  const AssetValues a = assets();
  return {a.lower - liabilities, a.market - liabilities};
}

RowItems statementItemLine(long n, std::string_view name, AssetValues values) {
  namespace c = statement_columns;
  // Read at compile time, so the mask is not parsed again for each row.
  constexpr NumberMask kMoney = NumberMask::read(kNetWorthMoneyMask);
  return RowItems({{1, plainNumberFigure(n)}, {6, name}, {c::kLower, figureText<kMoney>(values.lower)},
                   {c::kMarket, figureText<kMoney>(values.market)}});
}

Line statementAmountsLine(Line leading, AssetValues values) {
  namespace c = statement_columns;
  leading.push_back({c::kLower, formatUsing(kNetWorthMoneyMask, values.lower)});
  leading.push_back({c::kMarket, formatUsing(kNetWorthMoneyMask, values.market)});
  return leading;
}

Line statementRules(char c) {
  namespace col = statement_columns;
  // Twelve characters from column 54 end at 65, as does the 13-character money mask from 53.
  const std::string rule(12, c);
  return {{col::kLowerRule, rule}, {col::kMarketRule, rule}};
}

Line statementDashLine(int dashes) {
  Line line = {{1, "---"}, {6, std::string(static_cast<std::size_t>(dashes), '-')}};
  const Line rules = statementRules('-');
  line.insert(line.end(), rules.begin(), rules.end());
  return line;
}

}  // namespace kav
