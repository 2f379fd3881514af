// The account's two lists for the financial statement: personal assets
// "ASSETS" (63-byte records: item, cost, market value) and liabilities
// "LIABIL" (51-byte records: item, amount owed). Record n is item n; a
// record whose item begins with a blank is deleted. Records are only
// appended or overwritten in place.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "io/io_context.h"
#include "records/typed_record_file.h"

namespace kav {

// Every amount of the net-worth section goes through this mask.
inline constexpr std::string_view kNetWorthMoneyMask = "##,###,###.##";

namespace asset_layout {
constexpr std::string_view kFileName = "ASSETS";
constexpr int kLength = 63;
constexpr Field assetItem{0, 39, FieldEncoding::Text};
constexpr Field assetCost{39, 12, FieldEncoding::MbfSingle};
constexpr Field assetMarketValue{51, 12, FieldEncoding::MbfSingle};
static_assert(fieldsFit(kLength, {assetItem, assetCost, assetMarketValue}));
}  // namespace asset_layout

namespace liability_layout {
constexpr std::string_view kFileName = "LIABIL";
constexpr int kLength = 51;
constexpr Field liabilityItem{0, 39, FieldEncoding::Text};
constexpr Field liabilityAmount{39, 12, FieldEncoding::MbfSingle};
static_assert(fieldsFit(kLength, {liabilityItem, liabilityAmount}));
}  // namespace liability_layout

// The item field of both formats.
inline constexpr int kItemWidth = 39;

// True for the deletion mark: an item field that begins with a blank (an
// empty item is written as blanks).
bool isDeletedItem(std::string_view item);

struct PersonalAssetRecord {
  static constexpr int kLength = asset_layout::kLength;
  std::string assetItem;  // 39 bytes as read; padded or cut when written
  double assetCost = 0;
  double assetMarketValue = 0;

  static PersonalAssetRecord fromBuffer(const RecordBuffer& buffer);
  // Both amounts rounded to single precision, each followed by 8 blanks.
  void toBuffer(RecordBuffer& buffer) const;
  bool deleted() const { return isDeletedItem(assetItem); }
};

struct LiabilityRecord {
  static constexpr int kLength = liability_layout::kLength;
  std::string liabilityItem;
  double liabilityAmount = 0;

  static LiabilityRecord fromBuffer(const RecordBuffer& buffer);
  void toBuffer(RecordBuffer& buffer) const;
  bool deleted() const { return isDeletedItem(liabilityItem); }
};

// The records a file holds: whole records only, so a trailing partial
// record is neither listed nor chosen, and the next record written
// replaces it instead of leaving a gap behind it.
inline long wholeRecordCount(double recordCount) { return static_cast<long>(std::floor(recordCount)); }

// Opens `name` in the current directory (created empty when missing) and
// visits each whole record in order: visit(n, record, isLast).
template <class Record, class Visit>
void forEachRecord(IoContext& io, std::string_view name, Visit visit) {
  TypedRecordFile<Record> file(io.files, io.dirs.current(), name);
  const long count = wholeRecordCount(file.recordCount());
  for (long n = 1; n <= count; ++n) visit(n, file.read(n), n == count);
}

}  // namespace kav
