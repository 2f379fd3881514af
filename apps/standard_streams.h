// The process's standard output or error as a C++ stream, made the first
// time it is written to. <iostream> makes std::cout, std::cerr and the
// others, and the C++ locale with them, before main in every run: some
// 44,000 instructions and a dozen pages touched, a twelfth of a short
// session's start, where most sessions write to neither.
#pragma once

#include <cstdio>
#include <ext/stdio_sync_filebuf.h>
#include <optional>
#include <ostream>

namespace kav {

class StandardStream {
 public:
  explicit StandardStream(std::FILE* file) : file_(file) {}
  StandardStream(const StandardStream&) = delete;
  StandardStream& operator=(const StandardStream&) = delete;

  // Written through to the C stream at once, as std::cout and std::cerr
  // are, so that the two never cross.
  std::ostream& get() {
    if (!stream_) stream_.emplace(file_);
    return stream_->stream;
  }

 private:
  struct Stream {
    explicit Stream(std::FILE* file) : buffer(file), stream(&buffer) {}
    __gnu_cxx::stdio_sync_filebuf<char> buffer;
    std::ostream stream;
  };
  std::FILE* file_;
  std::optional<Stream> stream_;
};

}  // namespace kav
