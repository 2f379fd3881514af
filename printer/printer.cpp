// Printer output and the file destination. The file is opened when a
// printout starts and closed when it ends; every write reaches the file
// before the call returns.
#include "printer/printer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/file_system.h"
#include "records/number_text.h"

namespace kav {

FilePrinter::~FilePrinter() { closeFile(); }

int FilePrinter::closeFile() {
  if (fd_ < 0) return 0;
  struct stat st{};
  if (created_ && writeFailed_ && ::fstat(fd_, &st) == 0 && st.st_size == 0) ::unlink(device_.c_str());
  const int closed = ::close(fd_);
  fd_ = -1;
  created_ = writeFailed_ = false;
  return closed;
}

void FilePrinter::startPrintout() {
  if (fd_ >= 0) return;
  if (kind_ == PrinterFile::UsersOwn) {
    // Through a link as any program would, creating what a dangling one
    // names; a new file is private all the same.
    fd_ = ::open(device_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd_ < 0 && errno == ENOENT) {
      fd_ = ::open(device_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kPrivateFileMode);
      created_ = fd_ >= 0;
      if (created_) ::fchmod(fd_, kPrivateFileMode);
    }
  } else {
    // Non-blocking for the open alone, so that a FIFO found in its place
    // cannot hold the program there.
    fd_ = openCreatingPrivate(AT_FDCWD, device_.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                              created_);
    if (fd_ >= 0) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  }
  if (fd_ < 0) throw FileError("CANNOT REACH THE PRINTER", device_, errno);
}

void FilePrinter::write(std::string_view bytes) {
  startPrintout();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      writeFailed_ = true;
      throw FileError("CANNOT WRITE TO THE PRINTER", device_, put < 0 ? errno : ENOSPC);
    }
    done += static_cast<std::size_t>(put);
  }
}

PrintoutProblem FilePrinter::finishPrintout(const std::string&) {
  if (fd_ < 0) return {};
  const int closed = closeFile();
  const int err = errno;
  if (closed == 0) return {};
  return {"THE PRINTOUT MAY NOT HAVE REACHED THE PRINTER FILE", upperCase(device_.string()),
          upperCase(std::strerror(err))};
}

PrinterPort::PrinterPort(std::filesystem::path device)
    : PrinterPort(std::make_unique<FilePrinter>(std::move(device))) {}

PrinterPort::PrinterPort(std::unique_ptr<PrinterDestination> destination) : destination_(std::move(destination)) {}

PrinterPort::~PrinterPort() {
  try {
    endPrintout();
  } catch (...) {
    // The run is over; there is no screen left to tell.
  }
}

PrinterPort::LineHold::~LineHold() {
  if (--port_.holds_ > 0) return;
  try {
    port_.flushWhenFull();
  } catch (...) {
    // Only reached while an exception leaves the line unfinished; that
    // exception is the one that tells.
  }
}

void PrinterPort::send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!printing_) {
    destination_->startPrintout();
    printing_ = true;
  }
  held_.append(bytes);
  flushWhenFull();
}

void PrinterPort::flushWhenFull() {
  if (holds_ == 0 && held_.size() >= kHoldFull) flush();
}

void PrinterPort::flush() {
  if (held_.empty()) return;
  // Emptied also when the write fails, keeping its room for the next line.
  struct Empty {
    std::string& bytes;
    ~Empty() { bytes.clear(); }
  } empty{held_};
  destination_->write(held_);
}

PrintoutProblem PrinterPort::endPrintout() {
  if (!printing_) {
    name_.clear();  // named, but nothing was printed
    return {};
  }
  std::optional<FileError> failure;
  try {
    flush();
  } catch (const FileError& error) {
    failure = error;  // told once the job is over
  }
  printing_ = false;
  PrintoutProblem problem = destination_->finishPrintout(name_.empty() ? "printout" : name_);
  name_.clear();
  if (failure) throw *failure;
  return problem;
}

namespace {

// A control byte in printed text (a damaged or foreign name) would drive
// the printer: the pitch command is the only one it is ever sent.
bool controlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Whether `text` may hold a control byte, eight bytes at a time. Of each
// byte without its top bit, one below 0x20 sets that bit less 0x20, and
// 0x7F sets it plus one; bytes with the top bit are not control bytes. A
// borrow can raise a false alarm after such a byte, which only sends the
// text through the exact test, but never hide a control byte.
bool mayHoldControlByte(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  std::size_t i = 0;
  std::uint64_t found = 0;
  const auto test = [&](std::uint64_t w) {
    const std::uint64_t low = w & ~kTops;
    found |= ((low - 0x20 * kOnes) | (low + kOnes)) & ~w & kTops;
  };
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + i, sizeof w);
    test(w);
  }
  if (i == text.size()) return found != 0;
  // The last few bytes: the word that ends with them when the text has
  // one (its bytes tested again say the same), else themselves in a word of
  // blanks.
  std::uint64_t w = 0x2020202020202020;
  if (text.size() >= 8)
    std::memcpy(&w, text.data() + text.size() - 8, sizeof w);
  else
    std::memcpy(&w, text.data(), text.size());
  test(w);
  return found != 0;
}

}  // namespace

void PrinterPort::print(std::string_view text) {
  if (mayHoldControlByte(text) && std::any_of(text.begin(), text.end(), controlByte)) {
    std::string blanked(text);
    std::replace_if(blanked.begin(), blanked.end(), controlByte, ' ');
    printText(blanked);
    return;
  }
  printText(text);
}

void PrinterPort::printText(std::string_view text) {
  // Most pieces end before the width: no line is broken in them.
  if (column_ + static_cast<long>(text.size()) - 1 <= width_) {
    send(text);
    column_ += static_cast<int>(text.size());
    return;
  }
  std::string out;
  for (char c : text) {
    if (column_ > width_) {
      out += "\r\n";
      column_ = 1;
    }
    out += c;
    ++column_;
  }
  send(out);
}

void PrinterPort::at(int column, std::string_view text) {
  // The usual piece of a report line: at or after the printer's column,
  // ending before the width, plain text. Its blanks and text go into the
  // hold at once, the bytes tab and print would send.
  if (printing_ && column >= column_ && column - 1 + static_cast<long>(text.size()) <= width_ &&
      !mayHoldControlByte(text)) {
    held_.append(static_cast<std::size_t>(column - column_), ' ');
    held_.append(text);
    column_ = column + static_cast<int>(text.size());
    flushWhenFull();
    return;
  }
  tab(column);
  print(text);
}

void PrinterPort::tab(int column) {
  if (column < 1) column = 1;
  if (column_ > column) endLine();
  if (column_ < column) blanks(column - column_);
}

void PrinterPort::blanks(int count) {
  if (count <= 0) return;
  static constexpr std::string_view kBlanks = "                                                                ";
  // Blanks that end before the width go in pieces, without a string made.
  while (count > 0 && column_ + count - 1 <= width_) {
    const int piece = std::min(count, static_cast<int>(kBlanks.size()));
    printText(kBlanks.substr(0, static_cast<std::size_t>(piece)));
    count -= piece;
  }
  if (count > 0) printText(std::string(static_cast<std::size_t>(count), ' '));
}

void PrinterPort::printNumber(double value) { print(plainNumberText(value)); }

void PrinterPort::endLine() {
  send("\r\n");
  column_ = 1;
  if (lineEndHook_) lineEndHook_();
}

void PrinterPort::blankLines(int count) {
  for (int i = 0; i < count; ++i) endLine();
}

void PrinterPort::sendPitchCodes(int code1, int code2) {
  const char bytes[3] = {27, static_cast<char>(code1 & 0xFF), static_cast<char>(code2 & 0xFF)};
  send(std::string_view(bytes, 3));
}

}  // namespace kav
