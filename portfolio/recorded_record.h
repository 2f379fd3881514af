// What recording an investment to the portfolio writes, apart from the
// questions that gather the answers: the record made of the investment's
// header, its valuation and the price answers. The recording dialogue and
// `kavelto prices` both make their records here, so a price typed on the
// screen and one read from a file leave the same bytes.
#pragma once

#include <string_view>

#include "core/investment_files.h"
#include "portfolio/portfolio_file.h"
#include "portfolio/valuation.h"

namespace kav {

// The answers to the price questions, as numbers; what a question was not
// asked leaves at zero.
struct PriceAnswers {
  double marketPrice = 0;     // stocks and bonds
  double appreciation = 0;    // appreciable investments: a percentage, below 0 for depreciation
  double mortgageAnswer = 0;  // exactly 1: mortgaged real property
  double purchasePrice = 0;   // asked when the mortgage answer is not 0
};

// Which price question recording asks of an investment valued as `value`:
// a stock or bond is priced only when it holds units, a fixed investment
// never.
enum class PriceQuestion { None, MarketPrice, Appreciation };
PriceQuestion priceQuestion(InvestmentType type, const InvestmentValue& value);

// The record written for investment `headerName`: the header's current
// name and risk factor, the valuation, and the prices the answers give
// (answers to a question that is not asked count for nothing).
PortfolioRecord recordedPortfolioRecord(std::string_view headerName, const InvestmentHeader& header,
                                        const InvestmentValue& value, const PriceAnswers& answers);

}  // namespace kav
