/*
 * Writes and reads text lines whose fields stand at fixed byte columns. Callers work in UTF-8 and
 * the lines are Windows-1252, so writing converts on the way in and Get converts on the way out.
 * Writing only appends: each Put pads with blanks to its column and adds the field, so the fields
 * of a line must be put in ascending column order. Reading narrows step by step, from Columns to
 * GetView to Get or a number.
 */
#include "core/project/FixedFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/TextCodec.h"

namespace vialtrix::fixed {

namespace {

// Pads but never cuts: with lineStart 100 and column 11 the target size is 110, so a text of 104
// bytes gains 6 blanks. A text already past the column is left alone, and the next field follows
// directly after it.
void PadTo(std::string& text, size_t lineStart, int column) {
    const size_t at = lineStart + static_cast<size_t>(column - 1);
    if (text.size() < at) text.append(at - text.size(), ' ');
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The field's bytes in the file's code page.
void AppendFileField(std::string& text, std::string_view utf8, int width, int decimals) {
    if (IsAscii(utf8))
        vialtrix::AppendField(text, utf8, width, decimals);  // the same bytes in Windows-1252
    else
        text += Utf8ToCp1252(FormatField(utf8, width, 1, decimals));
}

void AppendRaw(std::string& text, std::string_view utf8) {
    if (IsAscii(utf8))
        text += utf8;
    else
        text += Utf8ToCp1252(utf8);
}

}  // namespace

// start_ is an offset into the shared text, so column 1 is the first byte of the key, whatever
// lines come before.
void LineWriter::PadTo(int column) { fixed::PadTo(text_, start_, column); }

LineWriter& LineWriter::Put(int column, std::string_view utf8, int width, int decimals) {
    PadTo(column);
    AppendFileField(text_, utf8, width, decimals);
    return *this;
}

LineWriter& LineWriter::PutReal(int column, long double value, int width, int decimals) {
    PadTo(column);
    AppendRealField(text_, value, width, decimals);  // digits, signs and '*': the same bytes in the file
    return *this;
}

LineWriter& LineWriter::PutInt(int column, long long value, int width) {
    // The longest long long takes 20 characters with its sign, so the conversion always fits.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return Put(column, std::string_view(digits, static_cast<size_t>(end - digits)), width, 0);
}

LineWriter& LineWriter::PutRaw(int column, std::string_view utf8) {
    PadTo(column);
    AppendRaw(text_, utf8);
    return *this;
}

LineWriter& LineWriter::PutGridFields(const StringGrid& grid, int row, std::span<const GridField> fields) {
    for (const GridField& f : fields) Put(f.column, grid.Cell(f.gridCol, row), f.width, f.decimals);
    return *this;
}

std::string TextField(std::string_view utf8, int width) {
    const std::string t = Trim(utf8);
    // Conversion comes before the resize so that the width counts file bytes: "São" is 4 bytes in
    // UTF-8 but 3 here, and a width of 5 adds 2 blanks.
    std::string bytes = t.empty() || t.front() == '*' ? std::string() : Utf8ToCp1252(t);
    bytes.resize(static_cast<size_t>(width), ' ');
    return bytes;
}

std::string_view Columns(std::string_view line, int column, int width) {
    const size_t from = static_cast<size_t>(column - 1);
    // substr throws when it starts beyond the end, so a short line is answered with an empty view;
    // a field cut off by the line's end gives the part that is there.
    return from >= line.size() ? std::string_view() : line.substr(from, static_cast<size_t>(width));
}

void Put(std::string& line, int column, std::string_view utf8, int width, int decimals) {
    PadTo(line, 0, column);
    AppendFileField(line, utf8, width, decimals);
}

std::string_view GetView(std::string_view line, int column, int width) {
    return TrimView(Columns(line, column, width));
}

std::string Get(std::string_view line, int column, int width) {
    // Trimming first gives the same text: blanks are the same bytes in both encodings.
    const std::string_view bytes = GetView(line, column, width);
    const bool ascii = std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

int GetInt(std::string_view line, int column, int width) {
    const std::string_view text = GetView(line, column, width);
    int value = 0;
    const char* first = text.data();
    // from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
    if (!text.empty() && text.front() == '+') ++first;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    // The number must take up the whole trimmed field: blank columns, "12a" and a value too large
    // for int all throw.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw ConversionError("'" + VisibleControlBytes(Get(line, column, width)) + "' não é um valor inteiro válido");
    return value;
}

long double GetReal(std::string_view line, int column, int width) {
    long double value = 0;
    // The UTF-8 copy is made only after the parse in place has failed.
    if (!TryStrToFloatDot(GetView(line, column, width), value)) StrToFloatDot(Get(line, column, width));  // throws
    return value;
}

// The views point into `bytes`, so that buffer must outlive them. Blank lines are kept as empty
// views, which keeps line positions true.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        // Without a further '\n', end is npos and substr takes the whole rest.
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    return lines;
}

// The last line gets its CR LF too: "a" and "b" give "a\r\nb\r\n", which SplitLines turns back
// into the same two lines.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) AppendLines(out, {line});
    return out;
}

void AppendLines(std::string& text, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
}

void GetGridFields(std::string_view line, StringGrid& grid, int row, std::span<const GridField> fields) {
    // A field beyond the end of a short line is stored as empty text, replacing what the cell
    // held.
    for (const GridField& f : fields) grid.SetCell(f.gridCol, row, Get(line, f.column, f.width));
}

}  // namespace vialtrix::fixed
