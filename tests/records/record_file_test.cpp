// Record files: counting, reading past the end, appending, shared position,
// field assignment, case-insensitive names and failing writes.
#include "records/record_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <algorithm>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <span>
#include <string>
#include <vector>

#include "printer/printer.h"
#include "tests/support/full_disk.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

constexpr Field kName{0, 4, FieldEncoding::Text};
constexpr Field kNumber{4, 3, FieldEncoding::Int16};
constexpr Field kAmount{7, 6, FieldEncoding::MbfSingle};
constexpr Field kText{13, 5, FieldEncoding::DecimalText};
static_assert(fieldsFit(32, {kName, kNumber, kAmount, kText}));
static_assert(!fieldsFit(10, {kName, kNumber, kAmount}));            // too long
static_assert(!fieldsFit(32, {kName, Field{5, 2, FieldEncoding::Text}}));  // gap

TEST(RecordFile, CountIsLengthOverRecordLengthAsARealNumber) {
  TempDir dir;
  writeBytes(dir / "STORE", std::string(70, 'x'));
  OpenFiles files;
  RecordFile f(files, dir.path(), "STORE", 32);
  EXPECT_DOUBLE_EQ(f.recordCount(), 2.1875);
  // Record 3 is the partial one: its missing bytes read as zero.
  f.read(3);
  EXPECT_EQ(f.buffer().bytes()[5], 'x');
  EXPECT_EQ(f.buffer().bytes()[6], 0);
  EXPECT_EQ(f.buffer().bytes()[31], 0);
}

TEST(RecordFile, ReadPastTheEndGivesZeroBytesAndLeavesTheFileAlone) {
  TempDir dir;
  writeBytes(dir / "DATA", std::string(3 * 46, '1'));
  OpenFiles files;
  RecordFile f(files, dir.path(), "DATA", 46);
  f.read(5);
  EXPECT_EQ(f.buffer().bytes(), std::vector<std::uint8_t>(46, 0));
  EXPECT_EQ(readBytes(dir / "DATA").size(), 3u * 46);
}

TEST(RecordFile, MissingFileIsCreatedEmptyUpperCase) {
  TempDir dir;
  OpenFiles files;
  RecordFile f(files, dir.path(), "abc", 103);
  EXPECT_EQ(f.recordCount(), 0);
  EXPECT_TRUE(fs::exists(dir / "ABC"));
  EXPECT_EQ(f.buffer().bytes(), std::vector<std::uint8_t>(103, 0));
}

TEST(RecordFile, ExistingFileIsFoundWhateverItsCase) {
  TempDir dir;
  writeBytes(dir / "Store", std::string(32, 'k'));
  OpenFiles files;
  RecordFile f(files, dir.path(), "STORE", 32);
  EXPECT_EQ(f.recordCount(), 1);
  EXPECT_FALSE(fs::exists(dir / "STORE"));  // no second file was made
  EXPECT_EQ(f.path().filename(), "Store");
}

TEST(RecordFile, AppendingExtendsByWholeRecordsAndNextSharesOnePosition) {
  TempDir dir;
  OpenFiles files;
  RecordFile f(files, dir.path(), "X", 4);
  f.buffer().setText(Field{0, 4, FieldEncoding::Text}, "AAAA");
  f.write(1);
  f.buffer().setText(Field{0, 4, FieldEncoding::Text}, "BB");
  f.writeNext();  // record 2
  f.read(1);
  f.buffer().setText(Field{0, 4, FieldEncoding::Text}, "C");
  f.writeNext();  // after reading record 1, writeNext writes record 2
  f.close();
  EXPECT_EQ(readBytes(dir / "X"), "AAAAC   ");
}

// Record n of a file of 46-byte records in which every record is its
// number's digits repeated.
std::string patternRecord(long n) {
  std::string r;
  while (r.size() < 46) r += std::to_string(n % 97);
  r.resize(46);
  return r;
}

// Reads run ahead of the record asked for; each record still comes back
// as the file holds it, on either side of where one read-ahead ends.
TEST(RecordFile, ReadAheadGivesEveryRecordAsTheFileHoldsIt) {
  TempDir dir;
  const long count = 3000;  // 138,000 bytes: more than two read-aheads
  std::string bytes;
  for (long n = 1; n <= count; ++n) bytes += patternRecord(n);
  writeBytes(dir / "XS1", bytes + "PART");
  OpenFiles files;
  RecordFile f(files, dir.path(), "XS1", 46);
  // Looking at the records where they lie gives the same bytes.
  RecordFile looker(files, dir.path(), "XS1", 46);
  const auto looked = [&](long n) {
    const std::span<const std::uint8_t> b = looker.look(n);
    EXPECT_EQ(looker.position(), n);
    return std::string(b.begin(), b.end());
  };
  // In order, then backwards across the block ends, then past the end.
  std::vector<long> order;
  for (long n = 1; n <= count; ++n) order.push_back(n);
  for (long n = count; n >= 1; n -= 7) order.push_back(n);
  for (long n : order) {
    f.read(n);
    ASSERT_EQ(std::string(f.buffer().bytes().begin(), f.buffer().bytes().end()), patternRecord(n)) << n;
    ASSERT_EQ(looked(n), patternRecord(n)) << n;
  }
  f.read(count + 1);
  EXPECT_EQ(std::string(f.buffer().bytes().begin(), f.buffer().bytes().begin() + 5), std::string("PART\0", 5));
  EXPECT_EQ(looked(count + 1), std::string("PART") + std::string(42, '\0'));
  f.read(count + 50);
  EXPECT_EQ(f.buffer().bytes(), std::vector<std::uint8_t>(46, 0));
  EXPECT_EQ(looked(count + 50), std::string(46, '\0'));
}

// A write shows in the next read, through the file that wrote it and
// through any other file open on the same path (whatever case it was
// opened by), also when the write grows the file.
TEST(RecordFile, ReadsSeeEveryWriteToTheirFile) {
  TempDir dir;
  writeBytes(dir / "ABC", patternRecord(1) + patternRecord(2));
  OpenFiles files;
  RecordFile writer(files, dir.path(), "ABC", 46);
  RecordFile reader(files, dir.path(), "abc", 46);
  RecordFile other(files, dir.path(), "XYZ", 46);
  reader.read(1);
  writer.read(2);
  other.read(1);
  const auto put = [](RecordFile& f, long n, long pattern) {
    const std::string r = patternRecord(pattern);
    std::copy(r.begin(), r.end(), f.buffer().bytes().begin());
    f.write(n);
  };
  // Looking at a record sees the same bytes as reading it.
  const auto got = [](RecordFile& f, long n) {
    const std::span<const std::uint8_t> looked = f.look(n);
    const std::string seen(looked.begin(), looked.end());
    f.read(n);
    const std::string read(f.buffer().bytes().begin(), f.buffer().bytes().end());
    EXPECT_EQ(seen, read) << n;
    return read;
  };
  put(writer, 2, 50);  // in place
  put(writer, 3, 60);  // appended
  EXPECT_EQ(got(writer, 2), patternRecord(50));
  EXPECT_EQ(got(reader, 2), patternRecord(50));
  EXPECT_EQ(got(reader, 3), patternRecord(60));
  EXPECT_EQ(got(reader, 1), patternRecord(1));
  put(reader, 1, 70);
  EXPECT_EQ(got(writer, 1), patternRecord(70));
  EXPECT_DOUBLE_EQ(writer.recordCount(), 3);
  EXPECT_EQ(readBytes(dir / "ABC"), patternRecord(70) + patternRecord(50) + patternRecord(60));
  EXPECT_EQ(got(other, 1), std::string(46, '\0'));
}

// The count comes from the read-ahead block wherever the block shows the
// file's end; the file's own length is the reference. Random reads and
// writes through two files open on one path, files of none to three
// blocks, appends, writes in place and writes that leave a gap, each
// followed by both counts and a read checked against what the file holds.
TEST(RecordFile, TheCountFromTheBlockIsTheFileLengthWhateverWasReadAndWritten) {
  std::mt19937 random(20261225);
  const auto below = [&](long n) { return std::uniform_int_distribution<long>(0, n - 1)(random); };
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    const int length = round % 2 ? 103 : 46;
    std::string bytes(static_cast<std::size_t>(below(3 * 65536 / length + 2) * length + below(length)), 'x');
    writeBytes(dir / "ABC", bytes);
    OpenFiles files;
    RecordFile one(files, dir.path(), "ABC", length);
    RecordFile two(files, dir.path(), "abc", length);
    for (int step = 0; step < 40; ++step) {
      RecordFile& f = below(2) ? one : two;
      const long whole = static_cast<long>(bytes.size()) / length;
      // Now and then past the end plus one, which leaves a gap of zeros,
      // sometimes longer than a block.
      const long n = below(8) ? 1 + below(whole + 3) : whole + 1 + below(2 * 65536 / length);
      if (below(3) == 0) {
        const std::string record(static_cast<std::size_t>(length), static_cast<char>('a' + step % 26));
        std::copy(record.begin(), record.end(), f.buffer().bytes().begin());
        f.write(n);
        const auto at = static_cast<std::size_t>((n - 1) * length);
        if (bytes.size() < at + record.size()) bytes.resize(at + record.size(), '\0');
        bytes.replace(at, record.size(), record);
      } else {
        f.read(n);
      }
      const double reference = static_cast<double>(fs::file_size(dir / "ABC")) / length;
      ASSERT_EQ(reference, static_cast<double>(bytes.size()) / length);
      ASSERT_EQ(one.recordCount(), reference) << step;
      ASSERT_EQ(two.recordCount(), reference) << step;
      const long m = 1 + below(whole + 3);
      f.read(m);
      std::string expected(static_cast<std::size_t>(length), '\0');
      const auto at = static_cast<std::size_t>((m - 1) * length);
      if (at < bytes.size()) {
        const std::size_t held = std::min<std::size_t>(length, bytes.size() - at);
        expected.replace(0, held, bytes, at, held);
      }
      ASSERT_EQ(std::string(f.buffer().bytes().begin(), f.buffer().bytes().end()), expected) << step;
    }
  }
}

TEST(RecordBuffer, FieldsAreLeftJustifiedBlankPaddedAndCut) {
  RecordBuffer b(32);
  b.setText(kName, "ABCDEFGHIJ");
  EXPECT_EQ(b.text(kName), "ABCD");
  b.setText(kName, "AB");
  EXPECT_EQ(b.text(kName), "AB  ");
  b.setInt16(kNumber, 5);
  EXPECT_EQ(b.text(kNumber), std::string("\x05\x00\x20", 3));
  EXPECT_EQ(b.int16(kNumber), 5);
  b.setMbf(kAmount, 10);
  EXPECT_EQ(b.text(kAmount), std::string("\x00\x00\x20\x84  ", 6));
  EXPECT_EQ(b.mbf(kAmount), 10);
  b.setNumberText(kText, -12.5);
  EXPECT_EQ(b.text(kText), "-12.5");
  EXPECT_EQ(b.decimal(kText), -12.5);
  // Bytes no field covers keep what the buffer held.
  EXPECT_EQ(b.bytes()[20], 0);
}

// A field that runs past the end of a record reads as what of it there
// is; one that ends at or within the record as its whole width.
TEST(RecordBuffer, AFieldPastTheEndReadsAsWhatOfItThereIs) {
  RecordBuffer b(8);
  std::copy_n("ABCDEFGH", 8, b.bytes().begin());
  const struct {
    Field field;
    std::string text;
  } kCases[] = {
      {{0, 8, FieldEncoding::Text}, "ABCDEFGH"}, {{2, 3, FieldEncoding::Text}, "CDE"},
      {{5, 3, FieldEncoding::Text}, "FGH"},      {{6, 4, FieldEncoding::Text}, "GH"},
      {{8, 2, FieldEncoding::Text}, ""},         {{11, 3, FieldEncoding::Text}, ""},
      {{3, 0, FieldEncoding::Text}, ""},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(b.text(c.field), c.text) << "field at " << c.field.offset << ", " << c.field.width << " wide";
}

TEST(RecordBuffer, AZeroByteFieldIsNotBlank) {
  RecordBuffer b(32);
  EXPECT_EQ(b.firstByte(kName), 0);
  EXPECT_EQ(b.decimal(kText), 0);
  EXPECT_EQ(b.mbf(kAmount), 0);
}

TEST(FileExists, MissingFileIsReportedAndTheEmptyFileRemoved) {
  TempDir dir;
  OpenFiles files;
  EXPECT_FALSE(fileExists(files, dir.path(), "S7", 197));
  EXPECT_FALSE(fs::exists(dir / "S7"));
  EXPECT_EQ(files.count(), 0u);
}

TEST(FileExists, PresentFileStaysOpenWithRecordOneRead) {
  TempDir dir;
  writeBytes(dir / "S7", "NAME" + std::string(193, ' '));
  OpenFiles files;
  auto f = openIfExists(files, dir.path(), "s7", 197);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->buffer().bytes()[0], 'N');
  EXPECT_EQ(files.count(), 1u);
}

TEST(FileExists, DataBehindAZeroFirstByteIsNeverDeleted) {
  TempDir dir;
  writeBytes(dir / "S7", std::string(1, '\0') + std::string(196, 'z'));
  OpenFiles files;
  EXPECT_FALSE(fileExists(files, dir.path(), "S7", 197));
  EXPECT_EQ(readBytes(dir / "S7").size(), 197u);
}

TEST(OpenFiles, CloseAllClosesEveryOpenFile) {
  TempDir dir;
  OpenFiles files;
  RecordFile a(files, dir.path(), "A", 2);
  RecordFile b(files, dir.path(), "B", 2);
  EXPECT_EQ(files.count(), 2u);
  files.closeAll();
  EXPECT_FALSE(a.isOpen());
  EXPECT_FALSE(b.isOpen());
  EXPECT_THROW(a.read(1), std::logic_error);
}

TEST(RecordFile, AFailedWriteIsReportedAndLeavesNoPartialRecord) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files anyway";
  TempDir dir;
  writeBytes(dir / "RO", std::string(10, 'a'));
  ::chmod((dir / "RO").c_str(), 0444);
  OpenFiles files;
  RecordFile f(files, dir.path(), "RO", 5);
  f.read(1);
  EXPECT_EQ(f.buffer().bytes()[0], 'a');
  EXPECT_THROW(f.write(3), FileError);
  EXPECT_EQ(readBytes(dir / "RO").size(), 10u);
}

TEST(RecordFile, AnExtensionThatFailsHalfWayIsTakenBack) {
  TempDir dir;
  writeBytes(dir / "DATA", std::string(8, 'a'));
  OpenFiles files;
  RecordFile f(files, dir.path(), "DATA", 8);
  {
    // A file-size limit of 10 bytes lets 2 bytes of record 2 through.
    const testing::FullDisk full(10);
    f.buffer().setText(Field{0, 8, FieldEncoding::Text}, "BBBBBBBB");
    EXPECT_THROW(f.write(2), FileError);
  }
  EXPECT_EQ(readBytes(dir / "DATA"), std::string(8, 'a'));
}

TEST(RecordFile, AWriteThatRunsOutOfSpaceIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP();
  OpenFiles files;
  RecordFile f(files, "/dev", "full", 8);
  EXPECT_THROW(f.write(1), FileError);
}

// A file that a failed write finds empty is removed if the same open made
// it; one that was there before stays, with its bytes.
TEST(RecordFile, AFileMadeForAWriteThatFailedIsNotLeftBehind) {
  TempDir dir;
  writeBytes(dir / "OLD", "");
  writeBytes(dir / "KEPT", std::string(8, 'a'));
  const testing::FullDisk full;
  for (const char* name : {"NEW", "OLD", "KEPT"}) {
    SCOPED_TRACE(name);
    OpenFiles files;
    RecordFile f(files, dir.path(), name, 8);
    f.buffer().setText(Field{0, 8, FieldEncoding::Text}, "BBBBBBBB");
    EXPECT_THROW(f.write(1), FileError);
  }
  EXPECT_FALSE(fs::exists(dir / "NEW"));
  EXPECT_EQ(readBytes(dir / "OLD"), "");
  EXPECT_EQ(readBytes(dir / "KEPT"), std::string(8, 'a'));
  // Made and left empty without a failed write, a file stays: an empty
  // file is what opening a missing one leaves for the next reader.
  OpenFiles files;
  RecordFile(files, dir.path(), "OPENED", 8).read(1);
  EXPECT_TRUE(fs::exists(dir / "OPENED"));
}

// Sets the umask for a scope.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

unsigned modeOf(const fs::path& path) {
  struct stat st{};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The data root, account directories, data files and the printer file are
// created readable by their owner only, whatever the umask.
TEST(PrivateFiles, WhatTheProgramsCreateIsTheOwnersAloneWhateverTheUmask) {
  for (const mode_t mask : {0000, 0022, 0077, 0277}) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    TempDir dir;
    const Umask umask(mask);
    const fs::path root = prepareDataRoot(dir / "home" / "VORUR");
    EXPECT_EQ(modeOf(dir / "home"), 0700u);
    EXPECT_EQ(modeOf(root), 0700u);
    EXPECT_TRUE(createDirectory(root, "ACNT1"));
    EXPECT_EQ(modeOf(root / "ACNT1"), 0700u);
    OpenFiles files;
    RecordFile(files, root, "STORE", 32).write(1);
    EXPECT_EQ(modeOf(root / "STORE"), 0600u);
    {
      PrinterPort printer(root / "LPT1.PRN");
      printer.print("LINE");
      printer.endPrintout();
    }
    EXPECT_EQ(readBytes(root / "LPT1.PRN"), "LINE");
    EXPECT_EQ(modeOf(root / "LPT1.PRN"), 0600u);
  }
}

TEST(PrivateFiles, WhatWasThereKeepsItsMode) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  fs::create_directories(root / "ACNT1");
  fs::permissions(root, fs::perms(0755));
  fs::permissions(root / "ACNT1", fs::perms(0750));
  writeBytes(root / "STORE", "");
  fs::permissions(root / "STORE", fs::perms(0644));
  writeBytes(root / "LPT1.PRN", "");
  fs::permissions(root / "LPT1.PRN", fs::perms(0664));
  EXPECT_EQ(prepareDataRoot(root), fs::canonical(root));
  EXPECT_FALSE(createDirectory(root, "ACNT1"));
  OpenFiles files;
  RecordFile(files, root, "STORE", 32).write(1);
  {
    PrinterPort printer(root / "LPT1.PRN");
    printer.print("LINE");
    printer.endPrintout();
  }
  EXPECT_EQ(modeOf(root), 0755u);
  EXPECT_EQ(modeOf(root / "ACNT1"), 0750u);
  EXPECT_EQ(modeOf(root / "STORE"), 0644u);
  EXPECT_EQ(modeOf(root / "LPT1.PRN"), 0664u);
}

TEST(AccountDirectoryName, DigitsOfTheNumberCutToThree) {
  EXPECT_EQ(accountDirectoryName(7), "ACNT7");
  EXPECT_EQ(accountDirectoryName(123), "ACNT123");
  EXPECT_EQ(accountDirectoryName(999), "ACNT999");
}

TEST(FileSystem, DeleteAllFilesRemovesFilesAndLinksButFollowsNoLink) {
  TempDir dir;
  fs::create_directories(dir / "acct");
  fs::create_directories(dir / "outside");
  writeBytes(dir / "outside" / "KEEP", "k");
  writeBytes(dir / "acct" / "S1", "s");
  fs::create_symlink(dir / "outside" / "KEEP", dir / "acct" / "LINK");
  deleteAllFiles(dir / "acct");
  EXPECT_TRUE(fs::is_empty(dir / "acct"));
  EXPECT_EQ(readBytes(dir / "outside" / "KEEP"), "k");
}

// A link where a data file or a data directory should be is never
// followed: opening refuses it, and nothing reaches the place it leads to.
TEST(RecordFile, ALinkIsRefusedAndNothingIsWrittenWhereItLeads) {
  const struct {
    const char* name;
    std::function<void(const fs::path& root, const fs::path& outside)> makeLink;
    const char* dir;  // where the record file is opened, below the root
  } kCases[] = {
      {"a link to a file",
       [](const fs::path& r, const fs::path& o) { fs::create_symlink(o / "TARGET", r / "ABC"); }, ""},
      {"a link in small letters",
       [](const fs::path& r, const fs::path& o) { fs::create_symlink(o / "TARGET", r / "abc"); }, ""},
      {"a link to nothing yet",
       [](const fs::path& r, const fs::path& o) { fs::create_symlink(o / "NEW", r / "ABC"); }, ""},
      {"a linked directory",
       [](const fs::path& r, const fs::path& o) { fs::create_directory_symlink(o, r / "ACNT1"); }, "ACNT1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path root = dir / "root";
    const fs::path outside = dir / "outside";
    fs::create_directories(root);
    fs::create_directories(outside);
    writeBytes(outside / "TARGET", "OUTSIDE");
    writeBytes(outside / "ABC", "OUTSIDE");
    c.makeLink(root, outside);
    OpenFiles files;
    try {
      RecordFile f(files, root / c.dir, "ABC", 4);
      f.write(1);
      ADD_FAILURE() << "the link was followed";
    } catch (const FileError& e) {
      EXPECT_EQ(e.errorNumber(), ELOOP);
      EXPECT_NE(upperCase(e.what()).find("IT IS A LINK"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readBytes(outside / "TARGET"), "OUTSIDE");
    EXPECT_EQ(readBytes(outside / "ABC"), "OUTSIDE");
    EXPECT_FALSE(fs::exists(outside / "NEW"));
    EXPECT_EQ(files.count(), 0u);
  }
}

TEST(RecordFile, AFifoInThePlaceOfAFileIsAnErrorNotAWait) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "ABC").c_str(), 0644), 0);
  OpenFiles files;
  EXPECT_THROW(
      {
        RecordFile f(files, dir.path(), "ABC", 103);
        f.read(1);
      },
      FileError);
}

TEST(FileSystem, AccountDirectoriesAreNeverEnteredOrCreatedThroughALink) {
  TempDir dir;
  const fs::path root = dir / "root";
  fs::create_directories(root);
  fs::create_directories(dir / "outside");
  fs::create_directory_symlink(dir / "outside", root / "ACNT1");
  WorkingDirectory wd(root);
  try {
    wd.changeInto("ACNT1");
    ADD_FAILURE() << "entered a linked directory";
  } catch (const FileError& e) {
    EXPECT_EQ(e.errorNumber(), ELOOP);
  }
  EXPECT_EQ(wd.current(), root);
  EXPECT_FALSE(directoryHasEntries(root, "ACNT1"));
  writeBytes(dir / "outside" / "S1", "s");
  EXPECT_FALSE(directoryHasEntries(root, "ACNT1"));
  try {
    createDirectory(root, "ACNT1");
    ADD_FAILURE() << "took a link for an account directory";
  } catch (const FileError& e) {
    EXPECT_EQ(e.errorNumber(), ELOOP);
  }
  // A real directory that is already there is taken as it is.
  fs::create_directory(root / "ACNT2");
  EXPECT_NO_THROW(createDirectory(root, "ACNT2"));
}

TEST(FileSystem, TheDataRootIsResolvedOnceThroughItsLinks) {
  TempDir dir;
  fs::create_directories(dir / "real" / "VORUR");
  fs::create_directory_symlink(dir / "real", dir / "via");
  fs::create_directory_symlink(dir / "via" / "VORUR", dir / "data");
  EXPECT_EQ(prepareDataRoot(dir / "data"), fs::canonical(dir / "real" / "VORUR"));
  // A new data root is created first, then resolved.
  const fs::path created = prepareDataRoot(dir / "via" / "new");
  EXPECT_EQ(created, fs::canonical(dir / "real" / "new"));
}

TEST(FileSystem, HoldsNothingOnlyForAMissingOrEmptyFile) {
  TempDir dir;
  writeBytes(dir / "EMPTY", "");
  writeBytes(dir / "BYTE", std::string(1, '\0'));
  fs::create_directory(dir / "DIR");
  fs::create_symlink(dir / "EMPTY", dir / "LINK");
  EXPECT_TRUE(holdsNothing(dir.path(), "MISSING"));
  EXPECT_TRUE(holdsNothing(dir.path(), "EMPTY"));
  EXPECT_TRUE(holdsNothing(dir.path(), "empty"));
  EXPECT_FALSE(holdsNothing(dir.path(), "BYTE"));
  EXPECT_FALSE(holdsNothing(dir.path(), "DIR"));
  EXPECT_FALSE(holdsNothing(dir.path(), "LINK"));
}


namespace opening {

// One random layout around the name "XS1": variants of its case, each a
// file, a link to a file outside, a link to nothing or a directory; the
// account directory itself, or the directory above it, sometimes a link.
void makeLayout(std::mt19937& random, const fs::path& top) {
  const fs::path outside = top / "outside";
  fs::create_directories(outside / "DIR");
  writeBytes(outside / "TARGET", "OUTSIDE");
  const auto coin = [&random](int in) { return std::uniform_int_distribution<int>(0, in - 1)(random) == 0; };
  fs::path base = top / "base";
  if (coin(4)) {
    fs::create_directory_symlink(outside / "DIR", base);
  } else {
    fs::create_directories(base);
  }
  const fs::path account = base / "ACNT1";
  if (coin(5)) {
    fs::create_directories(outside / "ACCOUNT");
    fs::create_directory_symlink(outside / "ACCOUNT", account);
  } else {
    fs::create_directories(account);
  }
  for (const char* variant : {"XS1", "xs1", "Xs1"}) {
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
      case 0: writeBytes(account / variant, std::string("IN ") + variant); break;
      case 1: writeBytes(account / variant, ""); break;
      case 2: fs::create_symlink(outside / "TARGET", account / variant); break;
      case 3: fs::create_symlink(outside / "NOTHING", account / variant); break;
      case 4: fs::create_directory(account / variant); break;
      default: break;  // absent
    }
  }
}

// What an open did, below `top`: the file it took and what it holds, or
// its error, and every entry left in the tree.
std::string outcome(const fs::path& top, const std::function<RecordFileOpening()>& open) {
  std::string said;
  try {
    const RecordFileOpening o = open();
    struct stat st{};
    ::fstat(o.fd, &st);
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    if (::pread(o.fd, bytes.data(), bytes.size(), 0) < 0) bytes = "unreadable";
    ::close(o.fd);
    said = fs::relative(o.path, top).string() + " holding '" + bytes + "'" + (o.created ? " created" : "") +
           (o.writable ? "" : " read-only");
  } catch (const FileError& e) {
    said = std::string(e.what()) + " errno " + std::to_string(e.errorNumber());
  }
  std::vector<std::string> entries;
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it)
    entries.push_back(fs::relative(it->path(), top).string() + (it->is_symlink() ? "@" : ""));
  std::sort(entries.begin(), entries.end());
  for (const std::string& e : entries) said += "\n" + e;
  return said;
}

}  // namespace opening

TEST(RecordFile, TheOneCallOpenDoesWhatTheCarefulOneDoes) {
  std::mt19937 random(20261225);
  for (int layout = 0; layout < 400; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    TempDir fast, careful;
    std::mt19937 same = random;
    opening::makeLayout(random, fast.path());
    opening::makeLayout(same, careful.path());
    const std::string name = layout % 2 ? "xs1" : "XS1";
    const fs::path fastDir = fast / "base/ACNT1", carefulDir = careful / "base/ACNT1";
    EXPECT_EQ(opening::outcome(fast.path(), [&] { return openRecordFile(fastDir, name); }),
              opening::outcome(careful.path(), [&] { return openRecordFileCarefully(carefulDir, name); }));
  }
}

}  // namespace
}  // namespace kav
