// Writing the journal. Commodity names hold digits, so they are always
// quoted; every dollar amount carries at least two decimals, which is the
// precision both tools then show.
#include "export/journal_export.h"

#include <algorithm>
#include <set>

#include "export/export_error.h"
#include "export/exported_transactions.h"
#include "export/text_of_fields.h"
#include "export/windowed_date.h"

namespace kav {

namespace {

struct Entry {
  const InvestmentSnapshot* investment;
  ExportedTransaction transaction;
};

std::string quoted(const std::string& commodity) { return "\"" + commodity + "\""; }

std::string dollars(const ExactDecimal& amount) { return "$" + amount.text(2); }

std::string amountText(const Posting& p) {
  std::string text = p.commodity == "$" ? dollars(p.quantity) : p.quantity.text() + " " + quoted(p.commodity);
  if (p.cost == CostKind::PerUnit) text += " @ " + dollars(p.price);
  if (p.cost == CostKind::Total) text += " @@ " + dollars(p.price);
  return text;
}

// One line, no comment mark (";" would end the description), blanks run
// together.
std::string descriptionText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ';') c = ',';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string description(const Entry& e) {
  const std::string issue = descriptionText(utf8FieldText(e.investment->header.issueName));
  std::string text = e.investment->fileName + (issue.empty() ? "" : " " + issue) + ": " + e.transaction.kind;
  if (e.transaction.closes) text += ", closing the investment";
  return text;
}

void writeEntry(std::string& out, const Entry& e) {
  out += "\n" + e.transaction.isoDate + " " + description(e) + "\n";
  out += "    ; investment: " + e.investment->fileName + "\n";
  out += "    ; record: " + std::to_string(e.transaction.record) + "\n";
  std::size_t width = 0;
  for (const Posting& p : e.transaction.postings) width = std::max(width, p.account.size());
  for (const Posting& p : e.transaction.postings) {
    std::string account = p.account;
    account.resize(width, ' ');
    out += "    " + account + "    " + amountText(p) + "\n";
  }
}

}  // namespace

std::string journalText(const AccountSnapshot& snapshot, std::string_view today) {
  std::vector<Entry> entries;
  std::set<std::string> accounts;
  for (const InvestmentSnapshot& investment : snapshot.investments) {
    accounts.insert(investmentAccount(investment.fileName));
    for (ExportedTransaction& t : exportedTransactions(investment)) {
      for (const Posting& p : t.postings) accounts.insert(p.account);
      entries.push_back({&investment, std::move(t)});
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& x, const Entry& y) { return x.transaction.isoDate < y.transaction.isoDate; });

  const std::string name = utf8FieldText(snapshot.account.name);
  const std::string date = isoToday(today);
  std::string out = "; Account " + std::to_string(snapshot.account.number) + (name.empty() ? "" : ", " + name) +
                    ": its investments as exported on " + date + ".\n"
                    "; Each investment is a commodity named after its file: shares or bond units\n"
                    "; for stocks and bonds, dollars for fixed and appreciable investments.\n\n";
  for (const std::string& account : accounts) out += "account " + account + "\n";
  // hledger then shows dollars with two decimals, as the reports do.
  out += "\ncommodity $1000.00\n";
  for (const InvestmentSnapshot& investment : snapshot.investments) {
    const std::string issue = utf8FieldText(investment.header.issueName);
    out += "commodity " + quoted(investment.fileName) + (issue.empty() ? "" : "  ; " + issue) + "\n";
  }
  for (const Entry& e : entries) writeEntry(out, e);

  std::string prices;
  for (const InvestmentSnapshot& investment : snapshot.investments) {
    const PortfolioRecord* record = portfolioRecordOf(snapshot, investment.fileName);
    if (!record) continue;
    try {
      prices += "P " + date + " " + quoted(investment.fileName) + " " +
                dollars(ExactDecimal::of(record->valuationPrice, Precision::Single)) + "\n";
    } catch (const DecimalOutOfRange&) {
      throw ExportError("the portfolio record of " + investment.fileName + " holds a price too large to export");
    }
  }
  if (!prices.empty()) out += "\n; The value of one unit of each investment as last recorded in the portfolio.\n" + prices;
  return out;
}

}  // namespace kav
