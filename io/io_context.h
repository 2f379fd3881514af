// What both programs carry through a run: the console (screen, keyboard,
// traps), the printer, the working directory, the open files and today's
// date. One object, passed by reference; no globals.
#pragma once

#include <string>

#include "foundation/file_system.h"
#include "printer/printer.h"
#include "records/record_file.h"
#include "terminal/console.h"

namespace kav {

struct IoContext {
  // The printout held so far is written before every wait for input.
  IoContext(Console& console, PrinterPort& printer, fs::path dataRoot, std::string today)
      : console(console), printer(printer), dirs(std::move(dataRoot)), today(std::move(today)) {
    console.setBeforeWait([&printer] { printer.flush(); });
    printer.setWaitNotice([this](bool waiting) { showPrinterWait(waiting); });
  }
  ~IoContext() {
    console.setBeforeWait({});
    printer.setWaitNotice({});
  }
  IoContext(const IoContext&) = delete;
  IoContext& operator=(const IoContext&) = delete;

  Console& console;
  PrinterPort& printer;
  WorkingDirectory dirs;
  OpenFiles files;
  std::string today;  // MM-DD-YYYY

  // Every return to a menu: close all files and clear the screen.
  void closeAllFiles() { files.closeAll(); }

  // Every return to a menu ends the printout in progress, the one print
  // job from its first byte to here. A printout that did not reach the
  // printer is told on a cleared screen until Enter; then the screen is
  // cleared again. True when something was told (the screen was cleared).
  bool endPrintout();

  // Shown while the program waits for a slow print command.
  static constexpr std::string_view kPrinterWait = "PLEASE WAIT - THE PRINTER COMMAND IS TAKING THE PRINTOUT";

 private:
  // The notice on the row the next message will use, and gone again.
  void showPrinterWait(bool waiting);
  struct Notice {
    int row = 0;  // 0: none shown
    int cursorRow = 1;
    int cursorColumn = 1;
  } notice_;
};

}  // namespace kav
