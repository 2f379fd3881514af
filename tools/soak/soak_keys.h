// Random key scripts for the soak: keys biased to what the screens accept
// (menu keys, numbers, dates, names, file names, function keys, Esc + digit,
// whole dialogues such as creating an account or an investment) mixed with
// what they do not (long lines, control and non-ASCII bytes, broken key
// names). The same seed always gives the same script.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kav::soak {

enum class Program { Kavelto, Primup };

// splitmix64: small, fast and the same on every platform, unlike the
// standard library's distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // 0 <= result < n (n > 0).
  std::uint64_t below(std::uint64_t n) { return next() % n; }
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

 private:
  std::uint64_t state_;
};

// The seed of run `run` of worker `worker` in a soak seeded with `seed`.
std::uint64_t runSeed(std::uint64_t seed, int worker, long run);

// What a KAVELTO session builds first, so that it gets past the screens
// that need an account with investments: nothing (account 1 is there with
// its investments), the investments of each kind, assets and liabilities
// in account 1, or account 1 itself first.
enum class SetUp { None, Investments, AccountAndInvestments };

// The screen texts the soak counts its sessions reaching, each of them
// behind an investment, the portfolio or the net-worth files.
inline constexpr std::array<std::string_view, 12> kReachedTexts = {
    "THE MARKET VALUE IS",
    "INVESTMENT PORTFOLIO",
    "WEIGHTED AVERAGE",
    "INTERNAL RATE OF RETURN IS",
    "PERSONAL FINANCIAL STATEMENT",
    "TO RESUME OPERATION, PRESS ENTER?",
    "DO YOU HAVE MORE CHANGES (Y OR N)?",
    "DO YOU HAVE MORE DELETIONS (Y OR N)?",
    "PLEASE WAIT - ERASING",
    "YOU ARE RE-RECORDING TO THE PORTFOLIO",
    "THE RECORD HAS BEEN DELETED FROM THE PORTFOLIO.",
    "NETWORTH MENU",
};

// A key script in key-file syntax for one session of `program`.
std::string generateKeys(Program program, std::uint64_t seed, SetUp setUp = SetUp::None);

}  // namespace kav::soak
