// Options of `kavelto prices`, and the run: the file read and checked and
// the plan made before the portfolio is written, under the data root lock.
#include "prices/prices_command.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "export/account_option.h"
#include "export/account_snapshot.h"
#include "export/export_error.h"
#include "export/read_only_records.h"
#include "foundation/command_words.h"
#include "foundation/file_bytes.h"
#include "foundation/file_system.h"
#include "prices/price_plan.h"
#include "records/cp437.h"
#include "records/format_using.h"

namespace kav {

namespace {

// What the user can mend beyond the command line: a file that cannot be
// read, a portfolio that cannot be written.
class PricesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// When help is set the other fields may be incomplete, as parsing stops there; the caller must
// look at it first.
struct PricesOptions {
  fs::path dataRoot;
  int account = 0;
  fs::path file;
  bool dryRun = false;
  bool help = false;
};

// Reads the words once from left to right. Help returns at once, before the checks for a missing
// account or file, but a bad word standing before it is still refused first.
PricesOptions parsePricesOptions(const std::vector<std::string>& args) {
  PricesOptions o;
  o.dataRoot = defaultDataRoot();
  bool accountGiven = false, fileGiven = false;
  CommandWords words(args);
  while (!words.done()) {
    const std::string name = words.next();
    const std::string& word = words.given();
    if (word == "--help" || word == "-h") {
      o.help = true;
      return o;
    }
    // Only words beginning with two dashes are options here; apart from -h, a word such as "-x" is
    // taken as the name of the price file.
    if (!word.starts_with("--") || word == "--") {
      // A file named like an option follows "--".
      const std::string file = word == "--" && !words.done() ? words.nextAsGiven() : word;
      if (fileGiven) throw UsageError("one price file at a time, not also " + file);
      if (file.empty() || file == "--") throw UsageError("the price file needs a name");
      o.file = file;
      fileGiven = true;
    } else if (name == "--data-root") {
      o.dataRoot = words.anyValue();
      if (o.dataRoot.empty()) throw UsageError("--data-root needs a directory");
    } else if (name == "--account") {
      o.account = accountNumber(words);
      accountGiven = true;
    } else if (word == "--dry-run") {
      o.dryRun = true;
    } else {
      throw UsageError("unknown option: " + word);
    }
  }
  if (!accountGiven) throw UsageError("--account is needed");
  if (!fileGiven) throw UsageError("the price file is needed");
  std::error_code ec;
  // Only the data root is made absolute. The price file keeps the path as typed, which is how the
  // problem lines show it.
  o.dataRoot = fs::absolute(o.dataRoot, ec);
  if (ec) throw UsageError("cannot resolve the data root: " + ec.message());
  return o;
}

// A stored text shown in full width, each code page 437 byte as its
// character, so that the columns after it line up.
std::string shownText(std::string text, std::size_t width) {
  // The width is set while one byte is still one character; after conversion an é takes two bytes,
  // and padding by length would come out short. Longer text is cut.
  text.resize(width, ' ');
  std::string out;
  for (char c : text) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

// Both masks are 14 characters wide; the headings and the blanks of the total line in pricesTable
// count on that.
constexpr std::string_view kPriceMask = "##,###,###.###";
constexpr std::string_view kValueMask = "###,###,###.##";

// A missing value becomes a dash at the right edge: 13 blanks and "-" for a mask of 14.
std::string column(std::optional<double> value, std::string_view mask) {
  if (!value) return std::string(mask.size() - 1, ' ') + "-";
  return formatUsing(mask, *value);
}

std::string pricesTable(const AccountSnapshot& account, const PricePlan& plan, bool dryRun) {
  std::ostringstream out;
  out << "FILE  " << shownText("ISSUE", 30) << "       OLD PRICE       NEW PRICE       OLD VALUE       NEW VALUE\n";
  for (const PlannedRecording& r : plan.recordings) {
    // These stay empty for an investment that was not on the portfolio, and the table shows dashes
    // for them.
    std::optional<double> oldPrice, oldValue;
    if (r.before) {
      oldPrice = r.before->valuationPrice;
      oldValue = r.before->marketValue();
    }
    out << shownText(r.fileName, 4) << "  " << shownText(r.after.issueName, 30) << "  " << column(oldPrice, kPriceMask)
        << "  " << column(r.after.valuationPrice, kPriceMask) << "  " << column(oldValue, kValueMask) << "  "
        << column(r.after.marketValue(), kValueMask) << "\n";
  }
  // The 6, 30 and 34 characters before the total make 70, the same as the file, issue and two
  // price columns with their gaps, so the totals stand under the old and new values.
  out << std::string(6, ' ') << shownText("PORTFOLIO TOTAL", 30) << std::string(2 + 14 + 2 + 14 + 2, ' ')
      << column(plan.totalBefore, kValueMask) << "  " << column(plan.totalAfter, kValueMask) << "\n";
  const std::size_t n = plan.recordings.size();
  const std::string investments = std::to_string(n) + (n == 1 ? " investment" : " investments");
  if (dryRun)
    out << "Dry run: " << investments << " checked; nothing was written.\n";
  else
    out << investments << " recorded to the portfolio of account " << account.account.number << ".\n";
  return out.str();
}

// Writes the plan's records in order through the program's portfolio
// file. A write that fails puts back what was written before it, so the
// portfolio is left whole as it was.
void writePlan(const fs::path& dataRoot, const ExportedAccount& account, const PricePlan& plan) {
  const ReadOnlyDirectory root(dataRoot);
  const ReadOnlyDirectory directory(root, account.directory, account.what);
  const DirectoryEntry existing = directory.find(portfolio_layout::kFileName);
  // The whole file is kept in memory before anything is opened for writing, as the source for
  // putting records back. A missing file counts as empty, so every planned record then lies past
  // its end.
  const std::string original =
      existing.kind == EntryKind::Missing ? std::string() : directory.read(existing, "the portfolio file " + existing.name);
  const fs::path accountDir = directory.path();
  OpenFiles files;
  // Declared outside the try so that the handler can still reach the open file. If opening it is
  // what failed, this is empty and there is nothing to put back.
  std::optional<PortfolioFile> portfolio;
  std::size_t written = 0;
  try {
    portfolio.emplace(files, accountDir);
    for (const PlannedRecording& r : plan.recordings) {
      // The record goes out as recording makes it; r.after is only for the totals and the table.
      portfolio->write(r.record, r.written);
      // Counted after the write returns, so the handler goes over the completed writes only. If
      // close() is what fails, that is all of them.
      ++written;
    }
    portfolio->close();
  } catch (const FileError& e) {
    std::string outcome = "nothing was changed";
    if (portfolio) {
      try {
        RecordFile& raw = portfolio->raw();
        const std::size_t length = PortfolioRecord::kLength;
        for (std::size_t i = 0; i < written; ++i) {
          // Record numbers start at 1, so record 3 begins two record lengths into the file.
          const std::size_t from = static_cast<std::size_t>(plan.recordings[i].record - 1) * length;
          // A record past the old end has no earlier bytes to restore; the resize or removal below
          // takes it away.
          if (from + length > original.size()) continue;
          // The old bytes are copied straight into the raw record buffer, without being decoded
          // into fields, so they go back exactly as they were.
          std::copy_n(original.begin() + static_cast<std::ptrdiff_t>(from), length, raw.buffer().bytes().begin());
          raw.write(plan.recordings[i].record);
        }
        // The path is fetched while the file is open, and the file is closed before its length is
        // changed, so that no pending write can make it longer again.
        const fs::path path = raw.path();
        portfolio->close();
        if (existing.kind != EntryKind::Missing)
          fs::resize_file(path, original.size());
        else
          fs::remove(path);
      } catch (const std::exception& again) {
        // A failure while putting back does not replace the first error; it is added to the
        // message, which still names the file and cause of the original failure.
        outcome = "and putting back what was written failed too: " + std::string(again.what());
      }
    }
    throw PricesError("cannot write the portfolio file " + e.path().string() + ": " + std::strerror(e.errorNumber()) +
                      "; " + outcome);
  }
}

}  // namespace

std::string pricesUsageText() {
  return "Usage: kavelto prices --account N [options] FILE.csv\n"
         "Records the market prices in FILE.csv to the portfolio of account N, each\n"
         "investment as re-recording it to the portfolio on the screens would, and\n"
         "shows what changed. A problem with any row writes nothing at all.\n\n"
         "FILE.csv has a header row naming its columns, and one row per investment:\n"
         "  file          the investment's file name (S1, B12), or\n"
         "  issue         its issue name, compared without case\n"
         "  price         the market price per unit of a stock or bond\n"
         "  appreciation  the estimated appreciation % of an appreciable investment\n"
         "  mortgage      1 for mortgaged real property, else 0 or empty\n"
         "  purchase      its total purchase price without fees, with mortgage 1\n\n"
         "Options:\n"
         "  --data-root DIR   data directory (default $HOME/VORUR)\n"
         "  --account N       the account's number\n"
         "  --dry-run         check the file and show the table, writing nothing\n"
         "  --help            show this text\n";
}

// A problem with the file or a row ends the run through tell(), other failures through an
// exception, and each handler below turns its kind into an exit status.
int runPricesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const TakeDataRootLock& takeLock) {
  try {
    // Declared outside the inner try, which handles only mistakes on the command line and adds the
    // pointer to --help.
    PricesOptions o;
    try {
      o = parsePricesOptions(args);
    } catch (const UsageError& e) {
      err << "kavelto prices: " << e.what() << "; try kavelto prices --help\n";
      return 1;
    }
    if (o.help) {
      out << pricesUsageText();
      return 0;
    }
    const PriceFile file = readPriceFile(readFileBytes(o.file));
    // planPrices adds to this same list, so problems of the file and of its rows are told
    // together.
    std::vector<PriceProblem> problems = file.problems;
    auto tell = [&] {
      // Problems come in two batches, first from reading and then from planning, so they are
      // sorted by line. The stable sort keeps those of one line in the order they were found.
      std::stable_sort(problems.begin(), problems.end(),
                       [](const PriceProblem& a, const PriceProblem& b) { return a.line < b.line; });
      for (const PriceProblem& p : problems) err << o.file.string() << ":" << p.line << ": " << p.message << "\n";
      return 1;
    };
    // Without a usable header row the cells cannot be told apart, so the run ends before the lock
    // is taken or the account read.
    if (!file.usable) return tell();

    // The lock is taken before the account is read, so what is written
    // is planned on what its files hold.
    if (!o.dryRun)
      if (const std::optional<std::string> whyNot = takeLock(o.dataRoot)) throw PricesError(*whyNot);
    // A dry run comes here without having taken the lock.
    const AccountSnapshot account = readAccountSnapshot(o.dataRoot, o.account);
    // The plan is made even if reading the file found problems, so that the user sees those of the
    // rows in the same run.
    const PricePlan plan = planPrices(account, file, problems);
    // This has to stand before writePlan: with problems, the plan lacks the rows that were
    // refused.
    if (!problems.empty()) return tell();
    if (!o.dryRun) writePlan(o.dataRoot, account.account, plan);
    // Printed after the write, so the line saying the investments were recorded appears only once
    // they have been.
    out << pricesTable(account, plan, o.dryRun) << std::flush;
    return 0;
  } catch (const PricesError& e) {
    err << "kavelto prices: " << e.what() << "\n";
    return 1;
  } catch (const ExportError& e) {
    err << "kavelto prices: " << e.what() << "\n";
    return 1;
  } catch (const FileError& e) {  // the price file cannot be read
    err << "kavelto prices: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    // PricesError is a std::exception too, so this general handler must come last; placed earlier
    // it would turn status 1 into 2.
    err << "kavelto prices: unexpected failure: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace kav
