// The investment report's lines in the columns of the screen and the paper.
#include "investments/investment_rows.h"

#include "records/format_using.h"

namespace kav {

namespace {

// Formats the figures of the total lines, while the rows go through the two templates below.
// Commission totals are therefore formatted without the single precision given to a row's
// commission.
std::string fu(const NumberMask& mask, double value) { return formatUsing(mask, value); }

// A row's figures, held in place until the row copies them; each mask read
// when the program is built.
template <NumberMask M>
FigureText figure(double value) {
  return figureText<M>(value);
}
// A record's commission is a single-precision value and shows as one.
template <NumberMask M>
FigureText singleFigure(double value) {
  return figureText<M>(value, Precision::Single);
}

// The leading blank in " NO" makes both answers three characters wide, so their last letters share
// a column.
std::string reinvestText(const InvestmentHeader& header) { return header.reinvests() ? "YES" : " NO"; }

// Kept apart because two places need it: the first page's headings use it alone as their top line,
// and the page line of later pages puts it after the page number. Changing a column here moves
// both.
Line unitPrintedHeadingRest() { return {{19, "SHARES"}, {49, "INVESTED"}, {62, "COMM."}, {70, "INTEREST"}}; }
Line dollarPrintedHeadingRest() { return {{27, "DOLLARS"}, {39, "CUMULATIVE"}, {53, "COMM."}, {62, "INTEREST"}}; }

}  // namespace

// `units` matters only on paper, where dollar reports are indented; on the screen both kinds of
// investment share one block.
std::vector<Line> investmentHeaderLines(ReportForm form, bool units, const std::string& today,
                                        const InvestmentHeader& h, const std::string& fileName) {
  if (form == ReportForm::Screen)
    return {{{1, "ISSUE --- "}, {11, h.issueName}, {48, "DATE " + today}, {67, "FILE - "}, {75, fileName}},
            {{1, "HELD BY - "}, {11, h.owner}, {34, "RISK FACTOR- "}, {47, h.riskFactor},
             {56, "REINVEST INCOME -"}, {74, reinvestText(h)}},
            {{1, "COMMENT - "}, {11, h.comment1}},
            {{1, "COMMENT - "}, {11, h.comment2}}};
  if (units)
    return {{{1, "ISSUE --- "}, {11, h.issueName}, {48, "DATE " + today}, {77, "FILE - "}, {85, fileName}},
            {{1, "HELD BY - "}, {11, h.owner}, {38, "RISK FACTOR - "}, {52, h.riskFactor},
             {66, "REINVEST INCOME -"}, {84, reinvestText(h)}},
            {{1, "COMMENT - "}, {11, h.comment1}},
            {{1, "COMMENT - "}, {11, h.comment2}}};
  return {{{4, "ISSUE --- "}, {15, h.issueName}, {51, "DATE " + today}, {74, "FILE - "}, {82, fileName}},
          {{4, "HELD BY - "}, {15, h.owner}, {39, "RISK FACTOR - "}, {53, h.riskFactor},
           {63, "REINVEST INCOME -"}, {81, reinvestText(h)}},
          {{4, "COMMENT - "}, {15, h.comment1}},
          {{4, "COMMENT - "}, {15, h.comment2}}};
}

// The last line of each set is a rule of dashes marking where the figures stand, so a column or
// mask changed in the row functions needs the matching dashes changed here. For the shares held on
// the screen, nine dashes at column 27 stand over a nine-character mask at column 27.
std::vector<Line> investmentHeadingLines(ReportForm form, bool units) {
  if (form == ReportForm::Screen && units)
    return {{{19, "SHARES"}, {50, "COMM."}, {60, "INTEREST"}},
            {{1, "REC."}, {19, "BOUGHT"}, {30, "SHARES"}, {51, "OR"}, {63, "OR"}, {74, "NET"}},
            {{1, "NO."}, {7, "DATE"}, {19, "-SOLD"}, {31, "HELD"}, {40, "PRICE"}, {49, "EXPENSE"},
             {60, "DIVIDEND"}, {71, "INVESTED"}},
            {{1, "---"}, {5, "--------"}, {15, "----------"}, {27, "---------"}, {37, "---------"},
             {47, "---------"}, {58, "----------"}, {70, "----------"}}};
  if (form == ReportForm::Screen)
    return {{{22, "DOLLARS"}, {34, "CUMULATIVE"}, {49, "COMM."}, {58, "INTEREST"}},
            {{1, "REC."}, {21, "INVESTED"}, {34, "INVESTMENT"}, {50, "OR"}, {58, "OR OTHER"}, {73, "NET"}},
            {{1, "NO."}, {8, "DATE"}, {20, "-RETURNED"}, {36, "DOLLARS"}, {47, "EXPENSE"}, {59, "INCOME"},
             {71, "INVESTED"}},
            {{1, "---"}, {6, "--------"}, {19, "----------"}, {34, "----------"}, {47, "-------"},
             {57, "---------"}, {70, "----------"}}};
  // Paper has a dollar amount column that the screen lacks, which pushes the dashes of expense,
  // dividend and net invested from columns 47, 58 and 70 to 58, 69 and 81.
  if (units)
    return {unitPrintedHeadingRest(),
            {{1, "REC."}, {19, "BOUGHT"}, {30, "SHARES"}, {51, "-SOLD"}, {63, "OR"}, {73, "OR"}, {85, "NET"}},
            {{1, "NO."}, {7, "DATE"}, {19, "-SOLD"}, {31, "HELD"}, {41, "PRICE"}, {49, "$ AMOUNT"},
             {60, "EXPENSE"}, {70, "DIVIDEND"}, {82, "INVESTED"}},
            {{1, "---"}, {5, "--------"}, {15, "----------"}, {27, "---------"}, {37, "---------"},
             {47, "----------"}, {58, "---------"}, {69, "---------"}, {81, "----------"}}};
  return {dollarPrintedHeadingRest(),
          {{4, "REC."}, {26, "INVESTED"}, {39, "INVESTMENT"}, {54, "OR"}, {62, "OR OTHER"}, {78, "NET"}},
          {{4, "NO."}, {12, "DATE"}, {25, "-RETURNED"}, {41, "DOLLARS"}, {51, "EXPENSE"}, {63, "INCOME"},
           {75, "INVESTED"}},
          {{4, "---"}, {10, "--------"}, {23, "-----------"}, {38, "-----------"}, {50, "--------"},
           {61, "---------"}, {74, "----------"}}};
}

Line investmentPageLine(bool units, long page) {
  // On dollar pages "** PAGE" moves from column 1 to 4, the number from 8 to 11 and the closing
  // stars from 11 to 14. The labels added below need no shift, as the dollar set has its own
  // columns.
  const int indent = units ? 0 : 3;
  Line line = {{1 + indent, "** PAGE"}, {8 + indent, plainNumberText(double(page))}, {11 + indent, "**"}};
  const Line rest = units ? unitPrintedHeadingRest() : dollarPrintedHeadingRest();
  // The page mark and the top heading labels share one printed line, so the page number costs a
  // later page no line of its own.
  line.insert(line.end(), rest.begin(), rest.end());
  return line;
}

RowItems unitRowLine(ReportForm form, const UnitRow& r) {
  if (form == ReportForm::Screen)
    return RowItems({{1, figure<"###">(double(r.number))}, {5, r.date}, {15, figure<"###,###.##">(r.amount)},
                     {27, figure<"##,###.##">(r.sharesHeld)}, {37, figure<"#,###.###">(r.price)},
                     {47, singleFigure<"##,###.##">(r.commission)}, {58, figure<"###,###.##">(r.earnings)},
                     {70, figure<"###,###.##">(r.netInvested)}});
  // The dollar amount starts at column 46 although its dashes start at 47: its mask has eleven
  // characters, so both end at column 56. In the same way the ten-character earnings mask at 68
  // ends at column 77 with the nine dashes at 69.
  return RowItems({{1, figure<"###">(double(r.number))}, {5, r.date}, {15, figure<"###,###.##">(r.amount)},
                   {27, figure<"##,###.##">(r.sharesHeld)}, {37, figure<"#,###.###">(r.price)},
                   {46, figure<"####,###.##">(r.dollarAmount)}, {58, singleFigure<"##,###.##">(r.commission)},
                   {68, figure<"###,###.##">(r.earnings)}, {81, figure<"###,###.##">(r.netInvested)}});
}

RowItems dollarRowLine(ReportForm form, const DollarRow& r) {
  // Masks wider than their dashes start further left to share the right edge: the amount runs from
  // column 18 to 28 under dashes from 19, the commission from 45 to 53 under dashes from 47.
  if (form == ReportForm::Screen)
    return RowItems({{1, figure<"###">(double(r.number))}, {6, r.date}, {18, figure<"####,###.##">(r.amount)},
                     {33, figure<"####,###.##">(r.cumulative)}, {45, singleFigure<"##,###.##">(r.commission)},
                     {56, figure<"###,###.##">(r.earnings)}, {70, figure<"###,###.##">(r.netInvested)}});
  return RowItems({{4, figure<"###">(double(r.number))}, {10, r.date}, {23, figure<"####,###.##">(r.amount)},
                   {38, figure<"####,###.##">(r.cumulative)}, {49, singleFigure<"##,###.##">(r.commission)},
                   {60, figure<"###,###.##">(r.earnings)}, {74, figure<"###,###.##">(r.netInvested)}});
}

// Shares, commission and earnings are totalled under their row columns. Shares held and net
// invested are running figures, so their last row already shows where they ended.
std::vector<Line> unitTotalLines(ReportForm form, const UnitValuationResult& v) {
  const bool screen = form == ReportForm::Screen;
  // The break-even price is shown only while shares are held; the gain
  // after commission follows on its line either way.
  Line gainLine;
  // Without a break-even price the left half of the line stays blank, and the gain still begins at
  // its usual column, 45 on the screen or 52 on paper.
  if (v.showsBreakEven)
    gainLine = {{1, screen ? "BREAK EVEN SELLING PRICE IS " : "BREAK EVEN SELLING PRICE IS -"},
                {screen ? 32 : 34, fu("#,###.###", v.breakEvenPrice)}};
  if (screen) {
    gainLine.push_back({45, "GAIN(-LOSS)AFTER COMM. "});
    // This mask has one more leading place than the market value's at column 70, so it starts at
    // 69 and both end at column 79.
    gainLine.push_back({69, fu("####,###.##", v.gainAfterCommission)});
    return {{{15, "----------"}, {47, "---------"}, {58, "----------"}},
            {{15, fu("###,###.##", v.totalShares)}, {47, fu("##,###.##", v.totalCommission)},
             {58, fu("###,###.##", v.totalEarnings)}},
            {{1, "THE PRESENT MARKET PRICE IS "}, {32, fu("#,###.###", v.marketPrice)},
             {45, "THE MARKET VALUE IS "}, {70, fu("###,###.##", v.marketValue)}},
            gainLine,
            {{45, "GAIN(-LOSS)AFTER INCOME "}, {69, fu("####,###.##", v.gainAfterIncome)}}};
  }
  gainLine.push_back({52, "GAIN(-LOSS)AFTER COMM.-"});
  gainLine.push_back({80, fu("####,###.##", v.gainAfterCommission)});
  // The market value label is joined to the price: the price mask takes columns 34 to 42 and nine
  // blanks fill 43 to 51, which puts the label at 52, in line with the gain labels. A mask of
  // another width would shift it.
  return {{{15, "----------"}, {58, "---------"}, {69, "---------"}},
          {{15, fu("###,###.##", v.totalShares)}, {58, fu("##,###.##", v.totalCommission)},
           {68, fu("###,###.##", v.totalEarnings)}},
          {},
          {{1, "THE PRESENT MARKET PRICE IS ---"},
           {34, fu("#,###.###", v.marketPrice) + "         THE MARKET VALUE IS ----"},
           {80, fu("####,###.##", v.marketValue)}},
          gainLine,
          {{52, "GAIN(-LOSS)AFTER INCOME- "}, {80, fu("####,###.##", v.gainAfterIncome)}}};
}

// The invested and withdrawn amounts stand in the column of the cumulative total and add up to it:
// 1000 invested and -300 withdrawn appear under 700.
std::vector<Line> dollarTotalLines(ReportForm form, const DollarValuationResult& v) {
  if (form == ReportForm::Screen)
    return {{{19, "----------"}, {46, "--------"}, {57, "---------"}},
            {{18, fu("####,###.##", v.cumulative)}, {45, fu("##,###.##", v.totalCommission)},
             {56, fu("###,###.##", v.totalEarnings)}},
            {{1, "INVESTED AMOUNT "}, {18, fu("####,###.##", v.investedAmount)},
             {40, "THE PRESENT VALUE-EQUITY"}, {70, fu("###,###.##", v.presentValue)}},
            {{1, "WITHDRAWN AMOUNT "}, {18, fu("####,###.##", v.withdrawnAmount)},
             {40, "THE GAIN(-LOSS)AFTER COMM."}, {70, fu("###,###.##", v.gainAfterCommission)}},
            {{1, "ESTIMATED APPRECIATION "}, {27, fu("####.#", v.appreciationPercent) + "%"},
             {40, "THE GAIN(-LOSS)AFTER INCOME"}, {70, fu("###,###.##", v.gainAfterIncome)}}};
  // The percent sign is joined on after formatting, so the six-character mask fills columns 34 to
  // 39 and the sign lands at 40. A fixed investment shows this line too, with a percentage of
  // zero.
  return {{{23, "-----------"}, {50, "--------"}, {61, "---------"}},
          {{23, fu("####,###.##", v.cumulative)}, {49, fu("##,###.##", v.totalCommission)},
           {60, fu("###,###.##", v.totalEarnings)}},
          {},
          {{4, "INVESTED AMOUNT "}, {23, fu("####,###.##", v.investedAmount)},
           {46, "THE PRESENT VALUE-EQUITY "}, {74, fu("###,###.##", v.presentValue)}},
          {{4, "WITHDRAWN AMOUNT "}, {23, fu("####,###.##", v.withdrawnAmount)},
           {46, "GAIN OR(-LOSS)AFTER COMM."}, {74, fu("###,###.##", v.gainAfterCommission)}},
          {{4, "THE ESTIMATED APPRECIATION IS "}, {34, fu("####.#", v.appreciationPercent) + "%"},
           {46, "GAIN OR LOSS AFTER INCOME "}, {74, fu("###,###.##", v.gainAfterIncome)}}};
}

}  // namespace kav
