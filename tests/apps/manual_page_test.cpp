// The manual pages and --help name the same options, and they and the
// README the same exit statuses, so that none can gain or lose one alone.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "apps/command_line.h"
#include "backup/backup_command.h"
#include "check/check_command.h"
#include "export/export_command.h"
#include "prices/prices_command.h"

namespace kav {
namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The long options a section of a manual page describes: its .TP items,
// with roff's "\-" read as "-".
std::set<std::string> manualOptions(const std::string& page, const std::string& section = "OPTIONS") {
  const std::string text = fileText(std::string(KAVELTO_SOURCE_DIR) + "/doc/" + page);
  const auto from = text.find(".SH " + section);
  const auto to = text.find(".SH ", from + 1);
  EXPECT_NE(from, std::string::npos) << page;
  const std::string body = text.substr(from, to - from);
  std::set<std::string> options;
  const std::regex item(R"(\n\.TP\n\.B[IR]? (\\-\\-[a-z\\-]+|\\-[a-z] "?, "? \\-\\-[a-z\\-]+))");
  for (std::sregex_iterator it(body.begin(), body.end(), item), end; it != end; ++it) {
    std::string name = (*it)[1];
    name = std::regex_replace(name, std::regex(R"(\\-)"), "-");
    const auto longAt = name.rfind("--");
    options.insert(name.substr(longAt));
  }
  return options;
}

std::set<std::string> optionsOf(const std::string& help) {
  std::set<std::string> options;
  const std::regex item(R"(\n  (?:-[a-z], )?(--[a-z-]+))");
  for (std::sregex_iterator it(help.begin(), help.end(), item), end; it != end; ++it) options.insert((*it)[1]);
  return options;
}

TEST(ManualPages, NameTheOptionsOfTheHelp) {
  for (const std::string program : {"kavelto", "primup"}) {
    SCOPED_TRACE(program);
    const auto help = optionsOf(usageText(program, ""));
    EXPECT_GE(help.size(), 5u);
    EXPECT_EQ(manualOptions(program + ".1"), help);
  }
}

// The export's options are the EXPORT section's; --help is the program's.
TEST(ManualPages, NameTheOptionsOfTheExport) {
  auto help = optionsOf(exportUsageText());
  help.erase("--help");
  EXPECT_GE(help.size(), 4u);
  EXPECT_EQ(manualOptions("kavelto.1", "EXPORT"), help);
}

// So are those of the prices command and its PRICES section.
TEST(ManualPages, NameTheOptionsOfThePrices) {
  auto help = optionsOf(pricesUsageText());
  help.erase("--help");
  EXPECT_EQ(help, (std::set<std::string>{"--data-root", "--account", "--dry-run"}));
  EXPECT_EQ(manualOptions("kavelto.1", "PRICES"), help);
}

// The numbers in a stretch of text that tells the exit statuses.
std::set<int> statusesIn(const std::string& text, const std::string& from, const std::string& to) {
  const auto begin = text.find(from);
  EXPECT_NE(begin, std::string::npos) << from;
  if (begin == std::string::npos) return {};
  const auto end = text.find(to, begin + from.size());
  const std::string told = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  std::set<int> statuses;
  const std::regex number(R"(\b[0-9]+\b)");
  for (std::sregex_iterator it(told.begin(), told.end(), number), last; it != last; ++it)
    statuses.insert(std::stoi(it->str()));
  return statuses;
}

TEST(ManualPages, TellTheExitStatusesOfTheReadmeAndTheHelp) {
  // Normal end, mendable, unexpected, keys ran out; SIGHUP, SIGINT, SIGQUIT
  // and SIGTERM as the shell reports them.
  const std::set<int> kStatuses = {0, 1, 2, 3, 129, 130, 131, 143};
  const std::string source = KAVELTO_SOURCE_DIR;
  EXPECT_EQ(statusesIn(fileText(source + "/README.md"), "Exit status:", "\n\n"), kStatuses) << "README.md";
  for (const std::string page : {"kavelto.1", "primup.1"})
    EXPECT_EQ(statusesIn(fileText(source + "/doc/" + page), ".SH EXIT STATUS", ".SH "), kStatuses) << page;
  EXPECT_EQ(statusesIn(usageText("kavelto", ""), "Exit status:", "\n\n"), kStatuses) << "--help";
}

// Each command beside the program has a section naming its options.
TEST(ManualPages, NameTheOptionsOfEachCommand) {
  const std::pair<const char*, std::string> kSections[] = {
      {"CHECK", checkUsageText()}, {"BACKUP", backupUsageText()}, {"RESTORE", restoreUsageText()}};
  for (const auto& [section, usage] : kSections) {
    SCOPED_TRACE(section);
    auto help = optionsOf(usage);
    help.erase("--help");
    EXPECT_GE(help.size(), 1u);
    EXPECT_EQ(manualOptions("kavelto.1", section), help);
  }
}

}  // namespace
}  // namespace kav
