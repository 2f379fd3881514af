// Investment header, data and number-registry files: their records, and
// the number allocation the registries do.
#include "core/investment_files.h"

#include <cmath>
#include <stdexcept>

#include "records/mbf.h"

namespace kav {

namespace {

struct TypeRow {
  InvestmentType type;
  char letter;
  const char* registry;
};

constexpr TypeRow kTypes[] = {
    {InvestmentType::Stock, 'S', "SNM"},
    {InvestmentType::Bond, 'B', "BNM"},
    {InvestmentType::Fixed, 'D', "DNM"},
    {InvestmentType::Appreciable, 'P', "PNM"},
};

const TypeRow& rowOf(InvestmentType type) {
  for (const auto& r : kTypes)
    if (r.type == type) return r;
  return kTypes[0];
}

}  // namespace

char fileLetter(InvestmentType type) { return rowOf(type).letter; }
std::string registryName(InvestmentType type) { return rowOf(type).registry; }

std::optional<InvestmentType> typeFromFileLetter(char letter) {
  for (const auto& r : kTypes)
    if (r.letter == letter) return r.type;
  return std::nullopt;
}

std::optional<InvestmentType> typeOfFileName(std::string_view headerName) {
  if (headerName.empty()) return std::nullopt;
  return typeFromFileLetter(headerName.front());
}

InvestmentType investmentTypeOf(std::string_view headerName) {
  if (const auto type = typeOfFileName(headerName)) return *type;
  throw std::logic_error("no investment type in the file name \"" + std::string(headerName) + "\"");
}

std::string dataFileName(std::string_view headerName) { return "X" + std::string(headerName); }

InvestmentHeader InvestmentHeader::fromBuffer(const RecordBuffer& buffer) {
  namespace h = header_layout;
  return {buffer.text(h::issueName), buffer.text(h::owner),    buffer.text(h::riskFactor),
          buffer.text(h::comment1),  buffer.text(h::comment2), buffer.text(h::reinvestFlag)};
}

void InvestmentHeader::toBuffer(RecordBuffer& buffer) const {
  namespace h = header_layout;
  buffer.setField(h::issueName, issueName);
  buffer.setField(h::owner, owner);
  buffer.setField(h::riskFactor, riskFactor);
  buffer.setField(h::comment1, comment1);
  buffer.setField(h::comment2, comment2);
  buffer.setField(h::reinvestFlag, reinvestFlag);
}

TransactionRecord TransactionRecord::fromBuffer(const RecordBuffer& buffer) {
  namespace t = transaction_layout;
  return {buffer.text(t::date), buffer.text(t::amount), buffer.text(t::unitPrice),
          buffer.text(t::commission), buffer.text(t::earnings)};
}

void TransactionRecord::toBuffer(RecordBuffer& buffer) const {
  namespace t = transaction_layout;
  buffer.setField(t::date, date);
  buffer.setField(t::amount, amount);
  buffer.setField(t::unitPrice, unitPrice);
  buffer.setField(t::commission, commission);
  buffer.setField(t::earnings, earnings);
}

RegistryRecord RegistryRecord::fromBuffer(const RecordBuffer& buffer) {
  return {buffer.text(registry_layout::number)};
}

void RegistryRecord::toBuffer(RecordBuffer& buffer) const { buffer.setField(registry_layout::number, number); }

TransactionRecord TransactionRecord::deletionMark() { return {"99/99/99", "0", "0", "0", "0"}; }

double TransactionRecord::commissionValue() const { return toSingle(parseNumber(commission)); }
double TransactionView::commissionValue() const {
  return toSingle(parseNumber(field(transaction_layout::commission)));
}

bool isDeleted(std::string_view date) { return !date.empty() && date.front() == '9'; }

bool isClosingMarker(double commission) {
  static const double kMarker = toSingle(0.001);
  return toSingle(commission) == kMarker;
}

long roundRecordCount(double count) {
  // Exactly half a record does not count; more than half does.
  return static_cast<long>(std::ceil(count - 0.5));
}

TransactionFile::TransactionFile(IoContext& io, std::string_view headerName)
    : file_(io.files, io.dirs.current(), dataFileName(headerName)) {}

long TransactionFile::roundedCount() const { return roundRecordCount(file_.recordCount()); }

TransactionRecord TransactionFile::read(long n) { return file_.read(n); }

void TransactionFile::write(long n, const TransactionRecord& record) { file_.write(n, record); }

std::optional<std::string> checkInvestmentFileName(std::string_view answer) {
  if (answer.empty()) return std::nullopt;
  std::string name(answer);
  auto first = static_cast<unsigned char>(name[0]);
  if (first >= 91) name[0] = static_cast<char>(first - 32);
  if (!typeFromFileLetter(name[0])) return std::nullopt;
  if (name.size() != 2 && name.size() != 3) return std::nullopt;
  for (std::size_t i = 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
  return name;
}

std::optional<InvestmentHeader> readInvestmentHeader(IoContext& io, std::string_view headerName) {
  auto file = openIfExists(io.files, io.dirs.current(), headerName, header_layout::kLength);
  if (!file) return std::nullopt;
  InvestmentHeader header = InvestmentHeader::fromBuffer(file->buffer());
  file->close();
  return header;
}

void writeInvestmentHeader(IoContext& io, std::string_view headerName, const InvestmentHeader& header) {
  TypedRecordFile<InvestmentHeader> file(io.files, io.dirs.current(), headerName);
  file.write(1, header);
}

std::optional<std::string> allocateFileNumber(IoContext& io, InvestmentType type) {
  const fs::path& dir = io.dirs.current();
  TypedRecordFile<RegistryRecord> registry(io.files, dir, registryName(type));
  for (int k = 1; k <= registry_layout::kHighestNumber; ++k) {
    if (registry.recordCount() > registry_layout::kHighestNumber) break;
    const std::string digits = std::to_string(k);
    const std::string headerName = std::string(1, fileLetter(type)) + digits;
    // A number claimed by a session that ended before its header was
    // written, or by an erase that ended after deleting the header, has no
    // investment behind it and would otherwise never be given out again.
    // What such an erase left of the data file is removed with it: no
    // reader reaches a data file without its header, and the new
    // investment must start without the old transactions.
    const bool claimed = parseNumber(registry.read(k).number) == k;
    const std::string dataName = dataFileName(headerName);
    // A directory (not a link) in the data file's place is nothing an erase leaves.
    const bool noInvestment = holdsNothing(dir, headerName) && !isRealDirectory(resolveFileName(dir, dataName));
    if (claimed && !noInvestment) continue;
    if (noInvestment) deleteFile(dir, dataName);
    registry.write(k, {digits});
    registry.close();
    return headerName;
  }
  return std::nullopt;
}

void releaseFileNumber(IoContext& io, std::string_view headerName) {
  auto name = checkInvestmentFileName(headerName.substr(0, 3));
  const auto type = name ? typeOfFileName(*name) : std::nullopt;
  if (!type) return;
  const double number = parseNumber(std::string_view(*name).substr(1));
  TypedRecordFile<RegistryRecord> registry(io.files, io.dirs.current(), registryName(*type));
  // A number the registry never reached is free already; writing it would
  // leave a gap of zero bytes in front of it.
  if (number < 1 || number > registry.recordCount()) return;
  registry.write(static_cast<long>(number), {"  "});
}

}  // namespace kav
