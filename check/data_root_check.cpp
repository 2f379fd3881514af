// The checks of `kavelto check`, file by file. Files are found whatever
// their case and read whole; nothing is opened for writing.
#include "check/data_root_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/investment_files.h"
#include "core/store_record.h"
#include "export/read_only_records.h"
#include "export/windowed_date.h"
#include "foundation/file_bytes.h"
#include "networth/net_worth_files.h"
#include "portfolio/portfolio_file.h"
#include "portfolio/valuation.h"
#include "records/mbf.h"
#include "records/number_text.h"

namespace kav {

namespace {

// A portfolio record's type code as stored: the record itself holds only
// the type it names, and a damaged code is told as the number it is.
struct StoredTypeCode {
  // The length must equal that of PortfolioRecord: checkPortfolio cuts the same bytes by both
  // types and pairs the results by index, so another length would put codes beside the wrong
  // records.
  static constexpr int kLength = PortfolioRecord::kLength;
  double code = 0;
  static StoredTypeCode fromBuffer(const RecordBuffer& buffer) {
    return {buffer.mbf(portfolio_layout::fileLetterCode)};
  }
};

// Text as it may stand in a message: control and other bytes as ".".
std::string shown(std::string_view text) {
  // Trailing blanks go, but a trailing control byte has become a dot by then and stays: A, B, NUL,
  // blank is shown as "AB." in quotes.
  std::string out;
  for (unsigned char c : text) out += c >= 32 && c < 127 ? static_cast<char>(c) : '.';
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return "\"" + out + "\"";
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Text of blanks alone must end here, because substr from npos would throw. Only blanks are cut;
  // tabs and NUL bytes count as text.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string numberShown(double value) { return trimmed(numberText(value, Precision::Single)); }

// The entries of a directory by upper-case name.
std::map<std::string, fs::directory_entry> entriesOf(const fs::path& dir) {
  // The upper-case keys let the lookups find a file whatever its case, while the entry keeps the
  // name on disk for messages. emplace keeps the first of two names that differ only in case.
  std::map<std::string, fs::directory_entry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    entries.emplace(upperCase(it->path().filename().string()), *it);
  // A failed step also ends the loop, so without this test a directory read halfway would pass for
  // a complete one and its remaining files would be told as missing.
  if (ec) throw CheckError("cannot read the directory " + dir.string() + ": " + ec.message());
  return entries;
}

// Collects problems for one data root. checkRegistry must run first: it fills liveAccounts, which
// tells the caller which directories to give to checkAccount. Problems are added to one list and
// do not stop the run; exceptions are for what cannot be read or checked at all.
class Checker {
 public:
  explicit Checker(fs::path root) : root_(std::move(root)) {}

  // The entries of `dir` by upper-case name, less the links, each of which
  // is a problem: the program never reads or writes through one.
  std::map<std::string, fs::directory_entry> entriesWithoutLinks(const fs::path& dir) {
    auto entries = entriesOf(dir);
    for (auto it = entries.begin(); it != entries.end();) {
      // Links must go before the callers ask is_regular_file or is_directory, since those follow a
      // link and would answer for its target. The problem is added first because erase destroys
      // the entry.
      if (it->second.is_symlink()) {
        add(it->second.path(), 0, "a link, which the program refuses to use");
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
    return entries;
  }

  std::vector<CheckProblem> problems;

  void checkRegistry(std::optional<int> only);
  void checkAccount(const fs::path& dir);

  // The registry's live accounts, by number, once read.
  std::set<int> liveAccounts;

 private:
  void add(const fs::path& file, long record, std::string message) {
    // The relative path is worked out from the text alone, so `file` has to begin with root_ as it
    // was given: root "data" and file "data/STORE" give "STORE".
    problems.push_back({file.lexically_relative(root_).generic_string(), record, std::move(message)});
  }

  // Tells a file of `size` bytes that is not a whole number of
  // `length`-byte records; whether it is.
  bool tellCutShort(const fs::path& file, std::size_t size, int length) {
    if (size % static_cast<std::size_t>(length) == 0) return false;
    // The record named is the partial one at the end: 250 bytes in 100-byte records give 250 / 100
    // + 1 = 3.
    const long partial = static_cast<long>(size / static_cast<std::size_t>(length)) + 1;
    add(file, partial,
        "the file is cut short: its " + std::to_string(size) + " bytes are not a whole number of " +
            std::to_string(length) + "-byte records");
    return true;
  }

  // The file's bytes when they are a whole number of `length`-byte records;
  // otherwise the problem is told and the whole records are given.
  std::string recordBytes(const fs::path& file, int length) {
    std::string bytes = readFileBytes(file);
    if (tellCutShort(file, bytes.size(), length))
      bytes.resize(bytes.size() - bytes.size() % static_cast<std::size_t>(length));
    // wholeRecords thus gets a whole number of records even from a damaged file, and the records
    // before the cut are still checked.
    return bytes;
  }

  template <class Record>
  std::vector<Record> records(const fs::path& file) {
    return wholeRecords<Record>(recordBytes(file, Record::kLength), file.string());
  }

  void checkTransactions(const fs::path& file, const std::vector<TransactionRecord>& transactions);
  void checkPortfolio(const fs::path& file, const std::map<std::string, fs::path>& headers,
                      const std::map<std::string, std::vector<TransactionRecord>>& transactions,
                      const std::map<std::string, bool>& reinvests);

  fs::path root_;
};

// Goes both ways: from each chosen record to its directory, then, when no single account was asked
// for, from the directories back to the records. The position in STORE is the account number, so
// record 1 is account 1.
void Checker::checkRegistry(std::optional<int> only) {
  const auto entries = entriesWithoutLinks(root_);
  const auto storeEntry = entries.find(std::string(store::kFileName));
  const std::optional<fs::path> store =
      storeEntry != entries.end() && storeEntry->second.is_regular_file() ? std::optional(storeEntry->second.path())
                                                                          : std::nullopt;
  // Stays empty when there is no STORE. Without `only` that is no error here: the record loop does
  // nothing, and the directory loop then tells each numbered account directory as one without an
  // account.
  std::vector<StoreRecord> accounts;
  if (store) accounts = records<StoreRecord>(*store);
  else if (only) throw CheckError("there are no accounts in " + root_.string() + " (it has no registry STORE)");
  const fs::path storePath = store ? *store : root_ / store::kFileName;
  // The range tests come before the index, so accounts[*only - 1] is read only when it exists. The
  // message repeats them to tell a voided account from one that was never there.
  if (only && (*only < 1 || static_cast<std::size_t>(*only) > accounts.size() || accounts[*only - 1].voided()))
    throw CheckError("account " + std::to_string(*only) + (static_cast<std::size_t>(*only) <= accounts.size() &&
                                                                   *only >= 1
                                                               ? " is voided"
                                                               : " does not exist"));
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    if (only && n != *only) continue;
    const StoreRecord& r = accounts[i];
    const std::string directory = accountDirectoryName(n);
    const auto found = entries.find(directory);
    const bool hasDirectory = found != entries.end() && found->second.is_directory();
    // Tested before voided(), so that a record without a name gets this one message and none of
    // the later ones about its number or directory.
    if (r.accountName.front() == '\0') {
      add(storePath, n, "the record is empty: it names no account, voided or live");
      continue;
    }
    if (r.voided()) {
      if (hasDirectory) add(storePath, n, "account " + std::to_string(n) + " is voided, but its directory " +
                                              directory + " is still there");
      continue;
    }
    if (n > store::kMaxAccounts) {
      add(storePath, n, "account numbers end at 999; this record has no directory of its own");
      continue;
    }
    // A wrong number field does not take the account out of the check, because the position
    // decides. Record 3 holding 5 is told, and account 3 is still checked if its directory is
    // there.
    if (r.accountNumber != n)
      add(storePath, n, "the number field holds " + std::to_string(r.accountNumber) + ", not " + std::to_string(n));
    // Only accounts with a directory go into liveAccounts; for the others this message is all
    // there is to tell, and checkAccount would fail on the missing directory.
    if (!hasDirectory) add(storePath, n, "account " + std::to_string(n) + " has no directory " + directory);
    else liveAccounts.insert(n);
  }
  if (only) return;
  for (const auto& [name, entry] : entries) {
    if (name.rfind("ACNT", 0) != 0 || !entry.is_directory()) continue;
    const std::string digits = name.substr(4);
    // Takes 1 to 3 digits without a leading zero, so ACNT12 is numbered, while ACNT, ACNT012 and
    // ACNT1234 are not. It also keeps std::stoi below from throwing on text or on a number too
    // large.
    const bool numbered = !digits.empty() && digits.size() <= 3 &&
                          digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0';
    if (!numbered) {
      add(entry.path(), 0, "no account has a directory of this name");
      continue;
    }
    const int n = std::stoi(digits);
    // Numbers within STORE need nothing more here, since the loop over the records has already
    // held each of them against its directory.
    if (static_cast<std::size_t>(n) > accounts.size())
      add(entry.path(), 0, "there is no account " + digits + " in STORE");
  }
}

void Checker::checkTransactions(const fs::path& file, const std::vector<TransactionRecord>& transactions) {
  struct NumberField {
    const char* name;
    // A pointer to member lets one loop test the four text fields and name each in its message.
    std::string TransactionRecord::*text;
  };
  static const NumberField kNumbers[] = {{"amount", &TransactionRecord::amount},
                                         {"unit price", &TransactionRecord::unitPrice},
                                         {"commission", &TransactionRecord::commission},
                                         {"earnings", &TransactionRecord::earnings}};
  for (std::size_t i = 0; i < transactions.size(); ++i) {
    const TransactionRecord& r = transactions[i];
    const long n = static_cast<long>(i) + 1;
    // Deleted records are passed over but still counted, so `n` stays the record's place in the
    // file. A live record can give up to five messages: one for the date and one for each number
    // field.
    if (isDeleted(r)) continue;
    if (!isoTransactionDate(r.date)) add(file, n, "the date " + shown(r.date) + " is no day of the calendar");
    for (const NumberField& f : kNumbers)
      if (!isWholeNumberText(r.*f.text))
        add(file, n,
            std::string("the ") + f.name + " " + shown(r.*f.text) + " is no number (it reads as " +
                numberShown(parseNumber(r.*f.text)) + ")");
  }
}

void Checker::checkPortfolio(const fs::path& file, const std::map<std::string, fs::path>& headers,
                             const std::map<std::string, std::vector<TransactionRecord>>& transactions,
                             const std::map<std::string, bool>& reinvests) {
  std::map<std::string, long> firstRecord;
  // The bytes are read once and cut twice, so a file cut short is told once and codes[i] belongs
  // to portfolio[i].
  const std::string bytes = recordBytes(file, PortfolioRecord::kLength);
  const auto portfolio = wholeRecords<PortfolioRecord>(bytes, file.string());
  const auto codes = wholeRecords<StoredTypeCode>(bytes, file.string());
  for (std::size_t i = 0; i < portfolio.size(); ++i) {
    const PortfolioRecord& r = portfolio[i];
    const long n = static_cast<long>(i) + 1;
    if (!r.onPortfolio()) continue;
    const std::string name = trimmed(r.fileName);
    const std::string code = numberShown(codes[i].code);
    // A wrong code does not end the record's check: the valuation below takes its type from the
    // file name, not from the code.
    if (!r.type) {
      add(file, n, "the type code " + code + " is none of 83, 66, 68 and 80");
    } else if (typeOfFileName(name) != r.type) {
      add(file, n, "the type code " + code + " is not that of the file name " + shown(name));
    }
    // checkAccount fills `headers`, `reinvests` and `transactions` for the same names. This test
    // is therefore what keeps the at() calls below from throwing.
    if (!headers.count(name)) {
      add(file, n, "it names " + shown(name) + ", which is no investment of the account");
      continue;
    }
    // emplace leaves an earlier entry alone, so at->second is the record that came first. If
    // records 2 and 5 name the same investment, record 5 is told as a repeat of 2 and is not
    // valued.
    if (const auto [at, fresh] = firstRecord.emplace(name, n); !fresh) {
      add(file, n, name + " is on the portfolio at record " + std::to_string(at->second) + " already");
      continue;
    }
    // The transactions are added in file order, deleted ones included; nothing is filtered before
    // ValuationPass sees them.
    ValuationPass pass(investmentTypeOf(name), reinvests.at(name));
    for (const TransactionRecord& t : transactions.at(name)) pass.add(t);
    const InvestmentValue v = pass.value();
    // What recording would store: the figures rounded to single precision.
    if (toSingle(v.holdings) != r.holdings || toSingle(v.netInvested) != r.netInvested)
      add(file, n,
          name + " is stale: holdings " + numberShown(r.holdings) + " and net invested " +
              numberShown(r.netInvested) + " are recorded, its transactions give " + numberShown(v.holdings) +
              " and " + numberShown(v.netInvested) + " (re-recording it mends this)");
  }
}

// The investment files come first because they fill the three maps that the later steps compare
// against: data files without a header, registry numbers, and last the portfolio.
void Checker::checkAccount(const fs::path& dir) {
  const auto entries = entriesWithoutLinks(dir);
  std::map<std::string, fs::path> headers;  // investments with a header record
  std::map<std::string, std::vector<TransactionRecord>> transactions;
  std::map<std::string, bool> reinvests;
  for (const auto& [name, entry] : entries) {
    // The name must come back from the check unchanged; one that it refuses or would alter is not
    // taken as an investment.
    const auto proper = checkInvestmentFileName(name);
    if (!proper || *proper != name || !entry.is_regular_file()) continue;
    const std::string bytes = readFileBytes(entry.path());
    // Must stand before the length test, which would otherwise tell an empty file as a header cut
    // short.
    if (bytes.empty()) continue;  // what an interrupted creation leaves: no investment
    if (bytes.size() < static_cast<std::size_t>(InvestmentHeader::kLength)) {
      add(entry.path(), 1, "the header is cut short: " + std::to_string(bytes.size()) + " bytes, not 197");
      continue;
    }
    const InvestmentHeader header = recordAt<InvestmentHeader>(bytes, 1);
    if (bytes.front() == '\0') {
      add(entry.path(), 1, "the header has no issue name, so the program takes the investment as missing");
      continue;
    }
    if (header.reinvestFlag != "Y " && header.reinvestFlag != "N ")
      add(entry.path(), 1, "the reinvestment flag " + shown(header.reinvestFlag) + " is neither Y nor N");
    const std::string digits = name.substr(1);
    // A leading zero, as in 07, is told, but the investment stays in the check: its data file and
    // its portfolio record are still looked at.
    if (digits[0] == '0') {
      add(entry.path(), 0, "the program gives no file number of this form, so no registry covers it");
    } else {
      const auto type = *typeOfFileName(name);
      const std::string registry = registryName(type);
      const auto reg = entries.find(registry);
      // A missing registry reads as empty text, which fails the size test below, so the number is
      // told as not taken.
      const std::string record =
          reg == entries.end() ? std::string() : readFileBytes(reg->second.path());
      const std::size_t k = std::stoul(digits);
      // Entry k is the two bytes from (k - 1) * 2: for 12, bytes 22 and 23, so the registry needs
      // at least 24 bytes. The size test comes first because substr throws when it starts past the
      // end.
      const bool taken = record.size() >= k * 2 && parseNumber(record.substr((k - 1) * 2, 2)) == static_cast<double>(k);
      if (!taken) add(entry.path(), 0, "its number " + digits + " is not taken in " + registry + ", so it can be given out again");
    }
    // From here the file counts as an investment. Headers that were cut short or had no name have
    // left the loop before this, so the portfolio and the registries do not find them in
    // `headers`.
    headers[name] = entry.path();
    reinvests[name] = header.reinvests();
    const std::string dataName = dataFileName(name);
    const auto data = entries.find(dataName);
    if (data == entries.end() || !data->second.is_regular_file()) {
      add(entry.path(), 0, "its data file " + dataName + " is missing");
      // Without a data file the investment is valued from no transactions at all, so figures
      // recorded for it on the portfolio can be told as stale too.
      transactions[name] = {};
      continue;
    }
    // As the program counts: a trailing part of more than half a record is
    // read with zero bytes for the rest.
    std::string dataBytes = readFileBytes(data->second.path());
    const long count = roundRecordCount(static_cast<double>(dataBytes.size()) / TransactionRecord::kLength);
    // Has to run before the resize, which makes the length a whole number of records and would
    // hide the cut. With two and three quarter records the count is 3, and the third is filled up
    // with zero bytes.
    tellCutShort(data->second.path(), dataBytes.size(), TransactionRecord::kLength);
    dataBytes.resize(static_cast<std::size_t>(count) * TransactionRecord::kLength, '\0');
    transactions[name] = wholeRecords<TransactionRecord>(dataBytes, dataName);
    checkTransactions(data->second.path(), transactions[name]);
  }
  for (const auto& [name, entry] : entries) {
    // Looks from the data files back to their headers. The shortest name that can count has three
    // characters: X, a letter and a digit.
    if (name.size() < 3 || name[0] != 'X' || !entry.is_regular_file()) continue;
    const auto proper = checkInvestmentFileName(name.substr(1));
    if (!proper || *proper != name.substr(1) || headers.count(name.substr(1))) continue;
    // A header file that is there but failed its own check has been told already, so its data file
    // is not told as well. An empty header file counts as none.
    const auto header = entries.find(name.substr(1));
    std::error_code ec;
    if (header == entries.end() || !header->second.is_regular_file(ec) || fs::file_size(header->second.path(), ec) == 0)
      add(entry.path(), 0, "no header file " + name.substr(1) + " goes with it");
  }
  for (const InvestmentType type : kInvestmentTypes) {
    const auto reg = entries.find(registryName(type));
    if (reg == entries.end() || !reg->second.is_regular_file()) continue;
    const auto numbers = records<RegistryRecord>(reg->second.path());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const long k = static_cast<long>(i) + 1;
      const std::string text = trimmed(numbers[i].number);
      // A blank entry is a number not taken, so there is nothing to compare.
      if (text.empty()) continue;
      // The comparison is of text, not of value: entry 7 must hold 7 once its blanks are cut, and
      // both 8 and 07 are told.
      if (text != std::to_string(k)) {
        add(reg->second.path(), k, "holds " + shown(numbers[i].number) + ", which is not the number " + std::to_string(k));
        continue;
      }
      const std::string name = std::string(1, fileLetter(type)) + text;
      if (!headers.count(name))
        add(reg->second.path(), k, "number " + text + " is taken, but there is no header file " + name);
    }
  }
  if (const auto abc = entries.find(portfolio_layout::kFileName); abc != entries.end() && abc->second.is_regular_file())
    checkPortfolio(abc->second.path(), headers, transactions, reinvests);
  for (const auto& [fileName, length] : {std::pair{asset_layout::kFileName, asset_layout::kLength},
                                         std::pair{liability_layout::kFileName, liability_layout::kLength}}) {
    const auto file = entries.find(std::string(fileName));
    // Called for its message alone: the bytes are dropped, so these two files are checked for
    // their length and not for their contents.
    if (file != entries.end() && file->second.is_regular_file()) recordBytes(file->second.path(), length);
  }
}

}  // namespace

// Problems of a file as a whole keep the record part and show 0 there, so each line has the same
// form.
std::string problemLine(const CheckProblem& p) {
  return p.file + ":" + std::to_string(p.record) + ": " + p.message;
}

std::vector<CheckProblem> checkDataRoot(const fs::path& dataRoot, std::optional<int> account) {
  // With an error code is_directory answers false instead of throwing, so a root that cannot be
  // looked at gets the same message as one that is not there.
  std::error_code ec;
  if (!fs::is_directory(dataRoot, ec)) throw CheckError("the data root " + dataRoot.string() + " does not exist");
  Checker checker(dataRoot);
  checker.checkRegistry(account);
  // The set gives the numbers in ascending order, and with `account` it holds at most that one.
  for (const int n : checker.liveAccounts) checker.checkAccount(resolveFileName(dataRoot, accountDirectoryName(n)));
  return checker.problems;
}

}  // namespace kav
