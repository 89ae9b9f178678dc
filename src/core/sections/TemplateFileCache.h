#pragma once
// Lines of template files kept in memory, keyed by path and modification time:
// a calculation reads the same few templates once per station.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vialtrix {

class TemplateFileCache {
public:
    using Lines = std::vector<std::string>;

    // The file's lines (UTF-8, line ends removed). The file is read again when its
    // modification time or size differ from those of the cached copy. Throws
    // FileError when it cannot be read.
    std::shared_ptr<const Lines> Get(const std::string& path);

    void Clear() { entries_.clear(); }
    // How many times a file was read from disk (not served from memory).
    int DiskReads() const { return diskReads_; }

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::shared_ptr<const Lines> lines;
    };
    std::unordered_map<std::string, Entry> entries_;
    int diskReads_ = 0;
};

}  // namespace vialtrix
