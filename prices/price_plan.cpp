// Matching the rows of a price file to investments, checking their figures
// by the program's number rules, and recording them into a copy of the
// portfolio.
#include "prices/price_plan.h"

#include <array>
#include <cmath>
#include <map>

#include "export/read_only_records.h"
#include "portfolio/portfolio_rows.h"
#include "portfolio/recorded_record.h"
#include "records/cp437.h"
#include "records/mbf.h"
#include "records/number_text.h"

namespace kav {

namespace {

using Problems = std::vector<PriceProblem>;

// The words follow "S1 is " in the messages of rowAnswers, so each carries its own article.
std::string kindOf(InvestmentType type) {
  switch (type) {
    case InvestmentType::Stock:
      return "a stock";
    case InvestmentType::Bond:
      return "a bond";
    case InvestmentType::Fixed:
      return "a fixed investment";
    case InvestmentType::Appreciable:
      return "an appreciable investment";
  }
  // Reached only by a value outside the four kinds; the message then names no kind.
  return {};
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The cell as a number prompt of the program takes an answer: one number
// (blanks around it allowed) as parseNumber reads it, within what a record
// can store. A cell without a digit is no number, though a prompt would
// take an empty answer as 0: a price left out is a mistake.
std::optional<double> figure(const std::string& cell, std::string_view what, long line, Problems& problems) {
  if (!isWholeNumberText(cell) || cell.find_first_of("0123456789") == std::string::npos) {
    problems.push_back({line, "the " + std::string(what) + " " + quoted(cell) + " is not a number"});
    return std::nullopt;
  }
  const double value = parseNumber(cell);
  // The size is judged without its sign, so a negative figure too large to store is refused as
  // well.
  if (std::fabs(value) > kLargestMbfSingle) {
    problems.push_back({line, "the " + std::string(what) + " " + quoted(cell) + " is too large to be stored"});
    return std::nullopt;
  }
  return value;
}

// A cell that figure() refuses has its problem told there, so nothing is added here and the row
// gets one message for the cell. Zero passes.
std::optional<double> nonNegative(const std::string& cell, std::string_view what, long line, Problems& problems) {
  const auto value = figure(cell, what, line, problems);
  if (value && *value < 0) {
    problems.push_back({line, "the " + std::string(what) + " " + quoted(cell) + " is negative"});
    return std::nullopt;
  }
  return value;
}

// Upper case for the letters code page 437 shares with Latin-1.
char32_t foldedCase(char32_t c) {
  // In both ranges the capital lies 32 below the small letter: 0xE9 (é) becomes 0xC9 (É). 0xF7 is
  // left out because it is the division sign, and 32 below it stands the multiplication sign. 0xFF
  // (ÿ) is outside the range because its capital is not in Latin-1.
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

// A stored issue name as characters without case.
std::u32string issueKey(std::string_view stored) {
  // Cutting and padding to the field width gives every key the same length, so a short name typed
  // in a cell equals the stored one with its trailing blanks, and a name longer than the field
  // matches on the part that would be stored.
  std::string field(stored.substr(0, header_layout::issueName.width));
  field.resize(header_layout::issueName.width, ' ');
  std::u32string key;
  // The cast to an unsigned byte matters where char is signed: a byte above 127 would otherwise
  // arrive as a negative number.
  for (char c : field) key += foldedCase(cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return key;
}

// The issue name of a cell as it would be stored if typed (code page 437,
// cut and padded to its field), as characters without case; nothing when
// a character has no code page 437 form.
std::optional<std::u32string> typedIssueKey(const std::string& utf8) {
  std::string bytes;
  for (std::size_t pos = 0; pos < utf8.size();) {
    // decodeUtf8 moves pos past the character it reads, which is why the loop header has no step
    // of its own.
    const auto byte = unicodeToCp437(decodeUtf8(utf8, pos));
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
  }
  return issueKey(bytes);
}

// Joins file names for a message: "S1 and S2" for two, "S1, S2 and S3" for three.
std::string names(const std::vector<const InvestmentSnapshot*>& investments) {
  std::string list;
  for (std::size_t i = 0; i < investments.size(); ++i)
    list += (i == 0 ? "" : i + 1 == investments.size() ? " and " : ", ") + investments[i]->fileName;
  return list;
}

// The one investment a row names by its file, its issue or both.
const InvestmentSnapshot* namedInvestment(const AccountSnapshot& account, const PriceRow& row, Problems& problems) {
  const std::string inAccount = "account " + std::to_string(account.account.number);
  const auto& fileCell = row[PriceColumn::File];
  const auto& issueCell = row[PriceColumn::Issue];
  if (!fileCell && !issueCell) {
    problems.push_back({row.line, "the row names no investment: its file and issue are empty"});
    return nullptr;
  }
  const InvestmentSnapshot* byFile = nullptr;
  if (fileCell) {
    // A cell that is no valid file name gives nothing here, so byFile stays null and the row gets
    // the same message as one naming a file the account lacks. The comparison uses the checked
    // name, not the cell's own text.
    const auto name = checkInvestmentFileName(*fileCell);
    for (const InvestmentSnapshot& investment : account.investments)
      if (name && investment.fileName == *name) byFile = &investment;
    if (!byFile) {
      problems.push_back({row.line, "the row names no investment: " + inAccount + " has no file " + quoted(*fileCell)});
      return nullptr;
    }
  }
  if (!issueCell) return byFile;

  // Issue names need not be unique within an account, so all matches are gathered instead of
  // stopping at the first; the message for several can then list their files.
  std::vector<const InvestmentSnapshot*> byIssue;
  if (const auto wanted = typedIssueKey(*issueCell))
    for (const InvestmentSnapshot& investment : account.investments)
      if (issueKey(investment.header.issueName) == *wanted) byIssue.push_back(&investment);
  if (byIssue.empty()) {
    problems.push_back(
        {row.line, "the row names no investment: no issue of " + inAccount + " is called " + quoted(*issueCell)});
    return nullptr;
  }
  if (byIssue.size() > 1) {
    problems.push_back(
        {row.line, "the row names " + (byIssue.size() == 2 ? std::string("two") : std::to_string(byIssue.size())) +
                       " investments: " + names(byIssue) + (byIssue.size() == 2 ? " are both" : " are all") +
                       " called " + quoted(*issueCell)});
    return nullptr;
  }
  // With both cells filled, each was looked up on its own, and the row stands only if they lead to
  // the same investment. Comparing addresses is enough, as both point into account.investments.
  if (byFile && byFile != byIssue.front()) {
    problems.push_back({row.line, "the row names two investments: the file " + byFile->fileName + " and the issue " +
                                      quoted(*issueCell) + ", which is " + byIssue.front()->fileName});
    return nullptr;
  }
  return byIssue.front();
}

// The answers the row gives for the price question its investment is
// asked, checked against the investment's kind.
std::optional<PriceAnswers> rowAnswers(const InvestmentSnapshot& investment, const PriceRow& row, Problems& problems) {
  // The list is shared with the rows before this one, so this row's success is judged by whether
  // the list has grown, not by whether it is empty.
  const std::size_t before = problems.size();
  const std::string who = investment.fileName + " is " + kindOf(investment.type);
  // Complains of a filled cell in a column this kind of investment has no use for; an empty cell
  // is fine. With `takes` given it reads "S1 is a stock: it takes a price, not a mortgage". With
  // `takes` empty the article is cut off at the first blank, so "a purchase price" becomes "it
  // takes no purchase price".
  auto refuse = [&](PriceColumn column, const std::string& takes) {
    if (!row[column]) return;
    // Indexed by PriceColumn, so the order must follow the enum. The first two are blank because
    // refuse() is not called for the file and issue columns.
    static constexpr std::array<std::string_view, kPriceColumnNames.size()> kFigure = {
        "", "", "a price", "an appreciation", "a mortgage", "a purchase price"};
    const std::string figure(kFigure[static_cast<std::size_t>(column)]);
    problems.push_back(
        {row.line, who + ": it takes " +
                       (takes.empty() ? "no " + figure.substr(figure.find(' ') + 1) : takes + ", not " + figure)});
  };
  PriceAnswers answers;
  switch (investment.type) {
    case InvestmentType::Stock:
    case InvestmentType::Bond:
      refuse(PriceColumn::Appreciation, "a price");
      refuse(PriceColumn::Mortgage, "a price");
      refuse(PriceColumn::Purchase, "a price");
      if (!row[PriceColumn::Price])
        problems.push_back({row.line, who + ": it needs a price"});
      else if (const auto price = nonNegative(*row[PriceColumn::Price], "price", row.line, problems))
        answers.marketPrice = *price;
      break;
    case InvestmentType::Fixed:
      // A fixed investment is asked nothing, so a row that only names it is complete and its
      // answers stay at their defaults.
      for (PriceColumn column :
           {PriceColumn::Price, PriceColumn::Appreciation, PriceColumn::Mortgage, PriceColumn::Purchase})
        refuse(column, "");
      break;
    case InvestmentType::Appreciable: {
      refuse(PriceColumn::Price, "an appreciation");
      if (!row[PriceColumn::Appreciation])
        problems.push_back({row.line, who + ": it needs an appreciation"});
      else if (const auto appreciation = figure(*row[PriceColumn::Appreciation], "appreciation", row.line, problems))
        answers.appreciation = *appreciation;
      if (const auto& mortgage = row[PriceColumn::Mortgage]) {
        const auto answer = figure(*mortgage, "mortgage", row.line, problems);
        if (answer && *answer != 0 && *answer != 1)
          problems.push_back({row.line, "the mortgage is 1 (mortgaged real property) or 0, not " + quoted(*mortgage)});
        else if (answer)
          answers.mortgageAnswer = *answer;
      }
      const auto& purchase = row[PriceColumn::Purchase];
      // This looks at the accepted answer, not the cell: a mortgage cell refused above does not
      // also bring a demand for a purchase price.
      if (answers.mortgageAnswer == 1) {
        if (!purchase)
          problems.push_back({row.line, who + " on mortgage 1: it needs a purchase price"});
        else if (const auto price = nonNegative(*purchase, "purchase price", row.line, problems))
          answers.purchasePrice = *price;
      } else if (purchase && problems.size() == before) {
        // Told only if the row has no problem so far. With a mortgage of 2 and a purchase price,
        // for example, the user reads about the 2 alone.
        problems.push_back({row.line, "a purchase price goes only with mortgage 1"});
      }
      break;
    }
  }
  // The checks above do not stop at the first problem, so one run can tell several about the same
  // row.
  if (problems.size() != before) return std::nullopt;
  return answers;
}

}  // namespace

// Goes through listedRow and PortfolioTotals rather than adding up the fields itself; a record for
// which listedRow gives no row adds nothing. Records are numbered from 1, hence i + 1.
double portfolioTotal(const std::vector<PortfolioRecord>& records) {
  const PortfolioSelection everything{'0', "", std::nullopt};
  PortfolioTotals totals;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (const auto row = listedRow(static_cast<long>(i + 1), records[i], ReportForm::Screen, everything))
      totals.add(*row);
  return totals.marketValue;
}

// Takes each row through namedInvestment, the check for repeats and rowAnswers before valuing it.
// A row that fails is skipped and the rest are still checked, so the user sees the problems of the
// whole file at once.
PricePlan planPrices(const AccountSnapshot& account, const PriceFile& file, std::vector<PriceProblem>& problems) {
  PricePlan plan;
  // A working copy that each planned row changes, so the record number of an appended investment
  // counts those appended by earlier rows.
  std::vector<PortfolioRecord> portfolio = account.portfolio;
  plan.totalBefore = portfolioTotal(portfolio);
  std::map<std::string, long> named;  // file name -> the line that names it first
  for (const PriceRow& row : file.rows) {
    const InvestmentSnapshot* investment = namedInvestment(account, row, problems);
    if (!investment) continue;
    // emplace leaves an existing entry alone, so first->second stays the line that named the
    // investment first. The name is noted before the figures are checked, so a repeat is told even
    // when the first row had bad figures.
    const auto [first, fresh] = named.emplace(investment->fileName, row.line);
    if (!fresh) {
      problems.push_back({row.line, investment->fileName + " is named again: line " + std::to_string(first->second) +
                                        " names it already"});
      continue;
    }
    const auto answers = rowAnswers(*investment, row, problems);
    if (!answers) continue;

    // As re-recording to the same record: the record the investment is on,
    // or a new one at the end.
    PlannedRecording r;
    r.line = row.line;
    r.fileName = investment->fileName;
    // Assumes an append until the search below finds a record: with 7 records the new one is
    // number 8, while a match at index 2 makes it record 3.
    r.record = static_cast<long>(portfolio.size()) + 1;
    for (std::size_t i = 0; i < portfolio.size(); ++i) {
      if (portfolio[i].holds(r.fileName)) {
        r.record = static_cast<long>(i) + 1;
        // The old record has to be copied now, as its place in the working copy is overwritten
        // further down.
        r.before = portfolio[i];
        break;
      }
    }
    // The value comes from running every transaction of the investment, from number 1 on, through
    // one pass; the buffer is reused for each.
    ValuationPass pass(investment->type, investment->header.reinvests());
    RecordBuffer buffer(TransactionRecord::kLength);
    for (long n = 1; n <= investment->transactionCount(); ++n)
      pass.add(recordAt<TransactionRecord>(investment->records, n, buffer));
    const InvestmentValue value = pass.value();
    r.written = recordedPortfolioRecord(r.fileName, investment->header, value, *answers);
    // The working copy gets the record as it reads back, so the new total and the table show the
    // figures as stored, not as calculated.
    r.after = r.written.stored();
    // A number past the end can only be size + 1, so push_back puts the record exactly at the
    // number planned for it.
    if (r.record > static_cast<long>(portfolio.size()))
      portfolio.push_back(r.after);
    else
      portfolio[static_cast<std::size_t>(r.record - 1)] = r.after;
    plan.recordings.push_back(std::move(r));
  }
  // Rows with problems were skipped, so this is the total of the full plan only when no problem
  // was added.
  plan.totalAfter = portfolioTotal(portfolio);
  return plan;
}

}  // namespace kav
