// The setup program: asks whether the machine shows graphics and which
// printer is attached, writes the answers to "SETIT" in the data root and
// prints a test line whose length tells the user whether the chosen pitch
// code works.
#include "setup/primup.h"

#include <optional>

#include "foundation/file_system.h"
#include "settings/setup_record.h"
#include "setup/printer_code_table.h"
#include "terminal/box.h"

namespace kav {

namespace {

// The graphics question. Every run starts the record afresh, so both
// printer codes stay zero bytes until a code letter is chosen.
void askGraphics(IoContext& io) {
  Console& con = io.console;
  con.blankLines(3);
  Box box(con, 16, 45);
  box.top();
  box.row("          COMPUTER SETUP PROGRAM    ");
  box.separator();
  box.empty();
  box.row("  IF YOU HAVE GRAPHIC CAPABILITY -- PRESS 1  ");
  box.row("  IF WITHOUT GRAPHIC CAPABILITY --- PRESS 2  ");
  box.bottom();
  const Key key = con.readMenuKey();
  RecordFile file(io.files, io.dirs.current(), setit::kFileName, setit::kRecordLength);
  const char answer = static_cast<char>(key.code());
  file.buffer().setField(setit::graphicsCapable, std::string_view(&answer, 1));
  file.write(1);
  file.close();
}

// True when the user goes on to configure the printer ("2" leaves).
bool wantsPrinterSetup(Console& con) {
  con.clear();
  con.blankLines(4);
  Box box(con, 6, 65);
  box.top();
  box.rowAt(24, "PRINTER CONFIGURIZATION PROGRAM");
  box.separator();
  box.row("    IT IS NOT NECESSARY TO RUN THIS PROGRAM IF YOU CAN SET THE   ");
  box.row(" PRINTER TO 12 CHARACTERS PER INCH FROM A SWITCH ON THE PRINTER. ");
  box.row("   HOWEVER FOR CONVENIENT OPERATION IT IS ADVISABLE TO RUN IT.   ");
  box.bottom();
  con.newLine();
  con.at(21, "TO CONFIGURE THE PRINTER ---- PRESS 1");
  con.newLine();
  con.at(21, "TO EXIT THE PROGRAM --------- PRESS 2");
  con.newLine();
  return con.readMenuKey().code() != '2';
}

// The printer list in its two pages.
void reviewCodes(Console& con) {
  con.waitForEnter("PRESS ENTER TO CONTINUE");
  con.clear();
  con.blankLines(2);
  con.printLine("THIS PROGRAM PROVIDES A TEST TO VERIFY PROPER CONFIGURATION");
  con.printLine("IF NOT VERIFIED RUN THE PROGRAM AGAIN");
  con.newLine();
  con.printLine("MAKE NOTE OF THE PRINTER CODE REPRESENTING YOUR PRINTER");
  con.printLine("(IF NOT LISTED TRY THE BRAND NAME OR ELSE TRY CODE 'C')");
  con.newLine();
  for (std::string_view line : kPrinterListPage1) con.printLine(line);
  con.newLine();
  con.waitForEnter("MAKE NOTE OF YOUR PRINTER CODE (PRESS ENTER FOR MORE PRINTERS)");
  con.newLine();
  for (std::string_view line : kPrinterListPage2) con.printLine(line);
  con.newLine();
  con.waitForEnter("HAVING MADE NOTE OF YOUR PRINTER CODE LETTER PRESS ENTER TO CONTINUE");
}

enum class CodeChoice { Exit, Review, Letter };

// The code choice; a refused key beeps and asks again on a cleared screen
// that keeps the refusal above the choice until the next key.
CodeChoice chooseCode(Console& con, PrinterCode& chosen) {
  bool refused = false;
  for (;;) {
    con.clear();
    con.blankLines(2);
    if (refused) con.print("INPUT ERROR - TRY AGAIN");
    con.newLine();
    con.printLine("TO CONFIGURE YOUR PRINTER --- PRESS THE PRINTER CODE LETTER");
    con.printLine("TO EXIT THE PROGRAM --------- PRESS 1");
    con.printLine("TO REVIEW THE PRINTER CODES - PRESS 2");
    const std::uint8_t code = con.readMenuKey().code();
    if (code == '1') return CodeChoice::Exit;
    if (code == '2') return CodeChoice::Review;
    if (const auto found = printerCodeFor(code)) {
      chosen = *found;
      con.newLine();
      return CodeChoice::Letter;
    }
    con.beep();
    refused = true;
  }
}

// Stores the codes in record 1, keeping the graphics answer, and prints the
// test line with the stored codes in front of it. The codes are read back
// the way KAVELTO reads them, so the test shows what its reports will get.
void storeAndTest(IoContext& io, const PrinterCode& code) {
  Console& con = io.console;
  RecordFile file(io.files, io.dirs.current(), setit::kFileName, setit::kRecordLength);
  file.read(1);
  file.buffer().setText(setit::printerCode1, printerCodeText(code.code1));
  file.buffer().setText(setit::printerCode2, printerCodeText(code.code2));
  file.write(1);
  file.close();
  const SetupRecord stored = readSetup(io);

  con.clear();
  con.blankLines(3);
  con.at(15, "TEST OF PRINTER");
  con.newLine();
  con.newLine();
  io.printer.namePrintout("printer-test");
  io.printer.sendPitchCodes(stored.printerCode1, stored.printerCode2);
  io.printer.print("THIS LINE OF TEXT SHOULD BE ****** 4 INCHES LONG");
  io.printer.endLine();
  con.newLine();
  con.printLine("IF THE LINE IS 4 INCHES LONG THE PROGRAM IS MODIFIED FOR YOUR PRINTER");
  // The test line is a printout of its own, over before the next choice.
  io.endPrintout();
}

enum class AfterTest { Exit, AnotherPrinter };

AfterTest askAfterTest(Console& con) {
  for (;;) {
    con.newLine();
    con.printLine("TO EXIT THE PROGRAM ---------- PRESS 1");
    con.printLine("TO SELECT ANOTHER PRINTER ---- PRESS 2");
    const std::uint8_t code = con.readMenuKey().code();
    if (code == '1') return AfterTest::Exit;
    if (code == '2') return AfterTest::AnotherPrinter;
    con.beep();
    con.printLine("ENTRY MUST BE '1' OR '2' -- TRY AGAIN");
  }
}

int runDialogue(IoContext& io) {
  Console& con = io.console;
  con.clear();
  io.dirs.changeToRoot();
  askGraphics(io);
  if (!wantsPrinterSetup(con)) {
    io.dirs.changeToRoot();
    return 0;
  }
  con.clear();
  con.blankLines(2);
  con.printLine("PLACE PAPER IN PRINTER AND PUT PRINTER ON LINE");
  for (;;) {
    reviewCodes(con);
    PrinterCode chosen{};
    CodeChoice choice;
    while ((choice = chooseCode(con, chosen)) == CodeChoice::Review) reviewCodes(con);
    if (choice == CodeChoice::Exit) {
      con.clear();
      io.dirs.changeToRoot();
      return 0;
    }
    storeAndTest(io, chosen);
    if (askAfterTest(con) == AfterTest::Exit) {
      io.dirs.changeToRoot();
      io.closeAllFiles();
      return 0;
    }
    io.closeAllFiles();
    con.clear();
    con.newLine();
    con.printLine("TURN PRINTER OFF, THEN BACK ON");
    con.waitForEnter("PRESS ENTER TO CONTINUE");
  }
}

// A settings write or the printer that fails must not pass for a finished
// setup: the user is told, and the run ends with a failure status.
int reportFailure(IoContext& io, const FileError& error) {
  io.closeAllFiles();
  Console& con = io.console;
  con.clear();
  con.beep();
  con.newLine();
  con.printLine("THE SETUP WAS NOT COMPLETED - A FILE COULD NOT BE USED:");
  con.printLine(upperCase(error.what()));
  con.newLine();
  con.askText("PRESS ENTER");
  return 1;
}

}  // namespace

int runPrimup(IoContext& io) {
  try {
    return runDialogue(io);
  } catch (const FileError& error) {
    return reportFailure(io, error);
  }
}

}  // namespace kav
