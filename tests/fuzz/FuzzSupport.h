#pragma once
// What every harness shares: a temporary program folder of its own (so readers
// that reach the program folder touch nothing of the user's) and the input
// written to a file there, for the readers that take a path.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vialtrix::fuzz {

// The harness's folder, made once: /dev/shm when there is one, for speed.
inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string templ = (base / "vialtrix-fuzz-XXXXXX").string();
        if (!::mkdtemp(templ.data())) std::abort();
        ::setenv("VIALTRIX_HOME", templ.c_str(), 1);
        return std::filesystem::path(templ);
    }();
    return folder;
}

// Writes the input to `name` in the harness's folder and returns its path.
inline std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = (Folder() / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace vialtrix::fuzz
