// The "ASSETS" and "LIABIL" record formats.
#include "networth/net_worth_files.h"

namespace kav {

// Moves both record types between their members and a fixed-width buffer, with the layout
// constants used for reading and writing alike. The empty test comes first because front() on an
// empty view is undefined.
bool isDeletedItem(std::string_view item) { return item.empty() || item.front() == ' '; }

PersonalAssetRecord PersonalAssetRecord::fromBuffer(const RecordBuffer& buffer) {
  namespace a = asset_layout;
  // The braces fill the members in declaration order, so reordering them in the struct would
  // silently swap amounts.
  return {buffer.text(a::assetItem), buffer.mbf(a::assetCost), buffer.mbf(a::assetMarketValue)};
}

void PersonalAssetRecord::toBuffer(RecordBuffer& buffer) const {
  namespace a = asset_layout;
  buffer.setText(a::assetItem, assetItem);
  buffer.setMbf(a::assetCost, assetCost);
  buffer.setMbf(a::assetMarketValue, assetMarketValue);
}

LiabilityRecord LiabilityRecord::fromBuffer(const RecordBuffer& buffer) {
  namespace l = liability_layout;
  return {buffer.text(l::liabilityItem), buffer.mbf(l::liabilityAmount)};
}

void LiabilityRecord::toBuffer(RecordBuffer& buffer) const {
  namespace l = liability_layout;
  buffer.setText(l::liabilityItem, liabilityItem);
  buffer.setMbf(l::liabilityAmount, liabilityAmount);
}

}  // namespace kav
