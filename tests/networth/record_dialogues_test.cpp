// Creating, adding, changing and deleting personal asset and liability
// records through the NETWORTH MENU: the exact bytes each write leaves, the
// refusals, and F1 at every prompt leaving the files as they were.
#include "networth/record_dialogues.h"

#include "tests/networth/net_worth_fixture.h"

namespace kav::testing {
namespace {

using Dialogue = NetWorthTest;

TEST_F(Dialogue, CreateOnAMissingFileWritesRecordOneAndTwo) {
  const RunResult r = run(
      "2"                  // create the personal asset file
      "HOUSE\n"            // item
      "5000\n"             // cost
      "4000\n"             // market value
      "\n"                 // no error
      "Y"                  // more entries
      "CAR\n3000\n4500\n\n"
      "N"                  // no more: the menu again
      + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.bells, 0);
  EXPECT_EQ(hex(bytes("ASSETS")), hex(assetBytes("HOUSE", 5000, 4000) + assetBytes("CAR", 3000, 4500)));
  // 5000 and 4000 as the 4-byte number encoding, each followed by 8 blanks.
  EXPECT_EQ(hex(bytes("ASSETS").substr(39, 24)),
            "00 40 1C 8D 20 20 20 20 20 20 20 20 00 00 7A 8C 20 20 20 20 20 20 20 20");
}

TEST_F(Dialogue, CreateOnAnEmptyFileProceedsAndLiabilitiesToo) {
  put("ASSETS", "");
  put("LIABIL", "");
  const RunResult r = run(
      "2"                  // create the personal asset file (empty)
      "BOAT\n900\n800\n\nN"
      "6"                  // create the liability file (empty)
      "MORTGAGE\n"         // item
      "120000\n"           // amount
      "\n"                 // no error
      "N" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(hex(bytes("ASSETS")), hex(assetBytes("BOAT", 900, 800)));
  EXPECT_EQ(hex(bytes("LIABIL")), hex(liabilityBytes("MORTGAGE", 120000)));
}

TEST_F(Dialogue, CreateOnAFileThatHoldsARecordIsRefused) {
  const struct {
    const char* key;
    const char* file;
    std::string record;
    const char* message;
  } cases[] = {
      {"2", "ASSETS", assetBytes("HOUSE", 1, 1), "PERSONAL ASSET FILE ALREADY EXISTS"},
      // Even a deleted record makes the file exist.
      {"2", "ASSETS", assetBytes("", 0, 0), "PERSONAL ASSET FILE ALREADY EXISTS"},
      {"6", "LIABIL", liabilityBytes("LOAN", 5), "LIABILITY FILE ALREADY EXISTS"},
  };
  for (const auto& c : cases) {
    put(c.file, c.record);
    const RunResult r = run(std::string(c.key) + std::string(kLeave));
    EXPECT_EQ(r.status, 0) << c.message;
    EXPECT_EQ(r.bells, 1) << c.message;
    EXPECT_EQ(bytes(c.file), c.record) << c.message;
    // The menu beneath the message, from its title row.
    const std::string screen = firstScreenWith(r, c.message);
    EXPECT_EQ(RunResult::row(screen, 1), "");
    EXPECT_EQ(RunResult::row(screen, 2), c.message);
    EXPECT_EQ(RunResult::row(screen, 3).find("│"), 14u) << screen;
    EXPECT_NE(RunResult::row(screen, 3).find("NETWORTH MENU"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("┌"), std::string::npos) << screen;
    fs::remove(file(c.file));
  }
}

TEST_F(Dialogue, AddAfterThreeRecordsWritesFourThenFive) {
  const std::string three = repeated(3, [](int n) { return assetBytes("OLD " + std::to_string(n), n, n); });
  put("ASSETS", three);
  const RunResult r = run(
      "3"                  // add to the personal asset file
      "PAINTING\n2500\n7500\n\n"
      "y"                  // more entries (lower case counts)
      "PIANO\n4000\n3500\n\n"
      "n" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(hex(bytes("ASSETS")),
            hex(three + assetBytes("PAINTING", 2500, 7500) + assetBytes("PIANO", 4000, 3500)));
}

TEST_F(Dialogue, AddToAMissingFileWorksAsCreate) {
  const RunResult r = run(
      "7"                  // add to the liability file, which is missing
      "CAR LOAN\n8000.25\n\nN" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(hex(bytes("LIABIL")), hex(liabilityBytes("CAR LOAN", 8000.25)));
}

TEST_F(Dialogue, ItemLengthsAroundTheField) {
  const std::string item39(39, 'A');
  const RunResult r = run(
      "2"                                   // create
      + std::string(41, 'B') + "\n"         // 41 characters: refused
      + std::string(40, 'C') + "\n"         // 40 characters: refused
      + item39 + "\n"                       // 39 characters: accepted
      "10\n20\n\nN" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(hex(bytes("ASSETS")), hex(assetBytes(item39, 10, 20)));
  EXPECT_TRUE(r.anyScreenContains("YOU CAN NOT ENTER MORE THAN 39 CHARACTERS.\n"
                                  "YOU HAVE  2  TOO MANY CHARACTERS-TRY AGAIN.\n"));
  EXPECT_TRUE(r.anyScreenContains("YOU HAVE  1  TOO MANY CHARACTERS-TRY AGAIN.\n\n\n"
                                  "WHAT IS THE PERSONAL ASSET ITEM?\n"));
}

// An empty item would be stored as the deletion mark while its amounts were
// typed; it is asked again. Leading blanks are dropped like every text answer's.
TEST_F(Dialogue, AnEmptyItemIsAskedAgainAndLeadingBlanksAreDropped) {
  const RunResult r = run(
      "6"                  // create the liability file
      "\n"                 // Enter alone: asked again
      "   \n"              // blanks only: asked again
      " ,CARD\n"           // nothing before the comma: asked again
      "   VISA CARD\n"     // stored without its leading blanks
      "350\n\nN" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(hex(bytes("LIABIL")), hex(liabilityBytes("VISA CARD", 350)));
  // Three refusals, each followed by the question again.
  const std::string screen = firstScreenWith(r, "WHAT IS THE LIABILITY AMOUNT?");
  const std::string refusal = "YOU CAN NOT ENTER A BLANK ITEM-TRY AGAIN.\n\n\nWHAT IS THE LIABILITY ITEM?";
  int refusals = 0;
  for (auto at = screen.find(refusal); at != std::string::npos; at = screen.find(refusal, at + 1)) ++refusals;
  EXPECT_EQ(refusals, 3) << screen;
}

TEST_F(Dialogue, AmountsAsTextOrBeyondTheFieldAreAskedAgain) {
  const RunResult r = run(
      "2"                  // create
      "YACHT\n"
      "LOTS\n"             // text: asked again
      "1E39\n"             // beyond the 4-byte number: asked again
      "1E20\n"             // far beyond the mask, but storable
      "-250.5\n"           // a negative market value is stored as typed
      "\nN" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(hex(bytes("ASSETS")), hex(assetBytes("YACHT", 1e20, -250.5)));
  EXPECT_TRUE(r.anyScreenContains("PLEASE ENTER A NUMBER"));
  EXPECT_TRUE(r.anyScreenContains("YOU CAN NOT ENTER AN AMOUNT THAT LARGE-TRY AGAIN.\n"
                                  "WHAT IS THE ASSET COST (USE MARKET VALUE IF COST IS UNKNOWN)?\n"));
}

// A comma in an amount is not where the answer ends: "2,500" once became 2.
TEST_F(Dialogue, AmountsWithACommaAreAskedAgainNeverCut) {
  const RunResult r = run(
      "2"                  // create the personal asset file
      "HOUSE\n"
      "1,000\n"            // cost: asked again
      "1000\n"
      "1,250.50\n"         // market value: asked again
      "1250.5\n"
      "\nN"
      "6"                  // create the liability file
      "LOAN\n"
      "2,500\n"            // amount: asked again
      "2500\n"
      "\nN" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.bells, 3);
  EXPECT_EQ(hex(bytes("ASSETS")), hex(assetBytes("HOUSE", 1000, 1250.5)));
  EXPECT_EQ(hex(bytes("LIABIL")), hex(liabilityBytes("LOAN", 2500)));
}

TEST_F(Dialogue, AReportedErrorAsksTheSameRecordAgain) {
  put("ASSETS", assetBytes("ONE", 1, 1));
  const RunResult r = run(
      "3"                  // add: record 2
      "TYPO\n1\n2\n"
      "1\n"                // there is an error: all of it again
      "RIGHT\n3\n4\n\nN" + std::string(kLeave));
  EXPECT_EQ(hex(bytes("ASSETS")), hex(assetBytes("ONE", 1, 1) + assetBytes("RIGHT", 3, 4)));
}

TEST_F(Dialogue, ACostBetweenTwoToTheTwentyAndTwentyOneIsHeldToAnEighth) {
  put("ASSETS", assetBytes("OLD", 1, 2));
  const RunResult r = run(
      "4"                  // change a personal asset record
      "1\n"                // record 1
      "LAND\n1234567.89\n1048576.3\n\n"
      "N"
      "4"                  // change again, to see what it reads back as
      "1\n" + std::string("<F1>\n") + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(hex(bytes("ASSETS")), hex(assetBytes("LAND", 1234567.875, 1048576.25)));
  const std::string shown = firstScreenWith(r, " 1   LAND");
  EXPECT_NE(shown.find(" 1   LAND" + std::string(44, ' ') + "1,234,567.88" + "  " + "1,048,576.25"),
            std::string::npos)
      << shown;
}

TEST_F(Dialogue, ChangeShowsTheOldRecordAndTakesEveryFieldAnew) {
  put("ASSETS", assetBytes("HOUSE", 5000, 4000) + assetBytes("CAR", 3000, 4500));
  const RunResult r = run(
      "4"                  // change
      "2\n"                // record 2
      "VAN\n\n\n"          // a new item; Enter alone is 0 for each amount
      "\n"                 // no error
      "Y"                  // more changes: a new record number
      "1\n"
      "HOUSE\n5000\n6000\n\nN" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(hex(bytes("ASSETS")), hex(assetBytes("HOUSE", 5000, 6000) + assetBytes("VAN", 0, 0)));
  const std::string shown = firstScreenWith(r, "WHAT IS THE PERSONAL ASSET ITEM?");
  EXPECT_EQ(shown,
            "\n"
            "\n"
            "WHAT RECORD NUMBER DO YOU WANT? 2\n"
            "\n"
            "RN                     ASSET                          COST-MARKET  MARKET VALUE\n"
            "==   ===========================================     ============  ============\n"
            " 2   CAR                                                 3,000.00      4,500.00\n"
            "\n"
            "\n"
            "WHAT IS THE PERSONAL ASSET ITEM?\n" +
                std::string(15, '\n'));
  EXPECT_TRUE(r.anyScreenContains("          DO YOU HAVE MORE CHANGES, Y OR N?"));
}

TEST_F(Dialogue, ALiabilityIsShownInItsOwnColumns) {
  put("LIABIL", liabilityBytes("MORTGAGE", 98765.4));
  const RunResult r = run(
      "8"                  // change a liability record
      "1\n"
      "<F1>\n"             // leave at the item question
      + std::string(kLeave));
  const std::string shown = firstScreenWith(r, "WHAT IS THE LIABILITY ITEM?");
  EXPECT_NE(shown.find("\nRN            LIABILITY ITEM                             LIABILITY\n"
                       "===  ======================================            ============\n"
                       " 1   MORTGAGE                                            98,765.40\n"),
            std::string::npos)
      << shown;
  EXPECT_EQ(hex(bytes("LIABIL")), hex(liabilityBytes("MORTGAGE", 98765.4)));
}

TEST_F(Dialogue, RecordNumbersThatDoNotExist) {
  const std::string two = assetBytes("A", 1, 1) + assetBytes("B", 2, 2);
  for (const char* number : {"0", "-1", "3", "1.5", "1E9"}) {
    put("ASSETS", two);
    const RunResult r = run(std::string("4") + number + "\n" + std::string(kLeave));
    EXPECT_EQ(r.status, 0) << number;
    EXPECT_EQ(r.bells, 1) << number;
    EXPECT_EQ(bytes("ASSETS"), two) << number;
    const std::string after = firstScreenWith(r, "RECORD DOES NOT EXIST");
    EXPECT_EQ(RunResult::row(after, 1), "RECORD DOES NOT EXIST") << number;
    EXPECT_NE(RunResult::row(after, 2).find("NETWORTH MENU"), std::string::npos) << number;
  }
}

// A trailing partial record is not a record: it can not be chosen, and the
// next record written takes its place, so no gap is left in the file.
TEST_F(Dialogue, APartialTrailingRecordIsReplacedByTheNextRecord) {
  const std::string two = assetBytes("A", 1, 1) + assetBytes("B", 2, 2);
  put("ASSETS", two + std::string(40, 'Z'));
  const RunResult r = run(
      "4"                  // change
      "3\n"                // the partial record: does not exist
      "3"                  // add: record 3
      "C\n3\n3\n\nN" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.anyScreenContains("RECORD DOES NOT EXIST"));
  EXPECT_EQ(hex(bytes("ASSETS")), hex(two + assetBytes("C", 3, 3)));
}

TEST_F(Dialogue, ChangingOrDeletingInAMissingFileFindsNoRecord) {
  for (const char* key : {"4", "5", "8", "9"}) {
    const RunResult r = run(std::string(key) + "1\n" + std::string(kLeave));
    EXPECT_EQ(r.status, 0) << key;
    EXPECT_EQ(r.bells, 1) << key;
    EXPECT_EQ(RunResult::row(firstScreenWith(r, "RECORD DOES NOT EXIST"), 1), "RECORD DOES NOT EXIST") << key;
  }
  // Opening made them, empty.
  EXPECT_EQ(bytes("ASSETS"), "");
  EXPECT_EQ(bytes("LIABIL"), "");
}

TEST_F(Dialogue, ARecordNumberAsTextIsAskedAgain) {
  put("LIABIL", liabilityBytes("A", 1) + liabilityBytes("B", 2));
  const RunResult r = run(
      "9"                  // delete a liability record
      "TWO\n"              // text: asked again
      "2\n"                // record 2
      "1\n"                // delete it
      "N" + std::string(kLeave));
  EXPECT_EQ(r.bells, 1);
  EXPECT_TRUE(r.anyScreenContains("PLEASE ENTER A NUMBER"));
  EXPECT_EQ(hex(bytes("LIABIL")), hex(liabilityBytes("A", 1) + liabilityBytes("", 0)));
}

TEST_F(Dialogue, DeletingTwoOfFiveThenAddingWritesSix) {
  const auto record = [](int n) { return assetBytes("ITEM " + std::to_string(n), 100 * n, 90 * n); };
  put("ASSETS", repeated(5, record));
  const RunResult r = run(
      "5"                  // delete a personal asset record
      "2\n"                // record 2
      "1\n"                // confirm
      "N"
      "3"                  // add
      "SIXTH\n600\n540\n\nN" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  const std::string deleted = std::string(39, ' ') + std::string(4, '\0') + std::string(8, ' ') +
                              std::string(4, '\0') + std::string(8, ' ');
  EXPECT_EQ(hex(bytes("ASSETS")), hex(record(1) + deleted + record(3) + record(4) + record(5) +
                                      assetBytes("SIXTH", 600, 540)));
  const std::string expected =
      "\n          THE RECORD IS DELETED.\n\n\n          DO YOU HAVE MORE DELETIONS, Y OR N?\n";
  EXPECT_EQ(firstScreenWith(r, "THE RECORD IS DELETED.").substr(0, expected.size()), expected);
}

TEST_F(Dialogue, ADeletionNotConfirmedLeavesTheRecord) {
  const struct {
    const char* key;
    const char* file;
    std::string records;
    const char* after;  // what follows the answer
  } cases[] = {
      {"5", "ASSETS", assetBytes("KEEP", 1, 2),
       "\n\n          THE RECORD WAS NOT DELETED.\n\n          DO YOU HAVE MORE DELETIONS, Y OR N?\n"},
      {"9", "LIABIL", liabilityBytes("KEEP", 3),
       "\n\nTHE RECORD WAS NOT DELETED.\n\n\n          DO YOU HAVE MORE DELETIONS, Y OR N?\n"},
  };
  for (const auto& c : cases) {
    put(c.file, c.records);
    const RunResult r = run(std::string(c.key) +
                            "1\n"      // record 1
                            "2\n"      // not 1: kept
                            "N" + std::string(kLeave));
    EXPECT_EQ(bytes(c.file), c.records) << c.key;
    EXPECT_TRUE(r.anyScreenContains(std::string("TO DELETE THE RECORD PRESS 1: OTHERWISE PRESS ENTER? 2") + c.after))
        << c.key << "\n" << firstScreenWith(r, "NOT DELETED");
  }
}

TEST_F(Dialogue, AGoOnKeyOtherThanYOrNIsAnInputError) {
  const struct {
    std::string keys;
    const char* question;  // asked again after INPUT ERROR.
  } cases[] = {
      {"2A\n1\n2\n\n", "\n           DO YOU HAVE MORE ENTRIES, Y OR N?"},
      {"6A\n1\n\n", "\n          DO YOU HAVE MORE ENTRIES, Y OR N?"},
      // The create-mode wording in every mode.
      {"91\n\n", "\n          DO YOU HAVE MORE ENTRIES, Y OR N?"},
      {"51\n\n", "\n           DO YOU HAVE MORE ENTRIES, Y OR N?"},
  };
  for (const auto& c : cases) {
    put("ASSETS", "");
    put("LIABIL", "");
    if (c.keys[0] == '9') put("LIABIL", liabilityBytes("L", 1));
    if (c.keys[0] == '5') put("ASSETS", assetBytes("A", 1, 1));
    const RunResult r = run(c.keys + "X" + "N" + std::string(kLeave));
    EXPECT_EQ(r.status, 0) << c.keys;
    EXPECT_EQ(r.bells, 1) << c.keys;
    const std::string screen = firstScreenWith(r, "INPUT ERROR.");
    EXPECT_EQ(RunResult::row(screen, 1), "") << c.keys;
    EXPECT_EQ(RunResult::row(screen, 2), "INPUT ERROR.") << c.keys;
    EXPECT_EQ(RunResult::row(screen, 3), "") << c.keys;
    EXPECT_EQ(RunResult::row(screen, 4), std::string(c.question).substr(1)) << c.keys;
  }
}

// F1 at any prompt goes back to the NETWORTH MENU (drawn afresh) and
// leaves every file as it was.
TEST_F(Dialogue, F1AtEveryPromptLeavesTheFilesAsTheyWere) {
  const std::string assets = assetBytes("HOUSE", 5000, 4000);
  const std::string liabilities = liabilityBytes("LOAN", 700);
  const char* scripts[] = {
      "3<F1>\n",                       // add: item question
      "3CAR<F1>\n",                    // a typed item with F1
      "3CAR\n<F1>\n",                  // cost question
      "3CAR\n1\n<F1>\n",               // market value question
      "3CAR\n1\n2\n<F1>\n",            // error question
      "4<F1>\n",                       // record number
      "41\n<F1>\n",                    // change: item question
      "41\nVILLA\n<F1>9\n",            // change: F1 at the cost question
      "41\nVILLA\n9\n9\n1<F1>\n",      // change: error question answered 1 with F1
      "51\n<F1>\n",                    // delete confirmation
      "51\n2\n<F1>",                   // the go-on key
      "7<F1>\n",                       // liability item
      "7BANK\n<F1>\n",                 // liability amount
      "81\nX\n5\n<F1>1\n",             // liability error question
      "91\n1<F1>\n",                   // liability delete confirmed with F1
  };
  for (const char* script : scripts) {
    put("ASSETS", assets);
    put("LIABIL", liabilities);
    const RunResult r = run(std::string(script) + std::string(kLeave));
    EXPECT_EQ(r.status, 0) << script;
    EXPECT_EQ(hex(bytes("ASSETS")), hex(assets)) << script;
    EXPECT_EQ(hex(bytes("LIABIL")), hex(liabilities)) << script;
    // The menu was drawn afresh before P was read.
    ASSERT_GE(r.dumps.size(), 4u) << script;
    const std::string& menu = r.dumps[r.dumps.size() - 4].text;
    EXPECT_TRUE(isNetWorthMenu(menu)) << script << "\n" << menu;
    EXPECT_EQ(RunResult::row(menu, 3).find("┌"), 14u) << script << "\n" << menu;
  }
}

}  // namespace
}  // namespace kav::testing
