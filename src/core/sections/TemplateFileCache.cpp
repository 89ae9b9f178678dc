#include "core/sections/TemplateFileCache.h"

#include "core/common/FileIO.h"
#include "core/common/TextCodec.h"
#include "core/sections/Template.h"

namespace vialtrix {

namespace fs = std::filesystem;

std::shared_ptr<const TemplateFileCache::Lines> TemplateFileCache::Get(const std::string& path) {
    std::error_code ec;
    auto modified = fs::last_write_time(path, ec);
    auto size = ec ? 0 : fs::file_size(path, ec);
    if (ec) {
        entries_.erase(path);
        throw FileError("Não foi possível abrir o arquivo " + path);
    }
    auto it = entries_.find(path);
    if (it != entries_.end() && it->second.modified == modified && it->second.size == size) return it->second.lines;
    const std::string bytes = ReadFileBytes(path);
    auto lines = std::make_shared<const Lines>(DecodeLines(bytes));
    // A file may end without a line end after its last record (as a text editor leaves
    // it), but not inside a record: that file was cut short.
    if (!EndsWithLineEnd(bytes) && !lines->empty() && !IsWholeTemplateRecord(Utf8ToCp1252(lines->back())))
        throw TemplateFileError("Erro no arquivo de seção tipo \"" + path + "\", linha " +
                                std::to_string(lines->size()) +
                                ": o arquivo termina no meio de uma linha (incompleto)");
    ++diskReads_;
    entries_[path] = Entry{modified, size, lines};
    return lines;
}

}  // namespace vialtrix
