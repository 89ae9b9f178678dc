#include "core/common/FileIO.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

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
    std::string bytes;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);  // room for it at once; read to the end all the same
    if (!ec) bytes.reserve(static_cast<size_t>(size));
    std::vector<char> block(1 << 16);
    while (const std::size_t read = in.Read(block.data(), block.size())) bytes.append(block.data(), read);
    return bytes;
}

std::vector<std::string> ReadTextLines(const std::string& path) { return DecodeLines(ReadFileBytes(path)); }

void RefuseDamagedFile(const std::string& path, size_t line, const std::string& reason) {
    throw DamagedFileError("O arquivo " + path + " está danificado na linha " + std::to_string(line) + ": " + reason +
                           ".");
}

bool EndsWithLineEnd(std::string_view bytes) { return bytes.empty() || bytes.back() == '\n'; }

std::string OutOfMemoryText(const std::string& what) { return "Memória insuficiente para " + what + "."; }

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(path) {
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device rd;
    temporary_ = (dir / (target.filename().string() + ".tmp" + std::to_string(rd() % 1000000))).string();
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (!file_) throw FileError("Não foi possível criar o arquivo " + path);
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

// Makes the renames in a folder durable.
void SyncFolder(const std::string& file) {
    const fs::path target(file);
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void AtomicFileWriter::Commit() {
    Finish();
    std::error_code ec;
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
    for (auto& file : files_) file->Finish();
    std::vector<bool> existed;
    for (auto& file : files_) existed.push_back(FileExists(file->Path()));
    for (size_t k = 0; k < files_.size(); ++k) {
        try {
            files_[k]->Commit();
        } catch (const FileError&) {
            std::error_code ec;
            for (size_t j = 0; j < k; ++j)
                if (!existed[j]) fs::remove(files_[j]->Path(), ec);
            throw;
        }
    }
    files_.clear();
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    AtomicFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    WriteFileAtomically(path, EncodeLines(lines));
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace vialtrix
