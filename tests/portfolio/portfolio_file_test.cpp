// The portfolio record's type field: the type stored as the character code
// of its file letter, and the numbers that name no type.
#include "portfolio/portfolio_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kav {
namespace {

TEST(PortfolioFile, TypeCodes) {
  const struct {
    InvestmentType type;
    double code;
  } kCases[] = {{InvestmentType::Stock, 83},
                {InvestmentType::Bond, 66},
                {InvestmentType::Fixed, 68},
                {InvestmentType::Appreciable, 80}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(letterCode(c.type), c.code);
    EXPECT_EQ(typeFromLetterCode(c.code), c.type);
    // Through the record's bytes and back.
    PortfolioRecord r;
    r.type = c.type;
    RecordBuffer buffer(PortfolioRecord::kLength);
    r.toBuffer(buffer);
    EXPECT_EQ(buffer.mbf(portfolio_layout::fileLetterCode), c.code);
    EXPECT_EQ(PortfolioRecord::fromBuffer(buffer).type, c.type);
  }
  EXPECT_EQ(letterCode(std::nullopt), 0);
}

// A cleared record's 0, fractions, the letters' lower-case codes, the
// one-digit codes the dialogues once branched on and numbers out of any
// character's range: none names a type, and each reads as a record of no
// type.
TEST(PortfolioFile, TypeCodesOfNoType) {
  const double kCodes[] = {0,   83.5, 82.999, 66.25, -83,  115, 98,
                           100, 112,  48,     50,    1e30, -1e30, std::numeric_limits<double>::quiet_NaN()};
  for (const double code : kCodes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(typeFromLetterCode(code), std::nullopt);
    if (std::isnan(code)) continue;  // no single-precision field holds it
    RecordBuffer buffer(PortfolioRecord::kLength);
    buffer.setMbf(portfolio_layout::fileLetterCode, code);
    EXPECT_EQ(PortfolioRecord::fromBuffer(buffer).type, std::nullopt);
  }
}

}  // namespace
}  // namespace kav
