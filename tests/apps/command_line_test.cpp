// Command-line options of both programs: values given apart or with "=",
// and everything that is not exactly an option refused.
#include "apps/command_line.h"
#include "printer/printer_command.h"
#include "printer/printer_pdf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace kav {
namespace {

TEST(CommandLine, OptionsTakeTheirValues) {
  // --keys is joined to its value here and stands apart from it in the second parse below, so both
  // spellings of the same option are covered.
  const ParsedOptions p = parseCommandLine(
      {"--data-root", "/d", "--keys=/k", "--screens", "/s", "--printer=/p", "--today", "01-02-2026"});
  // An ASSERT, so that a refused line stops here with its message instead of adding a mismatch for
  // each option below.
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.dataRoot, "/d");
  EXPECT_EQ(p.options.keys, std::filesystem::path("/k"));
  EXPECT_EQ(p.options.screens, std::filesystem::path("/s"));
  EXPECT_EQ(p.options.printer, std::filesystem::path("/p"));
  EXPECT_EQ(p.options.today, std::string("01-02-2026"));
  EXPECT_FALSE(p.options.noScreens);
  const ParsedOptions none = parseCommandLine({"--data-root", "/d", "--keys", "/k", "--no-screens"});
  ASSERT_EQ(none.error, "");
  EXPECT_TRUE(none.options.noScreens);
}

TEST(CommandLine, RefusesWhatIsNotExactlyAnOption) {
  // The first four begin with the name of a real option and go on, so a parser that matched by
  // prefix would take them. Dates are month-day-year: 2026-01-02 has the wrong order, and
  // 13-01-2026 would need a thirteenth month. --no-screens takes no value, and it contradicts a
  // --screens given beside it.
  const std::vector<std::vector<std::string>> kRefused = {
      {"--keysfile", "k"}, {"--screens2"}, {"--todays=01-02-2026"}, {"--data-rooted=/x"},
      {"--keys"}, {"--today", "2026-01-02"}, {"--today", "13-01-2026"}, {"extra"}, {"--data-root="},
      {"--no-screens=x"}, {"--screens", "/s", "--no-screens"},
  };
  for (const auto& args : kRefused) {
    EXPECT_NE(parseCommandLine(args).error, "") << args.front();
  }
}

TEST(CommandLine, TheDataRootIsMadeAbsoluteOnce) {
  const std::filesystem::path here = std::filesystem::current_path();
  const struct {
    std::vector<std::string> args;
    // Paths compare element by element, so `here / "../x"` matches with its dots still in place:
    // the root is joined to the current directory, not normalised.
    std::filesystem::path expected;
  } kCases[] = {
      {{"--data-root", "/d/VORUR"}, "/d/VORUR"},
      {{"--data-root", "VORUR"}, here / "VORUR"},
      {{"--data-root=a/b"}, here / "a/b"},
      {{"--data-root", "."}, here / "."},
      {{"--data-root", "../x"}, here / "../x"},
  };
  for (const auto& c : kCases) {
    const ParsedOptions p = parseCommandLine(c.args);
    EXPECT_EQ(p.error, "") << c.args.back();
    EXPECT_EQ(p.options.dataRoot, c.expected) << c.args.back();
    EXPECT_TRUE(p.options.dataRoot.is_absolute()) << c.args.back();
  }
}

TEST(CommandLine, TheDefaultDataRootIsAbsoluteWithARelativeHome) {
  const char* old = std::getenv("HOME");
  // Copied before setenv, which may overwrite or move the text getenv pointed to.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("HOME", "home", 1);
  const ParsedOptions p = parseCommandLine({});
  // Put back before the checks, since the other tests of this process share the environment; a
  // HOME that was unset is unset again, not left empty.
  if (saved) ::setenv("HOME", saved->c_str(), 1); else ::unsetenv("HOME");
  EXPECT_EQ(p.error, "");
  EXPECT_EQ(p.options.dataRoot, std::filesystem::current_path() / "home" / "VORUR");
}

}  // namespace
}  // namespace kav

namespace kav {
namespace {

TEST(CommandLine, ThePrinterIsAFileACommandOrAPdfTarget) {
  const ParsedOptions none = parseCommandLine({"--data-root", "/d"});
  ASSERT_EQ(none.error, "");
  auto printer = printerFor(none.options, "01-02-2026");
  EXPECT_NE(dynamic_cast<FilePrinter*>(printer.get()), nullptr);

  // A prefix counts at the very start of the value: "./pdf:odd-name" contains "pdf:" and is still
  // a file, which is how a file of such a name can be given.
  const struct {
    const char* given;
    const char* kind;
  } kCases[] = {
      {"/tmp/LPT1.PRN", "file"}, {"relative.prn", "file"},  {"./pdf:odd-name", "file"},
      {"|lp -o cpi=12", "command"}, {"|cat > out", "command"}, {"pdf:/tmp/out.pdf", "pdf"},
      {"pdf:printouts", "pdf"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.given);
    const ParsedOptions p = parseCommandLine({"--printer", c.given});
    ASSERT_EQ(p.error, "");
    printer = printerFor(p.options, "01-02-2026");
    // A null printer or one of a fourth type gives "?", which matches no case and so fails.
    const std::string kind = dynamic_cast<CommandPrinter*>(printer.get()) ? "command"
                             : dynamic_cast<PdfPrinter*>(printer.get()) ? "pdf"
                             : dynamic_cast<FilePrinter*>(printer.get()) ? "file"
                                                                          : "?";
    EXPECT_EQ(kind, c.kind);
  }
  const ParsedOptions piped = parseCommandLine({"--printer=|lp -d office"});
  printer = printerFor(piped.options, "01-02-2026");
  // ASSERT, because the next line uses the cast's result; the command it expects has lost the bar.
  ASSERT_NE(dynamic_cast<CommandPrinter*>(printer.get()), nullptr);
  EXPECT_EQ(dynamic_cast<CommandPrinter*>(printer.get())->command(), "lp -d office");
}

TEST(CommandLine, APrinterWithNothingToNameIsRefused) {
  // A marker alone is not enough, and a command of mere blanks counts as no command.
  for (const char* given : {"", "|", "|  ", "pdf:"}) {
    EXPECT_NE(parseCommandLine({"--printer", given}).error, "") << "'" << given << "'";
  }
}

TEST(CommandLine, ThePaperIsLetterOrA4) {
  const struct {
    std::vector<std::string> args;
    std::optional<PaperSize> paper;  // none: refused
  } kCases[] = {
      {{"--paper", "letter"}, PaperSize::Letter}, {{"--paper=a4"}, PaperSize::A4}, {{"--paper", "legal"}, {}},
      {{"--paper", "A4"}, {}},                    {{"--paper"}, {}},               {{"--papers=a4"}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.back());
    std::vector<std::string> args = c.args;
    // Appended after the paper, so the bare --paper case is refused with "--printer" as the word
    // behind it, not at the end of the line. The target is a PDF because paper() is asked of a
    // PdfPrinter.
    args.insert(args.end(), {"--printer", "pdf:/tmp/out.pdf"});
    const ParsedOptions p = parseCommandLine(args);
    if (!c.paper) {
      EXPECT_NE(p.error, "");
      continue;
    }
    ASSERT_EQ(p.error, "");
    const auto printer = printerFor(p.options, "01-02-2026");
    const auto* pdf = dynamic_cast<PdfPrinter*>(printer.get());
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->paper(), *c.paper);
  }
}

TEST(CommandLine, TheHelpNamesThePrinterForms) {
  const std::string help = usageText("kavelto", "KAVELTO");
  for (const char* form : {"--printer FILE", "--printer '|COMMAND'", "--printer pdf:PATH", "/bin/sh -c", ".pdf",
                           "--paper letter|a4", "LC_PAPER"})
    EXPECT_NE(help.find(form), std::string::npos) << form;
}

}  // namespace
}  // namespace kav
