// Printer output. The device file is opened for each piece of output and
// closed right after, so every byte is in the file when the call returns.
#include "foundation/printer.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/file_system.h"
#include "foundation/number_text.h"

namespace kav {

// Appends all of `bytes` or throws FileError. It neither reads nor moves the column, so callers
// keep column_ in step themselves.
void PrinterPort::send(std::string_view bytes) {
  if (bytes.empty()) return;
  const int fd = ::open(device_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw FileError("CANNOT REACH THE PRINTER", device_, errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so it is reported as a full device instead of being
    // retried forever.
    if (put <= 0) {
      // Taken before close(), which may overwrite errno.
      const int err = put < 0 ? errno : ENOSPC;
      ::close(fd);
      throw FileError("CANNOT WRITE TO THE PRINTER", device_, err);
    }
    done += static_cast<std::size_t>(put);
  }
  ::close(fd);
}

void PrinterPort::print(std::string_view text) {
  std::string out;
  for (char c : text) {
    // The break waits for the next character: at width 80 the 80th leaves column_ at 81, and only
    // an 81st sends CR LF first. This break does not run the line-end hook.
    if (column_ > width_) {
      out += "\r\n";
      column_ = 1;
    }
    out += c;
    ++column_;
  }
  send(out);
}

void PrinterPort::tab(int column) {
  if (column < 1) column = 1;
  // Standing exactly at `column` needs neither a new line nor blanks.
  if (column_ > column) endLine();
  if (column_ < column) print(std::string(static_cast<std::size_t>(column - column_), ' '));
}

void PrinterPort::blanks(int count) {
  if (count > 0) print(std::string(static_cast<std::size_t>(count), ' '));
}

void PrinterPort::printNumber(double value) { print(plainNumberText(value)); }

void PrinterPort::endLine() {
  send("\r\n");
  column_ = 1;
  // Runs last, so the hook finds the line sent and the column back at 1.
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
