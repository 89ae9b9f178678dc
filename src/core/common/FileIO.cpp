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
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw FileError("Erro ao ler o arquivo " + path);
    return ss.str();
}

std::vector<std::string> ReadTextLines(const std::string& path) { return DecodeLines(ReadFileBytes(path)); }

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device rd;
    fs::path tmp = dir / (target.filename().string() + ".tmp" + std::to_string(rd() % 1000000));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw FileError("Não foi possível criar o arquivo " + path);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            throw FileError("Erro ao gravar o arquivo " + path);
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw FileError("Não foi possível gravar o arquivo " + path);
    }
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    WriteFileAtomically(path, EncodeLines(lines));
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace vialtrix
