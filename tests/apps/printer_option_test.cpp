// The real binaries with each form of --printer: a printed report piped to
// a command, made into a PDF, and PRIMUP's test line through a command.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "tests/investments/report_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/pdf_text.h"

namespace kav::testing {
namespace {

class PrinterOption : public ::testing::Test {
 protected:
  void SetUp() override {
    writeInvestment(root(), "S1", testHeader(), {{"01/02/83", "100", "10", "5", ""}});
    writeBytes(root() / "STORE", storeBytes("ALPHA", 1));
    // Title, statement, account 1, the printed report of S1 at 11 with
    // its paper advanced, and out.
    writeBytes(dir_ / "keys", "\n\nW1\n51\nS1\n11\n10S");
  }
  fs::path root() const { return dir_ / "VORUR"; }
  // `printer` empty: the default printer file.
  int kavelto(const std::string& printer, const std::string& keys = "keys") {
    const std::string command = std::string(KAVELTO_BINARY) + " --data-root " + root().string() + " --keys " +
                                (dir_ / keys).string() + " --screens " + (dir_ / "screens").string() +
                                " --today 01-02-2026 --paper letter" +
                                (printer.empty() ? "" : " --printer '" + printer + "'") + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  TempDir dir_;
};

TEST_F(PrinterOption, FileCommandAndPdfReceiveTheSamePrintout) {
  ASSERT_EQ(kavelto((dir_ / "LPT1.PRN").string()), 0);
  const std::string bytes = readBytes(dir_ / "LPT1.PRN");
  ASSERT_NE(bytes.find("ISSUE --- ACME TOOL CO."), std::string::npos);

  ASSERT_EQ(kavelto("|cat > " + (dir_ / "piped").string()), 0);
  EXPECT_EQ(readBytes(dir_ / "piped"), bytes);

  ASSERT_EQ(kavelto("pdf:" + (dir_ / "report.pdf").string()), 0);
  KAVELTO_SKIP_WITHOUT_PDF_READERS();
  EXPECT_TRUE(validPdf(dir_ / "report.pdf"));
  const auto pages = pdfPages(dir_ / "report.pdf");
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages[0].at(0).rfind("   ISSUE --- ACME TOOL CO.", 0), 0u) << pages[0].at(0);
}

// LPT1.PRN in the data root is a data file: made 0600 whatever the umask,
// and refused with the file-error message when it is a link, nothing
// written through it. A file named with --printer is the user's own: its
// link is followed.
TEST_F(PrinterOption, TheDefaultPrinterFileIsADataFileAndANamedOneTheUsers) {
  const mode_t umaskWas = ::umask(022);
  ASSERT_EQ(kavelto(""), 0);
  struct stat st{};
  ASSERT_EQ(::stat((root() / "LPT1.PRN").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string bytes = readBytes(root() / "LPT1.PRN");
  ASSERT_NE(bytes.find("ISSUE --- ACME TOOL CO."), std::string::npos);

  fs::remove(root() / "LPT1.PRN");
  writeBytes(dir_ / "outside", "");
  fs::create_symlink(dir_ / "outside", root() / "LPT1.PRN");
  writeBytes(dir_ / "refused-keys",
             "\n\nW1\n"  // open account 1
             "51\n"      // printing menu: an investment file, the paper set
             "\n"        // the file error told: Enter
             "0S");      // leave from the master menu
  EXPECT_EQ(kavelto("", "refused-keys"), 0);
  EXPECT_EQ(readBytes(dir_ / "outside"), "");
  const std::string screens = readBytes(dir_ / "screens");
  EXPECT_NE(screens.find("THE OPERATION WAS NOT COMPLETED - A FILE COULD NOT BE USED:\n"
                         "CANNOT REACH THE PRINTER LPT1.PRN: IT IS A LINK, WHICH IS NEVER FOLLOWED"),
            std::string::npos)
      << screens;

  fs::create_symlink(dir_ / "outside", dir_ / "named");
  ASSERT_EQ(kavelto((dir_ / "named").string()), 0);
  EXPECT_EQ(readBytes(dir_ / "outside"), bytes);
  ::umask(umaskWas);
}

// In the headless mode the program holds the key file and the screens
// file open, and whoever started it may have left descriptors open: the
// print command gets none of them, only its standard input, output and
// error (ls's own descriptor of the directory it lists is 3).
TEST_F(PrinterOption, ThePrintCommandGetsOnlyTheThreeStandardStreams) {
  const int leftOpen = ::open("/dev/null", O_RDONLY);  // not close-on-exec: the program inherits it
  ASSERT_GE(leftOpen, 3);
  const fs::path list = dir_ / "descriptors";
  const int status = kavelto("|cat > /dev/null; ls /proc/self/fd > " + list.string() + "; true");
  ::close(leftOpen);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(readBytes(list), "0\n1\n2\n3\n");
  EXPECT_NE(readBytes(dir_ / "screens").find("TO ADVANCE CONTINUOUS PAPER -- PRESS 1"), std::string::npos);
}

// Whether process `pid` has ended (gone, or a zombie nobody has reaped yet).
bool ended(pid_t pid) {
  const std::string stat = readBytes("/proc/" + std::to_string(pid) + "/stat");
  const auto close = stat.rfind(')');
  return stat.empty() || close == std::string::npos || stat.substr(close + 2, 1) == "Z";
}

// Polls `done` every 10 ms for up to 5 seconds.
template <typename Done>
bool within5s(Done done) {
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    ::usleep(10'000);
  }
  return done();
}

// Killed by SIGTERM while it waits for the print command to take the
// printout, the program takes the command with it: the shell and what it
// started in the background.
TEST_F(PrinterOption, AProgramEndedByASignalEndsItsPrintCommand) {
  const fs::path started = dir_ / "started";
  const std::string printer = "|cat > /dev/null; sleep 60 & echo $$ $! > " + started.string() + "; wait";
  const std::string keys = (dir_ / "keys").string();
  const std::string rootText = root().string();
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(KAVELTO_BINARY, KAVELTO_BINARY, "--data-root", rootText.c_str(), "--keys", keys.c_str(), "--screens",
            "/dev/null", "--today", "01-02-2026", "--printer", printer.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const bool running = within5s([&] { return readBytes(started).find('\n') != std::string::npos; });
  pid_t shell = 0, sleeper = 0;
  if (running) std::sscanf(readBytes(started).c_str(), "%d %d", &shell, &sleeper);
  ::kill(program, SIGTERM);
  int status = 0;
  ::waitpid(program, &status, 0);
  ASSERT_TRUE(running) << "the print command never started";
  ASSERT_GT(sleeper, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(within5s([&] { return ended(shell) && ended(sleeper); }));
  ::kill(-shell, SIGKILL);  // nothing left behind should the test fail
}

TEST_F(PrinterOption, PrimupPipesItsTestLine) {
  writeBytes(dir_ / "primup-keys", "11\n\n\nc1");
  const std::string command = std::string(PRIMUP_BINARY) + " --data-root " + root().string() + " --keys " +
                              (dir_ / "primup-keys").string() + " --printer '|cat > " +
                              (dir_ / "test-line").string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readBytes(dir_ / "test-line"),
            std::string("\x1B\x4D\x00", 3) + "THIS LINE OF TEXT SHOULD BE ****** 4 INCHES LONG\r\n");
}

}  // namespace
}  // namespace kav::testing
