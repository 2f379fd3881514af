// kavelto-raw-read: the floor of the headless benchmark. Reads the named
// files in the 64 KiB blocks the program's record files read ahead in and
// nothing else (no parsing, no screen), and, where an operation writes an
// output, writes as many bytes to a file in 64 KiB blocks. What an
// operation costs beyond this is the program's own work.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBlock = 64 * 1024;

constexpr const char* kUsage =
    "usage: kavelto-raw-read [--list FILE] [--write FILE BYTES] [PATH...]\n"
    "Reads each file (a list file names one a line) in 64 KiB blocks and, with\n"
    "--write, writes BYTES bytes to FILE in 64 KiB blocks; prints the files,\n"
    "bytes and reads it made.\n";

bool wholeNumber(const std::string& text) {
  return !text.empty() && text.size() <= 12 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> paths;
  std::string output;
  long long outputBytes = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--list" && i + 1 < argc) {
      std::ifstream list(argv[++i]);
      if (!list) {
        std::cerr << "kavelto-raw-read: cannot read " << argv[i] << "\n";
        return 1;
      }
      for (std::string line; std::getline(list, line);)
        if (!line.empty()) paths.push_back(line);
    } else if (arg == "--write" && i + 2 < argc && wholeNumber(argv[i + 2])) {
      output = argv[++i];
      outputBytes = std::stoll(argv[++i]);
    } else if (!arg.empty() && arg.front() != '-') {
      paths.push_back(arg);
    } else {
      std::cerr << kUsage;
      return 1;
    }
  }
  if (paths.empty()) {
    std::cerr << kUsage;
    return 1;
  }

  std::array<unsigned char, kBlock> buffer{};
  std::uint64_t checksum = 0;
  long long bytes = 0;
  long reads = 0;
  for (const std::string& path : paths) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      std::cerr << "kavelto-raw-read: cannot open " << path << "\n";
      return 1;
    }
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
      ++reads;
      bytes += got;
      // The bytes themselves are not looked at: the floor is the reading.
      checksum = checksum * 31 + buffer[0];
    }
    ::close(fd);
  }
  long writes = 0;
  if (!output.empty()) {
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
      std::cerr << "kavelto-raw-read: cannot write " << output << "\n";
      return 1;
    }
    for (long long left = outputBytes; left > 0; ++writes) {
      const std::size_t part = left < static_cast<long long>(kBlock) ? static_cast<std::size_t>(left) : kBlock;
      if (::write(fd, buffer.data(), part) != static_cast<ssize_t>(part)) {
        std::cerr << "kavelto-raw-read: cannot write " << output << "\n";
        ::close(fd);
        return 1;
      }
      left -= static_cast<long long>(part);
    }
    ::close(fd);
  }
  std::cout << paths.size() << " files, " << bytes << " bytes, " << reads << " reads";
  if (!output.empty()) std::cout << ", " << outputBytes << " bytes written in " << writes << " writes";
  std::cout << ", checksum " << checksum << "\n";
  return 0;
}
