// The printer: raw bytes appended to a file standing for the parallel port.
// Lines end in CR LF; a line longer than the set width is broken after it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kav {

class PrinterPort {
 public:
  explicit PrinterPort(std::filesystem::path device) : device_(std::move(device)) {}

  void setWidth(int columns) { width_ = columns; }
  int width() const { return width_; }
  // Called after every line: a step boundary for the function-key traps.
  void setLineEndHook(std::function<void()> hook) { lineEndHook_ = std::move(hook); }

  void print(std::string_view text);
  // To `column` (next line when already past it).
  void tab(int column);
  void at(int column, std::string_view text) { tab(column); print(text); }
  void blanks(int count);
  void printNumber(double value);  // plain number text and one blank
  void endLine();
  void blankLines(int count);
  // ESC and the two codes as single bytes; no line end, no column.
  void sendPitchCodes(int code1, int code2);

  int column() const { return column_; }
  const std::filesystem::path& device() const { return device_; }

 private:
  void send(std::string_view bytes);

  std::filesystem::path device_;
  int width_ = 80;
  int column_ = 1;
  std::function<void()> lineEndHook_;
};

}  // namespace kav
