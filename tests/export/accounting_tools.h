// Running hledger and ledger on an exported journal, and reading their
// balance reports back as numbers. Tests that need a tool skip, saying
// so, where it is not installed.
#pragma once

#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/needed_tools.h"

namespace kav::testing {

struct ToolRun {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Under a UTF-8 locale, which hledger needs for issue names beyond ASCII.
inline ToolRun runTool(const std::string& command) {
  ToolRun run;
  FILE* pipe = ::popen(("LC_ALL=C.UTF-8 " + command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> chunk;
  for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) run.output.append(chunk.data(), got);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// (account, commodity) -> balance; commodity "$" or an investment's name.
using Balances = std::map<std::pair<std::string, std::string>, double>;

// "$-12.50", "5 \"B1\"", "-10 S1".
inline std::pair<std::string, double> amountOf(std::string text) {
  if (!text.empty() && text.front() == '$') return {"$", std::stod(text.substr(1))};
  const std::size_t blank = text.find(' ');
  std::string commodity = text.substr(blank + 1);
  if (commodity.size() >= 2 && commodity.front() == '"') commodity = commodity.substr(1, commodity.size() - 2);
  return {commodity, std::stod(text.substr(0, blank))};
}

inline std::string unquoted(const std::string& field) {
  return field.size() >= 2 && field.front() == '"' ? field.substr(1, field.size() - 2) : field;
}

inline Balances hledgerBalances(const std::string& journal, const std::string& query = "") {
  const ToolRun run = runTool("hledger -f '" + journal + "' bal --flat --layout=bare --no-total -O csv " + query);
  EXPECT_EQ(run.status, 0) << run.output;
  Balances balances;
  std::istringstream lines(run.output);
  std::string line;
  std::getline(lines, line);  // "account","commodity","balance"
  while (std::getline(lines, line)) {
    std::string fields[3];
    std::istringstream cells(line);
    for (auto& f : fields) std::getline(cells, f, ',');
    balances[{unquoted(fields[0]), unquoted(fields[1])}] = std::stod(unquoted(fields[2]));
  }
  return balances;
}

// Several commodities of one account come joined by a literal "\n".
inline Balances ledgerBalances(const std::string& journal) {
  const ToolRun run = runTool("ledger -f '" + journal +
                              "' bal --flat --no-total --balance-format '%(account)|%(join(scrub(display_total)))\\n'");
  EXPECT_EQ(run.status, 0) << run.output;
  Balances balances;
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t bar = line.find('|');
    const std::string account = line.substr(0, bar);
    std::string amounts = line.substr(bar + 1);
    for (std::size_t from = 0; from <= amounts.size();) {
      std::size_t to = amounts.find("\\n", from);
      if (to == std::string::npos) to = amounts.size();
      const auto [commodity, value] = amountOf(amounts.substr(from, to - from));
      balances[{account, commodity}] = value;
      from = to + 2;
    }
  }
  return balances;
}

}  // namespace kav::testing
