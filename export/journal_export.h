// The account as a plain-text accounting journal, in the format that
// hledger and ledger both read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/account_snapshot.h"
#include "export/exact_decimal.h"
#include "export/export_output.h"
#include "export/exported_transactions.h"
#include "export/read_only_records.h"

namespace kav {

// Declarations of the accounts and commodities (one per investment, the
// issue name in a comment), the transactions in date order, and a price
// for each investment on the portfolio at its recorded valuation, dated
// `today` (MM-DD-YYYY).
//
// Made in two passes over the records: the first checks every one and
// keeps only what the text needs before its entries (the accounts), what
// decides the prices and an 8-byte key per entry; the second writes the
// entries in the keys' order, each straight to the output, then the
// prices. So nothing is written for an account that cannot be exported,
// and the memory needed beyond the stored records is the keys.
class JournalExport {
 public:
  // ExportError for a record that cannot be exported (see
  // TransactionReader) or a price too large. An investment in units whose
  // figures are all plain is looked at rather than read, unless `look` is
  // false: the same journal, or the same refusal, either way.
  JournalExport(const AccountSnapshot& snapshot, std::string_view today, bool look = true);
  // The blocks that every data file is read in while the entries are
  // written take about `blockBudget` bytes in all, at least 4 KiB each: a
  // file that fits its share is read whole, once. At most `keptOpen` data
  // files are held open at once.
  static constexpr std::size_t kBlockBudget = 8 * 1024 * 1024;
  void write(ExportOutput& out, std::size_t keptOpen = openFilesAllowed(),
             std::size_t blockBudget = kBlockBudget) const;

 private:
  // Date, investment and record packed so that the keys sort as the
  // entries do: YYYYMMDD in the top 25 bits, the investment's index in
  // the next 12, the record number in the low 27.
  using EntryKey = std::uint64_t;
  static constexpr int kRecordBits = 27, kInvestmentBits = 12;

  static EntryKey key(std::uint32_t date, std::uint32_t investment, long record);
  // Whether journalPrice takes the recorded price whatever the holdings.
  static bool priceNeverRefused(double recorded);
  // The keys of an investment whose records are all plain, looked at but
  // read only for the accounts not yet noted in `tally`; false, with no
  // keys, for any other.
  bool lookAt(std::uint32_t investment, PostingTally& tally);
  void writeHeading(ExportOutput& out) const;

  // The price of an investment on the portfolio: made before the entries
  // are written, or from the holdings their writing adds up.
  struct Price {
    std::uint32_t investment;
    double recorded;
    ExactDecimal value;  // to the cent
    std::optional<ExactDecimal> price;
  };

  const AccountSnapshot& snapshot_;
  std::string date_;  // today, YYYY-MM-DD
  std::vector<EntryKey> keys_;
  std::vector<std::string_view> accounts_;  // sorted
  // The net investment a closing record writes off, by (investment, record).
  std::map<std::pair<std::uint32_t, std::uint32_t>, ExactDecimal> closings_;
  std::vector<bool> summedInWriting_;  // by investment: its holdings
  std::vector<Price> prices_;
};

std::string journalText(const AccountSnapshot& snapshot, std::string_view today);

// The price that values `units` at `value` to the cent: the shortest of the
// recorded single-precision price's own digits that does, or else the
// quotient. `recorded` is the price as stored.
ExactDecimal journalPrice(double recorded, const ExactDecimal& units, const ExactDecimal& value);

// The entry keys in ascending order, as std::sort leaves them, in a few
// passes over them whatever their order.
void sortEntryKeys(std::vector<std::uint64_t>& keys);

}  // namespace kav
