// Writing, verifying and restoring backup archives through libarchive.
#include "backup/backup_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "backup/backup_error.h"
#include "backup/sha256.h"
#include "foundation/file_system.h"

namespace kav {

namespace {

// Packs a data root into a gzip-compressed tar archive with a SHA-256 manifest, checks such an
// archive against its manifest, and unpacks it into an empty directory. The member lists made by
// dataRootMembers or membersNamed go to writeBackupArchive, which fills a temporary file and gives
// it its final name only when it is complete. Restoring runs the whole verification first and then
// reads the archive a second time to write the files. Failures travel as BackupError, except that
// verification gathers what it finds in a list.
constexpr std::size_t kChunk = 64 * 1024;

struct ArchiveFree {
  void operator()(archive* a) const { archive_free(a); }
};
struct EntryFree {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;
using EntryPtr = std::unique_ptr<archive_entry, EntryFree>;

// Closes a descriptor at the end of its scope unless released.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; the errno of a failed close, else 0.
  int close() {
    const int result = ::close(fd_);
    // Cleared even after a failed close, so that the destructor cannot close a number that may by
    // then belong to another file.
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

std::string memberName(std::string_view path) { return std::string(backup_layout::kDataFolder) + "/" + std::string(path); }

// A name sha256sum would have to escape, or one that is no plain relative path.
bool plainName(std::string_view name) {
  // The length 3 is given because the set ends in a NUL; without it the view would stop short and
  // NUL would not be searched for.
  return name.find_first_of(std::string_view("\n\\\0", 3)) == std::string_view::npos;
}

// Lists a directory before what lies in it, which lets a restore create it first, and sorts each
// level so that the order does not depend on the file system. Paths are relative to root, not to
// dir: with root /r, the file /r/a/b becomes "a/b".
void addTree(const fs::path& root, const fs::path& dir, MemberList& list) {
  std::error_code ec;
  std::vector<fs::path> below;
  // A failed step also ends the loop, so the check after it tells an unreadable directory from a
  // finished one.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) below.push_back(it->path());
  if (ec) throw BackupError("cannot read the directory " + dir.string() + ": " + ec.message(), ec.value());
  std::sort(below.begin(), below.end());
  for (const fs::path& path : below) {
    const std::string relative = path.lexically_relative(root).generic_string();
    // Looks at the link itself, so a link to a directory is skipped and cannot lead the walk out
    // of the root or in circles.
    const fs::file_status status = fs::symlink_status(path, ec);
    // Comes before the type tests, so a directory with such a name is left out together with
    // everything below it.
    if (!plainName(relative)) {
      list.skipped.push_back(relative + " (a name with a line break or a backslash)");
    } else if (fs::is_symlink(status)) {
      list.skipped.push_back(relative + " (a link)");
    } else if (fs::is_directory(status)) {
      list.members.push_back({relative, true});
      addTree(root, path, list);
    } else if (fs::is_regular_file(status)) {
      list.members.push_back({relative, false});
    } else {
      list.skipped.push_back(relative + " (not a file)");
    }
  }
}

std::string readWholeFile(const fs::path& path, struct stat& st) {
  // O_NOFOLLOW refuses a file that has become a link since it was listed. fstat asks the open
  // descriptor, so mode and time belong to the very file whose bytes are read.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
    throw BackupError("cannot read " + path.string() + ": " + std::strerror(errno), errno);
  std::string bytes;
  char buffer[kChunk];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw BackupError("cannot read " + path.string() + ": " + std::strerror(errno), errno);
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

// Owns the libarchive handle but not the descriptor, which stays open for the caller to sync and
// close. An entry's header must be written before its data, and close() must end the sequence.
class ArchiveWriter {
 public:
  ArchiveWriter(int fd, const fs::path& name) : a_(archive_write_new()), name_(name) {
    if (!a_ || archive_write_add_filter_gzip(a_.get()) != ARCHIVE_OK ||
        archive_write_set_format_pax_restricted(a_.get()) != ARCHIVE_OK ||
        archive_write_open_fd(a_.get(), fd) != ARCHIVE_OK)
      fail();
  }

  void directory(const std::string& name, const struct stat& st) {
    EntryPtr e(archive_entry_new());
    archive_entry_set_pathname(e.get(), name.c_str());
    archive_entry_set_filetype(e.get(), AE_IFDIR);
    archive_entry_set_perm(e.get(), st.st_mode & 0777);
    archive_entry_set_mtime(e.get(), st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    // ARCHIVE_WARN is negative and real failures lie below it, so a header written with a warning
    // is accepted.
    if (archive_write_header(a_.get(), e.get()) < ARCHIVE_WARN) fail();
  }

  void file(const std::string& name, std::string_view bytes, mode_t perm, const struct timespec& mtime) {
    EntryPtr e(archive_entry_new());
    archive_entry_set_pathname(e.get(), name.c_str());
    archive_entry_set_filetype(e.get(), AE_IFREG);
    archive_entry_set_perm(e.get(), perm & 0777);
    // A tar header states the length ahead of the data, which is why the caller reads the file
    // whole first.
    archive_entry_set_size(e.get(), static_cast<la_int64_t>(bytes.size()));
    archive_entry_set_mtime(e.get(), mtime.tv_sec, mtime.tv_nsec);
    if (archive_write_header(a_.get(), e.get()) < ARCHIVE_WARN) fail();
    // libarchive may take less than it is offered, so the loop goes on from what it took. An empty
    // file has a header and no data.
    for (std::size_t done = 0; done < bytes.size();) {
      const la_ssize_t put = archive_write_data(a_.get(), bytes.data() + done, std::min(kChunk, bytes.size() - done));
      if (put <= 0) fail();
      done += static_cast<std::size_t>(put);
    }
  }

  void close() {
    // Writes out what is still buffered and the end of the archive. Left to the handle's deleter,
    // a failure here would go unnoticed.
    if (archive_write_close(a_.get()) != ARCHIVE_OK) fail();
  }

 private:
  [[noreturn]] void fail() {
    // A null handle means that archive_write_new had no memory, and there is then no handle to ask
    // for a reason.
    const int err = a_ ? archive_errno(a_.get()) : ENOMEM;
    const char* why = a_ ? archive_error_string(a_.get()) : nullptr;
    throw BackupError("cannot write " + name_.string() + ": " + (why ? why : std::strerror(err)), err);
  }

  ArchivePtr a_;
  fs::path name_;
};

// Writes the whole archive into the open file `fd`.
void writeMembers(int fd, const fs::path& name, const fs::path& dataRoot, const std::vector<ArchiveMember>& members) {
  ArchiveWriter writer(fd, name);
  struct stat rootStat{};
  if (::stat(dataRoot.c_str(), &rootStat) != 0)
    throw BackupError("cannot read " + dataRoot.string() + ": " + std::strerror(errno), errno);
  // The data folder comes first, then the members in list order, and last the manifest, whose
  // digests are known only after each file has been read.
  writer.directory(std::string(backup_layout::kDataFolder), rootStat);
  std::string manifest;
  for (const ArchiveMember& m : members) {
    const fs::path path = dataRoot / m.path;
    if (m.directory) {
      struct stat st{};
      if (::lstat(path.c_str(), &st) != 0)
        throw BackupError("cannot read " + path.string() + ": " + std::strerror(errno), errno);
      writer.directory(memberName(m.path), st);
      continue;
    }
    struct stat st{};
    const std::string bytes = readWholeFile(path, st);
    writer.file(memberName(m.path), bytes, st.st_mode, st.st_mtim);
    // The digest is taken from the same bytes that were archived, so a file changing on disk
    // meanwhile cannot make the two disagree. The line has the form sha256sum reads: 64 digits,
    // two spaces, and the name from position 66. Directories get no line.
    manifest += sha256Hex(bytes) + "  " + memberName(m.path) + "\n";
  }
  struct timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  writer.file(std::string(backup_layout::kManifestName), manifest, 0644, now);
  writer.close();
}

// Reads an archive entry by entry; `onEntry` gets each one with a reader
// of its data.
class ArchiveReader {
 public:
  explicit ArchiveReader(const fs::path& path) : a_(archive_read_new()), path_(path) {
    if (!a_ || archive_read_support_filter_gzip(a_.get()) != ARCHIVE_OK ||
        archive_read_support_format_tar(a_.get()) != ARCHIVE_OK)
      throw BackupError("cannot read archives here");
    if (archive_read_open_filename(a_.get(), path.c_str(), kChunk) != ARCHIVE_OK) damaged();
  }

  // The next entry, or null at the end.
  archive_entry* next() {
    // The entry belongs to the archive handle and is good only until the next call. Data left
    // unread is passed over by that call.
    archive_entry* e = nullptr;
    const int r = archive_read_next_header(a_.get(), &e);
    if (r == ARCHIVE_EOF) return nullptr;
    if (r < ARCHIVE_WARN) damaged();
    return e;
  }

  // Hands the entry's data to `sink` in parts.
  template <class Sink>
  void data(Sink&& sink) {
    // The view given to the sink points into this buffer, so a sink that needs the bytes later
    // must copy them.
    char buffer[kChunk];
    for (;;) {
      const la_ssize_t got = archive_read_data(a_.get(), buffer, sizeof buffer);
      if (got < 0) damaged();
      if (got == 0) return;
      sink(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
  }

 private:
  [[noreturn]] void damaged() {
    const char* why = archive_error_string(a_.get());
    throw BackupError(path_.string() + " cannot be read as a backup archive: " + (why ? why : "unknown error"),
                      archive_errno(a_.get()));
  }

  ArchivePtr a_;
  fs::path path_;
};

// The part of a member name below "data/", when it is a plain relative path
// there; "" for the folder itself.
std::optional<std::string> dataPath(std::string_view name) {
  // This keeps a restore below its target: "data/a/b/" gives "a/b", while "data/../x", "data//x"
  // and "other/x" give nothing.
  const std::string folder(backup_layout::kDataFolder);
  if (name == folder || name == folder + "/") return std::string();
  if (name.rfind(folder + "/", 0) != 0) return std::nullopt;
  std::string rest(name.substr(folder.size() + 1));
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.empty() || !plainName(rest)) return std::nullopt;
  std::stringstream parts(rest);
  for (std::string part; std::getline(parts, part, '/');)
    if (part.empty() || part == "." || part == "..") return std::nullopt;
  return rest;
}

bool hexDigest(std::string_view text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The highest n of the archives baseName (1) and baseName-n in `directory`;
// 0 when there is none.
int highestNumberInUse(const fs::path& directory, std::string_view baseName) {
  const std::string base(baseName), suffix(backup_layout::kSuffix);
  int highest = 0;
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The length test keeps base and suffix from overlapping and the subtraction below from
    // wrapping. The plain name without a number fails it too, so it is counted as 1 in here.
    if (name.size() <= base.size() + suffix.size() || name.rfind(base, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      if (name == base + suffix) highest = std::max(highest, 1);
      continue;
    }
    const std::string middle = name.substr(base.size(), name.size() - base.size() - suffix.size());
    // One to five digits after the dash: "-12" gives 12, while "-" and "-old" are passed over. The
    // limit keeps stoi within int and covers the numbers up to 99999 that writeBackupArchive hands
    // out.
    if (middle.size() > 1 && middle.size() < 7 && middle[0] == '-' &&
        middle.find_first_not_of("0123456789", 1) == std::string::npos)
      highest = std::max(highest, std::stoi(middle.substr(1)));
  }
  return highest;
}

}  // namespace

MemberList dataRootMembers(const fs::path& dataRoot) {
  MemberList list;
  addTree(dataRoot, dataRoot, list);
  return list;
}

MemberList membersNamed(const fs::path& dataRoot, const std::vector<std::string>& names) {
  MemberList list;
  std::error_code ec;
  for (const std::string& name : names) {
    // The entry is recorded under the last part of the resolved path. A name that leads to neither
    // a file nor a directory adds nothing, not even to skipped.
    const fs::path path = resolveFileName(dataRoot, name);
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_regular_file(status)) {
      list.members.push_back({path.filename().string(), false});
    } else if (fs::is_directory(status)) {
      list.members.push_back({path.filename().string(), true});
      addTree(dataRoot, path, list);
    }
  }
  return list;
}

fs::path writeBackupArchive(const fs::path& dataRoot, const std::vector<ArchiveMember>& members,
                            const fs::path& directory, std::string_view baseName) {
  // Placed in the target directory because link() cannot cross file systems; the process id keeps
  // two runs apart.
  const fs::path temporary = directory / ("." + std::string(baseName) + ".part-" + std::to_string(::getpid()));
  // Mode 0600 keeps the copy private to its owner, and the finished archive, being the same file,
  // keeps that mode.
  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0)
    throw BackupError("cannot write in " + directory.string() + ": " + std::strerror(errno), errno);
  try {
    writeMembers(fd.get(), temporary, dataRoot, members);
    // The data must be on disk before the archive gets its name, so that a name never stands for a
    // half-written backup.
    if (::fsync(fd.get()) != 0 || fd.close() != 0)
      throw BackupError("cannot write " + temporary.string() + ": " + std::strerror(errno), errno);
    // link() never replaces. A number above every one in use, so that the
    // numbers keep the order of the backups after older ones are removed.
    for (int n = highestNumberInUse(directory, baseName) + 1; n < 100000; ++n) {
      // With 1 and 3 in use the first try is 4, and 2 stays free. With none in use n is 1 and the
      // name has no number.
      const std::string name =
          std::string(baseName) + (n == 1 ? "" : "-" + std::to_string(n)) + std::string(backup_layout::kSuffix);
      const fs::path archive = directory / name;
      if (::link(temporary.c_str(), archive.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return archive;
      }
      // EEXIST means that the name was taken after the directory was scanned, so the next number
      // is tried; other errors would only repeat.
      if (errno != EEXIST)
        throw BackupError("cannot write " + archive.string() + ": " + std::strerror(errno), errno);
    }
    throw BackupError("too many backups named " + std::string(baseName) + " in " + directory.string(), EEXIST);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

Verification verifyBackupArchive(const fs::path& archivePath) {
  Verification v;
  std::map<std::string, std::string> digests;  // member name -> digest
  std::optional<std::string> manifest;
  try {
    ArchiveReader reader(archivePath);
    while (archive_entry* e = reader.next()) {
      const char* raw = archive_entry_pathname(e);
      const std::string name = raw ? raw : "";
      const auto type = archive_entry_filetype(e);
      // Tested before dataPath, since the manifest lies outside the data folder and would
      // otherwise be reported as a stray entry.
      if (name == backup_layout::kManifestName && type == AE_IFREG) {
        if (manifest) v.problems.push_back(name + ": the manifest is there twice");
        std::string text;
        reader.data([&](std::string_view part) { text += part; });
        manifest = text;
        continue;
      }
      const auto path = dataPath(name);
      if (!path || (type != AE_IFREG && type != AE_IFDIR)) {
        v.problems.push_back(name + ": not a file or directory of a data root");
        continue;
      }
      if (type == AE_IFDIR) continue;
      if (path->empty()) {
        v.problems.push_back(name + ": a file in the place of the data folder");
        continue;
      }
      Sha256 digest;
      reader.data([&](std::string_view part) { digest.add(part); });
      // emplace keeps the first digest, so a second file of the same name is reported and not
      // compared.
      if (!digests.emplace(name, digest.hex()).second) v.problems.push_back(name + ": the file is there twice");
    }
  } catch (const BackupError& e) {
    // The rest of a damaged archive cannot be read, so the problems found so far are returned with
    // this one and the manifest is not compared.
    v.problems.push_back(e.what());
    return v;
  }
  if (!manifest) {
    v.problems.push_back(std::string(backup_layout::kManifestName) + ": the archive has no manifest");
    return v;
  }
  std::map<std::string, std::string> listed;
  std::istringstream lines(*manifest);
  int lineNumber = 0;
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    const std::string where = std::string(backup_layout::kManifestName) + ":" + std::to_string(lineNumber) + ": ";
    // 67 is 64 digits, two spaces and at least one character of name. Tested first, it keeps the
    // positions used after it within the line.
    if (line.size() < 67 || !hexDigest(std::string_view(line).substr(0, 64)) || line.compare(64, 2, "  ") != 0) {
      v.problems.push_back(where + "not a line of digest and file name");
      continue;
    }
    if (!listed.emplace(line.substr(66), line.substr(0, 64)).second)
      v.problems.push_back(where + line.substr(66) + " is listed twice");
  }
  // Both directions are needed: with a and b in the archive and a and c in the manifest, this loop
  // reports b and the next one c. Only files whose digest matches are counted.
  for (const auto& [name, digest] : digests) {
    const auto found = listed.find(name);
    if (found == listed.end()) v.problems.push_back(name + ": not in the manifest");
    else if (found->second != digest) v.problems.push_back(name + ": does not match its digest in the manifest");
    else ++v.files;
  }
  for (const auto& [name, digest] : listed)
    if (!digests.count(name)) v.problems.push_back(name + ": listed in the manifest but not in the archive");
  return v;
}

int restoreBackupArchive(const fs::path& archivePath, const fs::path& target) {
  const Verification v = verifyBackupArchive(archivePath);
  // Nothing has been written yet, so an archive with any problem leaves the target untouched. Only
  // the first problem is told.
  if (!v.problems.empty()) throw BackupError(archivePath.string() + " is not sound: " + v.problems.front());
  std::error_code ec;
  // A link to a directory is refused as well, and so is a target whose contents cannot be listed,
  // because is_empty then returns false.
  if (!fs::is_directory(fs::symlink_status(target, ec)) || !fs::is_empty(target, ec))
    throw BackupError(target.string() + " is not an empty directory");
  auto fail = [](const fs::path& path, int err) -> BackupError {
    return BackupError("cannot write " + path.string() + ": " + std::strerror(err), err);
  };
  int files = 0;
  ArchiveReader reader(archivePath);
  while (archive_entry* e = reader.next()) {
    const auto path = dataPath(archive_entry_pathname(e) ? archive_entry_pathname(e) : "");
    if (!path) continue;  // the manifest
    const fs::path out = target / *path;
    const mode_t perm = archive_entry_perm(e) & 0777;
    // Leaves the access time alone and takes the modification time from the archive. It is applied
    // after the last write, which would otherwise set it anew.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {archive_entry_mtime(e), archive_entry_mtime_nsec(e)}};
    if (archive_entry_filetype(e) == AE_IFDIR) {
      // The owner's bits are added so that files can be created inside a directory archived as
      // read-only. EEXIST is accepted because a file entry may have created the directory already.
      if (!path->empty() && ::mkdir(out.c_str(), perm | 0700) != 0 && errno != EEXIST) throw fail(out, errno);
      continue;
    }
    // Covers a file whose directory has no entry of its own. A failure here shows up when the file
    // is opened.
    fs::create_directories(out.parent_path(), ec);
    // O_EXCL makes a file that is already there an error, so nothing is overwritten.
    Descriptor fd(::open(out.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, perm | 0600));
    if (fd.get() < 0) throw fail(out, errno);
    reader.data([&](std::string_view part) {
      for (std::size_t done = 0; done < part.size();) {
        const ssize_t put = ::write(fd.get(), part.data() + done, part.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) throw fail(out, put < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(put);
      }
    });
    ::futimens(fd.get(), times);
    // The umask may have taken bits away at creation, so the archived permissions are set
    // outright. A failed close counts too, as it can report a write that did not succeed.
    if (::fchmod(fd.get(), perm) != 0 || fd.close() != 0) throw fail(out, errno);
    ++files;
  }
  return files;
}

}  // namespace kav
