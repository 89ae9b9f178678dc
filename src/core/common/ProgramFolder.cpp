/*
 * Decides where the program keeps its data, fills that place from the shipped data, and turns
 * stored Windows paths into paths below it. ProgramFolder reads the environment at each call and
 * caches nothing; ProgramFile and MapStoredPath append to its trailing '/' by plain concatenation.
 * The two Extract functions work on the text alone and touch no disk.
 */
#include "core/common/ProgramFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace vialtrix {

namespace fs = std::filesystem;

namespace {
std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string UserDataFolder() {
    // A variable set to an empty text counts as unset, and the next choice is tried.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return WithSlash(xdg) + "vialtrix/";
    if (const char* home = std::getenv("HOME"); home && *home) return WithSlash(home) + ".local/share/vialtrix/";
    return WithSlash(fs::temp_directory_path().string()) + "vialtrix/";
}
}  // namespace

std::string ProgramFolder() {
    if (const char* env = std::getenv("VIALTRIX_HOME"); env && *env) return WithSlash(env);
    return UserDataFolder();
}

std::string ProgramFile(const std::string& name) { return ProgramFolder() + name; }

void SeedProgramFolder(const std::string& shippedDataDir) {
    std::error_code ec;
    const fs::path target = ProgramFolder();
    fs::create_directories(target, ec);
    if (!fs::is_directory(shippedDataDir, ec)) return;
    for (const auto& entry : fs::recursive_directory_iterator(shippedDataDir, ec)) {
        const fs::path rel = fs::relative(entry.path(), shippedDataDir, ec);
        const fs::path dest = target / rel;
        if (entry.is_directory()) {
            fs::create_directories(dest, ec);
        } else if (!fs::exists(dest, ec)) {
            // Only absent files are copied, so a file the user has changed survives a later
            // seeding.
            fs::copy_file(entry.path(), dest, ec);
        }
    }
}

// With ProgramFolder() at "/d/", "C:\Merivox\Obras\a.prj" gives "/d/Obras/a.prj", while
// "D:\x\a.prj" gives "D:/x/a.prj".
std::string MapStoredPath(const std::string& stored) {
    static const std::string kPrefix = "c:\\merivox\\";
    std::string lower = stored.substr(0, kPrefix.size());
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string rest = stored;
    std::string head;
    if (lower == kPrefix) {
        head = ProgramFolder();
        rest = stored.substr(kPrefix.size());
    }
    std::replace(rest.begin(), rest.end(), '\\', '/');
    return head + rest;
}

std::string ExtractFilePath(const std::string& path) {
    // Both separators count, so a stored Windows path splits without being mapped first.
    auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string ExtractFileName(const std::string& path) {
    auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

}  // namespace vialtrix
