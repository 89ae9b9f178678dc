/*
 * Formats values as DXF lines and writes the transfer file. A DxfRecord collects its lines in
 * memory, and Flush passes them to DxfTransferFile, which must have been opened; Close then
 * commits the file. Handles come from the file's counter, which the records share. FileError is
 * turned into DxfWriteError, so callers handle one type.
 */
#include "cad/DxfWriters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/common/DecimalExpansion.h"
#include "core/common/FileIO.h"
#include "core/common/TextCodec.h"

namespace vialtrix {

// " d.ddddddddddddddE+XXXX": 15 significant digits rounded as printf's "%.14Le"
// rounds them, a four-digit exponent, a space in place of the plus sign.
DxfRealText DxfReal(long double value) {
    if (!std::isfinite(value)) throw DxfWriteError("Número inválido no desenho (não finito).");
    DxfRealText real;
    // Also true for negative zero.
    if (value == 0) {  // no "-0"
        constexpr std::string_view zero = " 0.00000000000000E+0000";
        real.size = static_cast<std::size_t>(std::copy(zero.begin(), zero.end(), real.text) - real.text);
        return real;
    }
    const DecimalDigits d = Expand(value, 15);
    // Expand counts the exponent for a point before the first digit, while this form has one digit
    // before it: 1.5 comes as 15... with exponent 1 and is written E+0000.
    const int exponent = d.exponent - 1;
    char* out = real.text;
    *out++ = d.negative ? '-' : ' ';
    *out++ = d.digits[0];
    *out++ = '.';
    out = std::copy(d.digits.begin() + 1, d.digits.end(), out);
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    // Takes the digits from the thousands down, so 12 becomes 0012.
    for (int unit : {1000, 100, 10, 1}) *out++ = static_cast<char>('0' + magnitude / unit % 10);
    real.size = static_cast<std::size_t>(out - real.text);
    return real;
}

std::string DxfHandleText(std::uint64_t handle) {
    char text[24];
    std::snprintf(text, sizeof text, "%05llX", static_cast<unsigned long long>(handle));
    return text;
}

std::string DxfTextValue(std::string_view text, const char* what) {
    // A line break would split the value in two and shift the pairing of codes and values for the
    // rest of the file.
    if (text.find_first_of("\r\n") != std::string_view::npos)
        throw DxfWriteError(std::string("Quebra de linha não permitida em ") + what + " do desenho: \"" +
                            std::string(text.substr(0, text.find_first_of("\r\n"))) + "...\"");
    return Utf8ToDxfCp1252(text);
}

std::string DxfLayerName(std::string_view layer) {
    const bool bad = layer.empty() || layer.find_first_of("<>/\\\":;?*|=`\r\n\t") != std::string_view::npos;
    if (bad) throw DxfWriteError("Nome de layer inválido: \"" + std::string(layer) + "\"");
    return DxfTextValue(layer, "o nome do layer");
}

// ---- Transfer file -------------------------------------------------------------

DxfTransferFile::DxfTransferFile() = default;
// Defined here because the header only declares AtomicFileWriter, and unique_ptr needs the full
// type to delete it.
DxfTransferFile::~DxfTransferFile() = default;

void DxfTransferFile::Open(const std::string& path, int majorVersion) {
    // The old transfer is dropped first, so if opening fails none is open.
    Abandon();
    try {
        file_ = std::make_unique<AtomicFileWriter>(path);
    } catch (const FileError& e) {
        throw DxfWriteError(e.what());
    }
    path_ = path;
    MajorVersion = majorVersion;
    DxfHandleCounter = 100000;
}

void DxfTransferFile::Write(std::string_view bytes) {
    if (!file_) throw DxfWriteError("O arquivo de transferência DXF não está aberto.");
    try {
        file_->Write(bytes);
    } catch (const FileError& e) {
        throw DxfWriteError(e.what());
    }
}

void DxfTransferFile::Close() {
    if (!file_) throw DxfWriteError("O arquivo de transferência DXF não está aberto.");
    // Taken out of file_ before the commit, so the transfer counts as closed even when Commit
    // throws.
    std::unique_ptr<AtomicFileWriter> file = std::move(file_);
    try {
        file->Commit();
    } catch (const FileError& e) {
        throw DxfWriteError(e.what());
    }
}

void DxfTransferFile::Abandon() { file_.reset(); }

// ---- Group lines ---------------------------------------------------------------

DxfCodeText DxfCode(int code) {
    DxfCodeText c;
    const int n = std::snprintf(c.text, sizeof c.text, "%3d", code);
    // snprintf returns the length it wanted, or a negative value on failure; the clamp keeps the
    // size within the buffer.
    c.size = static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof c.text) - 1));
    return c;
}

std::string DxfXDatumValue(int code, std::string_view value) {
    std::string text = DxfTextValue(value, "os dados estendidos");
    // Measured after encoding: a character written as "\U+XXXX" counts as 7 bytes.
    if (code == 1000 && text.size() > 255)
        throw DxfWriteError("Dado estendido com mais de 255 caracteres: \"" + std::string(value.substr(0, 40)) +
                            "...\"");
    return text;
}

// ---- Records of the transfer file ----------------------------------------------

DxfRecord& DxfRecord::Handle() {
    // The counter moves before and after use: from 100000 the first handle is 100001 ("186A1"),
    // the next 100003 ("186A3").
    ++file_.DxfHandleCounter;
    lastHandle_ = DxfHandleText(file_.DxfHandleCounter);
    ++file_.DxfHandleCounter;
    Line("  5", lastHandle_);
    return *this;
}

void DxfRecord::Flush() {
    // If this throws, the record's destructor puts the handle counter back.
    file_.Write(text_);
    text_.clear();
}

}  // namespace vialtrix
