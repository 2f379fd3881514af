// The account's portfolio file "ABC": one 103-byte record per investment
// recorded to it, a snapshot of its holdings and price at recording time.
// Records are never removed; clearing blanks one in place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/investment_files.h"
#include "io/io_context.h"
#include "records/typed_record_file.h"

namespace kav {

namespace portfolio_layout {
constexpr const char* kFileName = "ABC";
constexpr int kLength = 103;
constexpr Field issueName{0, 30, FieldEncoding::Text};
constexpr Field holdings{30, 12, FieldEncoding::MbfSingle};
constexpr Field netInvested{42, 12, FieldEncoding::MbfSingle};
constexpr Field marketPrice{54, 12, FieldEncoding::MbfSingle};
constexpr Field valuationPrice{66, 12, FieldEncoding::MbfSingle};
constexpr Field fileLetterCode{78, 12, FieldEncoding::MbfSingle};
constexpr Field fileName{90, 4, FieldEncoding::Text};
constexpr Field riskFactor{94, 9, FieldEncoding::Text};
static_assert(fieldsFit(kLength, {issueName, holdings, netInvested, marketPrice, valuationPrice,
                                  fileLetterCode, fileName, riskFactor}));
}  // namespace portfolio_layout

// fileLetterCode stores the type as the character code of its file letter
// (83 stock, 66 bond, 68 fixed, 80 appreciable); a cleared record holds 0.
// The type of a stored code; nothing for any other number (0, a fraction,
// damage), which every reader must handle.
std::optional<InvestmentType> typeFromLetterCode(double code);
// What fileLetterCode stores for `type`; 0 for none.
double letterCode(std::optional<InvestmentType> type);

struct PortfolioRecord {
  static constexpr int kLength = portfolio_layout::kLength;
  std::string issueName;
  double holdings = 0;
  double netInvested = 0;
  double marketPrice = 0;
  double valuationPrice = 0;
  std::optional<InvestmentType> type;  // nothing: cleared, or a stored code of no type
  std::string fileName;
  std::string riskFactor;

  static PortfolioRecord fromBuffer(const RecordBuffer& buffer);
  // Numbers rounded to single precision, each followed by eight blanks.
  void toBuffer(RecordBuffer& buffer) const;
  double marketValue() const { return holdings * valuationPrice; }
  bool onPortfolio() const { return marketValue() != 0; }
  bool freeSlot() const { return holdings == 0; }
  // On the portfolio as the investment `headerName`: what the search finds.
  bool holds(std::string_view headerName) const;
  // The record as reading it back after writing gives it: the numbers in
  // single precision, the texts padded and cut to their fields.
  PortfolioRecord stored() const;
  // Stocks and bonds: units held at a market price.
  bool unitType() const { return type && isUnitType(*type); }
};

// A record's fields where its bytes lie, for a reader that only looks (the
// reports and the financial statement): the fields PortfolioRecord reads,
// the texts as views of their bytes, so that no text is copied. Valid as
// long as the bytes it was made from.
struct PortfolioView {
  std::string_view issueName;
  double holdings = 0;
  double netInvested = 0;
  double marketPrice = 0;
  double valuationPrice = 0;
  std::optional<InvestmentType> type;
  std::string_view fileName;
  std::string_view riskFactor;

  // At least the record's length.
  explicit PortfolioView(std::span<const std::uint8_t> bytes);
  double marketValue() const { return holdings * valuationPrice; }
  bool unitType() const { return type && isUnitType(*type); }
};

// The portfolio file opened for one operation (created empty if missing).
class PortfolioFile {
 public:
  explicit PortfolioFile(IoContext& io);
  // The file of the account directory `accountDir`, for a command beside
  // the program.
  PortfolioFile(OpenFiles& files, const fs::path& accountDir);
  // Whole records only.
  long recordCount() const;
  PortfolioRecord read(long n);
  // Record n where it lies, until the next read, write or close.
  PortfolioView look(long n) { return PortfolioView(file_.raw().look(n)); }
  // n <= recordCount() + 1.
  void write(long n, const PortfolioRecord& record);
  // The first record that holds the header name (see PortfolioRecord::holds).
  std::optional<long> findOnPortfolio(std::string_view headerName);
  void close() { file_.close(); }
  // The bytes themselves, for putting back records as they were.
  RecordFile& raw() { return file_.raw(); }

 private:
  TypedRecordFile<PortfolioRecord> file_;
};

// File length / 103, whole records.
long portfolioRecordCount(IoContext& io);

// The first record on the portfolio (non-zero market value) whose fileName
// is the header file name; nothing when there is none.
std::optional<long> findPortfolioRecord(IoContext& io, std::string_view headerName);

// Blanks the name and zeroes the numbers of record n; fileName and
// riskFactor stay. n must be a record of the file.
void clearPortfolioRecord(IoContext& io, long n);

}  // namespace kav
