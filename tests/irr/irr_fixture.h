// Runs of the rate-of-return section on investment files written byte by
// byte: the section runs through the hub's places until it leaves them,
// as it does in the program.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "portfolio/portfolio_file.h"
#include "shell/hub.h"
#include "tests/investments/report_fixture.h"
#include "tests/support/record_bytes.h"

namespace kav::testing {

struct SectionRun {
  AccountRun run;
  std::vector<Place> places;  // every place of the section entered, in order
  Place left = Place::Exit;   // where the section went in the end

  const RunResult& result() const { return run.result; }
  int count(Place place) const {
    int n = 0;
    for (Place p : places) n += p == place;
    return n;
  }
};

// A new run with `keys` (key-file syntax); `prepare` may arm traps first.
// The printer is 132 columns wide as at start.
inline SectionRun runSection(const fs::path& root, std::string_view keys,
                             const std::function<void(Context&)>& prepare = {}) {
  SectionRun section;
  section.run = runInAccount(
      root, keys,
      [&](Context& ctx) {
        ctx.printer.setWidth(132);
        Place place = Place::RateOfReturn;
        while (place == Place::RateOfReturn || place == Place::RateOfReturnEndMenu) {
          section.places.push_back(place);
          try {
            place = runPlace(ctx, place);
          } catch (const JumpTo& jump) {  // as the hub loop does
            ctx.closeAllFiles();
            ctx.console.clear();
            place = jump.place;
          }
        }
        section.left = place;
        return place;
      },
      11, prepare);
  return section;
}

inline PortfolioRecord stockRecord(const std::string& issueName, double holdings, double price) {
  PortfolioRecord r;
  r.issueName = issueName;
  r.holdings = holdings;
  r.marketPrice = price;
  r.valuationPrice = price;
  r.type = InvestmentType::Stock;
  r.fileName = "S1";
  return r;
}

// Every file of a directory with its bytes: what a run must leave as it was.
inline std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = readBytes(entry.path());
  return files;
}

// How many dumps contain `text`.
inline int screensWith(const RunResult& run, std::string_view text) {
  int n = 0;
  for (const auto& d : run.dumps) n += d.text.find(text) != std::string::npos;
  return n;
}

// The last screen dump that contains `text` (empty when none does).
inline std::string lastScreenWith(const RunResult& run, std::string_view text) {
  for (auto it = run.dumps.rbegin(); it != run.dumps.rend(); ++it)
    if (it->text.find(text) != std::string::npos) return it->text;
  return {};
}

}  // namespace kav::testing
