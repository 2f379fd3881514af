// kavelto-raw-read: the baseline of the headless benchmark. Reads the named
// files as the program's record files are read at best, one pread per
// record, and nothing else: no parsing, no screen. What an operation costs
// beyond this is the program's own work.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Item {
  std::string path;
  long recordLength = 0;
};

constexpr const char* kUsage =
    "usage: kavelto-raw-read --list FILE | PATH:LENGTH...\n"
    "Reads each file one record of LENGTH bytes at a time (a list file has one\n"
    "'LENGTH PATH' per line) and prints the files, bytes and reads it made.\n";

bool parseItem(const std::string& length, const std::string& path, std::vector<Item>& items) {
  if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos || length.size() > 6) return false;
  const long n = std::stol(length);
  if (n < 1 || path.empty()) return false;
  items.push_back({path, n});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Item> items;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--list" && i + 1 < argc) {
      std::ifstream list(argv[++i]);
      if (!list) {
        std::cerr << "kavelto-raw-read: cannot read " << argv[i] << "\n";
        return 1;
      }
      std::string line;
      while (std::getline(list, line)) {
        if (line.empty()) continue;
        const auto blank = line.find(' ');
        if (blank == std::string::npos || !parseItem(line.substr(0, blank), line.substr(blank + 1), items)) {
          std::cerr << "kavelto-raw-read: bad list line '" << line << "'\n" << kUsage;
          return 1;
        }
      }
    } else {
      const auto colon = arg.rfind(':');
      if (colon == std::string::npos || !parseItem(arg.substr(colon + 1), arg.substr(0, colon), items)) {
        std::cerr << kUsage;
        return 1;
      }
    }
  }
  if (items.empty()) {
    std::cerr << kUsage;
    return 1;
  }

  std::vector<unsigned char> buffer;
  std::uint64_t checksum = 0;
  long bytes = 0;
  long reads = 0;
  for (const Item& item : items) {
    const int fd = ::open(item.path.c_str(), O_RDONLY);
    if (fd < 0) {
      std::cerr << "kavelto-raw-read: cannot open " << item.path << "\n";
      return 1;
    }
    struct stat st {};
    ::fstat(fd, &st);
    buffer.resize(static_cast<std::size_t>(item.recordLength));
    for (off_t at = 0; at < st.st_size; at += item.recordLength) {
      const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), at);
      if (got <= 0) break;
      ++reads;
      bytes += got;
      // The bytes themselves are not looked at: the baseline is the reading.
      checksum = checksum * 31 + buffer[0];
    }
    ::close(fd);
  }
  std::cout << items.size() << " files, " << bytes << " bytes, " << reads << " reads, checksum " << checksum << "\n";
  return 0;
}
