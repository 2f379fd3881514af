// The investment file formats: names and types, the name check, the
// registry's claim and release rules, the record layouts and counting.
#include "core/investment_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/account_fixture.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

TEST(InvestmentFiles, TypeTable) {
  struct Row {
    InvestmentType type;
    char letter;
    const char* registry;
    bool units;
  };
  // The four rows split two ways: stocks and bonds count in units, the other two in dollars, and
  // isUnitType and isDollarType must be opposite for each type.
  const Row rows[] = {{InvestmentType::Stock, 'S', "SNM", true},
                      {InvestmentType::Bond, 'B', "BNM", true},
                      {InvestmentType::Fixed, 'D', "DNM", false},
                      {InvestmentType::Appreciable, 'P', "PNM", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.letter);
    EXPECT_EQ(fileLetter(r.type), r.letter);
    EXPECT_EQ(typeFromFileLetter(r.letter), r.type);
    EXPECT_EQ(typeOfFileName(std::string(1, r.letter) + "12"), r.type);
    // Gives the same answer as typeOfFileName for a proper name; the two differ on a bad one,
    // where this throws and the other returns nullopt.
    EXPECT_EQ(investmentTypeOf(std::string(1, r.letter) + "12"), r.type);
    EXPECT_EQ(registryName(r.type), r.registry);
    EXPECT_EQ(isUnitType(r.type), r.units);
    EXPECT_EQ(isDollarType(r.type), !r.units);
  }
  EXPECT_EQ(dataFileName("P12"), "XP12");
}

// A stored name whose letter is none of the four has no type; the file-name
// question refuses such a name, so the program never holds one.
TEST(InvestmentFiles, LettersOfNoType) {
  // Small letters have no type here, since turning them into capitals is left to
  // checkInvestmentFileName. The last two bytes are S and B with the high bit set (0x53 becomes
  // 0xd3, 0x42 becomes 0xc2), so a lookup that dropped that bit would wrongly accept them.
  for (const char letter : {'s', 'b', 'd', 'p', 'X', 'A', 'T', '0', '9', ' ', '\0', '\xd3', '\xc2'}) {
    // Shown as a number because several of these characters cannot be printed.
    SCOPED_TRACE(static_cast<int>(letter));
    EXPECT_EQ(typeFromFileLetter(letter), std::nullopt);
    EXPECT_EQ(typeOfFileName(std::string(1, letter) + "1"), std::nullopt);
    EXPECT_THROW(investmentTypeOf(std::string(1, letter) + "1"), std::logic_error);
  }
  EXPECT_EQ(typeOfFileName(""), std::nullopt);
  EXPECT_THROW(investmentTypeOf(""), std::logic_error);
}

TEST(InvestmentFiles, NameCheck) {
  // A proper answer is one of the four letters, small or capital, and one or two digits. The
  // digits are kept as typed, so "S07" does not become "S7", and "S0" passes although the registry
  // counts from 1.
  const struct {
    const char* answer;
    const char* name;  // null: improper
  } cases[] = {{"s7", "S7"}, {"S07", "S07"}, {"S0", "S0"}, {"P12", "P12"}, {"b99", "B99"},
               {"X7", nullptr}, {"S", nullptr}, {"S123", nullptr}, {"SA", nullptr},
               {"", nullptr}, {"S1A", nullptr}, {"{7", nullptr}};
  for (const auto& c : cases) {
    const auto got = checkInvestmentFileName(c.answer);
    if (c.name) {
      // Stops the test before the dereference below, which is undefined on an empty optional.
      ASSERT_TRUE(got) << c.answer;
      EXPECT_EQ(*got, c.name);
    } else {
      EXPECT_FALSE(got) << c.answer;
    }
  }
}

TEST(InvestmentFiles, RecordCountRounding) {
  const struct {
    // An exact half goes down: 3.5 gives 3, where std::round and rounding to even would both give
    // 4. Anything above the half goes up, so 0.6 already counts as one record.
    double count;
    long rounded;
  } cases[] = {{0, 0}, {3, 3}, {3.4, 3}, {3.5, 3}, {3.6, 4}, {0.6, 1}};
  for (const auto& c : cases) EXPECT_EQ(roundRecordCount(c.count), c.rounded) << c.count;
}

TEST(InvestmentFiles, TransactionFieldsAndReading) {
  RecordBuffer buffer(transaction_layout::kLength);
  TransactionRecord r{"01/25/83", "123456789012", "12abc", "0.001", ""};
  r.toBuffer(buffer);
  const std::string bytes(buffer.bytes().begin(), buffer.bytes().end());
  // The fields are 8, 11, 9, 9 and 9 bytes wide, 46 in all. The twelve-digit amount loses its last
  // digit without an error, and shorter values are filled with blanks.
  EXPECT_EQ(bytes, "01/25/83" "12345678901" "12abc    " "0.001    " "         ");
  const auto back = TransactionRecord::fromBuffer(buffer);
  EXPECT_DOUBLE_EQ(back.amountValue(), 12345678901.0);
  // A number is read as far as it makes sense: "12abc" gives 12, and a blank field gives 0.
  EXPECT_DOUBLE_EQ(back.unitPriceValue(), 12);
  EXPECT_DOUBLE_EQ(back.earningsValue(), 0);
  // The record has 0.001 in its fourth field. Since 0.0011 does not count, the marker is that
  // value and not just any small amount.
  EXPECT_TRUE(isClosingMarker(back));
  EXPECT_FALSE(isClosingMarker(0.0011));
  EXPECT_FALSE(isDeleted(back));
  EXPECT_TRUE(isDeleted(TransactionRecord::deletionMark()));
  // A date that does not decode counts as deleted too, while the ordinary 01/25/83 above does not.
  EXPECT_TRUE(isDeleted("9x/01/01"));
}

TEST(InvestmentFiles, HeaderLayout) {
  RecordBuffer buffer(header_layout::kLength);
  InvestmentHeader h{"ABC CO.", "ME", "3", "C1", "C2", "Y"};
  h.toBuffer(buffer);
  const std::string bytes(buffer.bytes().begin(), buffer.bytes().end());
  EXPECT_EQ(bytes.substr(0, 30), "ABC CO." + std::string(23, ' '));
  EXPECT_EQ(bytes.substr(30, 20), "ME" + std::string(18, ' '));
  EXPECT_EQ(bytes.substr(50, 9), "3        ");
  EXPECT_EQ(bytes.substr(59, 2), "C1");
  EXPECT_EQ(bytes.substr(127, 2), "C2");
  // This takes everything from byte 195 on, so it also fixes the length of the whole header at 197
  // bytes.
  EXPECT_EQ(bytes.substr(195), "Y ");
  EXPECT_TRUE(InvestmentHeader::fromBuffer(buffer).reinvests());
}

// Registry bytes for numbers 1..count, all in use.
std::string usedRegistry(int count) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) {
    std::string t = std::to_string(k);
    // Each record is two bytes: 5 becomes "5 " and 12 stays "12". A count above 99 would have its
    // last digit cut off, so callers stay within 99.
    t.resize(2, ' ');
    bytes += t;
  }
  return bytes;
}

TEST(InvestmentFiles, AllocationTakesLowestFreeNumber) {
  TempDir dir;
  const auto root = dir / "VORUR";
  auto run = testing::runInAccount(root, "", [&](Context& ctx) {
    const fs::path acct = ctx.dirs.current();
    // value_or turns a refusal into an ordinary mismatch instead of reading an empty optional.
    EXPECT_EQ(allocateFileNumber(ctx, InvestmentType::Stock).value_or(""), "S1");
    EXPECT_EQ(readBytes(acct / "SNM"), "1 ");
    writeBytes(acct / "SNM", usedRegistry(5));
    // Numbers marked as taken need a header with content, or the allocation would treat them as
    // abandoned and give them out again. S3 gets none because it is released next.
    testing::writeHeaderFiles(acct, 'S', {1, 2, 4, 5});
    releaseFileNumber(ctx, "S3");
    // Releasing blanks the two bytes of record 3 and leaves the rest where it is, since a record's
    // position is its number.
    EXPECT_EQ(readBytes(acct / "SNM"), "1 2   4 5 ");
    EXPECT_EQ(allocateFileNumber(ctx, InvestmentType::Stock).value_or(""), "S3");
    testing::writeHeaderFiles(acct, 'S', {3});  // as the creation does
    EXPECT_EQ(allocateFileNumber(ctx, InvestmentType::Stock).value_or(""), "S6");
    // Arbitrary bytes and other values are free; a record of "2" at 2 is not.
    writeBytes(acct / "BNM", std::string("\xff\x01" "2 " "7 ", 6));
    testing::writeHeaderFiles(acct, 'B', {2});
    // Record 1 holds no number and record 3 holds 7, which is not its position, so both are free.
    // The allocation returns B1, then skips 2 and returns B3, overwriting what was there.
    EXPECT_EQ(allocateFileNumber(ctx, InvestmentType::Bond).value_or(""), "B1");
    testing::writeHeaderFiles(acct, 'B', {1});
    EXPECT_EQ(allocateFileNumber(ctx, InvestmentType::Bond).value_or(""), "B3");
    EXPECT_EQ(readBytes(acct / "BNM"), "1 2 3 ");
    // Releasing a number the registry never reached changes nothing.
    releaseFileNumber(ctx, "B42");
    // Record 42 lies far past the end; blanking it would have made the file longer.
    EXPECT_EQ(readBytes(acct / "BNM"), "1 2 3 ");
    writeBytes(acct / "DNM", usedRegistry(99));
    testing::writeHeaderFiles(acct, 'D', testing::numbersFromTo(1, 99));
    // All 99 numbers have headers, so nothing can be reused, and the size of 198 bytes, 99 times
    // 2, shows that no hundredth record was added.
    EXPECT_FALSE(allocateFileNumber(ctx, InvestmentType::Fixed));
    EXPECT_EQ(readBytes(acct / "DNM").size(), 198u);
    // More than 99 records: all used even with free ones among them.
    writeBytes(acct / "PNM", std::string(200, ' '));
    // The 200 blanks are 100 records, one over the limit, so the length alone decides, though each
    // record would otherwise be free.
    EXPECT_FALSE(allocateFileNumber(ctx, InvestmentType::Appreciable));
    return Place::MasterMenu;
  });
  EXPECT_EQ(run.place, Place::MasterMenu);
}

// A number the registry says is taken, but whose header holds nothing (a
// session ended between claiming it and writing the header, or an erase
// ended after deleting it), is given out again, and a data file left under
// it is removed; anything in the header's place, or a directory in the data
// file's, keeps it taken.
TEST(InvestmentFiles, AClaimedNumberWithNothingBehindItIsGivenAgain) {
  const struct {
    const char* name;
    std::function<void(const fs::path& acct, const fs::path& outside)> prepare;
    // S1 when number 1 is given out again, S3 when it stays taken, since 2 is in use in each case.
    const char* expected;
  } kCases[] = {
      {"both missing", [](const fs::path&, const fs::path&) {}, "S1"},
      {"empty header", [](const fs::path& a, const fs::path&) { writeBytes(a / "S1", ""); }, "S1"},
      {"empty header and data",
       [](const fs::path& a, const fs::path&) {
         writeBytes(a / "S1", "");
         writeBytes(a / "XS1", "");
       },
       "S1"},
      {"empty header in small letters", [](const fs::path& a, const fs::path&) { writeBytes(a / "s1", ""); }, "S1"},
      {"a header byte", [](const fs::path& a, const fs::path&) { writeBytes(a / "S1", "A"); }, "S3"},
      {"a header in small letters", [](const fs::path& a, const fs::path&) { writeBytes(a / "s1", "A"); }, "S3"},
      {"only a data file",
       [](const fs::path& a, const fs::path&) { writeBytes(a / "XS1", std::string(46, ' ')); }, "S1"},
      {"only a data file in small letters",
       [](const fs::path& a, const fs::path&) { writeBytes(a / "xs1", std::string(46, ' ')); }, "S1"},
      {"an empty header and a data file",
       [](const fs::path& a, const fs::path&) {
         writeBytes(a / "S1", "");
         writeBytes(a / "XS1", std::string(46, ' '));
       },
       "S1"},
      {"a directory as data file", [](const fs::path& a, const fs::path&) { fs::create_directory(a / "XS1"); }, "S3"},
      {"a directory as header", [](const fs::path& a, const fs::path&) { fs::create_directory(a / "S1"); }, "S3"},
      {"a link to an empty file as header",
       [](const fs::path& a, const fs::path& o) {
         writeBytes(o / "EMPTY", "");
         // Followed, the link would look like an empty header and free the number. It must be
         // judged as an entry of its own, and a link keeps the number taken.
         fs::create_symlink(o / "EMPTY", a / "S1");
       },
       "S3"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto root = dir / "VORUR";
    fs::create_directories(dir / "outside");
    auto run = testing::runInAccount(root, "", [&](Context& ctx) {
      const fs::path acct = ctx.dirs.current();
      writeBytes(acct / "SNM", "1 2 ");
      // Number 2 gets a real header and number 1 none, so the result turns on what prepare puts in
      // the place of S1 and XS1.
      testing::writeHeaderFiles(acct, 'S', {2});
      c.prepare(acct, dir / "outside");
      EXPECT_EQ(allocateFileNumber(ctx, InvestmentType::Stock).value_or(""), c.expected);
      // Made a std::string because comparing two character pointers would compare addresses, not
      // text.
      const bool givenAgain = std::string(c.expected) == "S1";
      // Reusing number 1 leaves the registry as it was, while passing over it adds a third record.
      EXPECT_EQ(readBytes(acct / "SNM"), givenAgain ? "1 2 " : "1 2 3 ");
      if (givenAgain) {
        // A data file left under the number would otherwise hand its old transactions to the new
        // investment.
        EXPECT_FALSE(entryExists(acct, "XS1"));
      }
      return Place::MasterMenu;
    });
    EXPECT_EQ(run.place, Place::MasterMenu);
  }
}

TEST(InvestmentFiles, TransactionFileCountsAndAppends) {
  TempDir dir;
  const auto root = dir / "VORUR";
  testing::runInAccount(root, "", [&](Context& ctx) {
    // 2 records and a trailing part of 30 bytes (more than half).
    writeBytes(ctx.dirs.current() / "XS1", std::string(46 * 2 + 30, '1'));
    TransactionFile f(ctx, "S1");
    // The file has 122 bytes, or about 2.65 records of 46, which rounds to 3, so the incomplete
    // record is counted.
    EXPECT_EQ(f.roundedCount(), 3);
    // Record 3 starts at byte 92 and has 30 bytes, while its earnings field begins at offset 37.
    // The field lies wholly past the end of the file and must read as zero bytes, not as blanks or
    // as data of the record before.
    EXPECT_EQ(f.read(3).earnings, std::string(9, '\0'));
    return Place::MasterMenu;
  });
}

}  // namespace
}  // namespace kav
