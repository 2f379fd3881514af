// The soak: KAVELTO and PRIMUP (the sanitizer build) run headless, again and
// again, on random key scripts over fresh data roots and over long-lived ones
// that keep whatever earlier sessions left. A run fails when the program
// crashes, hangs, reports a sanitizer error or an unexpected failure, ends
// with a status other than a normal end or keys running out, writes
// anything outside its data root, or leaves a link or a partial record in
// it. Each failing run is kept with its seed, its keys, the data root before
// and after, and a replay script.
//
// Usage: kavelto_soak --kavelto BIN --primup BIN [--minutes M | --runs N]
//                     [--seed S] [--jobs J] [--out DIR] [--timeout SECONDS]
//        kavelto_soak --print-keys kavelto|primup RUNSEED [none|investments|account]
//
// It ends with a line `reached N TEXT` for each screen text of
// kReachedTexts: the number of sessions that showed it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/soak/soak_keys.h"

extern char** environ;

namespace kav::soak {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  fs::path kavelto;
  fs::path primup;
  double minutes = 2;
  std::optional<long> runs;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  int jobs = 0;
  fs::path out = "soak-failures";
  int timeoutSeconds = 120;
};

constexpr const char* kToday = "01-02-2026";
constexpr int kLongLivedRoots = 2;
constexpr std::uintmax_t kRealisticAccounts = 40;
// A data root is kept as it lies: a link in it is copied as a link, never
// followed (one to /tmp would copy /tmp, the kept copy included, until the
// disk is full).
constexpr auto kCopyAsItIs = fs::copy_options::recursive | fs::copy_options::copy_symlinks;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Key presses in a script: a key name or one character (UTF-8 counted once).
long countKeys(const std::string& keys) {
  static const std::regex kName("^<(F10|F[1-9]|ENTER|ESC|BS|LT)>");
  long count = 0;
  for (std::size_t i = 0; i < keys.size();) {
    std::smatch m;
    const std::string rest = keys.substr(i, 8);
    if (keys[i] == '<' && std::regex_search(rest, m, kName)) {
      i += static_cast<std::size_t>(m.length(0));
    } else {
      ++i;
      while (i < keys.size() && (static_cast<unsigned char>(keys[i]) & 0xC0) == 0x80) ++i;
    }
    ++count;
  }
  return count;
}

// How many times the program waited for input: the number of its last
// screen dump ("--- screen N (...) ---").
long lastScreenNumber(const fs::path& screens) {
  std::ifstream in(screens, std::ios::binary);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0) return 0;
  const std::streamoff from = std::max<std::streamoff>(0, size - 4096);
  in.seekg(from);
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  const std::size_t at = tail.rfind("--- screen ");
  return at == std::string::npos ? 0 : std::atol(tail.c_str() + at + 11);
}

// The record length a data file's name calls for; nothing for files the
// soak does not know (new subsystems may add their own).
std::optional<int> recordLengthOf(const std::string& name, bool inAccount) {
  static const std::regex kHeader("[SBDP][0-9]{1,3}"), kData("X[SBDP][0-9]{1,3}"), kRegistry("[SBDP]NM");
  if (!inAccount) {
    if (name == "STORE") return 32;
    if (name == "SETIT") return 128;
    return std::nullopt;
  }
  if (name == "ABC") return 103;
  if (name == "ASSETS") return 63;
  if (name == "LIABIL") return 51;
  if (std::regex_match(name, kData)) return 46;
  if (std::regex_match(name, kRegistry)) return 2;
  if (std::regex_match(name, kHeader)) return 197;
  return std::nullopt;
}

// What is wrong with a data root after a run: links, and files that end in
// a partial record.
std::vector<std::string> checkDataRoot(const fs::path& root) {
  std::vector<std::string> problems;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(root, ec))) return problems;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(root);
    const fs::file_status st = it->symlink_status(ec);
    if (fs::is_symlink(st)) {
      problems.push_back("a link in the data root: " + relative.string());
      continue;
    }
    if (!fs::is_regular_file(st)) continue;
    const bool inAccount = relative.has_parent_path();
    const std::string name = relative.filename().string();
    const auto length = recordLengthOf(name, inAccount);
    if (!length) continue;
    const auto size = fs::file_size(it->path(), ec);
    // S99 is a stock's header or the placeholder a voiding writes first.
    if (inAccount && name == "S99" && size == 5) continue;
    if (!ec && size % static_cast<std::uintmax_t>(*length) != 0)
      problems.push_back("a partial record: " + relative.string() + " is " + std::to_string(size) + " bytes");
  }
  return problems;
}

struct Totals {
  std::atomic<long> runs{0}, kaveltoRuns{0}, primupRuns{0}, freshRuns{0}, keys{0}, screens{0}, failures{0},
      keysRanOut{0}, longLivedRenewed{0};
  std::array<std::atomic<long>, kReachedTexts.size()> reached{};
};

// The records of a data root's account registry.
std::uintmax_t accountRecords(const fs::path& root) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(root / "STORE", ec);
  return ec ? 0 : size / 32;
}

// What a KAVELTO session on `root` sets up first: account 1 with its
// investments where there is none, its investments where it has no
// portfolio yet (an account the random keys made).
SetUp setUpFor(const fs::path& root) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(root / "ACNT1", ec))) return SetUp::AccountAndInvestments;
  if (!fs::exists(fs::symlink_status(root / "ACNT1" / "ABC", ec))) return SetUp::Investments;
  return SetUp::None;
}

const char* setUpName(SetUp setUp) {
  switch (setUp) {
    case SetUp::Investments: return "investments";
    case SetUp::AccountAndInvestments: return "account";
    case SetUp::None: break;
  }
  return "none";
}

// The environment of a session: the soak's own, with HOME and TMPDIR in the
// sandbox, where anything the program writes counts as written outside its
// data root.
std::vector<std::string> sessionEnvironment(const fs::path& sandbox) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("HOME=") || entry.starts_with("TMPDIR=")) continue;
    env.emplace_back(entry);
  }
  env.push_back("HOME=" + (sandbox / "home").string());
  env.push_back("TMPDIR=" + (sandbox / "tmp").string());
  return env;
}

class Soak {
 public:
  Soak(Options options, fs::path work) : o_(std::move(options)), work_(std::move(work)) {}

  void runWorker(int worker);
  Totals& totals() { return totals_; }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  bool timeIsUp(long run) const;
  // Waits for the child; false when it had to be killed after the timeout.
  bool waitFor(pid_t child, int& status) const;
  void keepFailure(int worker, long run, std::uint64_t seed, Program program, SetUp setUp, bool fresh,
                   const fs::path& sandbox, const fs::path& root, const std::vector<std::string>& reasons);

  Options o_;
  fs::path work_;
  Totals totals_;
  Clock::time_point start_ = Clock::now();
  std::atomic<long> started_{0};
  std::mutex lock_;
  std::vector<std::string> failures_;
};

bool Soak::timeIsUp(long) const {
  const double minutes = std::chrono::duration<double>(Clock::now() - start_).count() / 60;
  return !o_.runs && minutes >= o_.minutes;
}

bool Soak::waitFor(pid_t child, int& status) const {
  const auto deadline = Clock::now() + std::chrono::seconds(o_.timeoutSeconds);
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return true;
    if (Clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Soak::runWorker(int worker) {
  const fs::path base = work_ / ("worker" + std::to_string(worker));
  const fs::path sandbox = base / "run";
  std::vector<fs::path> longLived;
  for (int k = 1; k <= kLongLivedRoots; ++k) longLived.push_back(base / "roots" / ("long" + std::to_string(k)));
  const fs::path freshRoot = base / "roots" / "fresh";
  fs::create_directories(base / "roots");

  for (long run = 0;; ++run) {
    if (o_.runs) {
      if (started_.fetch_add(1) >= *o_.runs) return;
    } else if (timeIsUp(run)) {
      return;
    }
    const std::uint64_t seed = runSeed(o_.seed, worker, run);
    Random r(seed);
    const Program program = r.chance(85) ? Program::Kavelto : Program::Primup;
    const bool fresh = r.chance(25);
    const fs::path root = fresh ? freshRoot : longLived[r.below(longLived.size())];
    std::error_code ec;
    if (fresh) {
      fs::remove_all(root, ec);
      // Half the fresh roots exist empty, half are created by the program.
      if (r.chance(50)) fs::create_directories(root);
    } else if (accountRecords(root) > kRealisticAccounts) {
      // Random keys create accounts far faster than a person does: a root
      // grown past what one person keeps starts again, to be set up anew.
      fs::remove_all(root, ec);
      ++totals_.longLivedRenewed;
    }
    const SetUp setUp = program == Program::Kavelto ? setUpFor(root) : SetUp::None;
    const std::string keys = generateKeys(program, seed, setUp);

    fs::remove_all(sandbox, ec);
    fs::create_directories(sandbox / "home");
    fs::create_directories(sandbox / "tmp");
    writeFile(sandbox / "keys", keys);
    if (fs::exists(root)) fs::copy(root, sandbox / "root-before", kCopyAsItIs, ec);

    const fs::path& binary = program == Program::Kavelto ? o_.kavelto : o_.primup;
    const std::string rootText = root.string(), printer = (sandbox / "printer").string();
    const char* argv[] = {binary.c_str(), "--data-root", rootText.c_str(), "--keys",  "keys", "--screens",
                          "screens",      "--printer",   printer.c_str(),  "--today", kToday, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, sandbox.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::vector<std::string> env = sessionEnvironment(sandbox);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, binary.c_str(), &actions, nullptr, const_cast<char* const*>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      std::lock_guard<std::mutex> guard(lock_);
      std::cerr << "soak: cannot start " << binary << ": " << std::strerror(spawned) << "\n";
      std::exit(2);
    }
    int status = 0;
    const bool ended = waitFor(child, status);

    std::vector<std::string> reasons;
    if (!ended) {
      reasons.push_back("hung: killed after " + std::to_string(o_.timeoutSeconds) + " s");
    } else if (WIFSIGNALED(status)) {
      reasons.push_back("killed by signal " + std::to_string(WTERMSIG(status)));
    } else if (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3) {
      reasons.push_back("exit status " + std::to_string(WEXITSTATUS(status)));
    }
    const std::string errors = readFile(sandbox / "stderr");
    for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "unexpected failure"})
      if (errors.find(marker) != std::string::npos) reasons.push_back(std::string("stderr says \"") + marker + "\"");
    static const std::set<std::string> kSandbox = {"keys",        "stderr", "screens", "printer",
                                                   "root-before", "home",   "tmp"};
    for (const auto& entry : fs::directory_iterator(sandbox, ec))
      if (!kSandbox.count(entry.path().filename().string()))
        reasons.push_back("wrote outside the data root: " + entry.path().filename().string());
    for (const char* place : {"home", "tmp"})
      for (const auto& entry : fs::directory_iterator(sandbox / place, ec))
        reasons.push_back("wrote outside the data root: " + std::string(place) + "/" +
                          entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(base / "roots", ec)) {
      const std::string n = entry.path().filename().string();
      if (n != "fresh" && n.rfind("long", 0) != 0) reasons.push_back("wrote outside the data root: roots/" + n);
    }
    for (const std::string& problem : checkDataRoot(root)) reasons.push_back(problem);

    ++totals_.runs;
    ++(program == Program::Kavelto ? totals_.kaveltoRuns : totals_.primupRuns);
    if (fresh) ++totals_.freshRuns;
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 3) ++totals_.keysRanOut;
    totals_.keys += countKeys(keys);
    totals_.screens += lastScreenNumber(sandbox / "screens");
    const std::string screens = readFile(sandbox / "screens");
    for (std::size_t k = 0; k < kReachedTexts.size(); ++k)
      if (screens.find(kReachedTexts[k]) != std::string::npos) ++totals_.reached[k];
    if (!reasons.empty()) {
      ++totals_.failures;
      keepFailure(worker, run, seed, program, setUp, fresh, sandbox, root, reasons);
      // A long-lived root that went wrong would fail every later run.
      fs::remove_all(root, ec);
    }
  }
}

void Soak::keepFailure(int worker, long run, std::uint64_t seed, Program program, SetUp setUp, bool fresh,
                       const fs::path& sandbox, const fs::path& root, const std::vector<std::string>& reasons) {
  const fs::path dir = fs::absolute(o_.out) / ("seed" + std::to_string(o_.seed) + "-worker" + std::to_string(worker) +
                                               "-run" + std::to_string(run));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  for (const char* name : {"keys", "stderr", "screens", "root-before"})
    fs::copy(sandbox / name, dir / name, kCopyAsItIs, ec);
  fs::copy(root, dir / "root-after", kCopyAsItIs, ec);
  const char* programName = program == Program::Kavelto ? "kavelto" : "primup";
  const fs::path binary = fs::absolute(program == Program::Kavelto ? o_.kavelto : o_.primup);

  std::ostringstream info;
  info << "soak seed " << o_.seed << ", worker " << worker << ", run " << run << ", run seed " << seed << "\n"
       << "program " << programName << " on a " << (fresh ? "fresh" : "long-lived") << " data root\n";
  for (const auto& reason : reasons) info << "failed: " << reason << "\n";
  info << "the keys again: kavelto_soak --print-keys " << programName << " " << seed << " " << setUpName(setUp)
       << "\n";
  writeFile(dir / "info.txt", info.str());

  std::ostringstream replay;
  replay << "#!/bin/sh\n"
         << "# Replays the failing run: the same program on a copy of the data root as it\n"
         << "# was before the run, with the same keys; the screens go to replay-screens.\n"
         << "here=$(cd \"$(dirname \"$0\")\" && pwd)\n"
         << "rm -rf \"$here/replay-root\"\n"
         << "if [ -d \"$here/root-before\" ]; then cp -a \"$here/root-before\" \"$here/replay-root\"; fi\n"
         << "exec '" << binary.string() << "' --data-root \"$here/replay-root\" --keys \"$here/keys\""
         << " --screens \"$here/replay-screens\" --printer \"$here/replay-printer\" --today " << kToday << "\n";
  writeFile(dir / "replay.sh", replay.str());
  fs::permissions(dir / "replay.sh", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read, ec);

  std::lock_guard<std::mutex> guard(lock_);
  std::cerr << "soak: FAILED run " << run << " of worker " << worker << " (" << programName << "): " << reasons.front()
            << "\n      kept in " << dir.string() << "; replay: " << (dir / "replay.sh").string() << "\n";
  failures_.push_back(dir.string());
}

std::string minutesText(double minutes) {
  std::ostringstream s;
  s << minutes;
  return s.str();
}

// What the long-lived data roots hold at the end: accounts and investments.
std::string longLivedContents(const fs::path& work) {
  static const std::regex kHeader("[SBDP][0-9]{1,3}");
  long accounts = 0, investments = 0, largest = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(work, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path p = it->path();
    if (p.parent_path().parent_path().filename() != "roots" || p.parent_path().filename().string().rfind("long", 0))
      continue;
    if (!it->is_directory() || p.filename().string().rfind("ACNT", 0) != 0) continue;
    ++accounts;
    long here = 0;
    for (const auto& f : fs::directory_iterator(p, ec))
      if (std::regex_match(f.path().filename().string(), kHeader)) ++here;
    investments += here;
    largest = std::max(largest, here);
  }
  return std::to_string(accounts) + " accounts with " + std::to_string(investments) +
         " investments (at most " + std::to_string(largest) + " in one account)";
}

int usage(const char* message) {
  std::cerr << "kavelto_soak: " << message << "\n"
            << "usage: kavelto_soak --kavelto BIN --primup BIN [--minutes M | --runs N] [--seed S]\n"
            << "                    [--jobs J] [--out DIR] [--timeout SECONDS]\n"
            << "       kavelto_soak --print-keys kavelto|primup RUNSEED [none|investments|account]\n";
  return 2;
}

int soakMain(int argc, char** argv) {
  Options o;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if ((args.size() == 3 || args.size() == 4) && args[0] == "--print-keys") {
    const Program program = args[1] == "primup" ? Program::Primup : Program::Kavelto;
    SetUp setUp = SetUp::None;
    for (const SetUp s : {SetUp::Investments, SetUp::AccountAndInvestments})
      if (args.size() == 4 && args[3] == setUpName(s)) setUp = s;
    std::cout << generateKeys(program, std::stoull(args[2]), setUp);
    return 0;
  }
  try {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (i + 1 >= args.size()) return usage(("missing value after " + a).c_str());
      const std::string& v = args[++i];
      if (a == "--kavelto") {
        o.kavelto = v;
      } else if (a == "--primup") {
        o.primup = v;
      } else if (a == "--minutes") {
        o.minutes = std::stod(v);
      } else if (a == "--runs") {
        o.runs = std::stol(v);
      } else if (a == "--seed") {
        o.seed = std::stoull(v);
        o.seedGiven = true;
      } else if (a == "--jobs") {
        o.jobs = std::stoi(v);
      } else if (a == "--out") {
        o.out = v;
      } else if (a == "--timeout") {
        o.timeoutSeconds = std::stoi(v);
      } else {
        return usage(("unknown option " + a).c_str());
      }
    }
  } catch (const std::exception&) {
    return usage("a number was expected");
  }
  if (o.kavelto.empty() || o.primup.empty()) return usage("--kavelto and --primup are needed");
  for (fs::path* p : {&o.kavelto, &o.primup}) {
    if (::access(p->c_str(), X_OK) != 0) return usage(("cannot run " + p->string()).c_str());
    *p = fs::absolute(*p);
  }
  if (!o.seedGiven) o.seed = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count()) % 1000000007ULL;
  if (o.jobs <= 0) o.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1U, 8U));

  std::string pattern = (fs::temp_directory_path() / "kavelto-soak-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return usage("cannot make a scratch directory");
  const fs::path work = pattern;
  // The backups KAVELTO makes before erasing and voiding stay in the
  // scratch directory, out of the user's home.
  ::setenv("XDG_STATE_HOME", (work / "state").c_str(), 1);
  std::cout << "soak: seed " << o.seed << ", " << o.jobs << " workers, "
            << (o.runs ? std::to_string(*o.runs) + " runs" : minutesText(o.minutes) + " minutes")
            << "; to run it again: --seed " << o.seed << "\n"
            << std::flush;

  Soak soak(o, work);
  const auto start = Clock::now();
  std::vector<std::thread> workers;
  for (int w = 0; w < o.jobs; ++w) workers.emplace_back([&soak, w] { soak.runWorker(w); });
  for (auto& t : workers) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::string grown = longLivedContents(work);
  std::error_code ec;
  fs::remove_all(work, ec);

  Totals& t = soak.totals();
  std::cout << "soak: " << t.runs << " sessions (" << t.kaveltoRuns << " KAVELTO, " << t.primupRuns << " PRIMUP; "
            << t.freshRuns << " on fresh data roots; " << t.keysRanOut << " ended by running out of keys), "
            << t.keys << " keys sent, " << t.screens << " screens answered, in " << static_cast<long>(seconds) << " s; "
            << t.failures << " failed\n";
  std::cout << "soak: the long-lived data roots ended with " << grown << "; " << t.longLivedRenewed
            << " started again past " << kRealisticAccounts << " accounts\n";
  for (std::size_t k = 0; k < kReachedTexts.size(); ++k)
    std::cout << "reached " << t.reached[k] << " " << kReachedTexts[k] << "\n";
  for (const auto& dir : soak.failures()) std::cout << "soak: failed run kept in " << dir << "\n";
  return t.failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace kav::soak

int main(int argc, char** argv) { return kav::soak::soakMain(argc, argv); }
