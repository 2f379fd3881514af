// The soak's key generator: a weighted table of key fragments, some of them
// whole dialogues, so that sessions get past the menus into the files.
#include "tools/soak/soak_keys.h"

#include <array>
#include <functional>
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

std::string generateKeys(Program program, std::uint64_t seed) {
  Random r(seed);
  if (program == Program::Primup) return generate(r, primupTable(), 5 + static_cast<int>(r.below(120)));
  // Most sessions start past the title and the statement; some go straight
  // into them with whatever comes.
  std::string keys = r.chance(90) ? "\n\n" : "";
  return keys + generate(r, kaveltoTable(), 50 + static_cast<int>(r.below(1500)));
}

}  // namespace kav::soak
