// Helpers for the shell's scenario tests: registry bytes built by hand, a
// data root with accounts, and a program context inside a scenario.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/context.h"
#include "tests/support/scenario.h"

namespace kav::testing {

// One registry record as it must lie on disk: the name blank-padded to 29
// bytes, the number low byte first, then one blank.
inline std::string storeBytes(std::string name, int number) {
  name.resize(29, ' ');
  name += static_cast<char>(number & 0xFF);
  name += static_cast<char>((number >> 8) & 0xFF);
  name += ' ';
  return name;
}

inline std::string voidedBytes(int number) { return storeBytes("!", number); }

inline constexpr const char* kToday = "01-02-2026";
// Keys that get KAVELTO from its start to the introductory menu.
inline constexpr std::string_view kStart = "\n\n";

// Runs `body` on a context over `root` with all function keys enabled, as
// after start-up.
inline RunResult runWithContext(const fs::path& root, std::string_view keys,
                                const std::function<void(Context&)>& body) {
  return runScenario(root, keys, [&](Console& console, PrinterPort& printer) {
    Context ctx(console, printer, root, kToday);
    ctx.console.traps().enableAll();
    body(ctx);
    return 0;
  });
}

// The 29-byte name as it reads from the registry.
inline std::string padded(std::string name) {
  name.resize(29, ' ');
  return name;
}

}  // namespace kav::testing
