// What the portfolio reports read and list in place against the full forms:
// a row made in place is the row its texts make one by one (the record
// number's plain number text, the masks read from strings, each item an
// allocated text, placed by the rule of a Line), and a record looked at
// where it lies is the record decoded.
#include "portfolio/portfolio_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <random>

#include "records/format_using.h"
#include "tests/support/printer_pair.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

// The row as each of its texts made separately.
Line referenceRow(ReportForm form, const PortfolioRow& row) {
  const auto fu = [](std::string_view mask, double value) { return formatUsing(mask, value); };
  const auto type = typeOfFileName(row.fileName);
  const Placed increase = !type || !isUnitType(*type) || row.netInvested == 0
                              ? Placed{87, "N/A"}
                              : Placed{83, fu("###.##", row.marketValue / row.netInvested * 100 - 100) + "%"};
  if (form == ReportForm::Screen)
    return {{1, plainNumberText(double(row.number))}, {5, std::string(row.issueName)},
            {36, std::string(row.fileName)}, {40, fu("###,###.##", row.holdings)}, {51, std::string(row.unitLabel)},
            {53, fu("##,###,###.##", row.netInvested)}, {67, fu("##,###,###.##", row.marketValue)}};
  return {{1, plainNumberText(double(row.number))}, {5, std::string(row.issueName)},
          {36, std::string(row.fileName)}, {41, fu("###,###.##", row.holdings)}, {52, std::string(row.unitLabel)},
          {57, fu("###,###.##", row.netInvested)}, {71, fu("###,###.##", row.marketValue)}, increase};
}

// Rows with figures of every width: within their masks, far past them (the
// "%" form), negative, zero; record numbers of one to six digits; names
// full, short, blank-ended or empty; file names of every type letter.
class RandomRows {
 public:
  explicit RandomRows(unsigned seed) : rng_(seed) {}
  std::mt19937& rng() { return rng_; }

  PortfolioRow next() {
    const long bound = static_cast<long>(std::pow(10.0, digits_(rng_)));
    name_ = testing::mostlyPrintable(rng_, static_cast<std::size_t>(nameLength_(rng_)), 40);
    if (oneIn8_(rng_) == 0) name_ += "   ";
    fileName_ = std::string(1, kLetters[letter_(rng_)]) + testing::mostlyPrintable(rng_, 3, 40);
    PortfolioRow row;
    row.number = std::uniform_int_distribution<long>(1, bound)(rng_);
    row.issueName = name_;
    row.fileName = fileName_;
    row.holdings = figure();
    row.unitLabel = oneIn8_(rng_) < 4 ? "SH" : "$$";
    row.netInvested = oneIn8_(rng_) == 0 ? 0 : figure();
    row.marketValue = figure();
    return row;
  }

 private:
  double figure() {
    if (oneIn8_(rng_) == 0) return 0;
    return mantissa_(rng_) * std::pow(10.0, scale_(rng_));
  }

  static constexpr std::string_view kLetters = "SBDPX ";
  std::mt19937 rng_;
  std::uniform_int_distribution<int> digits_{0, 6}, nameLength_{0, 30}, oneIn8_{0, 7}, scale_{-3, 12};
  std::uniform_int_distribution<std::size_t> letter_{0, kLetters.size() - 1};
  std::uniform_real_distribution<double> mantissa_{-1.0, 1.0};
  std::string name_, fileName_;
};

TEST(PortfolioRows, ARowMadeInPlaceIsTheRowOfItsTexts) {
  RandomRows rows(20261231);
  std::array<char, 256> room;
  int overflowing = 0;
  for (int i = 0; i < 20000; ++i) {
    const PortfolioRow row = rows.next();
    for (const ReportForm form : {ReportForm::Screen, ReportForm::Printer}) {
      const Line reference = referenceRow(form, row);
      const RowItems items = portfolioRowLine(form, row);
      for (const int width : testing::kPrinterWidths) {
        ASSERT_EQ(placedLineText(items, width, room), placedLineText(reference, width))
            << "record " << row.number << (form == ReportForm::Screen ? ", screen" : ", printer") << ", width "
            << width;
      }
      for (const Placed& item : reference) overflowing += item.text.starts_with('%');
    }
  }
  // Many rows hold figures past their masks.
  EXPECT_GT(overflowing, 20000);
}

// The bytes of a portfolio record: most as the program writes them, with
// names the reports skip or list, holdings about the negligible bound,
// prices of zero and every type code; some arbitrary bytes.
std::string randomRecordBytes(std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 7), byte(0, 255), scale(-4, 8);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::string bytes(portfolio_layout::kLength, '\0');
  if (kind(rng) == 0) {
    for (char& c : bytes) c = static_cast<char>(byte(rng));
    return bytes;
  }
  const auto number = [&]() {
    switch (kind(rng)) {
      case 0: return 0.0;
      case 1: return mantissa(rng) * 0.02;  // about the negligible holding
      default: return mantissa(rng) * std::pow(10.0, scale(rng));
    }
  };
  static constexpr std::string_view kFirst = "9 AZ";
  static constexpr double kCodes[] = {83, 66, 68, 80, 0, 83.5};
  PortfolioRecord r;
  r.issueName = std::string(1, kFirst[static_cast<std::size_t>(kind(rng)) % kFirst.size()]) +
                testing::mostlyPrintable(rng, 29, 30);
  r.holdings = number();
  r.netInvested = number();
  r.marketPrice = number();
  r.valuationPrice = number();
  r.fileName = testing::mostlyPrintable(rng, 4, 30);
  r.riskFactor = testing::mostlyPrintable(rng, 9, 30);
  RecordBuffer buffer(PortfolioRecord::kLength);
  r.toBuffer(buffer);
  buffer.setMbf(portfolio_layout::fileLetterCode, kCodes[static_cast<std::size_t>(kind(rng)) % std::size(kCodes)]);
  std::copy(buffer.bytes().begin(), buffer.bytes().end(), bytes.begin());
  return bytes;
}

// A record looked at where it lies in the file has the fields of its full
// decoding, and every report form and selection lists it alike: records
// within the read-ahead blocks and across their ends, the partial record
// at the end of the file left out.
TEST(PortfolioRows, ARecordLookedAtInPlaceIsItsFullDecoding) {
  testing::TempDir dir;
  std::mt19937 rng(20270103);
  constexpr long kRecords = 1500;  // more than two read-ahead blocks
  {
    std::ofstream out(dir / portfolio_layout::kFileName, std::ios::binary);
    for (long n = 0; n < kRecords; ++n) out << randomRecordBytes(rng);
    out << randomRecordBytes(rng).substr(0, 50);
  }
  const PortfolioSelection selections[] = {{'0', "", std::nullopt},
                                           {'1', "", InvestmentType::Stock},
                                           {'2', "", InvestmentType::Bond},
                                           {'3', "", InvestmentType::Fixed},
                                           {'4', "", InvestmentType::Appreciable}};
  OpenFiles files;
  PortfolioFile file(files, dir.path());
  ASSERT_EQ(file.recordCount(), kRecords);
  long listed = 0;
  for (long n = 1; n <= kRecords; ++n) {
    const PortfolioRecord record = file.read(n);
    const PortfolioView view = file.look(n);
    SCOPED_TRACE(n);
    ASSERT_EQ(view.issueName, record.issueName);
    ASSERT_EQ(view.fileName, record.fileName);
    ASSERT_EQ(view.riskFactor, record.riskFactor);
    ASSERT_EQ(view.type, record.type);
    for (const auto& [a, b] : {std::pair{view.holdings, record.holdings}, {view.netInvested, record.netInvested},
                               {view.marketPrice, record.marketPrice}, {view.valuationPrice, record.valuationPrice}})
      ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << a << " against " << b;
    for (const ReportForm form : {ReportForm::Screen, ReportForm::Printer}) {
      for (const PortfolioSelection& selection : selections) {
        const auto fromView = listedRow(n, view, form, selection);
        ASSERT_EQ(fromView, listedRow(n, record, form, selection));
        listed += fromView.has_value();
      }
    }
  }
  // Many records are listed and many left out: each could be listed at
  // most four times, in each form by the complete portfolio and its type.
  EXPECT_GT(listed, kRecords);
  EXPECT_LT(listed, kRecords * 3);
}

}  // namespace
}  // namespace kav
