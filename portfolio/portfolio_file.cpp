// The portfolio file format and its search and clearing operations.
#include "portfolio/portfolio_file.h"

#include <algorithm>
#include <cmath>

#include "records/mbf.h"

namespace kav {

// Moves portfolio records between their fixed-width bytes and decoded fields, and finds and blanks
// records by number, counting from 1. Reading passes the stored type code through
// typeFromLetterCode and writing passes the type through letterCode, so the two must stay inverses
// for the known types. Name matching relies on storedFileName, which gives a header name the same
// padded form as the field on file. The free functions at the end each open a PortfolioFile of
// their own for the one call.
std::optional<InvestmentType> typeFromLetterCode(double code) {
  // The comparison is exact, which works because a small whole number such as 83 comes through
  // single precision unchanged.
  for (const InvestmentType type : kInvestmentTypes)
    if (code == letterCode(type)) return type;
  return std::nullopt;
}

double letterCode(std::optional<InvestmentType> type) {
  // Going through unsigned char keeps the code from turning negative where plain char is signed.
  return type ? static_cast<unsigned char>(fileLetter(*type)) : 0;
}

PortfolioRecord PortfolioRecord::fromBuffer(const RecordBuffer& buffer) {
  namespace p = portfolio_layout;
  PortfolioRecord r;
  r.issueName = buffer.text(p::issueName);
  r.holdings = buffer.mbf(p::holdings);
  r.netInvested = buffer.mbf(p::netInvested);
  r.marketPrice = buffer.mbf(p::marketPrice);
  r.valuationPrice = buffer.mbf(p::valuationPrice);
  r.type = typeFromLetterCode(buffer.mbf(p::fileLetterCode));
  r.fileName = buffer.text(p::fileName);
  r.riskFactor = buffer.text(p::riskFactor);
  return r;
}

namespace {

std::string_view textOf(std::span<const std::uint8_t> bytes, const Field& field) {
  // The view covers the whole field, padding blanks included, and points into the caller's bytes,
  // which must reach past the field's end and outlive the view.
  return {reinterpret_cast<const char*>(bytes.data()) + field.offset, static_cast<std::size_t>(field.width)};
}

double mbfOf(std::span<const std::uint8_t> bytes, const Field& field) {
  return decodeMbfSingle(bytes.subspan(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.width)));
}

}  // namespace

PortfolioView::PortfolioView(std::span<const std::uint8_t> bytes)
    : issueName(textOf(bytes, portfolio_layout::issueName)),
      holdings(mbfOf(bytes, portfolio_layout::holdings)),
      netInvested(mbfOf(bytes, portfolio_layout::netInvested)),
      marketPrice(mbfOf(bytes, portfolio_layout::marketPrice)),
      valuationPrice(mbfOf(bytes, portfolio_layout::valuationPrice)),
      type(typeFromLetterCode(mbfOf(bytes, portfolio_layout::fileLetterCode))),
      fileName(textOf(bytes, portfolio_layout::fileName)),
      riskFactor(textOf(bytes, portfolio_layout::riskFactor)) {}

void PortfolioRecord::toBuffer(RecordBuffer& buffer) const {
  namespace p = portfolio_layout;
  buffer.setField(p::issueName, issueName);
  buffer.setMbf(p::holdings, holdings);
  buffer.setMbf(p::netInvested, netInvested);
  buffer.setMbf(p::marketPrice, marketPrice);
  buffer.setMbf(p::valuationPrice, valuationPrice);
  // A stored code of no type was read as nothing, so writing such a record back puts 0 in its
  // place.
  buffer.setMbf(p::fileLetterCode, letterCode(type));
  buffer.setField(p::fileName, fileName);
  buffer.setField(p::riskFactor, riskFactor);
}

namespace {

// A header's name as the portfolio stores it: cut or padded to its field.
std::string storedFileName(std::string_view headerName) {
  std::string padded(headerName.substr(0, portfolio_layout::fileName.width));
  padded.resize(portfolio_layout::fileName.width, ' ');
  return padded;
}

}  // namespace

bool PortfolioRecord::holds(std::string_view headerName) const {
  // The comparison is of whole strings, so a fileName shorter than its four-character field never
  // matches; records read from the file have the padded form.
  return onPortfolio() && fileName == storedFileName(headerName);
}

PortfolioRecord PortfolioRecord::stored() const {
  RecordBuffer buffer(kLength);
  toBuffer(buffer);
  return fromBuffer(buffer);
}

PortfolioFile::PortfolioFile(IoContext& io) : PortfolioFile(io.files, io.dirs.current()) {}

PortfolioFile::PortfolioFile(OpenFiles& files, const fs::path& accountDir)
    : file_(files, accountDir, portfolio_layout::kFileName) {}

// A trailing partial record is not counted: 250 bytes are 2.43 records of 103, which gives 2.
long PortfolioFile::recordCount() const { return static_cast<long>(std::floor(file_.recordCount())); }

PortfolioRecord PortfolioFile::read(long n) { return file_.read(n); }

void PortfolioFile::write(long n, const PortfolioRecord& record) { file_.write(n, record); }

// The name is compared in the record's bytes and only a record that matches
// is decoded: a search passes every record before the one it finds, and
// recording a whole account searches once an investment.
std::optional<long> PortfolioFile::findOnPortfolio(std::string_view headerName) {
  namespace p = portfolio_layout;
  const std::string padded = storedFileName(headerName);
  RecordFile& raw = file_.raw();
  const long count = recordCount();
  // A cleared record keeps its file name, so a matching name alone does not end the search; it
  // goes on to a later record that still has a market value.
  for (long n = 1; n <= count; ++n) {
    raw.read(n);
    const auto name = raw.buffer().bytes().begin() + p::fileName.offset;
    if (!std::equal(padded.begin(), padded.end(), name, name + p::fileName.width)) continue;
    // The name matched in the bytes is the decoded one.
    if (PortfolioRecord::fromBuffer(raw.buffer()).onPortfolio()) return n;
  }
  return std::nullopt;
}

long portfolioRecordCount(IoContext& io) { return PortfolioFile(io).recordCount(); }

std::optional<long> findPortfolioRecord(IoContext& io, std::string_view headerName) {
  PortfolioFile file(io);
  return file.findOnPortfolio(headerName);
}

void clearPortfolioRecord(IoContext& io, long n) {
  PortfolioFile file(io);
  // A number outside the file is ignored; without this test, count + 1 would pass as a valid
  // position for write and add a blank record.
  if (n < 1 || n > file.recordCount()) return;
  // The whole record is read first so that fileName and riskFactor are written back unchanged.
  PortfolioRecord r = file.read(n);
  r.issueName.clear();
  // Zero holdings make the record a free slot, and the zero market value takes it out of
  // findOnPortfolio's reach.
  r.holdings = r.netInvested = r.marketPrice = r.valuationPrice = 0;
  r.type.reset();
  file.write(n, r);
}

}  // namespace kav
