// Writing the journal. Commodity names hold digits, so they are always
// quoted; every dollar amount carries at least two decimals, which is the
// precision both tools then show.
#include "export/journal_export.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <utility>

#include "export/export_error.h"
#include "export/exported_transactions.h"
#include "export/text_of_fields.h"
#include "export/windowed_date.h"

namespace kav {

namespace {

namespace a = journal_accounts;

constexpr std::size_t kLeastInterleavedBlock = 4096;

// At most this many decimals for a price; the tools read any number.
constexpr int kMaxPriceDecimals = 18;

void quoted(std::string& out, std::string_view commodity) {
  out += '"';
  out += commodity;
  out += '"';
}

void dollars(std::string& out, const ExactDecimal& amount) {
  out += '$';
  amount.appendTo(out, 2);
}

// Writes into room made for it beforehand, with no check of the room for
// each piece: an entry is made so, then appended whole.
class EntryText {
 public:
  explicit EntryText(char* start) : at_(start) {}
  void put(char c) { *at_++ = c; }
  void put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void blanks(std::size_t count) {
    std::memset(at_, ' ', count);
    at_ += count;
  }
  void decimal(const ExactDecimal& d, int minPlaces = 0) { at_ = d.writeTo(at_, minPlaces); }
  void isoDate(std::uint32_t key) { at_ = writeIsoDate(at_, key); }
  void whole(long number) { at_ = std::to_chars(at_, at_ + kWholeRoom, number).ptr; }
  void dollars(const ExactDecimal& amount) {
    put('$');
    decimal(amount, 2);
  }
  void amount(const Posting& p) {
    if (p.commodity == a::kDollars) {
      dollars(p.quantity);
    } else {
      decimal(p.quantity);
      put(" \"");
      put(p.commodity);
      put('"');
    }
    if (p.cost == CostKind::PerUnit) {
      put(" @ ");
      dollars(p.price);
    } else if (p.cost == CostKind::Total) {
      put(" @@ ");
      dollars(p.price);
    }
  }
  char* end() const { return at_; }

  static constexpr std::size_t kWholeRoom = 24;
  // The most an entry's fixed parts take: its date, record number and the
  // words around them.
  static constexpr std::size_t kFixedRoom = 64 + kWholeRoom;
  // The most a posting's line takes beyond its account, the blanks that
  // align its amount and the commodity's name.
  static constexpr std::size_t kPostingRoom = 4 + 2 * (ExactDecimal::kMaxText + 8) + 1;

 private:
  char* at_;
};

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

// "S1 ACME TOOL CO.: ", which every entry of the investment starts with.
std::string descriptionPrefix(const InvestmentSnapshot& investment) {
  const std::string issue = descriptionText(utf8FieldText(investment.header.issueName));
  return investment.fileName + (issue.empty() ? "" : " " + issue) + ": ";
}

// Within half a cent, never on the half: a value either tool rounds alike.
bool valuesToTheCent(const ExactDecimal& units, const ExactDecimal& price, const ExactDecimal& value) {
  try {
    return (units * price - value).abs() < ExactDecimal::quotient(ExactDecimal(1), ExactDecimal(200), 3);
  } catch (const DecimalOutOfRange&) {
    return false;
  }
}

}  // namespace

ExactDecimal journalPrice(double recorded, const ExactDecimal& units, const ExactDecimal& value) {
  const ExactDecimal shortest = ExactDecimal::of(recorded, Precision::Single);
  if (valuesToTheCent(units, shortest, value)) return shortest;
  const ExactDecimal exact = ExactDecimal::exactly(recorded);
  for (int places = shortest.places() + 1; places <= kMaxPriceDecimals; ++places)
    if (const ExactDecimal price = exact.roundedTo(places); valuesToTheCent(units, price, value)) return price;
  // Units that differ from the recorded holdings: the value they are
  // recorded at, per unit.
  if (!units.isZero())
    for (int places = 2; places <= kMaxPriceDecimals; ++places) {
      try {
        const ExactDecimal price = ExactDecimal::quotient(value, units, places);
        if (valuesToTheCent(units, price, value)) return price;
      } catch (const DecimalOutOfRange&) {
        break;
      }
    }
  return exact;
}

void sortEntryKeys(std::vector<std::uint64_t>& keys) {
  // Least significant digit first, 11 bits a pass: six passes over the
  // keys and a buffer as large, where a comparison sort takes some 17.
  constexpr int kBits = 11, kPasses = (64 + kBits - 1) / kBits;
  constexpr std::size_t kBuckets = std::size_t{1} << kBits;
  if (keys.size() < 2) return;
  std::vector<std::uint64_t> buffer(keys.size());
  std::vector<std::size_t> start(kBuckets);
  std::uint64_t* from = keys.data();
  std::uint64_t* to = buffer.data();
  for (int pass = 0; pass < kPasses; ++pass) {
    const int shift = pass * kBits;
    std::fill(start.begin(), start.end(), 0);
    for (std::size_t i = 0; i < keys.size(); ++i) ++start[from[i] >> shift & (kBuckets - 1)];
    // A digit all keys share moves nothing.
    if (start[from[0] >> shift & (kBuckets - 1)] == keys.size()) continue;
    std::size_t sum = 0;
    for (std::size_t& s : start) sum += std::exchange(s, sum);
    for (std::size_t i = 0; i < keys.size(); ++i) to[start[from[i] >> shift & (kBuckets - 1)]++] = from[i];
    std::swap(from, to);
  }
  if (from != keys.data()) std::copy(from, from + keys.size(), keys.data());
}

JournalExport::JournalExport(const AccountSnapshot& snapshot, std::string_view today, bool look)
    : snapshot_(snapshot), date_(isoToday(today)) {
  std::vector<std::string_view> accounts;
  // The accounts besides the investments' own, of the whole account: a
  // few constants, looked for among themselves only.
  PostingTally tally;
  ExportedTransaction x;
  if (snapshot.investments.size() >= (1u << kInvestmentBits))
    throw ExportError("the account has more investments than an export can order");
  for (std::uint32_t i = 0; i < snapshot.investments.size(); ++i) {
    const InvestmentSnapshot& investment = snapshot.investments[i];
    if (investment.transactionCount() >= (1l << kRecordBits))
      throw ExportError("the data file " + dataFileName(investment.fileName) + " has more records than an export can order");
    accounts.push_back(investment.account);
    const PortfolioRecord* record = portfolioRecordOf(snapshot, investment.fileName);
    // An investment in units whose records are all plain is only looked
    // at: it cannot be refused, and its holdings, which only its price
    // needs, are added up as its entries are written, unless whether the
    // price is refused depends on them.
    const bool looked = look && !isDollarType(investment.type) && (!record || priceNeverRefused(record->valuationPrice)) &&
                        lookAt(i, tally);
    summedInWriting_.push_back(looked);
    tally.units = {};
    if (!looked) {
      TransactionReader reader(investment);
      for (long n = 1; n <= investment.transactionCount(); ++n) {
        const ExactDecimal before = reader.netInvested();
        if (!reader.tally(n, x, tally)) continue;
        keys_.push_back(key(x.date, i, n));
        if (x.closes) closings_.emplace(std::pair{i, static_cast<std::uint32_t>(n)}, before);
      }
    }
    if (!record) continue;
    try {
      // The value the portfolio report shows, to the cent.
      Price price{i, record->valuationPrice, ExactDecimal::of(record->marketValue()).roundedTo(2), std::nullopt};
      if (!looked) price.price = journalPrice(price.recorded, tally.units, price.value);
      prices_.push_back(price);
    } catch (const DecimalOutOfRange&) {
      throw ExportError("the portfolio record of " + investment.fileName + " holds a price too large to export");
    }
  }
  const std::vector<std::string_view>& others = tally.accounts;
  accounts.insert(accounts.end(), others.begin(), others.end());
  std::sort(accounts.begin(), accounts.end());
  accounts_ = std::move(accounts);
  sortEntryKeys(keys_);
}

JournalExport::EntryKey JournalExport::key(std::uint32_t date, std::uint32_t investment, long record) {
  return EntryKey{date} << (kInvestmentBits + kRecordBits) | EntryKey{investment} << kRecordBits |
         static_cast<EntryKey>(record);
}

bool JournalExport::priceNeverRefused(double recorded) {
  // journalPrice fails only where one of these does, whatever the holdings.
  try {
    ExactDecimal::of(recorded, Precision::Single);
    ExactDecimal::exactly(recorded);
    return true;
  } catch (const DecimalOutOfRange&) {
    return false;
  }
}

bool JournalExport::lookAt(std::uint32_t index, PostingTally& tally) {
  const InvestmentSnapshot& investment = snapshot_.investments[index];
  const std::string_view income = incomeAccount(investment.type);
  bool cash = false, incomeNoted = false, commissions = false, conversion = false;
  auto note = [&] {
    auto noted = [&](std::string_view account) {
      return std::find(tally.accounts.begin(), tally.accounts.end(), account) != tally.accounts.end();
    };
    cash = noted(a::kCash);
    incomeNoted = noted(income);
    commissions = noted(a::kCommissions);
    conversion = noted(a::kConversion);
  };
  note();
  const std::size_t firstKey = keys_.size();
  TransactionReader reader(investment);
  ExportedTransaction x;
  std::uint32_t date = 0;
  for (long n = 1; n <= investment.transactionCount(); ++n) {
    switch (reader.look(n, date)) {
      case TransactionReader::Look::Deleted: continue;
      case TransactionReader::Look::Other: keys_.resize(firstKey); return false;
      case TransactionReader::Look::Plain: break;
    }
    keys_.push_back(key(date, index, n));
    // The accounts it may post to are noted already, or it is read for them.
    if (!(cash && (incomeNoted || !reader.mayPostToIncome(n)) && (commissions || !reader.mayPostToCommissions(n)) &&
          (conversion || !reader.mayPostToConversion(n)))) {
      reader.tally(n, x, tally);
      note();
    }
  }
  return true;
}

void JournalExport::writeHeading(ExportOutput& out) const {
  std::string& text = out.text();
  const std::string name = utf8FieldText(snapshot_.account.name);
  text += "; Account " + std::to_string(snapshot_.account.number) + (name.empty() ? "" : ", " + name) +
          ": its investments as exported on " + date_ + ".\n"
          "; Each investment is a commodity named after its file: shares or bond units\n"
          "; for stocks and bonds, dollars for fixed and appreciable investments.\n\n";
  for (std::string_view account : accounts_) {
    text += "account ";
    text += account;
    text += '\n';
    out.spill();
  }
  // hledger then shows dollars with two decimals, as the reports do.
  text += "\ncommodity $1000.00\n";
  for (const InvestmentSnapshot& investment : snapshot_.investments) {
    const std::string issue = utf8FieldText(investment.header.issueName);
    text += "commodity ";
    quoted(text, investment.fileName);
    if (!issue.empty()) text += "  ; " + issue;
    text += '\n';
    out.spill();
  }
}

void JournalExport::write(ExportOutput& out, std::size_t keptOpen, std::size_t blockBudget) const {
  writeHeading(out);
  std::vector<TransactionReader> readers;
  std::vector<std::string> prefixes;
  readers.reserve(snapshot_.investments.size());
  // One reader per investment, all at work at once, each with its share of
  // the budget: entries in date order take each file's records mostly in
  // order, a block at a time, and a file that fits its share (the largest
  // account's do) is read in one read.
  const std::size_t block =
      std::max(kLeastInterleavedBlock, blockBudget / std::max<std::size_t>(1, snapshot_.investments.size()));
  for (const InvestmentSnapshot& investment : snapshot_.investments) {
    readers.emplace_back(investment, block);
    prefixes.push_back(descriptionPrefix(investment));
  }
  // Each reader keeps its file open once it has read from it, as far as
  // the process may hold them all; beyond that the file opened first is
  // released for the next.
  std::deque<std::uint32_t> opened;
  std::vector<ExactDecimal> holdings(snapshot_.investments.size());
  // Each entry is made here, then appended whole.
  std::string scratch;
  ExportedTransaction x;
  std::string& text = out.text();
  for (const EntryKey key : keys_) {
    const auto index = static_cast<std::uint32_t>(key >> kRecordBits & ((1u << kInvestmentBits) - 1));
    const auto record = static_cast<std::uint32_t>(key & ((EntryKey{1} << kRecordBits) - 1));
    TransactionReader& reader = readers[index];
    if (const auto closing = closings_.find({index, record}); closing != closings_.end())
      reader.resumeAt(closing->second);
    const bool held = reader.holdsFile();
    reader.readAgain(record, static_cast<std::uint32_t>(key >> (kInvestmentBits + kRecordBits)), x);
    if (!held && reader.holdsFile()) {
      opened.push_back(index);
      if (opened.size() > keptOpen) {
        readers[opened.front()].release();
        opened.pop_front();
      }
    }
    const InvestmentSnapshot& investment = snapshot_.investments[index];
    std::size_t width = 0;
    for (const Posting& p : x.postings) width = std::max(width, p.account.size());
    const std::string_view closing = x.closes ? ", closing the investment" : "";
    const std::size_t room = EntryText::kFixedRoom + prefixes[index].size() + x.kind.size() + closing.size() +
                             investment.fileName.size() +
                             x.postings.size() * (width + 4 + investment.fileName.size() + EntryText::kPostingRoom);
    if (scratch.size() < room) scratch.resize(room);
    EntryText entry(scratch.data());
    entry.put('\n');
    entry.isoDate(x.date);
    entry.put(' ');
    entry.put(prefixes[index]);
    entry.put(x.kind);
    entry.put(closing);
    entry.put("\n    ; investment: ");
    entry.put(investment.fileName);
    entry.put("\n    ; record: ");
    entry.whole(x.record);
    entry.put('\n');
    for (const Posting& p : x.postings) {
      entry.blanks(4);
      entry.put(p.account);
      entry.blanks(width - p.account.size() + 4);
      entry.amount(p);
      entry.put('\n');
    }
    text.append(scratch.data(), static_cast<std::size_t>(entry.end() - scratch.data()));
    out.spill();
    if (summedInWriting_[index])
      for (const Posting& p : x.postings)
        if (p.account.data() == investment.account.data()) holdings[index] += p.quantity;
  }
  if (!prices_.empty()) {
    text += "\n; The value of one unit of each investment as last recorded in the portfolio.\n";
    for (const Price& p : prices_) {
      text += "P " + date_ + " ";
      quoted(text, snapshot_.investments[p.investment].fileName);
      text += ' ';
      dollars(text, p.price ? *p.price : journalPrice(p.recorded, holdings[p.investment], p.value));
      text += '\n';
    }
  }
  out.flush();
}

std::string journalText(const AccountSnapshot& snapshot, std::string_view today) {
  const JournalExport journal(snapshot, today);
  TextOutput text;
  journal.write(text.output());
  return text.take();
}

}  // namespace kav
