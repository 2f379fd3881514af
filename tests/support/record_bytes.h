// Data files written byte by byte through the project's own record
// layouts, for tests that need files the dialogues would take long to make.
#pragma once

#include <string>
#include <vector>

#include "core/investment_files.h"
#include "portfolio/portfolio_file.h"
#include "records/typed_record_file.h"

namespace kav::testing {

// The bytes of `records` one after the other, each as its layout lays it.
template <RecordLayout Record>
std::string recordBytes(const std::vector<Record>& records) {
  std::string out;
  for (const Record& r : records) {
    RecordBuffer buffer(Record::kLength);
    r.toBuffer(buffer);
    out.append(buffer.bytes().begin(), buffer.bytes().end());
  }
  return out;
}

template <RecordLayout Record>
std::string recordBytes(const Record& record) {
  return recordBytes(std::vector<Record>{record});
}

inline std::string portfolioBytes(const std::vector<PortfolioRecord>& records) { return recordBytes(records); }

// A portfolio record with the value `holdings` x `price`; the type
// follows the file name's first letter.
inline PortfolioRecord portfolioRecord(const std::string& fileName, const std::string& issueName,
                                       double holdings = 10, double price = 1, const std::string& risk = "4") {
  PortfolioRecord r;
  r.issueName = issueName;
  r.holdings = holdings;
  r.netInvested = holdings * price;
  r.type = typeOfFileName(fileName);
  r.marketPrice = r.unitType() ? price : 0;
  r.valuationPrice = price;
  r.fileName = fileName;
  r.riskFactor = risk;
  return r;
}

}  // namespace kav::testing
