// Printouts through the whole program: each printed report is one job from
// the pitch codes to the return to the master menu, whatever the printer is;
// a printout that did not reach the printer is told after it, and the
// program goes on at its menu.
#include <gtest/gtest.h>

#include "printer/printer_command.h"
#include "printer/printer_pdf.h"
#include "tests/investments/report_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/record_bytes.h"
#include "tests/support/recording_printer.h"

namespace kav::testing {
namespace {

constexpr std::string_view kPrintTwice =
    "\n\n"        // title, statement
    "W1\n"        // open account 1
    "51"          // printing menu: an investment file
    "\n"          // the paper is set
    "S1\n"        // the stock
    "11\n"        // its market price
    "1"           // advance the paper: the master menu follows
    "41"          // screening menu: the same stock on the screen
    "S1\n"        //
    "11\n"        // market price
    "1"           // hard copy
    "\n"          // the paper is set
    "2"           // single sheets: no advance
    "0S";         // leave

constexpr std::string_view kFailureTold = "THE PRINTOUT COULD NOT BE SENT TO THE PRINTER COMMAND";

class PrintoutJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    writeInvestment(root(), "S1", testHeader(), {{"01/02/83", "100", "10", "5", ""}});
    writeBytes(root() / "STORE", storeBytes("ALPHA", 1));
  }
  fs::path root() const { return dir_ / "VORUR"; }
  RunResult run(std::string_view keys, std::unique_ptr<PrinterDestination> printer = nullptr) {
    return runKavelto(root(), keys, kToday, std::move(printer));
  }
  // The index of the first dump from `from` on that contains `text`.
  static std::size_t dumpWith(const RunResult& r, std::string_view text, std::size_t from = 0) {
    for (std::size_t i = from; i < r.dumps.size(); ++i)
      if (r.dumps[i].text.find(text) != std::string::npos) return i;
    return r.dumps.size();
  }

  TempDir dir_;
};

TEST_F(PrintoutJobs, EachReportIsOneJobToTheReturnToTheMenu) {
  const RunResult file = run(kPrintTwice);
  ASSERT_EQ(file.status, 0);
  PrinterLog log;
  const RunResult recorded = run(kPrintTwice, std::make_unique<RecordingPrinter>(log));
  ASSERT_EQ(recorded.status, 0);

  ASSERT_EQ(log.jobs.size(), 2u);
  std::string together;
  for (const auto& job : log.jobs) {
    EXPECT_TRUE(job.finished);
    EXPECT_EQ(job.name, "investment-report");
    EXPECT_EQ(hex(job.bytes().substr(0, 3)), "1B 00 00");  // each job opens with the pitch codes
    EXPECT_EQ(job.bytes().find("ISSUE --- ACME TOOL CO."), job.bytes().rfind("ISSUE --- ACME TOOL CO."));
    together += job.bytes();
  }
  // The same report both times; the first job also holds its paper advance.
  const std::string& first = log.jobs[0].bytes();
  const std::string& second = log.jobs[1].bytes();
  ASSERT_GT(first.size(), second.size());
  std::string advance;
  while (second.size() + advance.size() < first.size()) advance += "\r\n";
  EXPECT_EQ(first, second + advance);
  EXPECT_EQ(together, file.printer);
  // What is printed goes out before each question: the pitch codes before
  // the file question, the report (which asks nothing) in one write before
  // the paper-advance question, and the advance after it.
  const std::vector<std::string> firstWrites = {first.substr(0, 3), second.substr(3), advance};
  EXPECT_EQ(log.jobs[0].writes, firstWrites);
}

// Two printouts from each menu that a printout returns to, the menu shown
// between them: a print command counts a job for each, and each job holds
// one printout under its report's name.
TEST_F(PrintoutJobs, EachMenuAPrintoutReturnsToEndsIt) {
  writeBytes(root() / "ACNT1" / "ABC", portfolioBytes({portfolioRecord("S1", "ACME TOOL CO.", 100, 11)}));
  const std::string irrRun =
      "S1\n"        // the investment file
      "2"           // an expected future value
      "1210\n"      // that value
      "01/15/86\n"  // the end of the holding period
      "1"           // hard copy
      "\n"          // the printer is on line
      "\n";         // continue
  const struct {
    const char* menu;
    std::string keys;
    std::vector<std::string> names;
  } kCases[] = {
      {"NETWORTH MENU",
       "\n\nW1\n"  // open account 1
       "7"         // the NETWORTH MENU
       "1\n"       // print the statement, the paper set
       "1\n"       // and again from the menu
       "P"         // back to the master menu
       "0S",       // leave
       {"financial-statement", "financial-statement"}},
      {"rate-of-return end menu",
       "\n\nW1\n"                // open account 1
       "6\n" + irrRun +          // the rate of return, the file up to date: a run with its hard copy
           "1" + irrRun +        // end menu: another run, with its hard copy
           "2"                   // end menu: the introductory menu
           "S",                  // leave
       {"rate-of-return", "rate-of-return"}},
      {"master menu after the portfolio menu",
       "\n\nW1\n"  // open account 1
       "52\n"      // printing menu: the portfolio, the paper set
       "0"         // PORTFOLIO MENU: the complete portfolio
       "1"         // with the table of risks
       "2"         // no paper advance
       "52\n"      // again
       "0"         // the complete portfolio
       "\n"        // without the table
       "2"         // no paper advance
       "0S",       // leave
       {"portfolio-risks", "portfolio"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.menu);
    const fs::path jobs = dir_ / "jobs";
    fs::remove_all(jobs);
    fs::create_directories(jobs);
    const std::string j = jobs.string();
    const std::string counting =
        "n=$(cat " + j + "/count 2>/dev/null || echo 0); n=$((n+1)); echo $n > " + j + "/count; cat > " + j + "/job-$n";
    const RunResult piped = run(c.keys, std::make_unique<CommandPrinter>(counting));
    ASSERT_EQ(piped.status, 0) << piped.lastScreen();
    EXPECT_FALSE(piped.anyScreenContains(kFailureTold));
    EXPECT_EQ(readBytes(jobs / "count"), std::to_string(c.names.size()) + "\n");

    PrinterLog log;
    const RunResult recorded = run(c.keys, std::make_unique<RecordingPrinter>(log));
    ASSERT_EQ(recorded.status, 0);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < log.jobs.size(); ++i) {
      names.push_back(log.jobs[i].name);
      EXPECT_EQ(readBytes(jobs / ("job-" + std::to_string(i + 1))), log.jobs[i].bytes()) << "job " << i + 1;
    }
    EXPECT_EQ(names, c.names);
  }
}

TEST_F(PrintoutJobs, APipedCommandGetsExactlyOnePrintoutPerJob) {
  const RunResult file = run(kPrintTwice);
  const std::string d = dir_.path().string();
  const std::string numbered = "n=$(cat " + d + "/count 2>/dev/null || echo 0); n=$((n+1)); echo $n > " + d +
                               "/count; cat > " + d + "/job-$n";
  const RunResult piped = run(kPrintTwice, std::make_unique<CommandPrinter>(numbered));
  ASSERT_EQ(piped.status, 0);
  const std::string job1 = readBytes(dir_ / "job-1");
  const std::string job2 = readBytes(dir_ / "job-2");
  EXPECT_FALSE(fs::exists(dir_ / "job-3"));
  EXPECT_EQ(hex(job1.substr(0, 3)), "1B 00 00");
  EXPECT_EQ(hex(job2.substr(0, 3)), "1B 00 00");
  EXPECT_EQ(job1 + job2, file.printer);
  EXPECT_FALSE(piped.anyScreenContains(kFailureTold));
}

TEST_F(PrintoutJobs, AFailedPrintoutIsToldAfterItAndTheProgramGoesOn) {
  const std::string keys =
      "\n\nW1\n"
      "51\nS1\n11\n1"  // the printed report, its paper advanced
      "\n"             // the failure told: Enter
      "0S";            // the master menu again, and out
  const RunResult r = run(keys, std::make_unique<CommandPrinter>("cat > /dev/null; exit 4"));
  EXPECT_EQ(r.status, 0);
  const std::size_t advance = dumpWith(r, "TO ADVANCE CONTINUOUS PAPER -- PRESS 1");
  const std::size_t told = dumpWith(r, kFailureTold);
  const std::size_t menu = dumpWith(r, "ACCOUNT MASTER MENU", told);
  ASSERT_LT(told, r.dumps.size());
  EXPECT_LT(advance, told);  // after the printout, with its paper advance
  EXPECT_LT(menu, r.dumps.size());
  EXPECT_EQ(menu, told + 1);  // then straight to the menu
  const std::string& screen = r.dumps[told].text;
  EXPECT_EQ(RunResult::row(screen, 2), kFailureTold);
  EXPECT_EQ(RunResult::row(screen, 3), "THE COMMAND ENDED WITH EXIT STATUS 4");
  EXPECT_EQ(RunResult::row(screen, 5), "PRESS ENTER?");
  EXPECT_GE(r.bells, 1);
}

// While the program waits for a slow command to take the printout the
// screen says so, on the row the cursor stands on (where the next message
// goes): the top of the screen the paper advance cleared, the row under
// the NETWORTH MENU's notice of the statement. Once the command has ended
// the notice is gone and the screen is as it was. A command that ends at
// once shows none.
TEST_F(PrintoutJobs, AWaitForASlowCommandIsToldOnTheScreenUntilItEnds) {
  const std::string notice(IoContext::kPrinterWait);
  const auto pausesWithNotice = [&](const RunResult& r) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < r.pauses.size(); ++i)
      if (r.pauses[i].text.find(notice) != std::string::npos) at.push_back(i);
    return at;
  };
  const struct {
    const char* report;
    const char* keys;
    std::size_t row;  // from 0
  } kCases[] = {
      {"investment report", "\n\nW1\n51\nS1\n11\n20S", 0},  // no paper advance
      {"financial statement", "\n\nW1\n71\nP0S", 3},           // under three blank lines
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.report);
    CommandPrinter::Limits noticeAtOnce;
    noticeAtOnce.notice = std::chrono::milliseconds(0);
    const RunResult slow = run(c.keys, std::make_unique<CommandPrinter>("cat > /dev/null; sleep 0.3", noticeAtOnce));
    ASSERT_EQ(slow.status, 0);
    const auto shown = pausesWithNotice(slow);
    ASSERT_EQ(shown.size(), 1u);
    const std::string& during = slow.pauses[shown[0]].text;
    const std::vector<std::string> rows = splitLines(during);
    ASSERT_GT(rows.size(), c.row);
    EXPECT_EQ(rows[c.row], notice) << during;
    ASSERT_LT(shown[0] + 1, slow.pauses.size());
    std::string without = during;
    without.replace(without.find(notice), notice.size(), "");
    EXPECT_EQ(slow.pauses[shown[0] + 1].text, without);

    const RunResult quick = run(c.keys, std::make_unique<CommandPrinter>("cat > /dev/null"));
    ASSERT_EQ(quick.status, 0);
    EXPECT_TRUE(pausesWithNotice(quick).empty());
  }
}

TEST_F(PrintoutJobs, AReportAbandonedAfterTheSetUpSendsNoJobToTheCommand) {
  const std::string keys =
      "\n\nW1\n"
      "51\nS1\n"      // set up, the stock chosen
      "<F1>\n"        // abandoned at its market price
      "0S";
  const fs::path started = dir_ / "started";
  const RunResult piped = run(keys, std::make_unique<CommandPrinter>("touch " + started.string() + "; cat"));
  EXPECT_EQ(piped.status, 0);
  EXPECT_FALSE(fs::exists(started));
  EXPECT_FALSE(piped.anyScreenContains(kFailureTold));
  // The file still gets the pitch codes, as ever.
  EXPECT_EQ(hex(run(keys).printer), "1B 00 00");
}

TEST_F(PrintoutJobs, APdfPrintoutHoldsTheLinesOfTheFilePrintout) {
  const std::string keys = "\n\nW1\n51\nS1\n11\n10S";
  const RunResult file = run(keys);
  const RunResult pdf = run(keys, std::make_unique<PdfPrinter>(dir_ / "pdfs", kToday));
  ASSERT_EQ(pdf.status, 0);
  const fs::path made = dir_ / "pdfs" / "investment-report-2026-01-02-1.pdf";
  ASSERT_TRUE(fs::exists(made));
  KAVELTO_SKIP_WITHOUT_PDF_READERS();
  EXPECT_TRUE(validPdf(made));
  const auto pages = pdfPages(made, kLetterPitch);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string> printed = printedLines(file.printer);
  std::size_t compared = 0;
  for (std::size_t i = 0; i < printed.size() && i < pages[0].size(); ++i, ++compared) {
    std::string expected = printed[i].empty() ? "" : std::string(paper::kLeftMarginColumns, ' ') + printed[i];
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    EXPECT_EQ(pages[0][i], expected) << "line " << i + 1;
  }
  EXPECT_GE(compared, 12u);
}

// The portfolio of 60 rows is a report of two pages: on Letter and on A4
// every word of both lies a quarter inch inside each edge of the sheet.
TEST_F(PrintoutJobs, ATwoPageReportLiesInsideTheMarginsOnBothSheets) {
  std::vector<PortfolioRecord> rows;
  for (int n = 1; n <= 60; ++n) rows.push_back(portfolioRecord("S1", "STOCK " + std::to_string(n), 1000, 99999));
  writeBytes(root() / "ACNT1" / "ABC", portfolioBytes(rows));
  const std::string keys =
      "\n\nW1\n"  // open account 1
      "52\n"      // printing menu: the portfolio, the paper set
      "0"         // the complete portfolio
      "1"         // with the table of risks
      "1"         // advance the paper
      "0S";       // leave
  for (const auto& [paper, name] : {std::pair{PaperSize::Letter, "letter"}, std::pair{PaperSize::A4, "a4"}}) {
    SCOPED_TRACE(name);
    const fs::path pdf = dir_ / (std::string(name) + ".pdf");
    const RunResult r = run(keys, std::make_unique<PdfPrinter>(pdf, kToday, paper));
    ASSERT_EQ(r.status, 0);
    KAVELTO_SKIP_WITHOUT_PDF_READERS();
    const auto pages = pdfWordBoxes(pdf);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t n = 0; n < pages.size(); ++n) {
      SCOPED_TRACE("page " + std::to_string(n + 1));
      EXPECT_GT(pages[n].words.size(), 50u);
      for (const auto& word : pages[n].words) {
        EXPECT_GE(word.xMin, 18 - 0.01) << word.text;
        EXPECT_GE(word.yMin, 18 - 0.01) << word.text;
        EXPECT_LE(word.xMax, pages[n].width - 18 + 0.01) << word.text;
        EXPECT_LE(word.yMax, pages[n].height - 18 + 0.01) << word.text;
      }
    }
  }
}

TEST_F(PrintoutJobs, APdfThatCannotBeWrittenIsToldAndTheProgramGoesOn) {
  writeBytes(dir_ / "file", "x");
  const RunResult r = run("\n\nW1\n51\nS1\n11\n1\n0S", std::make_unique<PdfPrinter>(dir_ / "file" / "pdfs", kToday));
  EXPECT_EQ(r.status, 0);
  const std::size_t told = dumpWith(r, "THE PRINTOUT COULD NOT BE WRITTEN AS A PDF FILE");
  ASSERT_LT(told, r.dumps.size());
  EXPECT_LT(dumpWith(r, "ACCOUNT MASTER MENU", told), r.dumps.size());
}

}  // namespace
}  // namespace kav::testing
