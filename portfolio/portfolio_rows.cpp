// The row filter of the portfolio reports and their totals.
#include "portfolio/portfolio_rows.h"

#include "records/format_using.h"
#include "records/mbf.h"

namespace kav {

namespace {

// A holding that shows as zero under the reports' two decimals is not
// listed: the bound is the single-precision 0.01 the stored figures are
// compared with.
bool negligible(double holdings) {
  // A stored 0.01 decodes to this same single-precision value, so the inclusive comparison drops
  // it, while 0.02 is listed.
  static const double bound = toSingle(0.01);
  return holdings >= -bound && holdings <= bound;
}

std::string fu(std::string_view mask, double value) { return formatUsing(mask, value); }

// The percentage increase of a stock or bond; the dollar types, and a row
// without a net amount invested, have none.
std::optional<double> increase(const PortfolioRow& row) {
  // By the letter of the stored file name, even where the type code disagrees.
  const auto type = typeOfFileName(row.fileName);
  // The zero test also keeps the division below from having a zero divisor.
  if (!type || !isUnitType(*type) || row.netInvested == 0) return std::nullopt;
  // A market value of 1,200 on 1,000 invested gives 120 - 100, an increase of 20 percent.
  return row.marketValue / row.netInvested * 100 - 100;
}

// A PortfolioRecord or a PortfolioView: the same fields by the same names.
template <typename Record>
std::optional<PortfolioRow> listed(long number, const Record& record, ReportForm form,
                                   const PortfolioSelection& selection) {
  // A local copy, because an unpriced stock or bond is treated below as holding nothing, whatever
  // the record says.
  double holdings = record.holdings;
  // A stock or bond never given a price has no value to report.
  if (record.unitType() && record.marketPrice == 0) holdings = 0;
  // An empty name counts as a blank one, which also avoids calling front() on an empty string.
  const char first = record.issueName.empty() ? ' ' : record.issueName.front();
  if (form == ReportForm::Screen && (first == '9' || holdings == 0)) return std::nullopt;
  if (form == ReportForm::Printer && first == ' ') return std::nullopt;
  // This holds for both forms, so the printer drops zero holdings and unpriced units here; a
  // negative holding beyond the bound stays.
  if (negligible(holdings)) return std::nullopt;
  const double marketValue = holdings * record.valuationPrice;
  // Only the appreciable type is dropped for having no value; a stock with holdings and a market
  // price but a zero valuation price is still listed, at 0.
  if (record.type == InvestmentType::Appreciable && marketValue == 0) return std::nullopt;
  // A record whose type code is unknown passes only for the complete portfolio, since no type
  // never equals a chosen one.
  if (!selection.lists(record.type)) return std::nullopt;

  PortfolioRow row;
  row.number = number;
  row.issueName = record.issueName;
  row.fileName = record.fileName;
  row.holdings = holdings;
  // A record without a type is no unit type either, so it gets the dollar label.
  row.unitLabel = record.unitType() ? "SH" : "$$";
  row.netInvested = record.netInvested;
  row.marketValue = marketValue;
  row.riskFactor = record.riskFactor;
  return row;
}

}  // namespace

std::optional<PortfolioRow> listedRow(long number, const PortfolioRecord& record, ReportForm form,
                                      const PortfolioSelection& selection) {
  return listed(number, record, form, selection);
}

std::optional<PortfolioRow> listedRow(long number, const PortfolioView& record, ReportForm form,
                                      const PortfolioSelection& selection) {
  return listed(number, record, form, selection);
}

void PortfolioTotals::add(const PortfolioRow& row) {
  netInvested += row.netInvested;
  marketValue += row.marketValue;
  // A flag of its own is needed because the sums can be zero even when rows were listed.
  anyRowListed = true;
  risk.accumulateRisk(row.riskFactor, row.marketValue);
}

std::vector<Line> portfolioTitleLines(ReportForm form, std::string_view title, const std::string& today,
                                      double accountNumber, const std::string& accountName) {
  const std::string account = "ACCOUNT NUMBER " + plainNumberText(accountNumber) + "  --  " + accountName;
  if (form == ReportForm::Screen)
    return {{}, {{23, std::string(title)}, {62, "DATE  "}, {68, today}}, {{1, std::string(79, '=')}}, {{16, account}}, {}};
  return {{{31, std::string(title)}}, {{31, std::string(28, '=')}}, {{24, account}}, {}};
}

std::vector<Line> portfolioHeadingLines(ReportForm form) {
  if (form == ReportForm::Screen)
    return {{{1, "REC."}, {60, "NET"}, {73, "MARKET"}},
            {{1, "NO."}, {15, "INVESTMENT"}, {36, "FILE"}, {43, "HOLDINGS"}, {57, "INVESTED"}, {74, "VALUE"}},
            {{1, "---"}, {5, std::string(30, '-')}, {36, "---- ------------"}, {54, "------------"},
             {67, "-------------"}}};
  // The printer form has a column more than the screen, the percentage increase, and so its other
  // columns lie differently.
  return {{{1, "REC."}, {61, "NET"}, {74, "MARKET"}, {83, "PERCENT"}},
          {{1, "NO."}, {14, "INVESTMENT"}, {36, "FILE"}, {44, "HOLDINGS"}, {58, "INVESTED"}, {75, "VALUE"},
           {83, "INCREASE"}},
          {{1, std::string(32, '-')}, {36, "----"}, {41, std::string(13, '-')}, {57, std::string(10, '-')},
           {69, std::string(12, '-')}, {83, std::string(8, '-')}}};
}

RowItems portfolioRowLine(ReportForm form, const PortfolioRow& row) {
  if (form == ReportForm::Screen)
    return RowItems({{1, plainNumberFigure(row.number)}, {5, row.issueName}, {36, row.fileName},
                     {40, figureText<"###,###.##">(row.holdings)}, {51, row.unitLabel},
                     {53, figureText<"##,###,###.##">(row.netInvested)},
                     {67, figureText<"##,###,###.##">(row.marketValue)}});
  const std::optional<double> percent = increase(row);
  // "N/A" starts at column 87 so that it ends at 89, where a percentage from column 83 also ends:
  // six characters of the mask and the percent sign.
  return RowItems({{1, plainNumberFigure(row.number)}, {5, row.issueName}, {36, row.fileName},
                   {41, figureText<"###,###.##">(row.holdings)}, {52, row.unitLabel},
                   {57, figureText<"###,###.##">(row.netInvested)}, {71, figureText<"###,###.##">(row.marketValue)},
                   percent ? PlacedText{83, figureText<"###.##">(*percent, Precision::Double, '%')}
                           : PlacedText{87, "N/A"}});
}

Line portfolioTotalsRule(ReportForm form) {
  if (form == ReportForm::Screen) return {{53, "-------------"}, {67, "-------------"}};
  // The rules end at columns 66 and 80, as do the row figures (ten characters from 57 and 71) and
  // the totals (thirteen from 54 and 68). A change to one mask or column has to be carried through
  // all three.
  return {{55, std::string(12, '-')}, {69, std::string(12, '-')}};
}

std::vector<Line> portfolioTotalLines(ReportForm form, const PortfolioTotals& totals,
                                      const PortfolioSelection& selection) {
  const auto percent = totals.percentageGain(selection);
  if (form == ReportForm::Screen) {
    std::vector<Line> lines{
        {{53, fu("##,###,###.##", totals.netInvested)}, {67, fu("##,###,###.##", totals.marketValue)}},
        {},
        {{15, "PORTFOLIO GAIN OR -LOSS EXCLUSIVE OF COMMISSIONS"}, {67, fu("##,###,###.##", totals.gain())}}};
    // The screen leaves this line out when there is no percentage, where the printer shows "N/A".
    // Ten characters from column 70 end at 79, under the gain's last digit, and the percent sign
    // follows.
    if (percent) lines.push_back({{15, "PERCENTAGE GAIN OR -LOSS"}, {70, fu("###,###.##", *percent) + "%"}});
    return lines;
  }
  return {{{54, fu("##,###,###.##", totals.netInvested)}, {68, fu("##,###,###.##", totals.marketValue)}},
          {},
          {{20, "PORTFOLIO GAIN OR -LOSS EXCL. OF COMMISSIONS"},
           {68, fu("##,###,###.##", totals.gain())},
           percent ? Placed{82, fu("####.##", *percent) + "%"} : Placed{87, "N/A"}}};
}

std::optional<double> PortfolioTotals::percentageGain(const PortfolioSelection& selection) const {
  // A negative net amount is refused as well as zero, because dividing by it would turn the sign:
  // 50 on -100 would come out as -150 percent. The rows' own increase refuses only zero.
  if (!selection.showsPercentageGain() || !(netInvested > 0)) return std::nullopt;
  // This is worked out from the sums, not averaged over the rows: 900 on 1,000 invested gives -10.
  return marketValue / netInvested * 100 - 100;
}

}  // namespace kav
