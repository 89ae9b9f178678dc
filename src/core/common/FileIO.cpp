#include "core/common/FileIO.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/common/TextCodec.h"

namespace vialtrix {

namespace fs = std::filesystem;

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("Não foi possível abrir o arquivo " + path);
    std::string bytes;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);  // room for it at once; read to the end all the same
    if (!ec) bytes.reserve(static_cast<size_t>(size));
    std::vector<char> block(1 << 16);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
        bytes.append(block.data(), static_cast<size_t>(in.gcount()));
    if (in.bad()) throw FileError("Erro ao ler o arquivo " + path);
    return bytes;
}

std::vector<std::string> ReadTextLines(const std::string& path) { return DecodeLines(ReadFileBytes(path)); }

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(path) {
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device rd;
    temporary_ = (dir / (target.filename().string() + ".tmp" + std::to_string(rd() % 1000000))).string();
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (!file_) throw FileError("Não foi possível criar o arquivo " + path);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!file_) return;
    std::fclose(file_);
    std::error_code ec;
    fs::remove(temporary_, ec);
}

void AtomicFileWriter::Write(std::string_view bytes) {
    if (!file_) throw FileError("Erro ao gravar o arquivo " + path_);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        throw FileError("Erro ao gravar o arquivo " + path_);
}

void AtomicFileWriter::Commit() {
    if (!file_) throw FileError("Erro ao gravar o arquivo " + path_);
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    std::error_code ec;
    if (!written || !closed) {
        fs::remove(temporary_, ec);
        throw FileError("Erro ao gravar o arquivo " + path_);
    }
    fs::rename(temporary_, path_, ec);
    if (ec) {
        fs::remove(temporary_, ec);
        throw FileError("Não foi possível gravar o arquivo " + path_);
    }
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
