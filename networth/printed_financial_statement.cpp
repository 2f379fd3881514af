// The financial statement on paper. One line count runs through the three
// lists and decides the page breaks, which are blank lines only: personal
// assets break after 41 counted lines, investments after 43 (a count that
// restarts at -3 after each break), and the liabilities either move to a
// new page or break once at a count of 36. Only item lines that are
// printed count: a record left out takes no room on the page, and one
// printed always does, whatever its values.
#include "networth/financial_statement.h"

#include <algorithm>

#include "networth/statement_figures.h"

namespace kav {

namespace {

class PrintedStatement {
 public:
  explicit PrintedStatement(Context& ctx) : ctx_(ctx), p_(ctx.printer) {}

  void print() {
    heading();
    personalAssets();
    investments();
    liabilities();
  }

 private:
  void line(const Line& l) { printRow(p_, l); }
  void blankLines(long count) { p_.blankLines(static_cast<int>(std::max(0L, count))); }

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
      ++count_;
      const AssetValues v = valuesOf(r);
      totals_.personal += v;
      if (count_ > 41) {
        p_.endLine();
        line({{15, "SEE NEXT PAGE FOR MORE PERSONAL ASSETS."}});
        blankLines(57 - count_);
        line({{56, "LOWER OF"}});
        line({{1, "RN"}, {16, "PERSONAL ASSETS (CONT.)"}, {55, "COST-MARKET"}, {68, "MARKET VALUE"}});
        count_ = -2;
      }
      line(statementItemLine(n, r.assetItem, v));
    });
    line(statementRules('-'));
    line(statementAmountsLine({{1, "TOTAL PERSONAL ASSETS"}}, totals_.personal));
    p_.endLine();
    line({{1, "RN"}, {15, "INVESTMENT ASSETS"}});
  }

  void investments() {
    bool brokenBefore = false;
    forEachRecord<PortfolioRecord>(ctx_, portfolio_layout::kFileName, [&](long n, const PortfolioRecord& r, bool) {
      if (!listedInStatement(r)) return;
      ++count_;
      const bool breaks = count_ > 43;
      if (breaks) {
        blankLines(brokenBefore ? 18 : 15);
        brokenBefore = true;
        line({{56, "LOWER OF"}});
        line({{1, "RN"}, {15, "INVESTMENT ASSETS (CONT.)"}, {55, "COST-MARKET"}, {68, "MARKET VALUE"}});
        line(statementDashLine());
      }
      const AssetValues v = valuesOf(r);
      line(statementItemLine(n, r.issueName, v));
      totals_.investments += v;
      if (breaks) count_ = -3;
    });
    line(statementRules('-'));
    line(statementAmountsLine({{1, "TOTAL INVESTMENTS"}}, totals_.investments));
    p_.endLine();
    line(statementAmountsLine({{1, "TOTAL ASSETS  (PERSONAL AND INVESTMENT ASSETS)"}}, totals_.assets()));
    line(statementRules('='));
    p_.endLine();
  }

  void liabilities() {
    const bool movedToNewPage = count_ > 32 && count_ < 44;
    if (movedToNewPage) {
      line({{20, "SEE NEXT PAGE FOR LIABILITIES."}});
      blankLines(52 - count_);
    }
    line({{1, "RN"}, {22, "LIABILITIES"}, {56, "LIABILITY"}, {70, "LIABILITY"}});
    line(statementDashLine());
    forEachRecord<LiabilityRecord>(ctx_, liability_layout::kFileName, [&](long n, const LiabilityRecord& r, bool) {
      totals_.liabilities += r.liabilityAmount;
      if (r.deleted()) return;
      ++count_;
      if (count_ == 36 && !movedToNewPage) {
        blankLines(12);
        line({{1, "RN"}, {18, "LIABILITIES (CONT.)"}, {56, "LIABILITY"}, {70, "LIABILITY"}});
        line(statementDashLine(40));
      }
      line(statementItemLine(n, r.liabilityItem, {r.liabilityAmount, r.liabilityAmount}));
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
  StatementTotals totals_;
  long count_ = 0;
};

}  // namespace

void printFinancialStatement(Context& ctx) {
  ctx.console.clear();
  ctx.console.blankLines(3);
  ctx.printer.namePrintout("financial-statement");
  PrintedStatement(ctx).print();
}

}  // namespace kav
