// The file-name lists. The names come from the portfolio, not from the
// directory: only investments recorded with a value are listed.
#include "shell/file_name_lists.h"

#include <string>

#include "core/function_keys.h"
#include "core/store_record.h"
#include "portfolio/portfolio_file.h"
#include "records/number_text.h"
#include "shell/accounts.h"
#include "terminal/box.h"

namespace kav {

namespace {

constexpr MenuLine kMenuLines[] = {
    menuRowAt(17, "MENU FOR VIEWING INVESTMENT FILE NAMES"),
    menuSeparator(),
    menuRow(" FOR ALL FILE NAMES --------------------- PRESS 0 "),
    menuRow(" FOR STOCK FILE NAMES ONLY -------------- PRESS 1 "),
    menuRow(" FOR BOND FILE NAMES ONLY --------------- PRESS 2 "),
    menuRow(" FOR FIXED DOLLAR FILE NAMES ONLY ------- PRESS 3 "),
    menuRow(" FOR APPRECIABLE DOLLAR FILE NAMES ONLY - PRESS 4 "),
    menuEmpty(),
    menuRow(" TO RETURN TO INTRODUCTORY MENU --------- PRESS 5 "),
};
constexpr BoxedMenu kMenu{10, 50, kMenuLines};
// Shown again below the input error: the choice rows on.
constexpr std::size_t kFirstChoiceLine = 2;

constexpr const char* kTitles[] = {
    "    LIST OF ALL INVESTMENT FILE NAMES",     "    LIST OF STOCK INVESTMENT FILE NAMES",
    "    LIST OF BOND INVESTMENT FILE NAMES",    "    FIXED DOLLAR INVESTMENT FILE NAMES",
    " APPRECIABLE DOLLAR INVESTMENT FILE NAMES",
};
// The type each filter key 1 to 4 keeps.
constexpr InvestmentType kFilterTypes[] = {InvestmentType::Stock, InvestmentType::Bond, InvestmentType::Fixed,
                                           InvestmentType::Appreciable};

constexpr int kListColumn = 8;
constexpr int kListWidth = 44;
constexpr int kRowsPerPage = 16;

// '0' to '4' for a list; '5' for the introductory menu.
char chooseList(Console& con) {
  con.clear();
  con.blankLines(4);
  drawBoxedMenu(con, kMenu);
  for (;;) {
    const char key = static_cast<char>(con.readMenuKey().code());
    if (key >= '0' && key <= '5') return key;
    con.beep();
    con.newLine();
    con.printLine("INPUT ERROR-TRY AGAIN");
    drawBoxedMenuFrom(con, kMenu, kFirstChoiceLine);
  }
}

struct AccountHeading {
  double number = 0;
  std::string name;
};

// The rate-of-return section starts from an emptied session, so its
// account is read from the directory it works in, leaving the session as
// it is.
AccountHeading headingOfCurrentDirectory(Context& ctx) {
  const std::string directory = ctx.dirs.current().filename().string();
  AccountHeading heading;
  heading.number = accountNumberOfDirectory(directory);
  if (heading.number >= 1) {
    StoreFile store(ctx.files, ctx.dirs.dataRoot());
    heading.name = store.read(static_cast<long>(heading.number)).accountName;
  }
  return heading;
}

bool listed(const PortfolioRecord& record, char filter) {
  double holdings = record.holdings;
  // An unpriced stock or bond has nothing on the portfolio.
  if (record.unitType() && record.marketPrice == 0) holdings = 0;
  if (!record.issueName.empty() && record.issueName.front() == '9') return false;
  if (holdings == 0 || !(static_cast<float>(holdings) > 0.00099f)) return false;
  if (record.type == InvestmentType::Appreciable && record.valuationPrice * holdings == 0) return false;
  if (filter != '0' && record.type != kFilterTypes[filter - '1']) return false;
  return true;
}

void showList(Context& ctx, char filter) {
  Console& con = ctx.console;
  con.clear();
  con.blankLines(2);
  Box box(con, kListColumn, kListWidth);
  box.top();
  box.rowAt(10, kTitles[filter - '0']);
  AccountHeading heading;
  if (ctx.session.accountNumber == 0) {
    heading = headingOfCurrentDirectory(ctx);
  } else {
    loadAccountName(ctx);
    heading = {ctx.session.accountNumber, ctx.session.accountName};
  }
  PortfolioFile portfolio(ctx);
  box.rowAt({{9, " ACCOUNT " + plainNumberText(heading.number)}, {22, heading.name}});
  box.separator();
  int lines = 1;
  const long count = portfolio.recordCount();
  for (long n = 1; n <= count; ++n) {
    if (lines > kRowsPerPage) {
      con.waitForEnter("                  FOR MORE PRESS ENTER", true);
      lines = 1;
    }
    const PortfolioRecord record = portfolio.read(n);
    if (!listed(record, filter)) continue;
    box.rowAt({{10, record.issueName}, {48, record.fileName}});
    ++lines;
  }
  ctx.closeAllFiles();
  box.bottom();
  con.newLine();
  con.waitForEnter("              TO RESUME OPERATION, PRESS ENTER", true);
}

}  // namespace

void showFileNameLists(Context& ctx) {
  Console& con = ctx.console;
  // Named before the lists open: their own F4 is no return point.
  const ReturnPoint* back = con.returnPoints().innermostTaking(4);
  {
    // Put back for the context the lists return to.
    const FunctionKeyScope keys(con.traps(), KeyContext::FileNameList);
    const char key = chooseList(con);
    if (key == '5') throw JumpTo{Place::IntroductoryMenu};
    showList(ctx, key);
    con.clear();
  }
  if (back) back->returnHere();
  throw JumpTo{Place::MasterMenu};
}

}  // namespace kav
