// Creating investments end to end: the bytes of every file written for
// each type, the registry reuse, the header limits, F2 with its colours
// and the F1 abort that leaves nothing behind.
#include "investments/create_investment.h"

#include <gtest/gtest.h>

#include "records/mbf.h"
#include "tests/support/account_fixture.h"

namespace kav {
namespace {

using testing::hex;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The records are chains of fixed-width fields filled up with blanks. resize also cuts, so text
// longer than its field would lose its end here.
std::string pad(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// An MBF field of the portfolio: four number bytes and eight blanks.
std::string mbfField(double v) {
  // The number takes 4 bytes and the blanks 8, so a field is 12 bytes wide.
  const auto b = encodeMbfSingle(v);
  return std::string(b.begin(), b.end()) + std::string(8, ' ');
}

// Answers to the header questions in order: issue name, owner, risk number, two texts of up to 68
// characters (the second left empty), the reinvestment flag, and an Enter at the confirmation. The
// type key comes before them without an Enter, so callers put it in front.
constexpr const char* kHeaderAnswers = "ABC CO.\nME\n3\nFIRST\n\nN\n\n";

// In the keys, 101/25/83 is the single key 1 followed by the date 01/25/83. Questions answered by
// one key take no Enter, which is also why N and the market price 20 run together.
TEST(CreateInvestment, StockFilesByteForByte) {
  TempDir dir;
  const auto root = dir / "VORUR";
  auto run = testing::runInAccount(
      root, std::string("1") + kHeaderAnswers + "101/25/83\n100\n10\n5\n\nN20\n", createInvestment, 2);
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_FALSE(run.jumped);
  const auto acct = root / "ACNT1";
  EXPECT_EQ(readBytes(acct / "SNM"), "1 ");
  EXPECT_EQ(readBytes(acct / "S1"),
            pad("ABC CO.", 30) + pad("ME", 20) + pad("3", 9) + pad("FIRST", 68) + pad("", 68) + "N ");
  EXPECT_EQ(readBytes(acct / "XS1"), "01/25/83" + pad("100", 11) + pad("10", 9) + pad("5", 9) + pad("", 9));
  const std::string abc = readBytes(acct / "ABC");
  // 30 for the name, five number fields of 12, 4 for the file name and 9 for the risk number make
  // 103. The offsets below follow from these widths.
  ASSERT_EQ(abc.size(), 103u);
  EXPECT_EQ(abc.substr(0, 30), pad("ABC CO.", 30));
  // The last number byte is the exponent plus 128, and the third holds the top mantissa bits with
  // the leading 1 left out. So 87 means 2 to the 7th, 48 becomes C8, and 200 / 256 * 128 = 100.
  EXPECT_EQ(hex(abc.substr(30, 12)), "00 00 48 87 20 20 20 20 20 20 20 20");  // 100 shares
  EXPECT_EQ(hex(abc.substr(42, 4)), "00 00 7A 8A");                           // 1000 invested
  EXPECT_EQ(hex(abc.substr(54, 4)), "00 00 20 85");                           // price 20
  EXPECT_EQ(hex(abc.substr(66, 4)), "00 00 20 85");
  EXPECT_EQ(hex(abc.substr(78, 4)), "00 00 26 87");  // 83, the letter S
  EXPECT_EQ(abc.substr(90), "S1  " + pad("3", 9));
  EXPECT_TRUE(run.result.anyScreenContains("** THE ASSIGNED FILE NAME IS ------------- S1 **"));
  EXPECT_TRUE(run.pausedWith(2500, "** RECORDING TO PORTFOLIO FILE **"));
}

// The whole portfolio record written for each type, byte for byte.
TEST(CreateInvestment, EachTypeRecordsItsOwnFigures) {
  // Each type gets its figures in its own way. Stocks and bonds multiply count by price, as 4 *
  // 950 = 3800. The D1 case takes 20 off its 1000 and holds 980 at a valuation price of 1. The P1
  // cases grow by the given rate, so 10 % makes 1.1 without a mortgage.
  const struct {
    char key;
    const char* name;
    const char* registry;
    const char* entry;  // the first transaction and the recording answers
    std::string data;
    // The letter is the character code of the first letter of the file name: 83 for S, 66 for B,
    // 68 for D and 80 for P.
    double holdings, netInvested, marketPrice, valuationPrice, letter;
  } cases[] = {
      {'1', "S1", "SNM", "101/01/90\n100\n10\n5\n\nN20\n", "01/01/90" + pad("100", 11) + pad("10", 9) + pad("5", 18),
       100, 1000, 20, 20, 83},
      {'2', "B1", "BNM", "101/01/90\n4\n950\n\n\nN1000\n", "01/01/90" + pad("4", 11) + pad("950", 9) + pad("", 18),
       4, 3800, 1000, 1000, 66},
      {'3', "D1", "DNM", "101/01/90\n1000\n20\n\nN", "01/01/90" + pad("1000", 11) + pad("1", 9) + pad("20", 18),
       980, 1000, 0, 1, 68},
      {'4', "P1", "PNM", "101/01/90\n200\n\n\nN10\n\n", "01/01/90" + pad("200", 11) + pad("1", 9) + pad("", 18),
       200, 200, 0, 1.1, 80},
      // Mortgaged: the appreciation earns on the whole purchase price, so
      // 200 + 10 % of 1000 = 300 on holdings of 200.
      {'4', "P1", "PNM", "101/01/90\n200\n\n\nN10\n1\n1000\n",
       "01/01/90" + pad("200", 11) + pad("1", 9) + pad("", 18), 200, 200, 0, 1.5, 80},
      // A mortgage answer other than 1 asks the price but is not mortgaged.
      {'4', "P1", "PNM", "101/01/90\n200\n\n\nN10\n2\n1000\n",
       "01/01/90" + pad("200", 11) + pad("1", 9) + pad("", 18), 200, 200, 0, 1.1, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.entry);
    TempDir dir;
    const auto root = dir / "VORUR";
    auto run = testing::runInAccount(root, std::string(1, c.key) + kHeaderAnswers + c.entry, createInvestment, 2);
    EXPECT_EQ(run.result.status, 0);
    const auto acct = root / "ACNT1";
    EXPECT_EQ(readBytes(acct / c.registry), "1 ");
    EXPECT_EQ(readBytes(acct / ("X" + std::string(c.name))), c.data);
    const std::string expected = pad("ABC CO.", 30) + mbfField(c.holdings) + mbfField(c.netInvested) +
                                 mbfField(c.marketPrice) + mbfField(c.valuationPrice) + mbfField(c.letter) +
                                 pad(c.name, 4) + pad("3", 9);
    // Compared as hex because the number fields hold unprintable bytes.
    EXPECT_EQ(hex(readBytes(acct / "ABC")), hex(expected));
  }
}

TEST(CreateInvestment, RegistryReuseAndExhaustion) {
  TempDir dir;
  const auto root = dir / "VORUR";
  const auto acct = root / "ACNT1";
  fs::create_directories(acct);
  // Slot k of the registry is two characters wide and holds the number k, or blanks when it is
  // free. Here slot 3 is free, so the first creation takes 3 and the second, finding no gap, adds
  // 6 at the end.
  writeBytes(acct / "SNM", "1 2   4 5 ");
  // The claimed numbers need headers as well: a claim without one counts as left by an interrupted
  // creation and would be given out again.
  testing::writeHeaderFiles(acct, 'S', {1, 2, 4, 5});
  const std::string keys = std::string("1") + kHeaderAnswers + "301/01/01\n5\n\nN";
  testing::runInAccount(root, keys, createInvestment, 2);
  EXPECT_TRUE(fs::exists(acct / "S3"));
  testing::runInAccount(root, keys, createInvestment, 2);
  EXPECT_TRUE(fs::exists(acct / "S6"));
  EXPECT_EQ(readBytes(acct / "SNM"), "1 2 3 4 5 6 ");

  std::string all;
  for (int k = 1; k <= 99; ++k) all += pad(std::to_string(k), 2);
  writeBytes(acct / "SNM", all);
  // S1 to S6 exist from the steps above; the others get their headers here so that no number is
  // free.
  testing::writeHeaderFiles(acct, 'S', testing::numbersFromTo(7, 99));
  // The type key is followed by one Enter for the message, after which the creation goes to the
  // introductory menu and leaves the registry as it was.
  auto full = testing::runInAccount(root, "1\n", createInvestment, 2);
  EXPECT_EQ(full.place, Place::IntroductoryMenu);
  EXPECT_TRUE(full.result.anyScreenContains("ALL AVAILABLE FILE NAMES USED-PRESS ENTER?"));
  EXPECT_EQ(readBytes(acct / "SNM"), all);
  EXPECT_FALSE(fs::exists(acct / "S100"));
}

// A session that ends while the header questions are being answered (the
// keys run out here; a killed process or a closed terminal leaves the same)
// keeps the number's claim and no header; the next creation takes the same
// number again instead of passing it by for ever.
TEST(CreateInvestment, ANumberLeftByAnInterruptedCreationIsGivenAgain) {
  TempDir dir;
  const auto root = dir / "VORUR";
  const auto acct = root / "ACNT1";
  fs::create_directories(acct);
  testing::writeHeaderFiles(acct, 'S', {1});
  writeBytes(acct / "SNM", "1 ");
  // Stock, then the issue name, and the session ends at the owner question.
  auto interrupted = testing::runInAccount(root, "1ABC CO.\n", createInvestment, 2);
  EXPECT_EQ(interrupted.result.status, 3);
  EXPECT_TRUE(interrupted.result.anyScreenContains("** THE ASSIGNED FILE NAME IS ------------- S2 **"));
  // The claim and an empty S2 are already on disk at the owner question. The empty file is what
  // sets an unfinished number apart from a used one.
  EXPECT_EQ(readBytes(acct / "SNM"), "1 2 ");
  EXPECT_EQ(readBytes(acct / "S2"), "");

  const std::string keys = std::string("1") + kHeaderAnswers + "301/01/01\n5\n\nN";
  auto again = testing::runInAccount(root, keys, createInvestment, 2);
  EXPECT_TRUE(again.result.anyScreenContains("** THE ASSIGNED FILE NAME IS ------------- S2 **"));
  EXPECT_EQ(readBytes(acct / "SNM"), "1 2 ");
  EXPECT_EQ(readBytes(acct / "S2").substr(0, 30), pad("ABC CO.", 30));
  // S2 has its header now, so its number is passed over.
  auto next = testing::runInAccount(root, keys, createInvestment, 2);
  EXPECT_TRUE(next.result.anyScreenContains("** THE ASSIGNED FILE NAME IS ------------- S3 **"));
  EXPECT_EQ(readBytes(acct / "SNM"), "1 2 3 ");
}

TEST(CreateInvestment, TypeMenuAndHeaderLimits) {
  TempDir dir;
  const auto root = dir / "VORUR";
  const std::string name35(35, 'A'), name30(30, 'B');
  // 6 is no type and is refused, 5 goes back to the master menu. No number is claimed on that way,
  // so the registry is not made.
  const std::string keys = "6\n5";
  auto back = testing::runInAccount(root, keys, createInvestment, 2);
  EXPECT_EQ(back.place, Place::MasterMenu);
  EXPECT_EQ(back.result.bells, 2);
  EXPECT_TRUE(back.result.anyScreenContains("INPUT ERROR"));
  EXPECT_FALSE(fs::exists(root / "ACNT1" / "SNM"));

  // Each refused answer is followed by one that passes. The first name has 35 characters for 30,
  // so the message counts 5, and exactly 30 is accepted. The later texts are one over their
  // limits: 21 for 20, 10 for 9 and 69 for 68.
  const std::string answers = "1" + name35 + "\n" + name30 + "\n" + std::string(21, 'O') + "\nOWNER\n" +
                              "1234567890\n7\n" + std::string(69, 'C') + "\n\n" + std::string(69, 'D') +
                              "\n\nyes\ny\n\n" "301/01/01\n5\n\n25\n\nN1\n";
  auto run = testing::runInAccount(root, answers, createInvestment, 2);
  EXPECT_EQ(run.result.status, 0) << run.result.lastScreen();
  const auto& r = run.result;
  EXPECT_TRUE(r.anyScreenContains("CAN NOT HAVE OVER 30 CHARACTERS."));
  EXPECT_TRUE(r.anyScreenContains("YOU HAVE  5  TOO MANY CHARACTERS-TRY AGAIN."));
  EXPECT_TRUE(r.anyScreenContains("CAN NOT HAVE OVER 20 CHARACTERS - TRY AGAIN."));
  EXPECT_TRUE(r.anyScreenContains("LIMIT IS 9 CHARACTERS - TRY AGAIN"));
  EXPECT_TRUE(r.anyScreenContains("LIMIT IS 68 CHARACTERS(WRAPS AROUND 8 CHARACTERS) - TRY AGAIN."));
  EXPECT_TRUE(r.anyScreenContains("LIMIT IS 68 CHARACTERS(WRAPS AROUND 11 CHARACTERS) - TRY AGAIN."));
  EXPECT_TRUE(r.anyScreenContains("ANSWER MUST BE Y OR N - TRY AGAIN."));
  const std::string header = readBytes(root / "ACNT1" / "S1");
  // The 136 blanks are the two empty texts of 68, and the small y typed is stored as a capital.
  EXPECT_EQ(header, name30 + pad("OWNER", 20) + pad("7", 9) + pad("", 136) + "Y ");
}

TEST(CreateInvestment, ConfirmationKeyOneAsksEverythingAgain) {
  TempDir dir;
  const auto root = dir / "VORUR";
  auto run = testing::runInAccount(root, "1FIRST\n\n\n\n\nN\n1SECOND\n\n\n\n\nN\n301/01/01\n5\n\nN",
                                   createInvestment, 2);
  EXPECT_EQ(readBytes(root / "ACNT1" / "S1").substr(0, 30), pad("SECOND", 30));
  // Asking again keeps the number already assigned; a second claim would show up here as a 2.
  EXPECT_EQ(readBytes(root / "ACNT1" / "SNM"), "1 ");
}

TEST(CreateInvestment, F2ShowsTheGuidanceAndAsksTheRiskAgain) {
  TempDir dir;
  const auto root = dir / "VORUR";
  // The Enter after F2 lets the key take effect at the risk question, the next one leaves the
  // guidance, and 4 then answers the question asked anew.
  auto run = testing::runInAccount(root, "1NAME\nOWN\n<F2>\n\n4\n\n\nN\n\n301/01/01\n5\n\nN", createInvestment, 2);
  EXPECT_EQ(run.result.status, 0);
  EXPECT_TRUE(run.result.anyScreenContains("NOTE YOUR RISK NUMBER & PRESS ENTER"));
  EXPECT_EQ(readBytes(root / "ACNT1" / "S1").substr(30, 29), pad("OWN", 20) + pad("4", 9));
}

TEST(CreateInvestment, RiskHintColours) {
  TempDir dir;
  const auto root = dir / "VORUR";
  Cell hintFirst{}, hintLast{}, after{};
  // The screen is read at the risk prompt through an F3 trap fired on
  // Enter of that prompt.
  auto run = testing::runInAccount(root, "1NAME\nOWN\n<F3>5\n", createInvestment, 2, [&](Context& ctx) {
    ctx.console.traps().arm(3, [&] {
      const Screen& s = ctx.console.screen();
      // The row of the prompt is found by its letters, E in column 1 and P in column 34, so the
      // test does not depend on where it stands. The hint is checked at columns 34 and 62; by
      // column 64 its background must have ended.
      for (int row = 1; row <= 25; ++row) {
        if (s.cell(row, 1).ch != 'E' || s.cell(row, 34).ch != 'P') continue;
        hintFirst = s.cell(row, 34);
        hintLast = s.cell(row, 62);
        after = s.cell(row, 64);
      }
      throw JumpTo{Place::MasterMenu};
    });
  });
  EXPECT_TRUE(run.jumped);
  EXPECT_EQ(hintFirst.fg, 15);
  EXPECT_EQ(hintFirst.bg, 14);
  EXPECT_EQ(hintLast.bg, 14);
  EXPECT_EQ(after.fg, 15);
  EXPECT_EQ(after.bg, 9);
}

TEST(CreateInvestment, F1InTheFirstTransactionLeavesNothing) {
  TempDir dir;
  const auto root = dir / "VORUR";
  const auto acct = root / "ACNT1";
  fs::create_directories(acct);
  writeBytes(acct / "SNM", "1 2 3 ");
  testing::writeHeaderFiles(acct, 'S', {1, 2, 3});
  // F1 comes after the header questions are done and still takes everything back, the header file
  // as well as the number.
  auto run = testing::runInAccount(root, std::string("1") + kHeaderAnswers + "101/01/01\n5<F1>\n", createInvestment,
                                   2);
  EXPECT_TRUE(run.jumped);
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_FALSE(fs::exists(acct / "S4"));
  EXPECT_FALSE(fs::exists(acct / "XS4"));
  // Slot 4 is blanked in place, so the registry stays 8 characters long.
  EXPECT_EQ(readBytes(acct / "SNM"), "1 2 3   ");
  EXPECT_FALSE(run.result.anyScreenContains("ERASED"));
  // F1 at the market price of the first recording aborts the creation too.
  auto atPrice = testing::runInAccount(root, std::string("1") + kHeaderAnswers + "101/01/01\n5\n1\n\n\nN<F1>\n",
                                       createInvestment, 2);
  EXPECT_TRUE(atPrice.jumped);
  EXPECT_FALSE(fs::exists(acct / "S4"));
  EXPECT_FALSE(fs::exists(acct / "XS4"));
  // The portfolio file may be missing or empty. The exists test comes first because file_size
  // throws for a missing file.
  EXPECT_FALSE(fs::exists(acct / "ABC") && fs::file_size(acct / "ABC") > 0);
  // The number is given again.
  auto again = testing::runInAccount(root, std::string("1") + kHeaderAnswers + "301/01/01\n5\n\nN", createInvestment,
                                     2);
  EXPECT_TRUE(fs::exists(acct / "S4"));
}

// Leaving by another key than F1 (the file-name list does) undoes the
// creation before its header is written and keeps it after.
TEST(CreateInvestment, LeavingThroughAnotherKeyUndoesOnlyBeforeTheHeader) {
  const struct {
    const char* what;
    std::string keys;
    // True where the header was complete when the key came. At the name, the creation is undone
    // and slot 1 becomes two blanks; at the first transaction, S1 and its number stay, unlike with
    // F1.
    bool kept;
  } cases[] = {
      {"at the name", "1NAME<F4>\n", false},
      {"at the first transaction", std::string("1") + kHeaderAnswers + "<F4>\n", true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    const auto acct = root / "ACNT1";
    auto run = testing::runInAccount(root, c.keys, createInvestment, 2, [](Context& ctx) {
      ctx.console.traps().arm(4, [] { throw JumpTo{Place::MasterMenu}; });
    });
    EXPECT_TRUE(run.jumped) << c.what;
    EXPECT_EQ(fs::exists(acct / "S1"), c.kept) << c.what;
    EXPECT_EQ(readBytes(acct / "SNM"), c.kept ? "1 " : "  ") << c.what;
  }
}

TEST(CreateInvestment, F1HandlerIsRestoredAfterwards) {
  TempDir dir;
  const auto root = dir / "VORUR";
  bool restored = false;
  testing::runInAccount(root, std::string("1") + kHeaderAnswers + "301/01/01\n5\n\nN", [&](Context& ctx) {
    // The check is made inside the run because the console and its traps live only as long as
    // runInAccount.
    createInvestment(ctx);
    try {
      ctx.console.traps().handler(1)();
    } catch (const JumpTo& j) {
      restored = j.place == Place::MasterMenu;
    }
    return Place::MasterMenu;
  });
  EXPECT_TRUE(restored);
  // The F1 abort of a creation jumps to the master menu too, but takes the header file away first.
  // So the jump alone does not prove the old handler is back; S1 must also still be there.
  EXPECT_TRUE(fs::exists(root / "ACNT1" / "S1"));
}

TEST(CreateInvestment, ChangeFormRefusesAnotherReinvestmentStatus) {
  TempDir dir;
  const auto root = dir / "VORUR";
  std::optional<InvestmentHeader> got;
  auto run = testing::runInAccount(root, "NEW\n\n\n\n\nY\n\n", [&](Context& ctx) {
    // The stored flag is passed with its padding. Y differs from it and no header comes back; a
    // small n counts as the same and is returned as N without the blank.
    got = askHeaderQuestions(ctx, HeaderForm::Change, "N ");
    return Place::MasterMenu;
  });
  EXPECT_FALSE(got);
  EXPECT_TRUE(run.result.anyScreenContains("CAN NOT CHANGE STATUS OF REINVESTMENT - ERASE FILE & START OVER."));
  auto same = testing::runInAccount(root, "NEW\n\n\n\n\nn\n\n", [&](Context& ctx) {
    got = askHeaderQuestions(ctx, HeaderForm::Change, "N ");
    return Place::MasterMenu;
  });
  ASSERT_TRUE(got);
  EXPECT_EQ(got->issueName, "NEW");
  EXPECT_EQ(got->reinvestFlag, "N");
}

}  // namespace
}  // namespace kav
