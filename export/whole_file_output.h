// Writing an exported file whole or not at all: the text goes to a new file
// beside the target, which replaces the target only once all of it is on
// disk. A failure leaves the target as it was.
#pragma once

#include <string_view>

#include "foundation/file_system.h"

namespace kav {

// ExportError when the file cannot be written; no partial file remains.
void writeWholeFile(const fs::path& path, std::string_view text);

}  // namespace kav
