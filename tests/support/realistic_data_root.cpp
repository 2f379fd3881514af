// The realistic data root and tree snapshots.
#include "tests/support/realistic_data_root.h"

#include <system_error>

#include "core/store_record.h"
#include "networth/net_worth_files.h"
#include "settings/setup_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scenario.h"

namespace kav::testing {

namespace {

// Builds a fixed data root on disk, describes the layouts of files in it, and turns a directory
// tree into a comparable map. writeRealisticDataRoot writes the two files at the root and then
// calls one helper per account, which makes its directory and fills it through recordBytes.
// realisticDataFiles names paths that those helpers create, so a file renamed or dropped in one
// place must be changed in the other. snapshotTree depends on neither and reads whatever lies
// under the directory it is given.
InvestmentHeader header(const std::string& issue, const std::string& owner, const std::string& risk,
                        const std::string& reinvest) {
  return {issue, owner, risk, "BOUGHT ON ADVICE OF THE BROKER", "", reinvest};
}

// A portfolio record as recording leaves it: the holdings and the net
// amount invested that the investment's transactions give, at `price`.
PortfolioRecord recorded(const std::string& fileName, const std::string& issue, double holdings,
                         double netInvested, double price, const std::string& risk) {
  // portfolioRecord sets the net amount to holdings times price, which is today's value and not
  // the cost, so it is replaced afterwards. For S1 below, 130 x 14.25 would give 1852.5 where the
  // transactions give 1335.
  PortfolioRecord r = portfolioRecord(fileName, issue, holdings, price, risk);
  r.netInvested = netInvested;
  return r;
}

// The three fields set here are the same three that realisticDataFiles lists for SETIT.
std::string setitBytes() {
  RecordBuffer buffer(setit::kRecordLength);
  buffer.setText(setit::graphicsCapable, "0");
  buffer.setText(setit::printerCode1, printerCodeText(15));
  buffer.setText(setit::printerCode2, printerCodeText(0));
  return std::string(buffer.bytes().begin(), buffer.bytes().end());
}

// Each investment has a header file and a transaction file of the same name with an X in front,
// and its record in ABC repeats the totals of those transactions. Nothing here computes the
// totals, so a changed transaction needs its ABC figures worked out again by hand.
void writeAccountOne(const fs::path& acct) {
  // Must come first: writeBytes opens files but makes no directories.
  fs::create_directories(acct);
  writeBytes(acct / "S1", recordBytes(header("ACME TOOL CO.", "JOINT", "3", "N ")));
  // Holdings are 100 - 20 + 50 = 130, and the net amount is 100 x 10 - 20 x 12 + 50 x 11.5 = 1335,
  // with the commissions left out. The third entry carries income only, and the deletion mark
  // stands between live entries, so a reader has to go on past it.
  writeBytes(acct / "XS1", recordBytes(std::vector<TransactionRecord>{
                               {"01/25/83", "100", "10", "5", ""},
                               {"06/10/84", "-20", "12", "3", ""},
                               {"12/31/84", "", "", "", "45"},
                               TransactionRecord::deletionMark(),
                               {"03/01/85", "50", "11.5", "4", ""},
                           }));
  // S3 follows S1 with no S2 files, which leaves a gap in the numbering. In the registry each
  // number takes two characters, so S3's entry starts at byte 4.
  writeBytes(acct / "S3", recordBytes(header("GLOBAL RAIL", "SELF", "5", "N ")));
  writeBytes(acct / "XS3", recordBytes(std::vector<TransactionRecord>{{"04/04/90", "10", "33.25", "7.5", ""}}));
  // The registries: "1 " for a number in use, two blanks for S2, erased.
  writeBytes(acct / "SNM", "1   3 ");
  writeBytes(acct / "B1", recordBytes(header("CITY WATER 7% 2001", "SELF", "2", "Y ")));
  // The second entry is income of 40 taken as 0.2 more units, in line with the header's "Y " flag.
  // That gives 4 + 0.2 = 4.2 units and a net amount of 4 x 950 + 40 = 3840.
  writeBytes(acct / "XB1", recordBytes(std::vector<TransactionRecord>{
                               {"02/01/86", "4", "950", "10", ""},
                               {"08/01/86", "0.2", "", "", "40"},
                           }));
  writeBytes(acct / "BNM", "1 ");
  writeBytes(acct / "D1", recordBytes(header("SAVINGS CERTIFICATE", "JOINT", "1", "N ")));
  // The net amount is 1000 - 400 - 100 = 500. The holdings in ABC are 498, lower by the 2 given as
  // commission in the third entry.
  writeBytes(acct / "XD1", recordBytes(std::vector<TransactionRecord>{
                               {"01/01/87", "1000", "1", "", ""},
                               {"12/31/87", "", "", "", "60"},
                               {"06/30/88", "-400", "1", "2", ""},
                               {"12/31/88", "-100", "", "", "20"},
                           }));
  writeBytes(acct / "DNM", "1 ");
  writeBytes(acct / "P1", recordBytes(header("LAKE COTTAGE", "JOINT", "4", "N ")));
  // Both entries have a unit price of 1, so holdings and net amount agree at 25000 - 5000 = 20000;
  // the commission of 500 is in neither.
  writeBytes(acct / "XP1", recordBytes(std::vector<TransactionRecord>{
                               {"05/01/89", "25000", "1", "500", ""},
                               {"05/01/92", "-5000", "1", "", ""},
                           }));
  writeBytes(acct / "PNM", "1 ");
  PortfolioRecord cleared;  // an erased investment's blanked record
  cleared.issueName = "";
  cleared.fileName = "";
  cleared.riskFactor = "";
  // The blanked record sits in the middle, so whatever reads the file meets an empty slot before
  // further live records. S3 comes last, away from S1, so the order is not by type.
  writeBytes(acct / "ABC", recordBytes(std::vector<PortfolioRecord>{
                               recorded("S1", "ACME TOOL CO.", 130, 1335, 14.25, "3"),
                               recorded("B1", "CITY WATER 7% 2001", 4.2, 3840, 1010, "2"),
                               cleared,
                               recorded("D1", "SAVINGS CERTIFICATE", 498, 500, 1, "1"),
                               recorded("P1", "LAKE COTTAGE", 20000, 20000, 1.35, "4"),
                               recorded("S3", "GLOBAL RAIL", 10, 332.5, 31, "5"),
                           }));
  // Here too the deleted entry lies between live ones and keeps its place in the file.
  writeBytes(acct / "ASSETS", recordBytes(std::vector<PersonalAssetRecord>{
                                  {"HOUSE ON ELM STREET", 85000, 120000},
                                  {" ", 0, 0},  // deleted
                                  {"CAR", 14000, 9000},
                              }));
  writeBytes(acct / "LIABIL", recordBytes(std::vector<LiabilityRecord>{
                                  {"MORTGAGE", 61000},
                                  {"CAR LOAN", 4500},
                              }));
}

// The small account: one investment with a single purchase, 300 x 2.5 = 750 net, held at a price
// of 2.75. Its ABC file has one record and goes through the single-record form of recordBytes.
void writeAccountThree(const fs::path& acct) {
  fs::create_directories(acct);
  writeBytes(acct / "S1", recordBytes(header("NORTHERN MINES", "TRUST", "6", "Y ")));
  writeBytes(acct / "XS1", recordBytes(std::vector<TransactionRecord>{{"07/07/91", "300", "2.5", "12", ""}}));
  writeBytes(acct / "SNM", "1 ");
  writeBytes(acct / "ABC", recordBytes(recorded("S1", "NORTHERN MINES", 300, 750, 2.75, "6")));
}

}  // namespace

void writeRealisticDataRoot(const fs::path& root) {
  fs::create_directories(root);
  writeBytes(root / "SETIT", setitBytes());
  // The number beside each name picks the account's directory: 1 goes with ACNT1 and 3 with ACNT3.
  // Number 2 is voided and gets no directory.
  writeBytes(root / "STORE", recordBytes(std::vector<StoreRecord>{
                                 {"FAMILY ACCOUNT", 1},
                                 {voidedName(), 2},
                                 {"CHILDREN'S TRUST", 3},
                             }));
  writeAccountOne(root / "ACNT1");
  writeAccountThree(root / "ACNT3");
}

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid. It is a selection: S3, XS3, the registries other than SNM and the whole of ACNT3
// are written but not listed.
const std::vector<DataFileLayout>& realisticDataFiles() {
  namespace h = header_layout;
  namespace t = transaction_layout;
  namespace p = portfolio_layout;
  // Field lists shared by several entries below; each entry gets its own copy.
  static const std::vector<Field> kHeader = {h::issueName, h::owner,    h::riskFactor,
                                             h::comment1,  h::comment2, h::reinvestFlag};
  static const std::vector<Field> kTransaction = {t::date, t::amount, t::unitPrice, t::commission, t::earnings};
  static const std::vector<Field> kPortfolio = {p::issueName,      p::holdings,       p::netInvested,
                                                p::marketPrice,    p::valuationPrice, p::fileLetterCode,
                                                p::fileName,       p::riskFactor};
  static const std::vector<DataFileLayout> kFiles = {
      {"SETIT", setit::kRecordLength, {setit::graphicsCapable, setit::printerCode1, setit::printerCode2}},
      {"STORE", store::kRecordLength, {store::accountName, store::accountNumberField}},
      {"ACNT1/S1", h::kLength, kHeader},
      {"ACNT1/XS1", t::kLength, kTransaction},
      {"ACNT1/B1", h::kLength, kHeader},
      {"ACNT1/XB1", t::kLength, kTransaction},
      {"ACNT1/D1", h::kLength, kHeader},
      {"ACNT1/XD1", t::kLength, kTransaction},
      {"ACNT1/P1", h::kLength, kHeader},
      {"ACNT1/XP1", t::kLength, kTransaction},
      {"ACNT1/SNM", registry_layout::kLength, {registry_layout::number}},
      {"ACNT1/ABC", p::kLength, kPortfolio},
      {"ACNT1/ASSETS", asset_layout::kLength,
       {asset_layout::assetItem, asset_layout::assetCost, asset_layout::assetMarketValue}},
      {"ACNT1/LIABIL", liability_layout::kLength, {liability_layout::liabilityItem, liability_layout::liabilityAmount}},
  };
  return kFiles;
}

// The text has to pass the check in test_names_test.cpp, which allows 80 characters and refuses
// "-byte object"; "-byte records" does not match that.
void PrintTo(const DataFileLayout& file, std::ostream* out) {
  *out << file.path << " (" << file.recordLength << "-byte records, " << file.fields.size() << " fields)";
}

// The map is sorted by relative path, so the order in which the file system lists entries does not
// matter, and trees under different roots can be compared.
TreeSnapshot snapshotTree(const fs::path& dir) {
  TreeSnapshot tree;
  // With an error code the walk ends instead of throwing, so a directory that does not exist gives
  // an empty map.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().lexically_relative(dir).string();
    // symlink_status describes the link itself, where status would describe its target. The
    // iterator, by default, does not enter linked directories either.
    const fs::file_status st = it->symlink_status();
    if (fs::is_symlink(st)) {
      tree[name] = "link to " + fs::read_symlink(it->path()).string();
    } else if (fs::is_directory(st)) {
      tree[name] = "directory";
    } else {
      // Hex keeps control bytes readable when a comparison fails. The leading word tells the kinds
      // apart, so an empty file still differs from a directory.
      tree[name] = "file " + hex(readBytes(it->path()));
    }
  }
  return tree;
}

}  // namespace kav::testing
