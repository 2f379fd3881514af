// Data files damaged every way a disk, a copy or another program can damage
// them: each data file of a realistic data root truncated, filled, its
// fields' bytes flipped, or replaced by a directory, then opened through
// every session that reads it. The program must neither crash nor hang, and
// a session that only reads must leave every file as it found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "export/export_command.h"
#include "printer/printer_command.h"
#include "printer/printer_pdf.h"
#include "tests/support/pdf_text.h"
#include "tests/support/realistic_data_root.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::DataFileLayout;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// A session from the start of KAVELTO to its end, and the data files it
// reads. `readsOnly` sessions must change nothing. On the undamaged root
// some screen or the printout shows `shows`, when given. A session that
// `prints` runs once for each printer destination.
struct Session {
  const char* name;
  const char* keys;
  std::vector<std::string> reads;
  bool readsOnly = true;
  const char* shows = nullptr;
  bool prints = false;
};

// Where a printout goes: a file, a command, a PDF. Each is made beside the
// data root (in `dir`), and `printed` reads back what reached it.
struct Destination {
  const char* name;
  std::function<std::unique_ptr<PrinterDestination>(const fs::path& dir)> make;
  std::function<std::string(const fs::path& dir)> printed;
};

std::string pdfText(const fs::path& pdf) {
  std::string text;
  if (!fs::exists(pdf)) return text;
  for (const auto& page : testing::pdfPages(pdf))
    for (const auto& line : page) text += line + "\n";
  return text;
}

const std::vector<Destination>& destinations() {
  static const std::vector<Destination> kDestinations = {
      {"to the printer file", [](const fs::path&) { return std::unique_ptr<PrinterDestination>(); },
       [](const fs::path& dir) { return readBytes(dir / "VORUR.printer"); }},
      {"to a command",
       [](const fs::path& dir) {
         return std::make_unique<CommandPrinter>("cat >> '" + (dir / "command.out").string() + "'");
       },
       [](const fs::path& dir) { return readBytes(dir / "command.out"); }},
      {"to a PDF",
       [](const fs::path& dir) { return std::make_unique<PdfPrinter>(dir / "printout.pdf", "01-02-2026"); },
       [](const fs::path& dir) { return pdfText(dir / "printout.pdf"); }},
  };
  return kDestinations;
}

// The destinations a session runs with: every one when it prints.
std::vector<const Destination*> destinationsOf(const Session& session) {
  std::vector<const Destination*> chosen;
  for (const Destination& d : destinations()) {
    chosen.push_back(&d);
    if (!session.prints) break;
  }
  return chosen;
}

const std::vector<Session>& sessions() {
  static const std::vector<Session> kSessions = {
      {"start-up", "\n\nS", {"SETIT"}},
      {"account list", "\n\nW<F1>\nS", {"SETIT", "STORE"}},
      {"master menu", "\n\nW1\n0S", {"STORE"}},
      {"file-name list", "\n\nW1\n41<F4>\n0\n<F1>\n0S", {"STORE", "ACNT1/ABC"}},
      {"stock report", "\n\nW1\n41S1\n11\n\n0S", {"STORE", "ACNT1/S1", "ACNT1/XS1"}},
      {"bond report", "\n\nW1\n41B1\n1000\n\n0S", {"ACNT1/B1", "ACNT1/XB1"}},
      {"fixed report", "\n\nW1\n41D1\n\n0S", {"ACNT1/D1", "ACNT1/XD1"}},
      {"appreciable report", "\n\nW1\n41P1\n10\n2\n1000\n\n0S", {"ACNT1/P1", "ACNT1/XP1"}},
      {"printed stock report", "\n\nW1\n51\nS1\n11\n20S", {"SETIT", "ACNT1/S1", "ACNT1/XS1"}, true, "ISSUE", true},
      {"printed appreciable report", "\n\nW1\n51\nP1\n10\n2\n1000\n20S", {"SETIT", "ACNT1/P1", "ACNT1/XP1"}, true,
       "ISSUE", true},
      {"portfolio report and chart", "\n\nW1\n4201\n0S", {"SETIT", "ACNT1/ABC"}, true, "GRAPHIC ACCURACY IS"},
      {"printed portfolio and table", "\n\nW1\n52\n0120S", {"SETIT", "ACNT1/ABC"}, true, "TABLE OF RISK PERCENTAGES",
       true},
      {"rate of return", "\n\nW1\n6\nS1\n21210\n01/15/86\n\n2S", {"ACNT1/S1", "ACNT1/XS1", "ACNT1/ABC"}, true,
       "INTERNAL RATE OF RETURN IS"},
      {"financial statement", "\n\nW1\n70\n\n\n\nP0S", {"ACNT1/ASSETS", "ACNT1/LIABIL", "ACNT1/ABC"}, true,
       "NET WORTH"},
      // The registries are read only to claim a number, which writes.
      {"stock creation", "\n\nW1\n11ABC CO.\nME\n3\nFIRST\n\nN\n\n301/01/01\n5\n\nN0S", {"ACNT1/SNM"}, false},
  };
  return kSessions;
}

// One way of damaging a file, applied in place.
struct Damage {
  std::string name;
  std::function<void(const fs::path&)> apply;
};

std::string flipped(std::string bytes, int recordLength, const Field& field) {
  for (std::size_t start = 0; start < bytes.size(); start += static_cast<std::size_t>(recordLength))
    for (int i = 0; i < field.width; ++i) {
      const std::size_t at = start + static_cast<std::size_t>(field.offset + i);
      if (at < bytes.size()) bytes[at] = static_cast<char>(bytes[at] ^ 0xFF);
    }
  return bytes;
}

std::vector<Damage> damagesOf(const DataFileLayout& file, std::size_t size) {
  const std::size_t length = static_cast<std::size_t>(file.recordLength);
  const std::size_t records = (size + length - 1) / length;
  auto truncated = [](std::size_t to) {
    return [to](const fs::path& p) { fs::resize_file(p, to); };
  };
  auto filled = [](char byte) {
    return [byte](const fs::path& p) { writeBytes(p, std::string(static_cast<std::size_t>(fs::file_size(p)), byte)); };
  };
  std::vector<Damage> damages = {
      {"truncated to 0", truncated(0)},
      {"truncated to 1", truncated(1)},
      {"truncated mid-record", truncated((records - 1) * length + length / 2)},
      {"one byte short of a record", truncated(records * length - 1)},
      {"filled with 00", filled('\0')},
      {"filled with FF", filled('\xff')},
      {"made a directory",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       }},
  };
  for (std::size_t i = 0; i < file.fields.size(); ++i) {
    const Field field = file.fields[i];
    const int recordLength = file.recordLength;
    damages.push_back({"field " + std::to_string(i + 1) + " flipped", [field, recordLength](const fs::path& p) {
                         writeBytes(p, flipped(readBytes(p), recordLength, field));
                       }});
  }
  return damages;
}

// The run, or nothing when something escaped the program (a failure is
// recorded then).
std::optional<testing::RunResult> runSurvives(const fs::path& root, const char* keys,
                                              std::unique_ptr<PrinterDestination> printer = nullptr) {
  try {
    return testing::runKavelto(root, keys, "01-02-2026", std::move(printer));
  } catch (const std::exception& e) {
    ADD_FAILURE() << "escaped the program: " << e.what();
  } catch (...) {
    ADD_FAILURE() << "a non-standard exception escaped the program";
  }
  return std::nullopt;
}

bool isHeaderFile(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  return name.size() >= 2 && name[0] != 'X' && name.find("NM") == std::string::npos && name != "ABC" &&
         name != "STORE" && name != "SETIT" && name != "ASSETS" && name != "LIABIL";
}

class CorruptFile : public ::testing::TestWithParam<DataFileLayout> {};

TEST_P(CorruptFile, EverySessionThatReadsItSurvivesAndChangesNothing) {
  const DataFileLayout& file = GetParam();
  std::size_t size = 0;
  {
    TempDir probe;
    testing::writeRealisticDataRoot(probe / "VORUR");
    size = static_cast<std::size_t>(fs::file_size(probe / "VORUR" / file.path));
  }
  int ran = 0;
  for (const Damage& damage : damagesOf(file, size)) {
    for (const Session& session : sessions()) {
      if (std::find(session.reads.begin(), session.reads.end(), file.path) == session.reads.end()) continue;
      for (const Destination* destination : destinationsOf(session)) {
        SCOPED_TRACE(file.path + " " + damage.name + ", " + session.name + " " + destination->name);
        TempDir dir;
        const fs::path root = dir / "VORUR";
        testing::writeRealisticDataRoot(root);
        damage.apply(root / file.path);
        testing::TreeSnapshot expected = testing::snapshotTree(root);
        // An empty header file counts as a missing one, and the test for its
        // existence removes the empty file, as it does the one it created.
        if (isHeaderFile(file.path) && damage.name == "truncated to 0") expected.erase(file.path);

        const auto result = runSurvives(root, session.keys, destination->make(dir.path()));
        if (result) {
          EXPECT_TRUE(result->status == 0 || result->status == 3) << result->status;
        }
        if (session.readsOnly) {
          EXPECT_EQ(testing::snapshotTree(root), expected);
        }
        ++ran;
      }
    }
  }
  EXPECT_GT(ran, 0) << "no session reads " << file.path;
}

std::string layoutName(const ::testing::TestParamInfo<DataFileLayout>& info) {
  std::string name;
  for (char c : info.param.path) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(RealisticDataRoot, CorruptFile, ::testing::ValuesIn(testing::realisticDataFiles()),
                         layoutName);

// The export of account 1 from each damaged file it reads: refused with
// one line naming the problem and nothing written anywhere, or exported
// whole, the same on standard output as into a file; never a part, never
// an escape, and the data root as it was.
class CorruptExport : public ::testing::TestWithParam<DataFileLayout> {};

const std::vector<DataFileLayout>& exportedFiles() {
  static const std::vector<DataFileLayout> kFiles = [] {
    std::vector<DataFileLayout> files;
    for (const DataFileLayout& file : testing::realisticDataFiles()) {
      const std::string name = fs::path(file.path).filename().string();
      const bool read = file.path == "STORE" || (file.path.rfind("ACNT1/", 0) == 0 && name != "SNM" &&
                                                 name != "ASSETS" && name != "LIABIL");
      if (read) files.push_back(file);
    }
    return files;
  }();
  return kFiles;
}

struct ExportRun {
  int status = -1;
  std::string out, err;
};

ExportRun runExport(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ExportRun run;
  try {
    run.status = runExportCommand(args, out, err);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "escaped the export: " << e.what();
  }
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST_P(CorruptExport, IsRefusedOrWhole) {
  const DataFileLayout& file = GetParam();
  std::size_t size = 0;
  {
    TempDir probe;
    testing::writeRealisticDataRoot(probe / "VORUR");
    size = static_cast<std::size_t>(fs::file_size(probe / "VORUR" / file.path));
  }
  const bool hledger = std::system("command -v hledger >/dev/null 2>&1") == 0;
  int refused = 0, whole = 0;
  for (const Damage& damage : damagesOf(file, size)) {
    TempDir dir;
    const fs::path root = dir / "VORUR";
    testing::writeRealisticDataRoot(root);
    damage.apply(root / file.path);
    const testing::TreeSnapshot before = testing::snapshotTree(root);
    for (const char* format : {"journal", "csv"}) {
      SCOPED_TRACE(file.path + " " + damage.name + ", " + format);
      const fs::path output = dir / (std::string("export.") + format);
      writeBytes(output, "OLD");
      const std::vector<std::string> args = {"--data-root", root.string(), "--account", "1",
                                             "--format",    format,        "--today",   "01-02-2026"};
      const ExportRun toStandardOutput = runExport(args);
      std::vector<std::string> toFileArgs = args;
      toFileArgs.insert(toFileArgs.end(), {"--output", output.string()});
      const ExportRun toFile = runExport(toFileArgs);
      EXPECT_EQ(toStandardOutput.status, toFile.status);
      if (toStandardOutput.status == 1) {
        ++refused;
        EXPECT_EQ(toStandardOutput.out, "");
        EXPECT_EQ(readBytes(output), "OLD");
        for (const ExportRun* run : {&toStandardOutput, &toFile}) {
          EXPECT_EQ(run->err.rfind("kavelto export: ", 0), 0u) << run->err;
          EXPECT_EQ(std::count(run->err.begin(), run->err.end(), '\n'), 1) << run->err;
          EXPECT_EQ(run->err.find("unexpected"), std::string::npos) << run->err;
        }
      } else {
        ++whole;
        EXPECT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
        EXPECT_EQ(toStandardOutput.err, "");
        EXPECT_EQ(readBytes(output), toStandardOutput.out);
        const std::string& text = toStandardOutput.out;
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        if (std::string(format) == "csv") {
          EXPECT_EQ(text.rfind("file,issue,date,kind,units,price,commission,earnings,record\r\n", 0), 0u);
        } else if (hledger) {
          // Read to its end by a tool that knows nothing of how it was made.
          EXPECT_EQ(std::system(("LC_ALL=C.UTF-8 hledger -f '" + output.string() + "' check >/dev/null 2>&1").c_str()),
                    0);
        }
      }
      // Only the exports themselves beside the data root: no part file.
      for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "VORUR" || name == "export.journal" || name == "export.csv") << name;
      }
    }
    EXPECT_EQ(testing::snapshotTree(root), before);
  }
  EXPECT_GT(refused + whole, 0);
}

INSTANTIATE_TEST_SUITE_P(RealisticDataRoot, CorruptExport, ::testing::ValuesIn(exportedFiles()), layoutName);

// The undamaged root: every session runs to its end without running out
// of keys, so the damaged runs above start from sessions that work.
TEST(CorruptFile, EverySessionRunsToItsEndOnTheUndamagedRoot) {
  for (const Session& session : sessions()) {
    for (const Destination* destination : destinationsOf(session)) {
      SCOPED_TRACE(std::string(session.name) + " " + destination->name);
      TempDir dir;
      const fs::path root = dir / "VORUR";
      testing::writeRealisticDataRoot(root);
      const testing::TreeSnapshot before = testing::snapshotTree(root);
      const auto result = runSurvives(root, session.keys, destination->make(dir.path()));
      ASSERT_TRUE(result);
      EXPECT_EQ(result->status, 0) << result->lastScreen();
      EXPECT_FALSE(result->anyScreenContains("COULD NOT BE USED"));
      EXPECT_FALSE(result->anyScreenContains("THE PRINTOUT"));
      if (session.shows && session.prints) {
        EXPECT_NE(destination->printed(dir.path()).find(session.shows), std::string::npos) << session.shows;
      } else if (session.shows) {
        EXPECT_TRUE(result->anyScreenContains(session.shows) || result->printer.find(session.shows) != std::string::npos)
            << session.shows;
      }
      if (session.readsOnly) {
        EXPECT_EQ(testing::snapshotTree(root), before);
      }
    }
  }
}

}  // namespace
}  // namespace kav
