// The manual pages and --help name the same options, so neither can gain
// or lose one alone.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "apps/command_line.h"
#include "backup/backup_command.h"
#include "check/check_command.h"
#include "export/export_command.h"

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
