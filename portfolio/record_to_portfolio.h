// Recording an investment to the portfolio: value it from its
// transactions, ask the current price or appreciation and write its
// portfolio record. The callers differ only in how the record to write is
// chosen; the maintenance dialogues add their questions around this.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/context.h"
#include "core/places.h"

namespace kav {

enum class RecordingTarget {
  FirstFreeSlot,  // a new investment: no search, first zero-holdings record
  FoundOrAppend,  // search; the found record or a new one at the end
  GivenRecord,    // the record the caller found (header change)
  MoveToRecord,   // search; a typed number, the old record cleared after
};

struct RecordingRequest {
  std::string fileName;  // header file name
  RecordingTarget target = RecordingTarget::FoundOrAppend;
  std::optional<long> givenRecord;        // GivenRecord
  std::function<long()> askRecordNumber;  // MoveToRecord: asked after the search
};

struct RecordingResult {
  bool written = false;  // false: MoveToRecord's number was beyond the end
  long record = 0;       // the record written
  std::optional<long> found;
};

// Runs the recording steps; the header is read again so the name and risk
// factor written are the current ones. Ends with all files closed and the
// screen cleared; a refused MoveToRecord number shows its message and
// writes nothing. A move clears the old record only when it is not the one
// written.
RecordingResult recordToPortfolio(Context& ctx, const RecordingRequest& request);

// Action code 9 as far as recording: the re-record file question, the
// header, and recording to the found record or the end.
Place updateInvestmentInPortfolio(Context& ctx);

}  // namespace kav
