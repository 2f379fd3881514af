// The account the export tests read, made the way a user makes one: a
// scripted session through the menus. Account 1 holds
// - S1, a stock: two purchases, a sale, two cash dividends (one each side
//   of the turn of the century) and a record typed with the date 99/99/99,
//   which every reader takes as deleted;
// - S2, a stock that reinvests: a purchase and two reinvested dividends;
// - B1, a bond: a purchase and its interest;
// - D1, a fixed investment: an investment with a fee, interest, interest
//   with a return of capital, a return of principal;
// - P1, an appreciable investment: an investment, income, income with a
//   return of capital, recorded at 10 % appreciation.
#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "tests/support/scenario.h"

namespace kav::testing {

constexpr std::string_view kExportScenarioKeys =
    "\n\n"                             // title picture, statement screen
    "CMY ACCOUNT\n"                    // create account 1
    "W1\n"                             // open it
    // S1
    "11"                               // create an investment: a stock
    "ACME TOOL CO.\nJOINT\n3\nA COMMENT\n\nN\n\n"  // header, no reinvesting, confirmed
    "101/02/83\n100\n10\n5\n\nY"       // buy 100 at 10, commission 5; more
    "106/15/84\n50\n12.5\n5\n\nY"      // buy 50 at 12.50, commission 5; more
    "203/01/99\n30\n20\n7.5\n\nY"      // sell 30 at 20, commission 7.50; more
    "312/31/99\n45.25\n\nY"            // cash dividend 45.25; more
    "301/15/01\n10\n\nY"               // cash dividend 10 in 2001; more
    "199/99/99\n1\n1\n\n\nN"           // a purchase dated 99/99/99: deleted; no more
    "22.5\n"                           // market price at recording
    // S2
    "11"                               // create a stock
    "DIVIDEND FUND\nME\n4\n\n\nY\n\n"  // header, reinvesting
    "102/01/05\n200\n8\n\n\nY"         // buy 200 at 8, no commission; more
    "303/31/05\n2.5\n\n25\n\nY"        // 2.5 shares for a dividend of 25; more
    "306/30/05\n3\n1\n27\n\nN"         // 3 shares for 27, commission 1; no more
    "10.5\n"                           // market price
    // B1
    "12"                               // create a bond
    "TREASURY 2030\nME\n1\n\n\nN\n\n"  // header
    "107/01/10\n5\n980\n10\n\nY"       // buy 5 units at 980, commission 10; more
    "312/31/10\n250\n\nN"              // interest 250; no more
    "1010\n"                           // market price
    // D1
    "13"                               // create a fixed investment
    "SAVINGS DEPOSIT\nBANK\n1\n\n\nN\n\n"  // header
    "101/01/20\n1000\n20\n\nY"         // invest 1000, fee 20; more
    "3\n06/30/20\n50\n\nY"             // interest 50, no return of capital; more
    "31"                               // interest with a return of capital:
    "12/31/20\n100\n30\n\nY"           //   100, of it 30 capital; more
    "203/31/21\n300\n\n\nN"            // 300 of principal returned; no more
    // P1
    "14"                               // create an appreciable investment
    "RENTAL CONDO\nME\n5\n\n\nN\n\n"   // header
    "105/01/15\n50000\n500\n\nY"       // invest 50000, costs 500; more
    "3\n12/31/15\n2400\n\nY"           // rent 2400, no return of capital; more
    "3112/31/16\n3000\n1000\n\nN"      // 3000, of it 1000 capital; no more
    "10\n\n"                           // appreciation 10 %, not mortgaged
    "0S";                              // introductory menu, leave

// Makes the account under `dataRoot`.
inline void makeExportScenario(const fs::path& dataRoot) {
  const RunResult r = runKavelto(dataRoot, kExportScenarioKeys);
  ASSERT_EQ(r.status, 0) << r.lastScreen();
}

}  // namespace kav::testing
