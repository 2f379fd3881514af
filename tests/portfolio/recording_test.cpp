// Valuation and recording to the portfolio: the worked examples, the
// choice of the record written, the search and clearing.
#include "portfolio/record_to_portfolio.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "core/investment_files.h"
#include "portfolio/portfolio_file.h"
#include "portfolio/valuation.h"
#include "tests/portfolio/portfolio_fixture.h"

namespace kav {
namespace {

using testing::portfolioBytes;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The raw texts of one transaction, in the order of TransactionRecord's fields. An empty string
// stands for a field left blank, which is how the tables below write a purchase without commission
// or an income without units.
struct Tx {
  const char *date, *amount, *price, *commission, *earnings;
};

// Each transaction is encoded in a fresh buffer by the program's own toBuffer and its bytes are
// appended without separators, so the list order is the record order in the file. An empty list
// gives an empty data file, the case of an investment with nothing held.
std::string dataBytes(std::initializer_list<Tx> txs) {
  std::string out;
  for (const auto& t : txs) {
    RecordBuffer b(transaction_layout::kLength);
    TransactionRecord{t.date, t.amount, t.price, t.commission, t.earnings}.toBuffer(b);
    out.append(b.bytes().begin(), b.bytes().end());
  }
  return out;
}

// Only the name, the risk factor and the reinvestment letter are filled in; the other header texts
// stay empty. The defaults "ISSUE" and "5" are what the recording tests later expect to find in
// the portfolio record, padded to 30 and 9 places.
std::string headerBytes(char reinvest, const char* name = "ISSUE", const char* risk = "5") {
  RecordBuffer b(header_layout::kLength);
  InvestmentHeader{name, "", risk, "", "", std::string(1, reinvest)}.toBuffer(b);
  return std::string(b.bytes().begin(), b.bytes().end());
}

// A record that the search accepts: 10 units at a valuation price of 1 give a market value of 10.
// Tests zero one of the two factors to take it off the portfolio. The type stays Stock whatever
// the file name, so a "B1" made here is still a stock record.
PortfolioRecord onPortfolio(const char* fileName) {
  PortfolioRecord r;
  r.issueName = "OTHER";
  r.holdings = 10;
  r.valuationPrice = 1;
  r.type = InvestmentType::Stock;
  r.fileName = fileName;
  return r;
}

// What one recording leaves behind: the session's screens and pauses, the returned result, and
// each portfolio record as read back afterwards. The portfolio vector counts from 0, while record
// numbers count from 1.
struct Recorded {
  testing::AccountRun run;
  RecordingResult result;
  std::vector<PortfolioRecord> portfolio;
};

// Writes investment `name` and the portfolio, records it with `target`
// answering `keys` at the price questions.
Recorded record(const std::string& name, char reinvest, const std::string& data, RecordingTarget target,
                const std::string& keys, const std::string& portfolio = "", long typed = 0,
                std::optional<InvestmentHeader> header = std::nullopt) {
  // The directory lasts only for this call, so whatever a test wants to check must be copied into
  // the returned value before the function ends.
  TempDir dir;
  const auto root = dir / "VORUR";
  const auto acct = root / "ACNT1";
  fs::create_directories(acct);
  writeBytes(acct / name, headerBytes(reinvest));
  // The transactions live in a file named after the investment with an X in front, beside the
  // header file that carries the plain name.
  writeBytes(acct / ("X" + name), data);
  writeBytes(acct / "ABC", portfolio);
  Recorded r;
  r.run = testing::runInAccount(root, keys, [&](Context& ctx) {
    RecordingRequest req{name, target};
    // Left empty unless the test hands a header over; the name and risk factor then come from the
    // header file written above.
    req.header = header;
    if (target == RecordingTarget::MoveToRecord) {
      // A move needs both ends: the record the investment is on now, searched for before anything
      // is written, and the number typed for the new one. Searching after the recording could find
      // the new record instead of the old.
      req.found = findPortfolioRecord(ctx, name);
      req.typedRecord = typed;
    }
    r.result = recordToPortfolio(ctx, req);
    // The portfolio is read back inside the session, through the same context that wrote it, and
    // after recordToPortfolio has returned. A refused recording therefore shows the portfolio
    // unchanged.
    PortfolioFile file(ctx);
    for (long n = 1; n <= file.recordCount(); ++n) r.portfolio.push_back(file.read(n));
    return Place::MasterMenu;
  });
  return r;
}

// The pass over investment `name` whose data file holds `data`.
InvestmentValue valueOf(const char* name, const std::string& data, bool reinvests) {
  // No header file is written here: the type comes from the name and the reinvestment status is
  // passed in directly. The key string is empty because the pass asks nothing.
  TempDir dir;
  const auto root = dir / "VORUR";
  fs::create_directories(root / "ACNT1");
  writeBytes(root / "ACNT1" / ("X" + std::string(name)), data);
  InvestmentValue v;
  testing::runInAccount(root, "", [&](Context& ctx) {
    v = valueInvestment(ctx, name, investmentTypeOf(name), reinvests);
    return Place::MasterMenu;
  });
  return v;
}

// The first case shows how the net amount can turn negative: 100 units at 10 cost 1000, 50 sold at
// 30 bring back 1500, leaving 50 units and -500. For the fixed investment the expense lowers the
// holdings but not the net amount: 1000 - 20 - 300 = 680 held, 1000 - 300 = 700 invested. The
// closing marker starts the net amount again from zero, so only the later 70 counts, while its
// .001 still comes off the holdings.
TEST(Valuation, WorkedExamples) {
  const struct {
    const char* what;
    const char* name;
    char reinvest;
    std::string data;
    double holdings, netInvested;
  } cases[] = {
      {"stock bought and partly sold", "S1", 'N',
       dataBytes({{"01/01/90", "100", "10", "", ""}, {"02/01/90", "-50", "30", "", ""}}), 50, -500},
      {"reinvested income at the implied price", "S1", 'Y', dataBytes({{"01/01/90", "2", "", "", "25"}}), 2, 25},
      {"fixed with expenses and a return", "D1", 'N',
       dataBytes({{"01/01/90", "1000", "1", "20", ""}, {"02/01/90", "-300", "1", "", ""}}), 680, 700},
      {"cash income adds nothing", "S1", 'N',
       dataBytes({{"01/01/90", "10", "5", "", ""}, {"02/01/90", "", "", "", "99"}}), 10, 50},
      {"closing marker resets the net amount", "D1", 'N',
       dataBytes({{"01/01/90", "500", "1", "", ""}, {"02/01/90", "-500", "1", ".001", ""},
                  {"03/01/90", "70", "1", "", ""}}),
       70 - 0.001f, 70},
      {"deleted records are skipped", "S1", 'N',
       dataBytes({{"99/99/99", "0", "0", "0", "0"}, {"01/01/90", "3", "2", "", ""}}), 3, 6},
      {"reinvested entry with neither units nor price", "S1", 'Y',
       dataBytes({{"01/01/90", "", "", "", "40"}, {"02/01/90", "4", "5", "", ""}}), 4, 20},
      {"reinvested dollar income", "P1", 'Y',
       dataBytes({{"01/01/90", "100", "1", "", ""}, {"02/01/90", "", "", "", "8"}}), 108, 108},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const InvestmentValue v = valueOf(c.name, c.data, c.reinvest == 'Y');
    EXPECT_NEAR(v.holdings, c.holdings, 1e-6);
    EXPECT_NEAR(v.netInvested, c.netInvested, 1e-6);
  }
}

// entersValuation says whether a record counts in the pass: appending a
// record it refuses leaves the figures recorded to the portfolio as they
// were, and one it takes moves at least one (so a change from or into it
// must be recorded).
TEST(Valuation, ARecordEntersTheValuationExactlyWhenItMovesAFigure) {
  // The same texts can count for one investment and not for another. An income of 50 with an
  // expense of 20 enters for D1, whose holdings the expense reduces, but not for P1. The date
  // alone does not exclude a record either: one dated 99/99/99 that still holds 7 units enters,
  // while a proper deletion mark does not.
  const struct {
    const char* what;
    const char* name;
    char reinvest;
    TransactionRecord record;
    bool enters;
  } cases[] = {
      {"a purchase", "S1", 'N', {"02/01/90", "20", "10", "", ""}, true},
      {"a sale", "B1", 'N', {"02/01/90", "-5", "10", "", ""}, true},
      {"cash income", "S1", 'N', {"02/01/90", "", "", "", "25"}, false},
      {"cash income with a commission", "S1", 'N', {"02/01/90", "", "", "3", "25"}, false},
      {"reinvested income", "S1", 'Y', {"02/01/90", "2", "", "", "25"}, true},
      {"reinvested income at a price", "S1", 'Y', {"02/01/90", "", "12.5", "", "25"}, true},
      {"reinvested income with neither units nor price", "S1", 'Y', {"02/01/90", "", "", "", "25"}, false},
      {"a deletion mark", "S1", 'N', TransactionRecord::deletionMark(), false},
      {"a deleted record still holding units", "S1", 'N', {"99/99/99", "7", "1", "", ""}, true},
      {"dollars invested", "D1", 'N', {"02/01/90", "300", "1", "", ""}, true},
      {"a fixed investment's income with an expense", "D1", 'N', {"02/01/90", "", "", "20", "50"}, true},
      {"an appreciable investment's income with an expense", "P1", 'N', {"02/01/90", "", "", "20", "50"}, false},
      {"the closing marker", "D1", 'N', {"02/01/90", "", "", ".001", ""}, true},
      {"reinvested dollar income", "P1", 'Y', {"02/01/90", "", "", "", "8"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool reinvests = c.reinvest == 'Y';
    EXPECT_EQ(entersValuation(c.record, investmentTypeOf(c.name), reinvests), c.enters);
    // One purchase comes first so that the added record acts on figures that are not zero. The
    // closing marker, for example, can only show its reset of the net amount when there is an
    // amount to reset.
    const std::string base = dataBytes({{"01/01/90", "100", "10", "1", ""}});
    RecordBuffer b(transaction_layout::kLength);
    c.record.toBuffer(b);
    // Both values come from complete passes over separate files, one with and one without the
    // added record, so the answer of entersValuation is checked against the pass itself. The
    // comparison below is exact, since a refused record must not change even the last digit.
    const InvestmentValue before = valueOf(c.name, base, reinvests);
    const InvestmentValue after = valueOf(c.name, base + std::string(b.bytes().begin(), b.bytes().end()), reinvests);
    // What the portfolio record is made of; the expense total reaches it
    // only through a fixed investment's holdings.
    const bool moved = before.holdings != after.holdings || before.netInvested != after.netInvested ||
                       before.unitTotal != after.unitTotal;
    EXPECT_EQ(moved, c.enters);
  }
}


// The pass over a data file reads each record's figures in place, and
// only those it can use; the record's texts read through TransactionRecord
// are the reference. Random records of digits, signs, points, exponents,
// blanks and zero bytes, some deleted, valued both ways for every type and
// reinvestment status.
TEST(Valuation, FiguresReadInPlaceAreTheRecordsFigures) {
  // A fixed seed makes a failing run repeatable with the same standard library.
  std::mt19937 random(20261225);
  // Repeated characters are drawn more often: 0 stands here four times, and the blank, the minus
  // sign and the point twice each. The mix yields proper numbers as well as texts such as two
  // signs in a row, which both ways of reading must treat alike.
  const std::string alphabet = "0123456789000  --..ED+9/";
  const auto field = [&](std::size_t width) {
    std::string text;
    // The length runs from nothing to the full width, so empty fields and fields without padding
    // both occur.
    const std::size_t used = std::uniform_int_distribution<std::size_t>(0, width)(random);
    for (std::size_t i = 0; i < used; ++i)
      text += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    // About one text in ten ends in a zero byte. Added to a text of full width, it makes the text
    // one longer than its field.
    if (std::uniform_int_distribution<int>(0, 9)(random) == 0) text.push_back('\0');
    return text;
  };
  // Comparing bits is stricter than ==: it also tells -0.0 from 0.0.
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (const char* name : {"S1", "B1", "D1", "P1"}) {
    for (const bool reinvests : {false, true}) {
      // Both passes start afresh for each of the eight pairs of name and status and then take the
      // same 3000 records, so a difference in how add treats a single record carries into the
      // totals compared at the end.
      ValuationPass inPlace(investmentTypeOf(name), reinvests);
      ValuationPass reference(investmentTypeOf(name), reinvests);
      for (int n = 0; n < 3000; ++n) {
        namespace t = transaction_layout;
        RecordBuffer b(t::kLength);
        std::string date = n % 9 == 0 ? "99/99/99" : "02/01/90";
        TransactionRecord{date, field(t::amount.width), field(t::unitPrice.width), field(t::commission.width),
                          field(t::earnings.width)}
            .toBuffer(b);
        // The reference is decoded from the buffer and not taken from the texts that filled it, so
        // both readings start from the same padded or cut bytes.
        const TransactionRecord read = TransactionRecord::fromBuffer(b);
        // The view is made over the buffer's bytes, so the buffer has to stay alive and unchanged
        // while the view is in use.
        const TransactionView view(b.bytes());
        const TransactionFigures a = figuresOf(view, investmentTypeOf(name), reinvests), r = figuresOf(read);
        ASSERT_EQ(bits(a.amount), bits(r.amount)) << read.amount;
        // The view's reading leaves out figures the pass has no use for, and these must be exactly
        // 0: the unit price for dollar types here, and the earnings below when the investment does
        // not reinvest. The reference reads them regardless, hence the conditions on the expected
        // side.
        ASSERT_EQ(bits(a.unitPrice), bits(isDollarType(investmentTypeOf(name)) ? 0 : r.unitPrice)) << read.unitPrice;
        ASSERT_EQ(bits(a.commission), bits(r.commission)) << read.commission;
        ASSERT_EQ(bits(a.earnings), bits(reinvests ? r.earnings : 0)) << read.earnings;
        inPlace.add(view);
        reference.add(read);
      }
      const InvestmentValue a = inPlace.value(), r = reference.value();
      SCOPED_TRACE(std::string(name) + (reinvests ? " reinvesting" : ""));
      // NaN from a division by a zero figure compares unequal: the bits do not.
      EXPECT_EQ(bits(a.holdings), bits(r.holdings));
      EXPECT_EQ(bits(a.netInvested), bits(r.netInvested));
      EXPECT_EQ(bits(a.unitTotal), bits(r.unitTotal));
      EXPECT_EQ(bits(a.expenses), bits(r.expenses));
    }
  }
}
// The market value is the holdings times the valuation price, not the market price, which stays 0
// for the dollar types. For P1 an answer of 10 gives a multiplier of 1.1, so 200 becomes 220. In
// the mortgaged case the expected 1.5 equals 1 + 0.10 x 1000 / 200, which makes 300.
TEST(Recording, PricesAndMarketValues) {
  const struct {
    const char* what;
    const char* name;
    std::string data;
    const char* keys;
    double holdings, valuationPrice, marketPrice, marketValue;
  } cases[] = {
      {"stock at the typed price", "S1",
       dataBytes({{"01/01/90", "100", "10", "", ""}, {"02/01/90", "-50", "30", "", ""}}), "20\n", 50, 20, 20, 1000},
      {"fixed", "D1", dataBytes({{"01/01/90", "1000", "1", "20", ""}, {"02/01/90", "-300", "1", "", ""}}), "", 680,
       1, 0, 680},
      {"appreciable not mortgaged", "P1", dataBytes({{"01/01/90", "200", "1", "", ""}}), "10\n\n", 200, 1.1, 0, 220},
      {"appreciable mortgaged", "P1", dataBytes({{"01/01/90", "200", "1", "", ""}}), "10\n1\n1000\n", 200, 1.5, 0,
       300},
      {"mortgage answer 2 is not mortgaged", "P1", dataBytes({{"01/01/90", "200", "1", "", ""}}), "10\n2\n1000\n",
       200, 1.1, 0, 220},
      {"nothing held: no price question, zero prices", "S1", dataBytes({}), "", 0, 0, 0, 0},
      {"appreciable sold out keeps its multiplier", "P1",
       dataBytes({{"01/01/90", "200", "1", "", ""}, {"02/01/90", "-200", "1", "", ""}}), "10\n\n", 0, 1.1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The portfolio starts empty, so the search finds nothing and the recording appends the single
    // record examined below.
    const Recorded r = record(c.name, 'N', c.data, RecordingTarget::FoundOrAppend, c.keys);
    EXPECT_EQ(r.run.result.status, 0);
    ASSERT_EQ(r.portfolio.size(), 1u);
    const auto& p = r.portfolio[0];
    // These figures have been through the record's four-byte numbers, which keep about seven
    // digits. A price of 1.1 does not come back exactly, so the checks allow a small difference.
    EXPECT_NEAR(p.holdings, c.holdings, 1e-4);
    EXPECT_NEAR(p.valuationPrice, c.valuationPrice, 1e-6);
    EXPECT_NEAR(p.marketPrice, c.marketPrice, 1e-6);
    EXPECT_NEAR(p.marketValue(), c.marketValue, 1e-3);
    EXPECT_EQ(p.issueName, std::string("ISSUE") + std::string(25, ' '));
    EXPECT_EQ(p.riskFactor, "5        ");
    // The unit price question must appear exactly when the case supplies keys and the investment
    // is a stock. The first character of an empty key string is its terminating zero, which is how
    // the stock with nothing held is expected to be asked nothing.
    EXPECT_EQ(r.run.result.anyScreenContains("INPUT THE CURRENT MARKET PRICE"), c.keys[0] != 0 && c.name[0] == 'S');
  }
}

TEST(Recording, TargetRecord) {
  const std::string data = dataBytes({{"01/01/90", "10", "1", "", ""}});
  // A free slot as clearing leaves it: blank name, zero figures and no type, but with the old file
  // name still in place.
  PortfolioRecord cleared = onPortfolio("S9");
  cleared.issueName.clear();
  cleared.holdings = cleared.valuationPrice = 0;
  cleared.type.reset();
  // This record and the next carry the right name but a market value of zero, one for want of
  // holdings and the other for want of a price. Neither may be taken for the investment's own
  // record.
  PortfolioRecord soldOut = onPortfolio("S1");
  soldOut.holdings = 0;
  PortfolioRecord unpriced = onPortfolio("S1");
  unpriced.valuationPrice = 0;
  const auto used = onPortfolio("B1");
  const struct {
    const char* what;
    RecordingTarget target;
    std::string portfolio;
    long expected;
    std::size_t size;
  } cases[] = {
      {"empty portfolio: record 1", RecordingTarget::FirstFreeSlot, "", 1, 1},
      {"first free slot, not a later one", RecordingTarget::FirstFreeSlot,
       portfolioBytes({used, used, cleared, used, cleared}), 3, 5},
      {"no free slot: appended", RecordingTarget::FirstFreeSlot, portfolioBytes({used, used}), 3, 3},
      {"found on the portfolio", RecordingTarget::FoundOrAppend,
       portfolioBytes({used, soldOut, onPortfolio("S1")}), 3, 3},
      {"zero market value is not found", RecordingTarget::FoundOrAppend, portfolioBytes({soldOut, unpriced}), 3, 3},
      {"search ignores free slots", RecordingTarget::FoundOrAppend, portfolioBytes({cleared}), 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Ten units at the typed price of 7 give the market value of 70 checked below, which also
    // tells the new record from the 10 of those already there.
    const Recorded r = record("S1", 'N', data, c.target, "7\n", c.portfolio);
    EXPECT_TRUE(r.result.written);
    EXPECT_EQ(r.result.record, c.expected);
    // The size tells overwriting from appending: filling slot 3 of five leaves five records, while
    // two used records grow to three. It is asserted before the indexing below so that a short
    // portfolio stops the test.
    ASSERT_EQ(r.portfolio.size(), c.size);
    EXPECT_EQ(r.portfolio[c.expected - 1].fileName, "S1  ");
    EXPECT_NEAR(r.portfolio[c.expected - 1].marketValue(), 70, 1e-6);
  }
}

// A caller that read the header in the same operation hands it over: its
// name and risk factor are written, the file is not read for them again.
// Without one, the file's are.
TEST(Recording, TheHeaderHandedOverIsTheOneRecorded) {
  const std::string data = dataBytes({{"01/01/90", "10", "1", "", ""}});
  const InvestmentHeader handed{"HANDED OVER", "", "3", "", "", "N"};
  // The handed header differs from the file's "ISSUE" and "5" in both name and risk factor, so the
  // record shows which of the two was used.
  const Recorded given = record("S1", 'N', data, RecordingTarget::FoundOrAppend, "7\n", "", 0, handed);
  ASSERT_EQ(given.portfolio.size(), 1u);
  EXPECT_EQ(given.portfolio[0].issueName, "HANDED OVER" + std::string(19, ' '));
  EXPECT_EQ(given.portfolio[0].riskFactor, "3        ");
  const Recorded read = record("S1", 'N', data, RecordingTarget::FoundOrAppend, "7\n");
  ASSERT_EQ(read.portfolio.size(), 1u);
  EXPECT_EQ(read.portfolio[0].issueName, "ISSUE" + std::string(25, ' '));
  EXPECT_EQ(read.portfolio[0].riskFactor, "5        ");
}

TEST(Recording, MoveToAnotherRecord) {
  const std::string data = dataBytes({{"01/01/90", "10", "1", "", ""}});
  const std::string four = portfolioBytes({onPortfolio("B1"), onPortfolio("S1"), onPortfolio("B2"), onPortfolio("B3")});
  // With four records, number 5 is the highest allowed and appends. The investment's old place,
  // record 2, is found by the search and cleared once the new one is written.
  const Recorded moved = record("S1", 'N', data, RecordingTarget::MoveToRecord, "7\n", four, 5);
  ASSERT_EQ(moved.portfolio.size(), 5u);
  EXPECT_EQ(moved.portfolio[4].fileName, "S1  ");
  EXPECT_EQ(moved.portfolio[1].issueName, std::string(30, ' '));
  EXPECT_EQ(moved.portfolio[1].holdings, 0);
  EXPECT_EQ(moved.portfolio[1].fileName, "S1  ");  // kept by clearing
  EXPECT_TRUE(moved.run.pausedWith(4000, "THE INVESTMENT IS RECORDED TO THE NEW NUMBER & DELETED FROM THE OLD NUMBER."));

  // Onto its own number: written there and not cleared afterwards.
  const Recorded own = record("S1", 'N', data, RecordingTarget::MoveToRecord, "7\n", four, 2);
  ASSERT_EQ(own.portfolio.size(), 4u);
  EXPECT_EQ(own.portfolio[1].fileName, "S1  ");
  EXPECT_NEAR(own.portfolio[1].marketValue(), 70, 1e-6);
  EXPECT_FALSE(own.run.result.anyScreenContains("DELETED FROM THE OLD NUMBER"));

  // Number 6 would leave a gap after the four records, so it is refused before anything is
  // written. The limit in the message is the record count plus one.
  const Recorded tooFar = record("S1", 'N', data, RecordingTarget::MoveToRecord, "7\n", four, 6);
  EXPECT_FALSE(tooFar.result.written);
  EXPECT_EQ(tooFar.portfolio.size(), 4u);
  EXPECT_TRUE(tooFar.run.result.lastScreen().find("THE RECORD NUMBER CAN NOT BE GREATER THAN  5  TRY AGAIN") !=
              std::string::npos);
}

// The search compares the name in the record's bytes before it decodes the
// record: only a record on the portfolio with the same padded name counts.
TEST(PortfolioFile, SearchFindsTheFirstMatchOnThePortfolio) {
  PortfolioRecord soldOut = onPortfolio("S1");
  soldOut.holdings = 0;
  PortfolioRecord unpriced = onPortfolio("S12");
  unpriced.valuationPrice = 0;
  // In record numbers: 1 is the sold-out S1, 2 the valid S12, 3 the unpriced S12, 4 and 5 are
  // valid S1 records, and 6 is B123. A search for S1 must pass over 1 and stop at 4 without going
  // on to 5.
  const std::string bytes = portfolioBytes({soldOut, onPortfolio("S12"), unpriced, onPortfolio("S1"),
                                            onPortfolio("S1"), onPortfolio("B123")});
  const struct {
    const char* name;
    long found;  // 0: none
  } cases[] = {
      {"S1", 4},     // the sold-out record before it does not count
      {"S12", 2},    // the first of two, not the unpriced one
      {"B123", 6},   // the last record
      {"B1234", 6},  // a header name is cut to the field's four places
      {"B12", 0},    // a shorter name does not match a longer one
      {"S9", 0},
  };
  TempDir dir;
  const auto root = dir / "VORUR";
  fs::create_directories(root / "ACNT1");
  writeBytes(root / "ACNT1" / "ABC", bytes);
  testing::runInAccount(root, "", [&](Context& ctx) {
    // Record numbers start at 1, so 0 can stand for an empty result in the table.
    for (const auto& c : cases) EXPECT_EQ(findPortfolioRecord(ctx, c.name).value_or(0), c.found) << c.name;
    return Place::MasterMenu;
  });
}

TEST(PortfolioFile, ClearKeepsNameAndRisk) {
  TempDir dir;
  const auto root = dir / "VORUR";
  fs::create_directories(root / "ACNT1");
  auto rec = onPortfolio("S12");
  rec.riskFactor = "7";
  // The seven bytes at the end are less than a record and must not be counted, so the record count
  // below stays 1.
  writeBytes(root / "ACNT1" / "ABC", portfolioBytes({rec}) + "PARTIAL");
  testing::runInAccount(root, "", [&](Context& ctx) {
    EXPECT_EQ(portfolioRecordCount(ctx), 1);
    EXPECT_EQ(findPortfolioRecord(ctx, "S12").value_or(0), 1);
    EXPECT_FALSE(findPortfolioRecord(ctx, "S1"));
    // The search has to succeed before this call and fail after it. Since the file name survives
    // clearing, the later failure comes from the zeroed figures and not from a missing name.
    clearPortfolioRecord(ctx, 1);
    EXPECT_FALSE(findPortfolioRecord(ctx, "S12"));
    return Place::MasterMenu;
  });
  const std::string bytes = readBytes(root / "ACNT1" / "ABC");
  // A cleared number takes 12 bytes: four zero bytes and eight blanks. Five of them follow the
  // name: the holdings, the net amount, the two prices and the type code.
  const std::string zeroField = std::string(4, '\0') + std::string(8, ' ');
  std::string fields;
  for (int i = 0; i < 5; ++i) fields += zeroField;
  // The compared stretch is 30 + 5 x 12 + 4 + 9 = 103 bytes, from the blanked issue name to the
  // end of the kept risk factor.
  EXPECT_EQ(bytes.substr(0, 103), std::string(30, ' ') + fields + "S12 " + "7        ");
}

}  // namespace
}  // namespace kav
