// The financial statement on paper. One count of printed item lines runs
// through the three lists and decides the page breaks, which are blank
// lines only; each list has its own rules below. A record left out takes
// no room on the page, and one printed always does, whatever its values.
#include "networth/financial_statement.h"

#include "core/paginator.h"
#include "networth/statement_figures.h"

namespace kav {

namespace {

// Personal assets break after 41 counted lines; a later page counts from
// -2, so it holds 44.
constexpr PageRules kPersonalAssetPages{
    .firstPageLimit = 41,
    .laterPageLimit = 41,
    .firstRowCount = -2,
    .firstFeed = 15,
    .laterFeed = 15,
    .note = {.blankLineBefore = true, .column = 15, .text = "SEE NEXT PAGE FOR MORE PERSONAL ASSETS."}};
// Investments break after 43, counting on from the personal assets; a
// later page counts from -3.
constexpr PageRules kInvestmentAssetPages{
    .firstPageLimit = 43, .laterPageLimit = 43, .firstRowCount = -3, .firstFeed = 15, .laterFeed = 18, .note = {}};
// The liabilities move to a new page when more than 32 lines are counted
// (the count never passes 43 here, the investments' limit), fed to 52...
constexpr NewPageRule kLiabilitiesLow{
    .mostCounted = 32, .feedTo = 52, .note = {.blankLineBefore = false, .column = 20, .text = "SEE NEXT PAGE FOR LIABILITIES."}};
// ...and then do not break again; otherwise they break once, at 36.
constexpr PageRules kLiabilitiesMoved{.firstPageLimit = kNoFurtherBreak,
                                      .laterPageLimit = kNoFurtherBreak,
                                      .firstRowCount = 1,
                                      .firstFeed = 0,
                                      .laterFeed = 0,
                                      .note = {}};
constexpr PageRules kLiabilityPages{
    .firstPageLimit = 35, .laterPageLimit = kNoFurtherBreak, .firstRowCount = 1, .firstFeed = 12, .laterFeed = 0,
    .note = {}};

class PrintedStatement {
 public:
  explicit PrintedStatement(Context& ctx)
      : ctx_(ctx), p_(ctx.printer), pages_(p_, LineStyle::Row, kPersonalAssetPages, [](long) {
          return std::vector<Line>{
              {{56, "LOWER OF"}},
              {{1, "RN"}, {16, "PERSONAL ASSETS (CONT.)"}, {55, "COST-MARKET"}, {68, "MARKET VALUE"}}};
        }) {}

  void print() {
    heading();
    personalAssets();
    investments();
    liabilities();
  }

 private:
  void line(const Line& l) { printRow(p_, l); }
  void line(const RowItems& row) { printRow(p_, row); }

  void heading() {
    line({{22, "*** PERSONAL FINANCIAL STATEMENT ***"}});
    line({{1, "FOR -"}, {8, ctx_.session.accountName}, {64, "DATE"}, {70, ctx_.today}});
    line({{1, std::string(79, '=')}});
    line({{56, "LOWER  OF"}});
    line({{1, "RN"}, {24, "ASSETS"}, {55, "COST-MARKET"}, {68, "MARKET VALUE"}});
    line(statementDashLine());
    line({{20, "PERSONAL ASSETS"}});
  }

  void personalAssets() {
    forEachRecord<PersonalAssetRecord>(ctx_, asset_layout::kFileName, [&](long n, const PersonalAssetRecord& r, bool) {
      if (r.deleted()) return;
      const AssetValues v = valuesOf(r);
      totals_.personal += v;
      pages_.beforeRow();
      line(statementItemLine(n, r.assetItem, v));
      pages_.rowPrinted();
    });
    line(statementRules('-'));
    line(statementAmountsLine({{1, "TOTAL PERSONAL ASSETS"}}, totals_.personal));
    p_.endLine();
    line({{1, "RN"}, {15, "INVESTMENT ASSETS"}});
  }

  void investments() {
    pages_.follow(kInvestmentAssetPages, [](long) {
      return std::vector<Line>{
          {{56, "LOWER OF"}},
          {{1, "RN"}, {15, "INVESTMENT ASSETS (CONT.)"}, {55, "COST-MARKET"}, {68, "MARKET VALUE"}},
          statementDashLine()};
    });
    {
      PortfolioFile file(ctx_);
      const long count = file.recordCount();
      for (long n = 1; n <= count; ++n) {
        const PortfolioView r = file.look(n);
        if (!listedInStatement(r)) continue;
        pages_.beforeRow();
        const AssetValues v = valuesOf(r);
        line(statementItemLine(n, r.issueName, v));
        pages_.rowPrinted();
        totals_.investments += v;
      }
    }
    line(statementRules('-'));
    line(statementAmountsLine({{1, "TOTAL INVESTMENTS"}}, totals_.investments));
    p_.endLine();
    line(statementAmountsLine({{1, "TOTAL ASSETS  (PERSONAL AND INVESTMENT ASSETS)"}}, totals_.assets()));
    line(statementRules('='));
    p_.endLine();
  }

  void liabilities() {
    const bool moved = pages_.beginLowPart(kLiabilitiesLow);
    pages_.follow(moved ? kLiabilitiesMoved : kLiabilityPages, [](long) {
      return std::vector<Line>{{{1, "RN"}, {18, "LIABILITIES (CONT.)"}, {56, "LIABILITY"}, {70, "LIABILITY"}},
                               statementDashLine(40)};
    });
    line({{1, "RN"}, {22, "LIABILITIES"}, {56, "LIABILITY"}, {70, "LIABILITY"}});
    line(statementDashLine());
    forEachRecord<LiabilityRecord>(ctx_, liability_layout::kFileName, [&](long n, const LiabilityRecord& r, bool) {
      totals_.liabilities += r.liabilityAmount;
      if (r.deleted()) return;
      pages_.beforeRow();
      line(statementItemLine(n, r.liabilityItem, {r.liabilityAmount, r.liabilityAmount}));
      pages_.rowPrinted();
    });
    line(statementRules('-'));
    line(statementAmountsLine({{1, "TOTAL LIABILITIES"}}, {totals_.liabilities, totals_.liabilities}));
    line(statementRules('='));
    p_.endLine();
    line(statementAmountsLine({{1, "NET WORTH  **********************************"}}, totals_.netWorth()));
    line(statementRules('='));
  }

  Context& ctx_;
  PrinterPort& p_;
  Paginator pages_;
  StatementTotals totals_;
};

}  // namespace

void printFinancialStatement(Context& ctx) {
  ctx.console.clear();
  ctx.console.blankLines(3);
  ctx.printer.namePrintout("financial-statement");
  PrintedStatement(ctx).print();
}

}  // namespace kav
