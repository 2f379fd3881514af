// A printer destination that keeps what it was given, job by job, in a log
// the test owns: the printout boundaries as the program drew them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "printer/printer.h"

namespace kav::testing {

struct PrinterLog {
  struct Job {
    std::vector<std::string> writes;  // one entry per write
    std::string name;
    bool finished = false;
    std::string bytes() const {
      std::string all;
      for (const auto& w : writes) all += w;
      return all;
    }
  };
  std::vector<Job> jobs;
  PrintoutProblem problem;  // what every printout's end reports
};

class RecordingPrinter : public PrinterDestination {
 public:
  explicit RecordingPrinter(PrinterLog& log) : log_(log) {}
  void startPrintout() override { log_.jobs.emplace_back(); }
  void write(std::string_view bytes) override { log_.jobs.back().writes.emplace_back(bytes); }
  PrintoutProblem finishPrintout(const std::string& name) override {
    log_.jobs.back().name = name;
    log_.jobs.back().finished = true;
    return log_.problem;
  }

 private:
  PrinterLog& log_;
};

}  // namespace kav::testing
