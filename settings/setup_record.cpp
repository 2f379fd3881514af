// Reading the settings file and the stored form of printer codes.
#include "settings/setup_record.h"

#include <algorithm>
#include <cmath>

#include "records/number_text.h"

namespace kav {

namespace {
int codeFromField(const RecordBuffer& buffer, const Field& field) {
  const double value = std::round(buffer.decimal(field));
  // The negated test also sends a NaN to 0, together with zero and negative values.
  if (!(value > 0)) return 0;
  // Capped while still a double, so the cast stays in range: a field holding 999 gives 255.
  return static_cast<int>(std::min(value, 255.0));
}
}  // namespace

SetupRecord readSetup(IoContext& io) {
  // Must come first, since the file is opened in whatever directory is current.
  io.dirs.changeToRoot();
  RecordFile file(io.files, io.dirs.current(), setit::kFileName, setit::kRecordLength);
  file.read(1);
  SetupRecord record;
  record.graphicsCapable = file.buffer().firstByte(setit::graphicsCapable);
  record.printerCode1 = codeFromField(file.buffer(), setit::printerCode1);
  record.printerCode2 = codeFromField(file.buffer(), setit::printerCode2);
  file.close();
  return record;
}

std::string printerCodeText(int code) {
  std::string text = numberText(code);
  // With a width of 3, " 27" fits and keeps its blank, while " 132" would be stored as " 13" and
  // so becomes "132".
  if (text.size() > static_cast<std::size_t>(setit::printerCode1.width) && text.front() == ' ')
    text.erase(0, 1);
  return text;
}

}  // namespace kav
