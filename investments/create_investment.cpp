// Creating an investment. From the allocation on, F1 aborts the creation:
// the new files are deleted and the number released, so an abandoned
// creation never leaves a half-made investment or a claimed number.
// Leaving through the file-name list (F4) undoes it only before the header
// is written; after that it keeps the header, the confirmed records and
// the number, as the user would expect of what was confirmed.
#include "investments/create_investment.h"

#include "core/function_keys.h"
#include "core/risk_guidance_chart.h"
#include "investments/erase_investment.h"
#include "investments/transaction_entry.h"

namespace kav {

namespace {

std::optional<InvestmentType> askType(Console& con) {
  con.blankLines(2);
  for (;;) {
    con.at(20, "ESTABLISH TYPE OF NEW INVESTMENT");
    con.at(20, "********************************");
    con.at(23, "(TO CREATE THE FILE NAME)");
    con.newLine();
    con.newLine();
    con.at(5, "*** IS IT A ***");
    con.newLine();
    con.newLine();
    con.at(5, "A STOCK (DENOMINATED IN SHARES) -------------------- PRESS 1");
    con.at(5, "A BOND (DENOMINATED IN BOND SHARES) ---------------- PRESS 2");
    con.at(5, "A FIXED INVESTMENT (DENOMINATED IN DOLLARS) -------- PRESS 3");
    con.at(5, "AN APPRECIABLE INVESTMENT (DENOMINATED IN DOLLARS) - PRESS 4");
    con.newLine();
    con.newLine();
    con.at(15, "TO RETURN TO MASTER MENU ------- PRESS 5");
    con.newLine();
    switch (con.readMenuKey().code()) {
      case '1': return InvestmentType::Stock;
      case '2': return InvestmentType::Bond;
      case '3': return InvestmentType::Fixed;
      case '4': return InvestmentType::Appreciable;
      case '5': return std::nullopt;
      default: break;
    }
    con.beep();
    con.clear();
    con.printLine("INPUT ERROR");
    con.newLine();
  }
}

// A whole-line answer of at most `limit` characters; `refuse` prints the
// message of an over-long one.
template <typename Refuse>
std::string askLimited(Console& con, int leadingLines, const char* prompt, std::size_t limit,
                       Refuse refuse) {
  for (;;) {
    con.blankLines(leadingLines);
    std::string answer = con.askLine(prompt);
    if (answer.size() <= limit) return answer;
    con.beep();
    refuse(answer.size() - limit);
  }
}

// F2 at the prompt shows the guidance chart and asks again.
std::string askRiskFactor(Console& con) {
  ReturnPoint prompt(con.returnPoints(), {2});
  const FunctionKeyScope keys(con.traps(), KeyContext::RiskFactorPrompt,
                              {{KeyAction::GuidanceChart, [&prompt] { prompt.returnHere(); }}});
  return prompt.loop(
      [&con] {
        for (;;) {
          con.newLine();
          con.print("ENTER THE RISK FACTOR (1 TO 7) - ");
          con.setColours(15, 14);
          con.print("PRESS F2 & ENTER FOR GUIDANCE");
          con.setColours(15, 9, 7);
          std::string answer = con.askLine(" ? - ");
          if (answer.size() <= 9) return answer;
          con.beep();
          con.printLine("LIMIT IS 9 CHARACTERS - TRY AGAIN");
        }
      },
      [&con] { showRiskGuidanceChart(con); });
}

// "Y" or "N"; lower case counts.
std::string askReinvestment(Console& con) {
  for (;;) {
    con.blankLines(3);
    const std::string answer = con.askText("ARE EARNINGS AUTOMATICALLY REINVESTED (Y OR N)", true);
    if (answer == "Y" || answer == "y") return "Y";
    if (answer == "N" || answer == "n") return "N";
    con.newLine();
    con.beep();
    con.printLine("ANSWER MUST BE Y OR N - TRY AGAIN.");
  }
}

// Undoes a creation in progress (files deleted, number released) when a
// function key leaves it before it was committed. A session that ends
// otherwise (a failure, a killed process) leaves the claim for the next
// creation to take again.
class CreationGuard {
 public:
  explicit CreationGuard(Context& ctx) : ctx_(ctx) {}

  template <typename Body>
  Place run(Body&& body) {
    try {
      return body();
    } catch (const JumpTo&) {
      if (!committed_) undo();
      throw;
    } catch (const ReturnTo&) {
      if (!committed_) undo();
      throw;
    }
  }
  void assign(std::string name) { name_ = std::move(name); }
  // Kept from here on when a key leaves the creation.
  void commit() { committed_ = true; }
  // Undoes now, also after the commit: F1 takes back all of it.
  void undo() {
    committed_ = true;
    ctx_.closeAllFiles();
    if (!name_.empty()) eraseInvestment(ctx_, name_, EraseCaller::AbandonedCreation);
  }

 private:
  Context& ctx_;
  std::string name_;  // empty until a number is assigned
  bool committed_ = false;
};

}  // namespace

std::optional<InvestmentHeader> askHeaderQuestions(Context& ctx, HeaderForm form,
                                                   std::string_view storedReinvestFlag) {
  Console& con = ctx.console;
  for (;;) {
    InvestmentHeader h;
    h.issueName = askLimited(con, 1, "WHAT IS THE NAME OF THE INVESTMENT - i.e. ABC CO.? ", 30,
                             [&con](std::size_t excess) {
                               con.printLine("CAN NOT HAVE OVER 30 CHARACTERS.");
                               con.print("YOU HAVE ");
                               con.printNumber(static_cast<double>(excess));
                               con.printLine(" TOO MANY CHARACTERS-TRY AGAIN.");
                             });
    h.owner = askLimited(con, 1, "HOW IS THE INVESTMENT LEGALLY HELD - WHO IS THE OWNER? ", 20,
                         [&con](std::size_t) { con.printLine("CAN NOT HAVE OVER 20 CHARACTERS - TRY AGAIN."); });
    h.riskFactor = askRiskFactor(con);
    h.comment1 = askLimited(con, 2, "ENTER ANY COMMENT - ", 68, [&con](std::size_t) {
      con.printLine("LIMIT IS 68 CHARACTERS(WRAPS AROUND 8 CHARACTERS) - TRY AGAIN.");
    });
    h.comment2 = askLimited(con, 1, "ANY FURTHER COMMENT? - ", 68, [&con](std::size_t) {
      con.printLine("LIMIT IS 68 CHARACTERS(WRAPS AROUND 11 CHARACTERS) - TRY AGAIN.");
    });
    if (form == HeaderForm::Change) con.newLine();
    con.at(12, "**  NEXT ENTRY CAN'T BE CHANGED BY EDITING  **");
    con.at(19, "** USE 'N' FOR AMORTIZED LOANS  **");
    con.newLine();
    h.reinvestFlag = askReinvestment(con);
    if (form == HeaderForm::Change &&
        (storedReinvestFlag.empty() || storedReinvestFlag.front() != h.reinvestFlag.front())) {
      con.clear();
      con.beep();
      con.newLine();
      con.printLine("CAN NOT CHANGE STATUS OF REINVESTMENT - ERASE FILE & START OVER.");
      ctx.closeAllFiles();
      con.waitForEnter("PRESS ENTER", true);
      con.clear();
      return std::nullopt;
    }
    con.blankLines(2);
    if (errorReported(con)) {
      con.clear();
      continue;
    }
    return h;
  }
}

Place createInvestment(Context& ctx) {
  Console& con = ctx.console;
  con.clear();
  const auto type = askType(con);
  if (!type) {
    con.clear();
    return Place::MasterMenu;
  }

  CreationGuard creation(ctx);
  const FunctionKeyScope keys(con.traps(), KeyContext::CreatingInvestment,
                              {{KeyAction::EraseNewInvestment, [&ctx, &creation] {
                                  creation.undo();  // closes every file
                                  ctx.console.clear();
                                  throw JumpTo{Place::MasterMenu};
                                }}});

  return creation.run([&] {
    con.clear();
    con.blankLines(4);
    con.printLine("SEARCHING FOR AN UNUSED FILE NUMBER.");
    const auto name = allocateFileNumber(ctx, *type);
    if (!name) {
      reportAllFileNumbersUsed(ctx);
      return Place::IntroductoryMenu;
    }
    creation.assign(*name);

    con.clear();
    con.blankLines(2);
    con.at(12, "** THE ASSIGNED FILE NAME IS ------------- " + *name + " **");
    con.newLine();
    { TypedRecordFile<InvestmentHeader> header(ctx.files, ctx.dirs.current(), *name); }
    con.blankLines(3);

    const auto header = askHeaderQuestions(ctx, HeaderForm::Create);
    if (!header) return Place::MasterMenu;  // only the change form refuses
    writeInvestmentHeader(ctx, *name, *header);
    // Written: only F1 undoes the creation from here.
    creation.commit();

    con.clear();
    ctx.closeAllFiles();
    con.blankLines(3);
    TransactionDialogue d{*name, *type, header->issueName, header->reinvestFlag == "Y", true};
    return runTransactionDialogue(ctx, d, 1);
  });
}

}  // namespace kav
