// How each kind of stored transaction becomes postings, and the rule the
// postings keep: the units they add up to for an investment are the
// holdings the portfolio's valuation pass finds.
#include "export/exported_transactions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "export/export_error.h"
#include "export/read_only_records.h"
#include "portfolio/valuation.h"
#include "tests/export/export_fixture.h"
#include "tests/support/account_fixture.h"

namespace kav {
namespace {

using testing::TempDir;

// Builds the stored form of an investment in memory: the records laid out one after another as the
// data file holds them, with no file written. A record's number is its place in `records`, counted
// from 1. The tests choose the type through the name, such as S1 for a stock or D1 for a fixed
// investment.
InvestmentSnapshot investment(const std::string& name, char reinvest, const std::vector<TransactionRecord>& records) {
  std::string bytes;
  for (const TransactionRecord& r : records) bytes += testing::recordBytes(r);
  return InvestmentSnapshot(name, InvestmentHeader{"ISSUE " + name, "OWNER", "3", "", "", std::string(1, reinvest) + " "},
                            bytes);
}

// Turns a posting into one line of text, so that a case can state what it expects as a string. " @
// " gives a price per unit and " @@ " the price of the whole posting: "2 S1 @@ 25" is two units
// for 25 together, not 25 apiece. A posting without a cost ends at its commodity.
std::string rendered(const Posting& p) {
  std::string text = std::string(p.account) + " " + p.quantity.text() + " " + std::string(p.commodity);
  if (p.cost == CostKind::PerUnit) text += " @ " + p.price.text();
  if (p.cost == CostKind::Total) text += " @@ " + p.price.text();
  return text;
}

// Keeps the order of the postings, so a comparison with this list also fails when the right
// postings come in another order.
std::vector<std::string> rendered(const ExportedTransaction& t) {
  std::vector<std::string> lines;
  for (const Posting& p : t.postings) lines.push_back(rendered(p));
  return lines;
}

// Reads one record at a time and compares its postings with a written list. The figures of a case
// stand in the order amount, unit price, commission, earnings. Cost and cash balance: 100 units at
// 10 make 1000, the commission adds 5, and cash gives up 1005. Where only a price is given, the
// units follow from the dividend: 25 / 7.5 is 3.333333, cut to six places, which is why the
// posting carries the total 25 and not the price.
TEST(ExportedTransactions, EachKindOfEntry) {
  const struct {
    const char* what;
    const char* name;
    char reinvest;
    TransactionRecord stored;
    const char* kind;
    std::vector<std::string> postings;
  } kCases[] = {
      {"unit buy", "S1", 'N', {"01/25/83", "100", "10", "5", ""}, "buy",
       {"assets:investments:S1 100 S1 @ 10", "expenses:commissions 5 $", "assets:cash -1005 $"}},
      {"unit sell", "S1", 'N', {"01/25/83", "-100", "30", "1", ""}, "sell",
       {"assets:investments:S1 -100 S1 @ 30", "expenses:commissions 1 $", "assets:cash 2999 $"}},
      {"a sale typed negative is stored as a purchase", "B2", 'N', {"01/25/83", " 100", "30", "", ""}, "buy",
       {"assets:investments:B2 100 B2 @ 30", "assets:cash -3000 $"}},
      {"cash dividend", "S1", 'N', {"01/25/83", "", "", "", "25"}, "income",
       {"income:dividends -25 $", "assets:cash 25 $"}},
      {"bond interest with a commission given by F5", "B1", 'N', {"01/25/83", "", "", "2", "25"}, "income",
       {"income:interest -25 $", "expenses:commissions 2 $", "assets:cash 23 $"}},
      {"reinvested dividend: units typed, price implied", "S1", 'Y', {"01/25/83", "2", "", "1", "25"},
       "reinvested income",
       {"assets:investments:S1 2 S1 @@ 25", "income:dividends -25 $", "expenses:commissions 1 $", "assets:cash -1 $"}},
      {"reinvested dividend: price given, units implied", "S1", 'Y', {"01/25/83", "", "7.5", "", "25"},
       "reinvested income", {"assets:investments:S1 3.333333 S1 @@ 25", "income:dividends -25 $"}},
      {"reinvested entry with neither units nor price: cash income", "S1", 'Y', {"01/25/83", "", "", "", "25"},
       "income", {"income:dividends -25 $", "assets:cash 25 $"}},
      {"a price on an income entry of a stock that does not reinvest is ignored", "S1", 'N',
       {"01/25/83", "", "9", "", "25"}, "income", {"income:dividends -25 $", "assets:cash 25 $"}},
      {"units at no cost", "S1", 'N', {"01/25/83", "10", "", "", ""}, "buy", {"assets:investments:S1 10 S1 @ 0"}},
      {"units at a negative price pass through the conversion account", "S1", 'N', {"01/25/83", "10", "-5", "", ""},
       "buy",
       {"assets:investments:S1 10 S1", "equity:conversion -10 S1", "equity:conversion -50 $", "assets:cash 50 $"}},
      {"fixed invest: the fee comes out of the investment", "D1", 'N', {"01/25/83", "1000", "1", "20", ""}, "invest",
       {"assets:investments:D1 1000 D1 @ 1", "expenses:commissions 20 $", "assets:investments:D1 -20 D1 @ 1",
        "assets:cash -1000 $"}},
      {"appreciable invest: the costs are paid in cash", "P1", 'N', {"01/25/83", "200", "1", "5", ""}, "invest",
       {"assets:investments:P1 200 P1 @ 1", "expenses:commissions 5 $", "assets:cash -205 $"}},
      {"return of principal", "P1", 'N', {"01/25/83", "-300", "1", "", ""}, "return",
       {"assets:investments:P1 -300 P1 @ 1", "assets:cash 300 $"}},
      {"dollar income", "D1", 'N', {"01/25/83", "", "", "", "100"}, "income",
       {"income:interest -100 $", "assets:cash 100 $"}},
      {"income with a return of capital", "D1", 'N', {"01/25/83", "-30", "", "", " 70"},
       "income with return of capital",
       {"assets:investments:D1 -30 D1 @ 1", "income:interest -70 $", "assets:cash 100 $"}},
      {"appreciable income goes to other income", "P1", 'N', {"01/25/83", "", "", "", "2400"}, "income",
       {"income:other -2400 $", "assets:cash 2400 $"}},
      {"dollar income reinvested", "D1", 'Y', {"01/25/83", "", "", "", "100"}, "reinvested income",
       {"assets:investments:D1 100 D1 @@ 100", "income:interest -100 $"}},
      {"a record with nothing in it", "S1", 'N', {"01/25/83", "", "", "", ""}, "empty", {}},
      {"a commission alone", "S1", 'N', {"01/25/83", "", "", "3", ""}, "expense",
       {"expenses:commissions 3 $", "assets:cash -3 $"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Held in a variable because the postings refer to the account name inside the snapshot, as
    // the address comparison in `withPostings` shows; the snapshot has to outlive them.
    const auto stored = investment(c.name, c.reinvest, {c.stored});
    const auto exported = exportedTransactions(stored);
    // Stops the test before the indexing below if the count is wrong. A record with no figures
    // still counts as one transaction, of kind "empty" and without postings.
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0].kind, c.kind);
    EXPECT_EQ(exported[0].isoDate, "1983-01-25");
    EXPECT_EQ(exported[0].record, 1);
    EXPECT_EQ(rendered(exported[0]), c.postings);
  }
}

// Looks at the figures before they become postings. Text after the leading number is dropped, a
// blank field reads as 0, and leading blanks do no harm.
TEST(ExportedTransactions, TheStoredFiguresAsRead) {
  const auto stored = investment("S1", 'N',
                                 {{"01/25/83", "12abc", "10.125", "5.1", ""}, TransactionRecord::deletionMark(),
                                  {"02/01/83", "-7", "11", "", " 3.5"}});
  const auto exported = exportedTransactions(stored);
  ASSERT_EQ(exported.size(), 2u);  // the deleted record is left out
  EXPECT_EQ(exported[0].units.text(), "12");  // read as the program reads it
  EXPECT_EQ(exported[0].unitPrice.text(), "10.125");
  EXPECT_EQ(exported[0].commission.text(), "5.1");  // single precision, shortest
  EXPECT_EQ(exported[0].earnings.text(), "0");
  // Numbers are places in the file, not places in the result: the deleted record 2 yields nothing,
  // yet the record after it stays number 3.
  EXPECT_EQ(exported[1].record, 3);
  EXPECT_EQ(exported[1].earnings.text(), "3.5");
}

// A field text of up to `width` characters, of the kinds the files hold:
// plain decimals, exponents, stray characters, blanks.
std::string randomFieldText(std::mt19937& random, int width) {
  // The bounds of the distribution are both inclusive, hence the size less one.
  auto pick = [&](std::string_view from) { return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)]; };
  // A distribution needs its low bound not to exceed its high one. For a field one character wide,
  // count(1, width - 1) would ask for 1 to 0; the maximum makes that 1 to 1.
  auto count = [&](int low, int high) { return std::uniform_int_distribution<int>(low, std::max(low, high))(random); };
  std::string text(static_cast<std::size_t>(count(0, 2)), ' ');
  // Of six equally likely draws one leaves the field blank, one fills it with stray characters and
  // four build a decimal number.
  switch (count(0, 5)) {
    case 0: return text;
    case 1:  // stray characters
      for (int i = count(1, width); i > 0; --i) text += pick(" 0123456789.-+EeDdx");
      break;
    default: {
      if (count(0, 3) == 0) text += pick("-+");
      const int digits = count(1, width - 1);
      // May land past the last digit, and then no point is written: with 4 digits the draw runs
      // from 0 to 6, and 4, 5 and 6 give a whole number.
      const int point = count(0, digits + 2);
      for (int i = 0; i < digits; ++i) {
        if (i == point) text += '.';
        text += pick("0123456789");
      }
      // One number in five gets an exponent of a single digit, marked by E or D in either case.
      if (count(0, 4) == 0) {
        text += pick("EeDd");
        if (count(0, 1) == 0) text += '-';
        text += pick("0123456789");
      }
    }
  }
  // Blanks, sign, point and exponent come on top of the digits, so the text can outgrow its field.
  // The cut keeps it within the record layout and may leave an exponent letter without its digit,
  // one more damaged form to read.
  text.resize(std::min(text.size(), static_cast<std::size_t>(width)));
  return text;
}

// The export reads each figure once, exactly and as the valuation pass
// does; the figures it hands that pass must be those the pass reads from
// the file itself.
TEST(ExportedTransactions, FiguresAreTheValuationPassesReading) {
  namespace t = transaction_layout;
  // The fixed seed draws the same records on each run with the same library, so a failure can be
  // repeated.
  std::mt19937 random(20261225);
  int compared = 0;
  for (int i = 0; i < 4000; ++i) {
    const TransactionRecord stored{"03/15/91", randomFieldText(random, t::amount.width),
                                   randomFieldText(random, t::unitPrice.width),
                                   randomFieldText(random, t::commission.width),
                                   randomFieldText(random, t::earnings.width)};
    // Shows the four texts in quotes if a comparison fails, which makes blanks at either end
    // visible.
    SCOPED_TRACE("\"" + stored.amount + "\" \"" + stored.unitPrice + "\" \"" + stored.commission + "\" \"" +
                 stored.earnings + "\"");
    const auto held = investment("S1", 'Y', {stored});
    std::vector<ExportedTransaction> exported;
    try {
      exported = exportedTransactions(held);
    } catch (const ExportError&) {
      // Such a record has no exported figures to compare. It is left out of `compared`, so the
      // limit at the end notices if too many go this way.
      continue;  // a number too large to export
    }
    ASSERT_EQ(exported.size(), 1u);
    const TransactionFigures read = exported[0].values;
    // The reference goes back to the bytes of the snapshot and decodes them afresh, independently
    // of the export's own reading. The comparisons below allow no tolerance.
    const TransactionFigures reference = figuresOf(recordAt<TransactionRecord>(held.records, 1));
    EXPECT_EQ(read.amount, reference.amount);
    EXPECT_EQ(read.unitPrice, reference.unitPrice);
    EXPECT_EQ(read.commission, reference.commission);
    EXPECT_EQ(read.earnings, reference.earnings);
    ++compared;
  }
  // Keeps the test from passing by skipping: of 4000 records at most 999 may be refused.
  EXPECT_GT(compared, 3000);
}

// The journal reads each record a second time with the date its first
// reading found, skipping the checks of the date: what that tells must be
// what the first reading told, for every type and every kind of figure.
TEST(ExportedTransactions, ReadingAgainTellsWhatTheFirstReadingTold) {
  namespace t = transaction_layout;
  std::mt19937 random(20261226);
  int compared = 0;
  // The type and the reinvesting flag both change how a record turns into postings, so all eight
  // combinations are read, 300 records for each.
  for (const char* name : {"S1", "B1", "D1", "P1"}) {
    for (const char reinvest : {'Y', 'N'}) {
      std::vector<TransactionRecord> records;
      for (int i = 0; i < 300; ++i)
        records.push_back({i % 7 == 0 ? "99/99/99" : "03/15/91", randomFieldText(random, t::amount.width),
                           randomFieldText(random, t::unitPrice.width),
                           // Now and then the closing marker of a dollar investment.
                           i % 11 == 0 ? ".001" : randomFieldText(random, t::commission.width),
                           randomFieldText(random, t::earnings.width)});
      const auto held = investment(name, reinvest, records);
      // `first` walks through the records in order, while `again` is set to the right state before
      // each record it reads. It therefore does not depend on the records that were deleted or
      // refused.
      TransactionReader first(held), again(held);
      // Reused from record to record, so that something left over from an earlier one can show up
      // as a difference.
      ExportedTransaction x, y;
      for (long n = 1; n <= held.transactionCount(); ++n) {
        SCOPED_TRACE(std::string(name) + " record " + std::to_string(n));
        // Has to be taken before the read, which moves the net invested on. A closing record
        // writes off what remains of it, so the second reading needs the value from before the
        // record.
        const ExactDecimal before = first.netInvested();
        try {
          if (!first.read(n, x)) continue;
        } catch (const ExportError&) {
          continue;  // a record the journal refuses before it writes anything
        }
        // Must come before `readAgain`: without it a closing record would be worked out from
        // whatever net `again` held after the last record it read.
        again.resumeAt(before);
        again.readAgain(n, x.date, y);
        EXPECT_EQ(y.record, x.record);
        EXPECT_EQ(y.date, x.date);
        EXPECT_EQ(y.kind, x.kind);
        EXPECT_EQ(y.closes, x.closes);
        EXPECT_EQ(y.units, x.units);
        EXPECT_EQ(y.earnings, x.earnings);
        EXPECT_EQ(rendered(y), rendered(x));
        ++compared;
      }
    }
  }
  // In each group of 300, 43 records carry the deletion date, which leaves 2056 of the 2400 live.
  // At most 555 of those may be refused before this fails.
  EXPECT_GT(compared, 1500);
}

// The CSV checks every record before it writes any: the check, which
// reads only what is not plain, must refuse what the reading refuses,
// with the same words, and pass what it passes.
TEST(ExportedTransactions, TheCheckRefusesWhatTheReadingRefuses) {
  namespace t = transaction_layout;
  std::mt19937 random(20261227);
  // A mix of real days, among them the leap day of 1984, the deletion date, days the calendar
  // lacks and a month with a letter in it. Date and figures can thus both be at fault in one
  // record, and the check has to name the same fault as the reading.
  const char* const kDates[] = {"03/15/91", "99/99/99", "02/30/01", "13/01/90", "1a/02/03", "02/29/84"};
  std::vector<TransactionRecord> records;
  for (int i = 0; i < 3000; ++i)
    records.push_back({kDates[std::uniform_int_distribution<std::size_t>(0, std::size(kDates) - 1)(random)],
                       randomFieldText(random, t::amount.width), randomFieldText(random, t::unitPrice.width),
                       randomFieldText(random, t::commission.width), randomFieldText(random, t::earnings.width)});
  const auto held = investment("S1", 'Y', records);
  // Two readers, so that neither call can profit from state the other has left behind.
  TransactionReader checking(held), reading(held);
  // Folds the three possible ends of a call into one string: live, deleted, or the words of the
  // refusal. Comparing the strings then compares the wording too.
  auto outcome = [](auto&& f) -> std::string {
    try {
      return f() ? "live" : "deleted";
    } catch (const ExportError& e) {
      return e.what();
    }
  };
  int refused = 0;
  ExportedTransaction x;
  for (long n = 1; n <= held.transactionCount(); ++n) {
    const std::string read = outcome([&] { return reading.read(n, x, false); });
    EXPECT_EQ(outcome([&] { return checking.check(n); }), read) << "record " << n;
    // Adds one for a refusal, whose text is neither of the two plain outcomes.
    refused += read != "live" && read != "deleted";
  }
  EXPECT_GT(refused, 300);
}

// What the journal's first pass learns of an investment: each record's
// date, kind and the net invested before it, or the first refusal; the
// units posted to the investment's account and the other accounts.
struct FirstPass {
  // One line per record up to the end or the first refusal, whose message is then the last line.
  std::vector<std::string> records;
  std::string units;
  // Sorted and without duplicates, so that the order in which a reading meets the accounts does
  // not matter.
  std::vector<std::string> accounts;
  friend bool operator==(const FirstPass&, const FirstPass&) = default;
};

// Lets the test library print both sides of a failed comparison as text; the first line that
// differs points to the record.
std::ostream& operator<<(std::ostream& out, const FirstPass& told) {
  for (const std::string& r : told.records) out << r << "\n";
  out << told.units;
  for (const std::string& a : told.accounts) out << " " << a;
  return out;
}

// The walk shared by both ways of reading. `read` handles record `n`, updates the units and the
// accounts, and returns false for a deleted record.
template <class Read>
FirstPass firstPass(const InvestmentSnapshot& held, Read read) {
  TransactionReader reader(held);
  FirstPass told;
  ExactDecimal units;
  ExportedTransaction x;
  // The try encloses the whole loop, so the first refusal ends the pass and later records are not
  // looked at. Units and accounts are still reported as they stood by then.
  try {
    for (long n = 1; n <= held.transactionCount(); ++n) {
      // Taken before `read` moves it on; the line for the record shows the net the record started
      // from.
      const ExactDecimal before = reader.netInvested();
      if (!read(reader, n, x, units, told.accounts)) {
        told.records.push_back("deleted");
        continue;
      }
      told.records.push_back(std::to_string(x.date) + " " + std::string(x.kind) + (x.closes ? " closes " : " ") +
                             before.text());
    }
  } catch (const ExportError& e) {
    told.records.push_back(e.what());
  }
  told.units = units.text();
  std::sort(told.accounts.begin(), told.accounts.end());
  return told;
}

// The plain reading: every record with its postings, the investment's
// units added up posting by posting, as the journal did before it tallied.
FirstPass withPostings(const InvestmentSnapshot& held) {
  return firstPass(held, [&](TransactionReader& reader, long n, ExportedTransaction& x, ExactDecimal& units,
                             std::vector<std::string>& accounts) {
    if (!reader.read(n, x)) return false;
    for (const Posting& p : x.postings) {
      // Compares addresses, not text: a posting to the investment's own account refers to the
      // string in the snapshot. If postings came to hold a copy of the name, this would no longer
      // match and the units would stay at zero. Units on the conversion account are not counted
      // here, although they carry the same commodity.
      if (p.account.data() == held.account.data()) {
        try {
          units += p.quantity;
        } catch (const DecimalOutOfRange&) {
          // Gives the overflow of the sum the words the tally has to use as well, since the
          // refusals are compared as text.
          throw ExportError("the units of " + held.fileName + " add up to a number too large to export");
        }
      } else if (std::find(accounts.begin(), accounts.end(), p.account) == accounts.end()) {
        accounts.emplace_back(p.account);
      }
    }
    return true;
  });
}

// The same walk through `tally`, which keeps running totals in one object for the whole
// investment. That is why the units and accounts are replaced after each record, not added to.
FirstPass tallied(const InvestmentSnapshot& held) {
  PostingTally tally;
  FirstPass told = firstPass(held, [&](TransactionReader& reader, long n, ExportedTransaction& x, ExactDecimal& units,
                                       std::vector<std::string>& accounts) {
    // If this throws, the lines below are not reached, and the result keeps the totals from after
    // the previous record.
    const bool live = reader.tally(n, x, tally);
    units = tally.units;
    accounts.assign(tally.accounts.begin(), tally.accounts.end());
    return live;
  });
  return told;
}

// The journal tallies the postings before it writes anything, summing no
// cash for plain figures once cash is known to move: it must learn what
// the reading with the postings learns and refuse what it refuses, with
// the same words, on damaged and extreme records of every type.
TEST(ExportedTransactions, TheTallyTellsAndRefusesWhatThePostingsDo) {
  namespace t = transaction_layout;
  std::mt19937 random(20261228);
  // The good date stands first because calm records take entry 0; its repeats make it more likely
  // for the others too.
  const char* const kDates[] = {"03/15/91", "03/15/91", "03/15/91", "07/04/90", "99/99/99", "02/30/01", "1a/02/03"};
  // Figures at the edges: implied units beyond any amount, places beyond
  // what sums hold, exponents either way, the closing marker.
  const char* const kExtremes[] = {"1E-15", "9E17",   "-9E17",     "1D30",     "1E-30", ".00000001", "99999999",
                                   "-.0000001", ".001", "1E-17", "99999999999", "-1", "0", "2.5E-8"};
  // One field in four takes an extreme figure, cut to the width of the field so that the record
  // layout holds; the rest are random texts.
  auto field = [&](int width) {
    if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
      return std::string(kExtremes[std::uniform_int_distribution<std::size_t>(0, std::size(kExtremes) - 1)(random)])
          .substr(0, static_cast<std::size_t>(width));
    return randomFieldText(random, width);
  };
  int refused = 0, compared = 0;
  for (int round = 0; round < 150; ++round)
    for (const char* name : {"S1", "B1", "D1", "P1"})
      for (const char reinvest : {'Y', 'N'}) {
        std::vector<TransactionRecord> records;
        for (int i = 0; i < 12; ++i) {
          if (i % 9 == 8) {
            records.push_back(TransactionRecord::deletionMark());
            continue;
          }
          // Four records in five are calm: a good date, 10 units at 2.5 and commission 1, with
          // only the earnings random. As the first refusal ends a pass, damage in every record
          // would leave the later ones mostly unread.
          const bool calm = std::uniform_int_distribution<int>(0, 4)(random) != 0;
          records.push_back({kDates[calm ? 0 : std::uniform_int_distribution<std::size_t>(0, std::size(kDates) - 1)(random)],
                             calm ? "10" : field(t::amount.width), calm ? "2.5" : field(t::unitPrice.width),
                             calm ? "1" : field(t::commission.width), field(t::earnings.width)});
        }
        const auto held = investment(name, reinvest, records);
        const FirstPass expected = withPostings(held);
        EXPECT_EQ(tallied(held), expected) << name << " " << reinvest << " round " << round;
        // A refusal ends the pass and so stands last. It is recognised by the word "export", which
        // neither "deleted" nor the kinds of entry contain.
        refused += expected.records.back().find("export") != std::string::npos;
        ++compared;
      }
  // Both outcomes have to be well represented among the 1200 investments: agreement on refusals
  // alone, or on accepted records alone, would prove half of the rule.
  EXPECT_GT(refused, 300);
  EXPECT_GT(compared - refused, 300);
}

// Units each of which an entry holds, but not all of them together.
TEST(ExportedTransactions, UnitsTooManyToAddUpAreRefusedAsTheirSum) {
  // The first amount needs 17 places after the point, and 2000 times 9E17 is 1.8E21, with 22
  // digits before it. An exact sum has to hold both ends at once, though each amount alone is
  // within range.
  std::vector<TransactionRecord> records{{"01/02/03", "1E-17", "1", "", ""}};
  records.insert(records.end(), 2000, {"01/02/03", "9E17", "1", "", ""});
  const auto held = investment("S1", 'N', records);
  const FirstPass expected = withPostings(held);
  // Pins the message itself first; otherwise both readings could agree on some other refusal and
  // the comparison would still pass.
  EXPECT_EQ(expected.records.back(), "the units of S1 add up to a number too large to export");
  EXPECT_EQ(tallied(held), expected);
}

// A commission of .001 on a dollar investment marks its closing: what is left of the net invested
// goes to income:gains.
TEST(ExportedTransactions, ClosingADollarInvestmentWritesTheRestOff) {
  const auto stored = investment("D1", 'N',
                                 {{"01/01/90", "1000", "1", "20", ""}, {"06/01/90", "-900", "1", ".001", ""},
                                  {"07/01/90", "500", "1", "", ""}});
  const auto exported = exportedTransactions(stored);
  ASSERT_EQ(exported.size(), 3u);
  EXPECT_FALSE(exported[0].closes);
  EXPECT_TRUE(exported[1].closes);
  // Of the 1000 invested, 900 comes back, and the remaining 100 is written off. The fee of 20 does
  // not lower that rest, which would otherwise be 80. The marker is posted as a commission of
  // 0.001 too, taken out of the investment and not out of cash.
  EXPECT_EQ(rendered(exported[1]),
            (std::vector<std::string>{"assets:investments:D1 -900 D1 @ 1", "expenses:commissions 0.001 $",
                                      "assets:investments:D1 -0.001 D1 @ 1", "assets:investments:D1 -100 D1 @ 1",
                                      "income:gains 100 $", "assets:cash 900 $"}));
  // After the closing the net investment starts again from zero.
  EXPECT_EQ(rendered(exported[2]),
            (std::vector<std::string>{"assets:investments:D1 500 D1 @ 1", "assets:cash -500 $"}));

  // A stock has no closing marker: its commission is just a commission.
  const auto storedStock = investment("S1", 'N', {{"01/01/90", "10", "100", ".001", ""}});
  const auto stock = exportedTransactions(storedStock);
  EXPECT_FALSE(stock[0].closes);
  EXPECT_EQ(rendered(stock[0]), (std::vector<std::string>{"assets:investments:S1 10 S1 @ 100",
                                                          "expenses:commissions 0.001 $", "assets:cash -1000.001 $"}));
}

// The bad record comes second, after a good one, so the number in the message is seen to be
// counted and not fixed. The message names the data file, XS1 for the investment S1.
TEST(ExportedTransactions, RecordsThatCannotBeExportedAreNamed) {
  const struct {
    TransactionRecord stored;
    const char* message;
  } kCases[] = {
      {{"13/45/99", "1", "1", "", ""}, "record 2 of XS1 has the date 13/45/99, which is no day of the calendar"},
      {{"02/30/01", "1", "1", "", ""}, "record 2 of XS1 has the date 02/30/01"},
      {{"01/02/03", "1E30", "1", "", ""}, "record 2 of XS1 holds a number too large to export"},
  };
  for (const auto& c : kCases) {
    try {
      const auto stored = investment("S1", 'N', {{"01/25/83", "1", "1", "", ""}, c.stored});
      exportedTransactions(stored);
      // Reached when nothing was thrown. It records a failure without ending the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "no error for " << c.stored.date;
    } catch (const ExportError& e) {
      // The expected text need only be a part of the message, which lets a case leave out the
      // ending.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// The units the postings add up to, investment by investment, against the
// holdings of the valuation pass that recording to the portfolio runs.
TEST(ExportedTransactions, UnitsAddUpToTheHoldingsOfTheValuationPass) {
  // Histories with the turns that could part the two counts: selling out and buying again, odd
  // prices, implied units, closings. In S2 the units are 10 + 2 + 25 / 12.5 + 10 / 3, or
  // 17.333333; the entry with earnings alone is cash and adds none. In B1 the .001 is a plain
  // commission, as a bond has no closing marker, so 10 - 4 leaves 6.
  const struct {
    const char* name;
    char reinvest;
    std::vector<TransactionRecord> records;
  } kHistories[] = {
      {"S1", 'N', {{"01/01/90", "100", "10", "5", ""}, {"02/01/90", "-100", "12", "5", ""},  // sold out
                   {"03/01/90", "5", "-2", "", ""}, {"04/01/90", "3", "", "", ""},          // odd prices
                   {"05/01/90", "", "", "", "40"}, TransactionRecord::deletionMark(), {"06/01/90", "7", "3", "", ""}}},
      {"S2", 'Y', {{"01/01/90", "10", "5", "1", ""}, {"02/01/90", "2", "", "", "25"}, {"03/01/90", "", "12.5", "", "25"},
                   {"04/01/90", "", "", "", "9"}, {"05/01/90", "", "3", "", "10"}}},
      {"B1", 'N', {{"01/01/90", "10", "100", ".001", ""}, {"02/01/90", "-4", "101", "", ""}}},
      {"D1", 'N', {{"01/01/90", "1000", "1", "20", ""}, {"02/01/90", "", "", "", "50"},
                   {"03/01/90", "-30", "", "", "70"}, {"04/01/90", "-900", "1", ".001", ""},
                   {"05/01/90", "500", "1", "5", ""}}},
      {"D2", 'Y', {{"01/01/90", "1000", "1", "", ""}, {"02/01/90", "", "", "", "50"}, {"03/01/90", "-200", "1", "2", ""}}},
      {"P1", 'N', {{"01/01/90", "200", "1", "5", ""}, {"02/01/90", "-50", "1", ".001", ""},
                   {"03/01/90", "70", "1", "", ""}, {"04/01/90", "-10", "", "", "30"}}},
  };
  for (const auto& h : kHistories) {
    SCOPED_TRACE(h.name);
    TempDir dir;
    const fs::path root = dir / "VORUR";
    fs::create_directories(root / "ACNT1");
    // The valuation pass reads the records from disk, while the export below gets the same records
    // as a snapshot in memory.
    testing::writeInvestment(root / "ACNT1", h.name, "ISSUE", h.reinvest, h.records);
    // Filled from inside the callback, whose return value is needed for the place to go to next.
    double holdings = 0;
    testing::runInAccount(root, "", [&](Context& ctx) {
      holdings = valueInvestment(ctx, h.name, investmentTypeOf(h.name), h.reinvest == 'Y').holdings;
      return Place::MasterMenu;
    });
    ExactDecimal units;
    const auto stored = investment(h.name, h.reinvest, h.records);
    // Both the account and the commodity must match. A purchase at a negative price also posts the
    // opposite units to the conversion account, and counting those would cancel the purchase.
    for (const ExportedTransaction& t : exportedTransactions(stored))
      for (const Posting& p : t.postings)
        if (p.account == investmentAccount(h.name) && p.commodity == h.name) units += p.quantity;
    // The export rounds implied units to six places while the valuation works in floating point:
    // 10 / 3 differs from 3.333333 by about 3.3E-7. The tolerance is one millionth of the
    // holdings, but not less than one millionth of a unit, so holdings near zero can still match.
    EXPECT_NEAR(std::stod(units.text()), holdings, 1e-6 * std::max(1.0, std::abs(holdings)));
  }
}

}  // namespace
}  // namespace kav
