// A data root such as a user's after some years, written through the
// project's own record layouts: accounts live and voided, investments of
// every type with purchases, sales, income, a deleted transaction, an
// erased number and portfolio records. Corruption and link tests start
// from it, and compare whole trees before and after a session.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "records/record_file.h"

namespace kav::testing {

namespace fs = std::filesystem;

// Writes the data root (which must not exist yet or be empty).
void writeRealisticDataRoot(const fs::path& root);

// The data files in it, relative to the root, each with its record length
// and the fields of its layout.
struct DataFileLayout {
  std::string path;  // "STORE", "ACNT1/XS1"
  int recordLength;
  std::vector<Field> fields;
};
const std::vector<DataFileLayout>& realisticDataFiles();
// How a test that takes a DataFileLayout names it: the file and its
// layout, never a dump of the struct's bytes.
void PrintTo(const DataFileLayout& file, std::ostream* out);

// Everything under a directory: each entry's relative path with its kind
// and, for files, its bytes; links are recorded as links, never followed.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot snapshotTree(const fs::path& dir);

}  // namespace kav::testing
