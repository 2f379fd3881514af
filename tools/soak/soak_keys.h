// Random key scripts for the soak: keys biased to what the screens accept
// (menu keys, numbers, dates, names, file names, function keys, Esc + digit,
// whole dialogues such as creating an account or an investment) mixed with
// what they do not (long lines, control and non-ASCII bytes, broken key
// names). The same seed always gives the same script.
#pragma once

#include <cstdint>
#include <string>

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

// A key script in key-file syntax for one session of `program`.
std::string generateKeys(Program program, std::uint64_t seed);

}  // namespace kav::soak
