#pragma once
// Whole-file reading and writing. A writer writes a temporary file in the same
// folder and renames it over the old one, so a failure never leaves a half-written
// file.
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vialtrix {

struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file's bytes; throws FileError when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Lines of a Windows-1252 text file, decoded to UTF-8 (CRLF or LF).
std::vector<std::string> ReadTextLines(const std::string& path);

// Writes a file in parts through a temporary file in the same folder, which Commit
// renames over the target; a writer destroyed before Commit removes it, so the old
// file stays. Throws FileError on failure.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
};

// Writes bytes atomically; throws FileError on failure (the old file stays).
void WriteFileAtomically(const std::string& path, const std::string& bytes);
// Writes UTF-8 lines as a Windows-1252 CRLF text file, atomically.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

bool FileExists(const std::string& path);

}  // namespace vialtrix
