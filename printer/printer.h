// The printer: lines of text with CR LF ends and the pitch command, sent to
// a destination the reports never see (a file, a printer command or a PDF
// file). A line longer than the set width is broken after it.
//
// A printout is one job: it starts with its first byte and ends when the
// program returns to a menu, which calls endPrintout (through the context).
// The destination stays open for the whole job. What is printed is held and
// written in one piece before the program next waits for the user (the
// console asks for it: see IoContext), at the end of the job, and whenever
// a long printout has filled the hold, never in the middle of a held line.
// So every line printed before a question is in the destination when the
// question is asked, whatever happens to the program after it, and a
// report of hundreds of lines is a few writes instead of one a line.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kav {

// What went wrong with a printout, as lines for the screen; empty when it
// reached its destination.
using PrintoutProblem = std::vector<std::string>;

// Where printouts go. Each job is start, writes, finish.
class PrinterDestination {
 public:
  virtual ~PrinterDestination() = default;
  // The first byte of a printout is on its way. May throw FileError.
  virtual void startPrintout() = 0;
  // May throw FileError; a destination that reports at the end instead
  // keeps the failure and drops what follows.
  virtual void write(std::string_view bytes) = 0;
  // The printout is complete; `name` says which report it was. Never throws.
  virtual PrintoutProblem finishPrintout(const std::string& name) = 0;
  // Told `true` when the destination has been waiting for a slow printer
  // for a moment and `false` when the wait is over, so that the screen
  // can say why the program seems to stand still. Must not throw.
  using WaitNotice = std::function<void(bool waiting)>;
  virtual void setWaitNotice(WaitNotice) {}
};

// Whose file the printer file is. The default one in the data root is a
// data file: a link in its place is refused, as for every data file. A
// file the user named is the user's own: links are followed. Either is
// created readable by its owner alone.
enum class PrinterFile { UsersOwn, InDataRoot };

// The exact bytes appended to a file (the parallel port's stand-in). A
// failure to open or write it throws FileError at once.
class FilePrinter : public PrinterDestination {
 public:
  explicit FilePrinter(std::filesystem::path device, PrinterFile kind = PrinterFile::UsersOwn)
      : device_(std::move(device)), kind_(kind) {}
  ~FilePrinter() override;

  void startPrintout() override;
  void write(std::string_view bytes) override;
  PrintoutProblem finishPrintout(const std::string& name) override;

 private:
  // Closes the file; one this printout created is removed again when a
  // write to it failed before any byte reached it (a full disk).
  int closeFile();

  std::filesystem::path device_;
  PrinterFile kind_;
  int fd_ = -1;
  bool created_ = false;
  bool writeFailed_ = false;
};

class PrinterPort {
 public:
  // Appends to the file `device`.
  explicit PrinterPort(std::filesystem::path device);
  explicit PrinterPort(std::unique_ptr<PrinterDestination> destination);
  // Ends a printout still in progress; what went wrong is lost then.
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  void setWidth(int columns) { width_ = columns; }
  int width() const { return width_; }
  // Called after every line: a step boundary for the function-key traps.
  void setLineEndHook(std::function<void()> hook) { lineEndHook_ = std::move(hook); }
  void setWaitNotice(PrinterDestination::WaitNotice notice) { destination_->setWaitNotice(std::move(notice)); }

  // Text only: a control byte in it prints as a blank.
  void print(std::string_view text);
  // To `column` (next line when already past it).
  void tab(int column);
  // tab then print.
  void at(int column, std::string_view text);
  void blanks(int count);
  void printNumber(double value);  // plain number text and one blank
  void endLine();
  void blankLines(int count);
  // ESC and the two codes as single bytes; no line end, no column.
  void sendPitchCodes(int code1, int code2);

  int column() const { return column_; }

  // Which report the printout in progress is, for destinations that file
  // printouts by name ("investment-S1"); cleared when the printout ends.
  void namePrintout(std::string name) { name_ = std::move(name); }
  bool printing() const { return printing_; }
  // Ends the printout in progress, if any, and says what went wrong. A
  // file destination's failure to take the last bytes is thrown as its
  // FileError once the job is over.
  PrintoutProblem endPrintout();
  // Writes what is held. May throw FileError (a file destination).
  void flush();

  // Holds the pieces of one line together until it ends: a full hold is
  // written only between lines.
  class LineHold {
   public:
    explicit LineHold(PrinterPort& port) : port_(port) { ++port_.holds_; }
    ~LineHold();
    LineHold(const LineHold&) = delete;
    LineHold& operator=(const LineHold&) = delete;

   private:
    PrinterPort& port_;
  };

 private:
  // What a hold may grow to before it is written without being asked.
  static constexpr std::size_t kHoldFull = 64 * 1024;

  void printText(std::string_view text);
  void send(std::string_view bytes);
  void flushWhenFull();

  std::unique_ptr<PrinterDestination> destination_;
  int width_ = 80;
  int column_ = 1;
  std::function<void()> lineEndHook_;
  bool printing_ = false;
  std::string name_;
  std::string held_;
  int holds_ = 0;
};

}  // namespace kav
