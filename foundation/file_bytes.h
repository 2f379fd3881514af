// Every byte of a file outside the record formats: a price file, or a
// data-root file a checker has already found to be a regular file.
#pragma once

#include <string>

#include "foundation/file_system.h"

namespace kav {

// The whole file at `path`, a link followed. FileError naming the whole
// path ("cannot read PATH: reason") when it cannot be opened, is a
// directory, or a read fails part way.
std::string readFileBytes(const fs::path& path);

}  // namespace kav
