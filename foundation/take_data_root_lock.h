// How a command beside the program is handed the data-root lock: the lock
// of the programs lives above every command's folder, so the caller takes
// it and holds it for the rest of the run.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kav {

// Takes the data-root lock on `dir` without waiting; nothing when it is
// held now, else the reason for the user (another program holds it).
using TakeDataRootLock = std::function<std::optional<std::string>(const std::filesystem::path& dir)>;

}  // namespace kav
