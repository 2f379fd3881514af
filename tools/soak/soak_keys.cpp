// The soak's key generator: a weighted table of key fragments, some of them
// whole dialogues, so that sessions get past the menus into the files.
#include "tools/soak/soak_keys.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace kav::soak {

std::uint64_t Random::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t runSeed(std::uint64_t seed, int worker, long run) {
  Random r(seed ^ (static_cast<std::uint64_t>(worker) << 48) ^ static_cast<std::uint64_t>(run) * 0x2545F4914F6CDD1DULL);
  return r.next();
}

namespace {

char pick(Random& r, std::string_view from) { return from[r.below(from.size())]; }

std::string digits(Random& r, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += pick(r, "0123456789");
  return s;
}

std::string number(Random& r) {
  switch (r.below(10)) {
    case 0: return "-" + digits(r, 1 + static_cast<int>(r.below(4)));
    case 1: return digits(r, 1 + static_cast<int>(r.below(3))) + "." + digits(r, static_cast<int>(r.below(4)));
    case 2: return "." + digits(r, 1 + static_cast<int>(r.below(3)));
    case 3: return digits(r, 1) + pick(r, "EeDd") + (r.chance(50) ? "-" : "") + digits(r, 1 + static_cast<int>(r.below(2)));
    case 4: return digits(r, 8 + static_cast<int>(r.below(14)));  // too long for any field
    case 5: return std::string(r.chance(50) ? "0" : "") + ".001";  // the closing commission
    case 6: return "";
    default: return std::to_string(r.below(r.chance(50) ? 10 : 2000));
  }
}

std::string twoDigits(Random& r, int below) {
  const auto n = r.below(static_cast<std::uint64_t>(below));
  return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string date(Random& r) {
  if (r.chance(80)) return twoDigits(r, 13) + "/" + twoDigits(r, 32) + "/" + twoDigits(r, 100);
  static constexpr std::array<std::string_view, 6> kOdd = {"99/99/99", "1/2/3", "13/45/99", "00/00/00", "12-31-99",
                                                           "01/01/1999"};
  return std::string(kOdd[r.below(kOdd.size())]);
}

std::string name(Random& r, int longest) {
  std::string s;
  const int length = static_cast<int>(r.below(static_cast<std::uint64_t>(longest) + 1));
  for (int i = 0; i < length; ++i) s += pick(r, i == 0 ? "ABCDEFGHIJKLMNOPQRTUVWXYZ abcdefghijklmnopqrtuvwxyz0123456789.,&'!-"
                                                : "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz0123456789.,&'!-");
  return s;
}

std::string fileName(Random& r, std::string_view letters = "SBDPSBDPsbdpX") {
  std::string s(1, pick(r, letters));
  s += digits(r, 1 + static_cast<int>(r.below(r.chance(90) ? 2 : 3)));
  return s;
}

std::string functionKey(Random& r) { return "<F" + std::to_string(1 + r.below(10)) + ">"; }

std::string controlByte(Random& r) {
  char c = static_cast<char>(1 + r.below(31));
  if (c == '\n' || c == '\r') c = '\t';
  return std::string(1, c);
}

std::string nonAscii(Random& r) {
  // CP437 letters and box characters, characters with no CP437 form, and
  // bytes that are no UTF-8 at all.
  static constexpr std::array<std::string_view, 10> kBytes = {"\xC3\xA9", "\xC3\xBC", "\xE2\x96\x91", "\xE2\x94\x82",
                                                              "\xC2\xA3", "\xE2\x82\xAC", "\xE6\xBC\xA2",
                                                              "\xF0\x9F\x98\x80", "\xFF", "\xC3"};
  return std::string(kBytes[r.below(kBytes.size())]);
}

std::string longLine(Random& r) {
  std::string s;
  const int length = 80 + static_cast<int>(r.below(320));
  for (int i = 0; i < length; ++i) s += static_cast<char>(' ' + r.below(95));
  // "<" would start key names; keep it literal.
  std::string out;
  for (char c : s) out += c == '<' ? std::string("<LT>") : std::string(1, c);
  return out + "\n";
}

// Whole dialogues, so that sessions reach the files.
std::string kaveltoDialogue(Random& r) {
  switch (r.below(12)) {
    case 0: return "C" + name(r, 32) + "\n";  // a new account
    case 1:
    case 2: return "W" + std::to_string(1 + r.below(4)) + "\n";  // open an account
    case 3:  // create an investment: type, the header questions, confirmation
      return "1" + std::to_string(1 + r.below(4)) + name(r, 32) + "\n" + name(r, 22) + "\n" +
             std::to_string(1 + r.below(7)) + "\n" + name(r, 70) + "\n" + name(r, 10) + "\n" + pick(r, "YNyn?") +
             "\n\n";
    case 4:
    case 5:  // one transaction: its kind, the date, three amounts, confirmation
      return std::string(1, pick(r, "1231")) + date(r) + "\n" + number(r) + "\n" + number(r) + "\n" + number(r) +
             "\n\n" + pick(r, "NNY");
    case 6: return "41" + fileName(r) + "\n" + number(r) + "\n\n";          // screen report
    case 7: return "51\n" + fileName(r) + "\n" + number(r) + "\n" + pick(r, "12");  // printed report
    case 8: return "3" + std::to_string(1 + r.below(8)) + fileName(r) + "\n";  // editing menu
    case 9: return "2" + fileName(r) + "\n" + pick(r, "12");                 // re-record
    case 10: return "R" + std::to_string(1 + r.below(4)) + "\n2" + name(r, 32) + "\n";  // rename
    default: return "R" + std::to_string(1 + r.below(5)) + "\n1" + pick(r, "YN") + "\n";  // void
  }
}

// Set-up and account dialogues: each starts and ends at the master menu of
// account 1 when nothing comes between its keys, and keeps to what the
// screens accept, so that a session gets to the screens behind them.

std::string pickOf(Random& r, std::initializer_list<std::string_view> from) {
  return std::string(from.begin()[r.below(from.size())]);
}

std::string amount(Random& r, int low, int high) {
  return std::to_string(low + static_cast<int>(r.below(static_cast<std::uint64_t>(high - low + 1))));
}

// A day of the calendar between 1980 and 1998.
std::string validDate(Random& r) {
  const auto month = 1 + r.below(12), day = 10 + r.below(18);
  return (month < 10 ? "0" : "") + std::to_string(month) + "/" + std::to_string(day) + "/" + amount(r, 80, 98);
}

// The header questions of a new investment of menu digit `kind`, and the
// Enter that confirms them.
std::string newInvestment(Random& r, char kind) {
  return std::string("1") + kind +
         pickOf(r, {"ACME STEEL", "CITY BONDS 2010", "SAVINGS CERTIFICATE", "LAKE HOUSE", "GROWTH FUND"}) + "\n" +
         pickOf(r, {"JOINT", "SELF", "TRUST"}) + "\n" + amount(r, 1, 7) + "\n" +
         pickOf(r, {"BOUGHT THROUGH THE BROKER", "", "FOR RETIREMENT"}) + "\n" + pickOf(r, {"", "REVIEW YEARLY"}) +
         "\nN\n\n";
}

// Buys of a unit investment (stock or bond), then the market price that
// records it to the portfolio.
std::string unitTransactions(Random& r) {
  std::string keys;
  const int count = 1 + static_cast<int>(r.below(3));
  for (int i = 0; i < count; ++i) {
    if (i > 0) keys += "Y";
    keys += "1" + validDate(r) + "\n" + amount(r, 10, 500) + "\n" + amount(r, 5, 90) + "\n" + amount(r, 0, 30) + "\n\n";
  }
  return keys + "N" + amount(r, 5, 120) + "\n";
}

// Dollars invested in a dollar investment, each with a commission.
std::string dollarTransactions(Random& r) {
  std::string keys;
  const int count = 1 + static_cast<int>(r.below(3));
  for (int i = 0; i < count; ++i) {
    if (i > 0) keys += "Y";
    keys += "1" + validDate(r) + "\n" + amount(r, 500, 20000) + "\n" + amount(r, 0, 50) + "\n\n";
  }
  return keys + "N";
}

std::string stock(Random& r) { return newInvestment(r, '1') + unitTransactions(r); }
std::string bond(Random& r) { return newInvestment(r, '2') + unitTransactions(r); }
std::string fixedInvestment(Random& r) { return newInvestment(r, '3') + dollarTransactions(r); }
// Recorded with its appreciation, as no mortgaged property.
std::string appreciable(Random& r) { return newInvestment(r, '4') + dollarTransactions(r) + amount(r, 0, 40) + "\n\n"; }

// Personal assets and liabilities, then back to the master menu.
std::string netWorthFiles(Random& r) {
  std::string keys = "72";
  const int assets = 1 + static_cast<int>(r.below(3));
  for (int i = 0; i < assets; ++i) {
    if (i > 0) keys += "Y";
    keys += pickOf(r, {"HOUSE", "CAR", "FURNITURE", "JEWELRY"}) + "\n" + amount(r, 1000, 200000) + "\n" +
            amount(r, 1000, 250000) + "\n\n";
  }
  keys += "N6";
  const int liabilities = 1 + static_cast<int>(r.below(2));
  for (int i = 0; i < liabilities; ++i) {
    if (i > 0) keys += "Y";
    keys += pickOf(r, {"MORTGAGE", "CAR LOAN", "CREDIT CARD"}) + "\n" + amount(r, 100, 90000) + "\n\n";
  }
  return keys + "NP";
}

std::string setUpKeys(Random& r, SetUp setUp) {
  std::string keys;
  if (setUp == SetUp::AccountAndInvestments)
    keys += "C" + pickOf(r, {"SMITH FAMILY", "RETIREMENT", "JANE DOE IRA", "TRUST ACCOUNT"}) + "\n";
  keys += "W1\n" + stock(r) + bond(r) + fixedInvestment(r) + appreciable(r);
  if (r.chance(50)) keys += stock(r);
  return keys + netWorthFiles(r);
}

// The set-up's stock and bond, whose reports ask for a market price.
std::string unitFile(Random& r) { return pickOf(r, {"S1", "B1", "s1", "b1"}); }
std::string anyFile(Random& r) { return pickOf(r, {"S1", "B1", "D1", "P1", "S2"}); }
std::string price(Random& r) { return amount(r, 5, 120) + "\n"; }

std::string accountDialogue(Random& r) {
  switch (r.below(16)) {
    case 0: return "41" + unitFile(r) + "\n" + price(r) + "\n";  // an investment report
    case 1:  // the same after the list of file names
      return "41<F4>\n" + std::string(1, pick(r, "01234")) + "\n" + unitFile(r) + "\n" + price(r) + "\n";
    case 2: return "420\n";                                          // the portfolio
    case 3: return "42" + std::string(1, pick(r, "01234")) + "1\n";  // and its chart of risks
    case 4: return "6\n" + unitFile(r) + "\n1" + validDate(r) + "\n\n2W1\n";  // the rate of return
    case 5: return "70\n\n\n\nP";                                    // the financial statement
    case 6:  // a transaction changed
      return "32" + unitFile(r) + "\n" + amount(r, 1, 2) + "\n1" + validDate(r) + "\n" + amount(r, 1, 90) + "\n" +
             amount(r, 1, 90) + "\n\n\nN" + price(r);
    case 7: return "34" + unitFile(r) + "\n" + amount(r, 1, 2) + "\n1\nN" + price(r);  // one deleted
    case 8: return "31" + unitFile(r) + "\n" + unitTransactions(r);  // some added
    case 9: return "2" + unitFile(r) + "\n1" + price(r);              // re-recorded
    case 10: return "36" + amount(r, 1, 5) + "\n1\n";                 // a portfolio record deleted
    case 11: return "35" + anyFile(r) + "\n\n" + stock(r);           // erased, and one made again
    case 12: return "35" + anyFile(r) + "\n\n" + bond(r);
    case 13: return fixedInvestment(r);
    case 14: return appreciable(r);
    default: return "71\nP";  // the printed financial statement
  }
}

struct Fragment {
  int weight;
  std::function<std::string(Random&)> make;
};

std::string generate(Random& r, const std::vector<Fragment>& table, int fragments) {
  int total = 0;
  for (const auto& f : table) total += f.weight;
  std::string keys;
  for (int i = 0; i < fragments; ++i) {
    int roll = static_cast<int>(r.below(static_cast<std::uint64_t>(total)));
    for (const auto& f : table) {
      if (roll < f.weight) {
        keys += f.make(r);
        break;
      }
      roll -= f.weight;
    }
  }
  return keys;
}

const std::vector<Fragment>& kaveltoTable() {
  static const std::vector<Fragment> kTable = {
      {12, [](Random&) { return std::string("\n"); }},
      {20, [](Random& r) { return std::string(1, pick(r, "0123456789012345678CWRIcwriYNyn")); }},
      {1, [](Random& r) { return std::string(1, pick(r, "Ss")); }},
      {10, [](Random& r) { return number(r) + "\n"; }},
      {5, [](Random& r) { return date(r) + "\n"; }},
      {5, [](Random& r) { return name(r, 35) + "\n"; }},
      // At the introductory menu S ends the session: names typed there
      // start with other letters, and S comes on its own, rarely.
      {7, [](Random& r) { return fileName(r, "BDPbdpX") + "\n"; }},
      {5, functionKey},
      {2, [](Random& r) { return "<ESC>" + digits(r, 1); }},
      {1, [](Random&) { return std::string("<ESC>"); }},
      {2, [](Random&) { return std::string("<BS>"); }},
      {1, longLine},
      {2, controlByte},
      {3, nonAscii},
      {1, [](Random& r) { return std::string(r.chance(50) ? "<F1" : "<LT>F4>"); }},
      {23, kaveltoDialogue},
      {12, accountDialogue},
  };
  return kTable;
}

const std::vector<Fragment>& primupTable() {
  static const std::vector<Fragment> kTable = {
      {25, [](Random&) { return std::string("\n"); }},
      {30, [](Random& r) { return std::string(1, pick(r, "0123YNynABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")); }},
      {8, [](Random& r) { return number(r) + "\n"; }},
      {5, functionKey},
      {2, [](Random& r) { return "<ESC>" + digits(r, 1); }},
      {2, longLine},
      {3, controlByte},
      {3, nonAscii},
      {2, [](Random&) { return std::string("<BS>"); }},
  };
  return kTable;
}

}  // namespace

std::string generateKeys(Program program, std::uint64_t seed, SetUp setUp) {
  Random r(seed);
  if (program == Program::Primup) return generate(r, primupTable(), 5 + static_cast<int>(r.below(120)));
  // Most sessions start past the title and the statement; some go straight
  // into them with whatever comes.
  std::string keys = setUp != SetUp::None || r.chance(90) ? "\n\n" : "";
  if (setUp != SetUp::None)
    keys += setUpKeys(r, setUp);
  else if (r.chance(70))
    keys += "W1\n";
  // Some sessions go from one whole dialogue of the account to the next
  // before the random keys; the others meet the random keys at once.
  if (r.chance(40)) {
    const int dialogues = 3 + static_cast<int>(r.below(15));
    for (int i = 0; i < dialogues; ++i) keys += accountDialogue(r);
  }
  return keys + generate(r, kaveltoTable(), 50 + static_cast<int>(r.below(1500)));
}

}  // namespace kav::soak
