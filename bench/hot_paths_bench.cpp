// The hot paths of the reports and of recording, measured on the largest
// account: valuing an investment, one report row (formatted, shown,
// printed), formatUsing, numberText, record reads and the portfolio search.
// Times are for reading, never for asserting: `make bench` runs this.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/investment_files.h"
#include "core/report_output.h"
#include "investments/investment_valuation.h"
#include "portfolio/portfolio_file.h"
#include "portfolio/valuation.h"
#include "records/format_using.h"
#include "records/number_text.h"
#include "terminal/headless_terminal.h"
#include "tools/data_root_generator.h"

namespace {

namespace fs = std::filesystem;
using namespace kav;

// A generated largest account in a temporary directory and a program
// context open in it, for the whole run.
class BenchAccount {
 public:
  // Times the report and recording paths with Google Benchmark on one generated account. main
  // builds a single BenchAccount and registers the cases that need data with a reference to it, so
  // they share one Context and its open files and close those files when they are done. In each
  // case only the `for (auto _ : state)` loop is timed; looking up investments, loading records
  // and setting labels stay outside it. DoNotOptimize keeps the compiler from dropping results
  // that nothing else uses.
  BenchAccount()
      : root_(makeTempDir()),
        account_(tools::makeDataRoot(root_ / "VORUR", {})),
        terminal_({}),
        console_(terminal_),
        printer_("/dev/null"),
        ctx_(console_, printer_, root_ / "VORUR", "01-02-2026") {
    ctx_.dirs.changeInto(account_.directory.filename().string());
  }
  ~BenchAccount() {
    // Files are closed before their directory is removed. A failure to remove it is ignored,
    // because a destructor must not throw.
    ctx_.closeAllFiles();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  BenchAccount(const BenchAccount&) = delete;
  BenchAccount& operator=(const BenchAccount&) = delete;

  Context& ctx() { return ctx_; }
  const tools::GeneratedAccount& account() const { return account_; }
  // The first investment of a type, and the last one recorded.
  const tools::GeneratedInvestment& first(InvestmentType type) const {
    for (const auto& inv : account_.investments)
      if (inv.type == type) return inv;
    // The generated account has to hold an investment of each type asked for; without one the run
    // stops here instead of measuring something else.
    std::abort();
  }
  const tools::GeneratedInvestment& last() const { return account_.investments.back(); }

 private:
  static fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "kavelto-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer,
    // and `pattern` then holds the real path.
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }

  // Members are built in this order whatever the order of the initialiser list: the account is
  // generated inside root_, and ctx_ comes last because it is made from the console, the printer
  // and the generated data root.
  fs::path root_;
  tools::GeneratedAccount account_;
  HeadlessTerminal terminal_;
  Console console_;
  PrinterPort printer_;
  Context ctx_;
};

std::vector<TransactionRecord> readAll(Context& ctx, const std::string& name) {
  TransactionFile file(ctx, name);
  std::vector<TransactionRecord> records;
  // Records are numbered from 1, so the last one read is roundedCount() itself.
  for (long n = 1; n <= file.roundedCount(); ++n) records.push_back(file.read(n));
  file.close();
  return records;
}

void valueInvestmentOf(benchmark::State& state, BenchAccount& bench, InvestmentType type) {
  const auto& inv = bench.first(type);
  const bool reinvests = readInvestmentHeader(bench.ctx(), inv.name)->reinvests();
  // Reading the header may leave files open; closing them lets the timed loop start without them.
  bench.ctx().closeAllFiles();
  for (auto _ : state) benchmark::DoNotOptimize(valueInvestment(bench.ctx(), inv.name, type, reinvests));
  // Counts rows, not valuations: with 360 listed rows, 1000 iterations make 360000 items, and the
  // rate shown is rows per second.
  state.SetItemsProcessed(state.iterations() * inv.listedRows);
}

// The items of one row of a stock's screen report, with the same masks.
Line unitScreenRow(const UnitRow& r) {
  // Only the commission is formatted with an explicit precision, Single; the other calls take
  // formatUsing's default.
  return {{1, formatUsing("###", double(r.number))},
          {5, r.date},
          {15, formatUsing("###,###.##", r.amount)},
          {27, formatUsing("##,###.##", r.sharesHeld)},
          {37, formatUsing("#,###.###", r.price)},
          {47, formatUsing("##,###.##", r.commission, Precision::Single)},
          {58, formatUsing("###,###.##", r.earnings)},
          {70, formatUsing("###,###.##", r.netInvested)}};
}

// One row after another of a stock's 360, starting over at the end.
enum class RowTo { Nowhere, Screen, Printer };
void unitReportRow(benchmark::State& state, BenchAccount& bench, RowTo to) {
  const auto& inv = bench.first(InvestmentType::Stock);
  // All records are loaded beforehand, so the timed loop holds no file reads.
  const std::vector<TransactionRecord> records = readAll(bench.ctx(), inv.name);
  const char flag = reinvestFlagOf(*readInvestmentHeader(bench.ctx(), inv.name));
  bench.ctx().closeAllFiles();
  UnitValuation valuation(flag);
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == records.size()) {
      next = 0;
      // Replaced together with the index, so that record 1 goes into a fresh valuation and not on
      // top of the last record. This falls inside the timed loop, but only once per pass over the
      // records.
      valuation = UnitValuation(flag);
    }
    // The vector counts from 0 and the rows from 1: `next` 0 is row 1.
    const UnitRow row = valuation.add(static_cast<long>(next + 1), records[next]);
    ++next;
    const Line line = unitScreenRow(row);
    // Valuing and formatting run for all three destinations, so the time of Nowhere taken from
    // that of Screen or Printer leaves the cost of the output alone.
    if (to == RowTo::Screen) showLine(bench.ctx().console, line);
    if (to == RowTo::Printer) printLine(bench.ctx().printer, line);
    benchmark::DoNotOptimize(line.data());
  }
}

struct MaskCase {
  const char* mask;
  double value;
  Precision precision;
};
// The benchmark's argument is an index into this table. The last mask has five places before the
// point, while its value needs nine.
constexpr std::array<MaskCase, 6> kMaskCases = {{
    {"###", 217, Precision::Double},
    {"###,###.##", 12345.678, Precision::Double},
    {"#,###.###", 42.125, Precision::Double},
    {"##,###.##", 17.5, Precision::Single},
    {"####,###.##", -98765.4321, Precision::Double},
    {"##,###.##", 123456789, Precision::Double},  // does not fit: "%" form
}};

void formatUsingCase(benchmark::State& state) {
  const MaskCase& c = kMaskCases[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(c.mask) + " " + numberText(c.value));
  for (auto _ : state) benchmark::DoNotOptimize(formatUsing(c.mask, c.value, c.precision));
}

constexpr std::array<double, 5> kNumbers = {1234.5, 0.001, -42, 3.14159265358979, 1.5e9};

void numberTextCase(benchmark::State& state, Precision precision) {
  const double value = kNumbers[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(numberText(value, precision));
  for (auto _ : state) benchmark::DoNotOptimize(numberText(value, precision));
}

// Reads record after record of an open data file, as a report does.
void transactionRead(benchmark::State& state, BenchAccount& bench) {
  const auto& inv = bench.first(InvestmentType::Stock);
  TransactionFile file(bench.ctx(), inv.name);
  const long count = file.roundedCount();
  long n = 0;
  for (auto _ : state) {
    // Runs from 1 to count and starts over: with 360 records, n goes 359, 360, 1. The file must
    // hold at least one record, as the remainder by zero is undefined.
    n = n % count + 1;
    benchmark::DoNotOptimize(file.read(n));
  }
  file.close();
}

// The same reads without decoding the record: the record file's own cost.
void recordFileRead(benchmark::State& state, BenchAccount& bench) {
  const auto& inv = bench.first(InvestmentType::Stock);
  RecordFile file(bench.ctx().files, bench.ctx().dirs.current(), dataFileName(inv.name),
                  transaction_layout::kLength);
  const long count = roundRecordCount(file.recordCount());
  long n = 0;
  for (auto _ : state) {
    n = n % count + 1;
    file.read(n);
    // The read leaves its result in the file's buffer, so the buffer's address is what is marked
    // as used.
    benchmark::DoNotOptimize(file.buffer().bytes().data());
  }
  file.close();
}

// Open, read record 1, close: what every header look-up costs.
void headerRead(benchmark::State& state, BenchAccount& bench) {
  const auto& inv = bench.first(InvestmentType::Stock);
  for (auto _ : state) benchmark::DoNotOptimize(readInvestmentHeader(bench.ctx(), inv.name));
  bench.ctx().closeAllFiles();
}

// The search recording makes, for the investment in the last record.
void portfolioSearch(benchmark::State& state, BenchAccount& bench) {
  const auto& inv = bench.last();
  for (auto _ : state) benchmark::DoNotOptimize(findPortfolioRecord(bench.ctx(), inv.name));
  // One search counts as many items as there are investments, so the rate shown is per investment:
  // 396 of them make 396 items an iteration.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(bench.account().investments.size()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken out the options it knows, so whatever is left is an error. Checked before
  // the account is generated, so a mistyped option ends at once and leaves no temporary directory.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BenchAccount bench;

  // The arguments are stored with the benchmark and BenchAccount cannot be copied, hence std::ref;
  // `bench` has to live until RunSpecifiedBenchmarks has returned.
  benchmark::RegisterBenchmark("valueInvestment/stock_360", valueInvestmentOf, std::ref(bench), InvestmentType::Stock);
  benchmark::RegisterBenchmark("valueInvestment/fixed_360", valueInvestmentOf, std::ref(bench), InvestmentType::Fixed);
  benchmark::RegisterBenchmark("reportRow/formatted", unitReportRow, std::ref(bench), RowTo::Nowhere);
  benchmark::RegisterBenchmark("reportRow/shown", unitReportRow, std::ref(bench), RowTo::Screen);
  benchmark::RegisterBenchmark("reportRow/printed", unitReportRow, std::ref(bench), RowTo::Printer);
  // DenseRange includes its upper end, so six cases need the range 0 to 5.
  benchmark::RegisterBenchmark("formatUsing", formatUsingCase)->DenseRange(0, kMaskCases.size() - 1);
  benchmark::RegisterBenchmark("numberText/double", numberTextCase, Precision::Double)
      ->DenseRange(0, kNumbers.size() - 1);
  benchmark::RegisterBenchmark("numberText/single", numberTextCase, Precision::Single)
      ->DenseRange(0, kNumbers.size() - 1);
  benchmark::RegisterBenchmark("recordRead/transaction", transactionRead, std::ref(bench));
  benchmark::RegisterBenchmark("recordRead/recordFile", recordFileRead, std::ref(bench));
  benchmark::RegisterBenchmark("recordRead/header", headerRead, std::ref(bench));
  // The 396 in the name is plain text and does not follow the number of investments generated.
  benchmark::RegisterBenchmark("findPortfolioRecord/last_of_396", portfolioSearch, std::ref(bench));

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
