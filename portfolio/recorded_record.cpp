// The prices and the record of a recording.
#include "portfolio/recorded_record.h"

namespace kav {

// Chooses the price question an investment needs and builds its portfolio record, without using
// the console or a file. The builder works out the question again from the valuation, so an answer
// to a question that is not due cannot reach the record.
PriceQuestion priceQuestion(InvestmentType type, const InvestmentValue& value) {
  // Nothing held, nothing to price: both prices stay zero.
  if (isUnitType(type)) return value.unitTotal > 0 ? PriceQuestion::MarketPrice : PriceQuestion::None;
  return type == InvestmentType::Appreciable ? PriceQuestion::Appreciation : PriceQuestion::None;
}

PortfolioRecord recordedPortfolioRecord(std::string_view headerName, const InvestmentHeader& header,
                                        const InvestmentValue& value, const PriceAnswers& answers) {
  const InvestmentType type = investmentTypeOf(headerName);
  const PriceQuestion question = priceQuestion(type, value);
  PortfolioRecord record;
  record.issueName = header.issueName;
  record.riskFactor = header.riskFactor;
  record.holdings = value.holdings;
  record.netInvested = value.netInvested;
  if (isUnitType(type)) {
    if (question == PriceQuestion::MarketPrice) record.marketPrice = record.valuationPrice = answers.marketPrice;
  } else {
    const double appreciation = question == PriceQuestion::Appreciation ? answers.appreciation : 0;
    // An appreciation of 25 gives 1.25 and one of -10 gives 0.9; a fixed investment stays at 1.
    record.valuationPrice = 1 + appreciation / 100;
    record.marketPrice = 0;
  }
  record.type = type;
  record.fileName = std::string(headerName);
  if (type == InvestmentType::Appreciable && record.holdings != 0) {
    // Zero holdings keep the bare multiplier: there is nothing to scale.
    record.valuationPrice = record.valuationPrice * record.netInvested / record.holdings;
    // The gain is taken on the whole purchase price, not just the money paid in. With 20,000 both
    // invested and held, a price of 100,000 and 25 %, it is (125,000 - 100,000 + 20,000) / 20,000
    // = 2.25, which values the holdings at 45,000.
    if (question == PriceQuestion::Appreciation && answers.mortgageAnswer == 1)
      record.valuationPrice =
          (record.valuationPrice * answers.purchasePrice - answers.purchasePrice + record.netInvested) /
          record.holdings;
  }
  return record;
}

}  // namespace kav
