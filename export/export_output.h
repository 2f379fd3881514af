// Where an export's text goes: it is made entry by entry into one buffer,
// which is handed on whenever it holds 256 KiB, so the text of an account
// of any size is never held whole.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "foundation/file_system.h"

namespace kav {

class ExportOutput {
 public:
  using Deliver = std::function<void(std::string_view)>;
  // A few system calls for an account of any size, in little memory.
  static constexpr std::size_t kBlock = 256 * 1024;

  explicit ExportOutput(Deliver deliver) : deliver_(std::move(deliver)) { buffer_.reserve(2 * kBlock); }
  // Text is appended here...
  std::string& text() { return buffer_; }
  // ...and handed on after each entry once a block is full.
  void spill() {
    if (buffer_.size() >= kBlock) flush();
  }
  void flush();

 private:
  Deliver deliver_;
  std::string buffer_;
};

// An ExportOutput that appends to a string, for a text made whole.
class TextOutput {
 public:
  TextOutput() : output_([this](std::string_view part) { text_ += part; }) {}
  ExportOutput& output() { return output_; }
  std::string take() {
    output_.flush();
    return std::move(text_);
  }

 private:
  std::string text_;
  ExportOutput output_;
};

// The file given with --output. A regular file or a new one is written
// whole or not at all: the text goes to a new file beside it, which
// replaces it only once all of it is on disk, and a failure leaves the
// target as it was. A FIFO or a character device (a pipe, a terminal,
// /dev/null) is written in place, as it stands. A symbolic link, a
// directory or anything else is refused.
class OutputFile {
 public:
  // ExportError when the file is refused or cannot be opened.
  explicit OutputFile(const fs::path& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // ExportError when a write fails.
  void write(std::string_view bytes);
  // The text is complete: a temporary file replaces the target.
  void commit();

 private:
  [[noreturn]] void fail(int error);

  fs::path path_;
  fs::path temporary_;  // empty when written in place
  int fd_ = -1;
};

// Writes `text` to `path` as OutputFile does.
void writeOutputFile(const fs::path& path, std::string_view text);

}  // namespace kav
