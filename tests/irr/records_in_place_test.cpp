// The rate of return's two passes look at each transaction's bytes where
// they lie; reading the record's texts through TransactionRecord is the
// reference. Seeded random histories, figures of every odd kind included,
// are scanned and built both ways and must come out the same to the bit.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/investment_files.h"
#include "irr/cash_flows.h"

namespace kav {
namespace {

namespace t = transaction_layout;

using Bytes = std::vector<std::uint8_t>;

// Makes the records of random histories: mostly proper dates running
// forward month by month, some deleted, improper or out of sequence, and
// figures plain, blank, overflowing single or double precision, with
// exponents, signs and points out of place, zero and high bytes.
class RandomHistories {
 public:
  explicit RandomHistories(std::uint32_t seed) : random_(seed) {}

  std::vector<Bytes> history() {
    std::vector<Bytes> records(static_cast<std::size_t>(pick(1, 40)));
    int month = pick(0, 1199);
    for (Bytes& bytes : records) {
      RecordBuffer b(t::kLength);
      b.zero();
      const int kind = pick(0, 99);
      if (kind < 3) month -= pick(1, 14);  // out of sequence
      else month += pick(0, 3);
      if (kind >= 3 && kind < 10) b.setField(t::date, deletedDate());
      else if (kind >= 10 && kind < 14) b.setField(t::date, oddText(t::date.width));
      else b.setField(t::date, dateOf(month));
      for (const Field& f : {t::amount, t::unitPrice, t::commission, t::earnings}) setFigure(b, f);
      bytes = b.bytes();
    }
    return records;
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  std::string dateOf(int month) {
    const int m = ((month % 1200) + 1200) % 1200;
    char text[12];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", m % 12 + 1, pick(0, 99), (m / 12) % 100);
    return text;
  }

  std::string deletedDate() { return pick(0, 1) ? "99/99/99" : "9" + oddText(t::date.width - 1); }

  // Any bytes of the alphabet, up to `width` of them.
  std::string oddText(int width) {
    static constexpr char kAlphabet[] = "0123456789000  --++..EeDd9/,x\xff";
    std::string text;
    const int used = pick(0, width);
    for (int i = 0; i < used; ++i) text += kAlphabet[pick(0, static_cast<int>(sizeof kAlphabet) - 2)];
    if (pick(0, 9) == 0) text.push_back('\0');
    return text;
  }

  std::string plainFigure(int width) {
    std::string text = pick(0, 3) == 0 ? "-" : "";
    const int whole = pick(0, width - 2);
    for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + pick(0, 9));
    if (pick(0, 1)) {
      text += '.';
      for (int i = pick(0, 3); i > 0; --i) text += static_cast<char>('0' + pick(0, 9));
    }
    return text;
  }

  void setFigure(RecordBuffer& b, const Field& f) {
    static const std::array<std::string, 12> kOdd = {
        "",     "    ",    "1E38",  "3.5E38", "-4E38", "1E39",   "9D307",
        "1E400", "-1e400", "2d2",  "1.5E+3", "+.5E-2"};
    const int kind = pick(0, 9);
    if (kind < 5) {
      b.setField(f, plainFigure(f.width));
    } else if (kind < 7) {
      b.setField(f, kOdd[static_cast<std::size_t>(pick(0, static_cast<int>(kOdd.size()) - 1))]);
    } else if (kind < 9) {
      b.setField(f, oddText(f.width));
    } else {
      // Not padded with blanks: bytes of the alphabet or zero bytes to the
      // field's end, as a damaged file may hold.
      const std::string text = oddText(f.width);
      auto& bytes = b.bytes();
      for (int i = 0; i < f.width; ++i)
        bytes[static_cast<std::size_t>(f.offset + i)] =
            i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]) : 0;
    }
  }

  std::mt19937 random_;
};

std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }
std::uint64_t bitsOf(float v) { return std::bit_cast<std::uint32_t>(v); }

// Every figure of the flows as its bits: NaN and signed zeros compare too.
std::vector<std::uint64_t> bitsOf(const CashFlows& f) {
  std::vector<std::uint64_t> bits;
  for (const float m : f.monthly) bits.push_back(bitsOf(m));
  for (const std::uint64_t b :
       {bitsOf(f.firstMonthInvestment), bitsOf(f.firstMonthEarnings), bitsOf(f.firstMonthExpenses),
        bitsOf(f.totalInflow), bitsOf(f.presentValue), std::uint64_t(f.lastMonthOffset), std::uint64_t(f.lastMonth.year),
        std::uint64_t(f.lastMonth.month), std::uint64_t(f.presentValueInLastMonth)})
    bits.push_back(b);
  return bits;
}

struct Pass {
  LastRecordScan scan;
  CashFlows flows;
  std::optional<CashFlowFailure> failure;
  long recordsTaken = 0;
};

// Both passes as the run makes them, over records in one of their forms.
template <class Record>
Pass bothPasses(const std::vector<Record>& records, CashFlowTerms terms, bool endOnLastDate) {
  Pass p;
  long n = 0;
  for (const Record& r : records) p.scan.add(++n, r);
  terms.lastRecordNumber = p.scan.lastRecordNumber;
  terms.endOnLastRecordDate = endOnLastDate;
  CashFlowBuilder builder(terms);
  for (long r = 1; r <= p.scan.lastRecordNumber && !p.failure; ++r, ++p.recordsTaken)
    p.failure = builder.add(r, records[static_cast<std::size_t>(r - 1)]);
  p.flows = builder.flows();
  return p;
}

TEST(RecordsInPlace, BothPassesFindAndBuildWhatTheRecordsTextsGive) {
  RandomHistories random(20261226);
  constexpr float kValues[] = {0.0f, 1234.5f, -50.0f, 3e38f, 0.01f};
  int completed = 0, nonFinite = 0;
  std::array<int, 3> failures{};
  for (int h = 0; h < 3000; ++h) {
    const std::vector<Bytes> bytes = random.history();
    std::vector<TransactionRecord> texts;
    std::vector<TransactionView> views;
    for (const Bytes& b : bytes) {
      RecordBuffer buffer(t::kLength);
      buffer.bytes() = b;
      texts.push_back(TransactionRecord::fromBuffer(buffer));
      views.emplace_back(b);
      const TransactionRecord& text = texts.back();
      const TransactionView& view = views.back();
      ASSERT_EQ(view.date(), text.date);
      ASSERT_EQ(bitsOf(view.amountValue()), bitsOf(text.amountValue())) << text.amount;
      ASSERT_EQ(bitsOf(view.unitPriceValue()), bitsOf(text.unitPriceValue())) << text.unitPrice;
      ASSERT_EQ(bitsOf(view.commissionValue()), bitsOf(text.commissionValue())) << text.commission;
      ASSERT_EQ(bitsOf(view.earningsValue()), bitsOf(text.earningsValue())) << text.earnings;
    }
    CashFlowTerms terms;
    terms.dollarType = random.pick(0, 1);
    terms.reinvested = random.pick(0, 1);
    terms.presentValue = kValues[random.pick(0, static_cast<int>(std::size(kValues)) - 1)];
    const bool endOnLastDate = random.pick(0, 1);
    SCOPED_TRACE("history " + std::to_string(h));

    const Pass inPlace = bothPasses(views, terms, endOnLastDate);
    const Pass reference = bothPasses(texts, terms, endOnLastDate);
    ASSERT_EQ(inPlace.scan.lastRecordNumber, reference.scan.lastRecordNumber);
    ASSERT_EQ(inPlace.scan.lastRecordDate, reference.scan.lastRecordDate);
    ASSERT_EQ(inPlace.scan.improperDateRecord, reference.scan.improperDateRecord);
    ASSERT_EQ(inPlace.failure.has_value(), reference.failure.has_value());
    if (reference.failure) {
      EXPECT_EQ(inPlace.failure->kind, reference.failure->kind);
      EXPECT_EQ(inPlace.failure->record, reference.failure->record);
      EXPECT_EQ(inPlace.failure->earlier, reference.failure->earlier);
      ++failures[static_cast<std::size_t>(reference.failure->kind)];
    } else {
      completed += reference.recordsTaken > 1;
    }
    ASSERT_EQ(bitsOf(inPlace.flows), bitsOf(reference.flows));
    for (const float m : reference.flows.monthly) nonFinite += !std::isfinite(m);
  }
  // The histories reach every way out of the building, and the figures
  // overflow the flows' single precision now and then.
  EXPECT_GT(completed, 300);
  for (const int n : failures) EXPECT_GT(n, 50);
  EXPECT_GT(nonFinite, 50);
}

}  // namespace
}  // namespace kav
