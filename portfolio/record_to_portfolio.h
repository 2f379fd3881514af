// Recording an investment to the portfolio: value it from its
// transactions, ask the current price or appreciation and write its
// portfolio record. The callers differ only in how the record to write is
// chosen; the maintenance dialogues add their questions around this.
#pragma once

#include <optional>
#include <string>

#include "core/context.h"
#include "core/investment_files.h"
#include "core/places.h"

namespace kav {

enum class RecordingTarget {
  FirstFreeSlot,  // a new investment: no search, first zero-holdings record
  FoundOrAppend,  // search; the found record or a new one at the end
  GivenRecord,    // the caller searched: its found record or a new one at the end
  MoveToRecord,   // the caller searched: a typed number, the found record cleared after
};

struct RecordingRequest {
  RecordingRequest(std::string fileName, RecordingTarget target, std::optional<long> found = std::nullopt,
                   long typedRecord = 0)
      : fileName(std::move(fileName)), target(target), found(found), typedRecord(typedRecord) {}

  std::string fileName;  // header file name
  RecordingTarget target;
  std::optional<long> found;  // GivenRecord, MoveToRecord: the caller's search
  long typedRecord = 0;       // MoveToRecord
  // The header as the caller read it in this operation, which nothing
  // has written since; read again when absent.
  std::optional<InvestmentHeader> header;
};

struct RecordingResult {
  bool written = false;  // false: MoveToRecord's number was beyond the end
  long record = 0;       // the record written
  std::optional<long> found;
};

// Runs the recording steps; the name and risk factor written are the
// header's current ones (the caller's, or read again). Ends with all files
// closed and the screen cleared; a refused MoveToRecord number shows its
// message and writes nothing. A move clears the old record only when it is
// not the one written.
RecordingResult recordToPortfolio(Context& ctx, const RecordingRequest& request);

}  // namespace kav
