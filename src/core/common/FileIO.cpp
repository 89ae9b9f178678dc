#include "core/common/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/common/FileSet.h"
#include "core/common/TextCodec.h"

namespace vialtrix {

namespace fs = std::filesystem;

FileReader::FileReader(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "rb")) {
    if (!file_) throw FileError("Não foi possível abrir o arquivo " + path);
}

FileReader::~FileReader() { std::fclose(file_); }

std::size_t FileReader::Read(char* to, std::size_t size) {
    const std::size_t read = std::fread(to, 1, size, file_);
    if (read < size && std::ferror(file_)) throw FileError("Erro ao ler o arquivo " + path_);
    return read;
}

std::string ReadFileBytes(const std::string& path) {
    FileReader in(path);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // Read straight into the text, sized for the file and one byte more that finds its
    // end at once; a file that grew meanwhile is read to its end all the same.
    std::string bytes(ec ? size_t{1} << 16 : static_cast<size_t>(size) + 1, '\0');
    size_t used = 0;
    while (const std::size_t read = in.Read(bytes.data() + used, bytes.size() - used)) {
        used += read;
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    }
    bytes.resize(used);
    return bytes;
}

std::vector<std::string> ReadTextLines(const std::string& path) { return DecodeLines(ReadFileBytes(path)); }

std::string VisibleControlBytes(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0)
            shown += "<NUL>";
        else if (b < 0x20 || b == 0x7F)
            shown += std::string("<0x") + kHex[b >> 4] + kHex[b & 15] + ">";
        else
            shown += c;
    }
    return shown;
}

void RefuseDamagedFile(const std::string& path, size_t line, const std::string& reason) {
    throw DamagedFileError("O arquivo " + path + " está danificado na linha " + std::to_string(line) + ": " +
                           VisibleControlBytes(reason) + ".");
}

bool EndsWithLineEnd(std::string_view bytes) { return bytes.empty() || bytes.back() == '\n'; }

std::string OutOfMemoryText(const std::string& what) { return "Memória insuficiente para " + what + "."; }

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(path) {
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // The write permission is looked at itself: a privileged user passes access().
    if (exists && ((old.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0))
        throw FileError("O arquivo " + path + " está marcado como somente leitura");
    std::random_device rd;
    temporary_ = (dir / (target.filename().string() + ".tmp" + std::to_string(rd() % 1000000))).string();
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (!file_) throw FileError("Não foi possível criar o arquivo " + path);
    if (exists) ::fchmod(::fileno(file_), old.st_mode & 07777);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (file_) std::fclose(file_);
    std::error_code ec;
    if (!temporary_.empty()) fs::remove(temporary_, ec);
}

void AtomicFileWriter::Fail(const char* what) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    fs::remove(temporary_, ec);
    temporary_.clear();
    throw FileError(what + path_);
}

void AtomicFileWriter::Write(std::string_view bytes) {
    if (!file_) Fail("Erro ao gravar o arquivo ");
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail("Erro ao gravar o arquivo ");
}

void AtomicFileWriter::Finish() {
    if (finished_) return;
    if (!file_) Fail("Erro ao gravar o arquivo ");
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_) && ::fsync(::fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed) Fail("Erro ao gravar o arquivo ");
    finished_ = true;
}

namespace {

std::string FolderOf(const std::string& file) {
    const fs::path target(file);
    return target.has_parent_path() ? target.parent_path().string() : std::string(".");
}

// Makes the renames in a folder durable; false when the disk refused.
bool SyncFolder(const std::string& file) {
    const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

std::function<bool(std::string_view, const std::string&)>& StepHook() {
    static std::function<bool(std::string_view, const std::string&)> hook;
    return hook;
}

// The hook's verdict on a step: true when the step is to fail.
bool StepFails(std::string_view step, const std::string& path) { return StepHook() && StepHook()(step, path); }

bool RenameStep(std::string_view step, const std::string& from, const std::string& to) {
    if (StepFails(step, to)) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool SyncStep(const std::string& file) { return !StepFails("sync", file) && SyncFolder(file); }

bool RemoveFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec;
}

// The journal of a set being replaced: one line per file of the folder, "1 " or
// "0 " (it existed before or not) and its name, then the line "fim". A journal
// without its last line was cut before any file was replaced.
constexpr std::string_view kJournalTitle = "Vialtrix: arquivos sendo substituidos";
constexpr std::string_view kJournalEnd = "fim";

struct JournalEntry {
    std::string path;
    bool existed = false;
};

void WriteJournal(const std::string& journal, const std::vector<JournalEntry>& entries) {
    std::string text = std::string(kJournalTitle) + "\n";
    for (const JournalEntry& e : entries)
        text += (e.existed ? "1 " : "0 ") + fs::path(e.path).filename().string() + "\n";
    text += std::string(kJournalEnd) + "\n";
    const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        written = n > 0;
        if (written) done += static_cast<size_t>(n);
    }
    written = written && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!written || !SyncStep(journal)) {
        RemoveFile(journal);
        throw FileSetError("Não foi possível gravar o arquivo " + journal, true);
    }
}

// What a journal holds: the entries of a whole one; none of a journal cut while it
// was written (nothing replaced yet); or names that are not of the set it was
// looked for (a journal this save did not write, left alone).
struct JournalContents {
    enum class Kind { Whole, Cut, Foreign } kind = Kind::Cut;
    std::vector<JournalEntry> entries;
    std::vector<std::string> foreign;  // the lines that are no file of the set
};

bool IsSetFileName(const std::string& name, const std::vector<std::string>& set) {
    return std::any_of(set.begin(), set.end(),
                       [&](const std::string& file) { return fs::path(file).filename().string() == name; });
}

// Every entry must name a file of `set` (by name, in the journal's own folder). The
// last line of a journal cut while written may be cut itself: it is not taken.
JournalContents ReadJournal(const std::string& journal, const std::vector<std::string>& set) {
    const std::string bytes = ReadFileBytes(journal);
    JournalContents contents;
    const std::string title = std::string(kJournalTitle) + "\n";
    if (!bytes.starts_with(title)) {
        if (!title.starts_with(bytes)) contents.kind = JournalContents::Kind::Foreign;
        return contents;
    }
    const std::string folder = FolderOf(journal);
    size_t start = title.size();
    for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = bytes.substr(start, end - start);
        if (line == kJournalEnd) {
            if (contents.kind != JournalContents::Kind::Foreign) contents.kind = JournalContents::Kind::Whole;
            return contents;
        }
        const std::string name = line.size() > 2 ? line.substr(2) : std::string();
        if (name.empty() || (line[0] != '0' && line[0] != '1') || line[1] != ' ' || !IsSetFileName(name, set)) {
            contents.kind = JournalContents::Kind::Foreign;
            contents.foreign.push_back(line);
            continue;
        }
        contents.entries.push_back({(fs::path(folder) / name).string(), line[0] == '1'});
    }
    return contents;
}

// Puts the old set back: each backup renamed over its file, files that did not
// exist before removed; the journal goes once all of that is durable. False when
// a step failed (the journal stays, so the next recovery undoes the rest).
bool UndoReplacement(const std::string& journal, const std::vector<JournalEntry>& entries) {
    bool undone = true;
    for (const JournalEntry& e : entries) {
        const std::string backup = BackupPath(e.path);
        if (FileExists(backup))
            undone = RenameStep("restore", backup, e.path) && undone;
        else if (!e.existed)
            undone = RemoveFile(e.path) && undone;
    }
    undone = undone && SyncStep(journal);
    if (undone) {
        RemoveFile(journal);
        SyncFolder(journal);
    }
    return undone;
}

// A name the writer gives a temporary of `target`: its name, ".tmp" and digits.
bool IsTemporaryOf(const std::string& name, const std::string& target) {
    const std::string start = target + ".tmp";
    return name.size() > start.size() && name.starts_with(start) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

void RemoveTemporaries(const std::vector<std::string>& targets) {
    if (targets.empty()) return;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FolderOf(targets.front()), ec)) {
        const std::string name = entry.path().filename().string();
        for (const std::string& target : targets)
            if (IsTemporaryOf(name, fs::path(target).filename().string())) RemoveFile(entry.path().string());
    }
}

}  // namespace

void SetFileSetStepHook(std::function<bool(std::string_view, const std::string&)> hook) {
    StepHook() = std::move(hook);
}

std::string BackupPath(const std::string& path) { return path + ".anterior"; }

void AtomicFileWriter::Commit() {
    Finish();
    std::error_code ec;
    if (StepFails("rename", path_)) Fail("Não foi possível gravar o arquivo ");
    fs::rename(temporary_, path_, ec);
    if (ec) Fail("Não foi possível gravar o arquivo ");
    temporary_.clear();
    SyncFolder(path_);
}

AtomicFileWriter& AtomicFileSet::Add(const std::string& path) {
    files_.push_back(std::make_unique<AtomicFileWriter>(path));
    return *files_.back();
}

void AtomicFileSet::Commit() {
    if (files_.empty()) return;
    const std::string journal = FileSetJournalPath(files_.front()->Path());
    try {
        for (auto& file : files_) file->Finish();
    } catch (const FileError& e) {
        throw FileSetError(e.what(), true);
    }
    std::vector<JournalEntry> entries;
    for (auto& file : files_) entries.push_back({file->Path(), FileExists(file->Path())});
    WriteJournal(journal, entries);
    std::string failed;
    for (size_t k = 0; k < files_.size() && failed.empty(); ++k) {
        const JournalEntry& e = entries[k];
        if (e.existed && !RenameStep("backup", e.path, BackupPath(e.path))) {
            failed = "Não foi possível gravar o arquivo " + e.path;
            break;
        }
        try {
            files_[k]->Commit();
        } catch (const FileError& error) {
            failed = error.what();
        }
    }
    if (failed.empty() && !SyncStep(journal)) failed = "Não foi possível gravar o arquivo " + journal;
    // Removing the journal is the step that makes the new set current.
    if (failed.empty() && (StepFails("commit", journal) || !RemoveFile(journal)))
        failed = "Não foi possível gravar o arquivo " + journal;
    if (!failed.empty()) {
        const bool kept = UndoReplacement(journal, entries);
        files_.clear();  // the temporaries not renamed go with their writers
        throw FileSetError(failed, kept);
    }
    SyncFolder(journal);
    files_.clear();
    for (const JournalEntry& e : entries)
        if (e.existed && !StepFails("cleanup", e.path)) RemoveFile(BackupPath(e.path));
    SyncFolder(journal);
}

std::string FileSetJournalPath(const std::string& firstFile) { return firstFile + ".salvando"; }

FileSetRecovery RecoverFileSet(const std::vector<std::string>& files, std::vector<std::string>* foreign) {
    if (files.empty()) return FileSetRecovery::None;
    const std::string journal = FileSetJournalPath(files.front());
    FileSetRecovery outcome = FileSetRecovery::None;
    if (FileExists(journal)) {
        const JournalContents contents = ReadJournal(journal, files);
        switch (contents.kind) {
            case JournalContents::Kind::Foreign:
                // Not a journal of this set: nothing in the folder is touched.
                if (foreign) *foreign = contents.foreign;
                return FileSetRecovery::ForeignJournal;
            case JournalContents::Kind::Cut:
                RemoveFile(journal);  // cut before any file was replaced: only temporaries to remove
                SyncFolder(journal);
                break;
            case JournalContents::Kind::Whole:
                if (!UndoReplacement(journal, contents.entries))
                    throw FileError("Não foi possível desfazer o salvamento interrompido registrado em " + journal);
                outcome = FileSetRecovery::Undone;
                break;
        }
    }
    // Without a journal, the backups left are of a set already replaced.
    for (const std::string& file : files) {
        const std::string backup = BackupPath(file);
        if (FileExists(backup) && FileExists(file) && RemoveFile(backup) && outcome == FileSetRecovery::None)
            outcome = FileSetRecovery::Finished;
    }
    RemoveTemporaries(files);
    SyncFolder(journal);
    return outcome;
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    AtomicFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    WriteFileAtomically(path, EncodeLines(lines));
}

void CopyFileAtomically(const std::string& from, const std::string& to) {
    const std::string partial = to + ".copia";
    std::error_code ec;
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        const int fd = ::open(partial.c_str(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0) ec = std::error_code(errno, std::generic_category());
        if (fd >= 0) ::close(fd);
    }
    if (!ec) fs::rename(partial, to, ec);
    if (!ec) {
        SyncFolder(to);
        return;
    }
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw FileError(ec.message());
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace vialtrix
