#pragma once
// Whole-file reading and writing. A writer writes a temporary file in the same
// folder, syncs it to the disk and renames it over the old one, so a failure (a
// full disk, a power cut) never leaves a half-written or empty file.
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vialtrix {

struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file cut short or damaged; the text names the file and the line.
struct DamagedFileError : FileError {
    using FileError::FileError;
};
// A file's text as a message can quote it whole: every control byte shown by name
// (NUL as "<NUL>", the others as "<0x1F>"), for a NUL would end the message there.
std::string VisibleControlBytes(std::string_view text);

// A refusal of a file's content, its text quoting the file made visible throughout.
struct FileTextError : std::runtime_error {
    explicit FileTextError(const std::string& text) : std::runtime_error(VisibleControlBytes(text)) {}
};

// Throws DamagedFileError: "O arquivo <path> está danificado na linha <line>: <reason>."
[[noreturn]] void RefuseDamagedFile(const std::string& path, size_t line, const std::string& reason);
// Every writer ends its last line: bytes that do not end with a line end were cut.
bool EndsWithLineEnd(std::string_view bytes);
// The message of an allocation that failed: "Memória insuficiente para <what>."
std::string OutOfMemoryText(const std::string& what);

// The file's bytes; throws FileError when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// A file read a piece at a time; throws FileError when it cannot be opened or read.
class FileReader {
public:
    explicit FileReader(const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Up to `size` bytes into `to`, fewer only at the end of the file; 0 there.
    std::size_t Read(char* to, std::size_t size);

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};
// Lines of a Windows-1252 text file, decoded to UTF-8 (CRLF or LF).
std::vector<std::string> ReadTextLines(const std::string& path);

// Writes a file in parts through a temporary in the same folder (with the old file's
// mode), which Commit syncs and renames over the target; one destroyed before Commit
// removes it. A target marked read-only is refused. Throws FileError on failure.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(std::string_view bytes);
    // Flushes the temporary, syncs it to the disk and closes it; the target is not
    // touched yet. Commit calls it when it was not called.
    void Finish();
    // Renames the finished temporary over the target and syncs the folder.
    void Commit();
    const std::string& Path() const { return path_; }

private:
    [[noreturn]] void Fail(const char* what);

    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    bool finished_ = false;
};

// Files that replace their old copies together (a project with its section files):
// every temporary is written and synced first; the old files then wait as backups
// beside a journal until every new file is in place (FileSet.h), so a failure or a
// kill at any moment leaves the old set or the new one, whole; a failure puts back
// every file it replaced. Throws FileSetError (FileSet.h).
class AtomicFileSet {
public:
    AtomicFileWriter& Add(const std::string& path);
    void Commit();

private:
    std::vector<std::unique_ptr<AtomicFileWriter>> files_;
};

// Writes bytes atomically; throws FileError on failure (the old file stays).
void WriteFileAtomically(const std::string& path, const std::string& bytes);
// Writes UTF-8 lines as a Windows-1252 CRLF text file, atomically.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

// Copies a file over `to` through a file beside it, synced before the rename, so that
// a failed copy leaves whatever stood at `to` whole; throws FileError with the
// system's reason on failure.
void CopyFileAtomically(const std::string& from, const std::string& to);

bool FileExists(const std::string& path);

}  // namespace vialtrix
