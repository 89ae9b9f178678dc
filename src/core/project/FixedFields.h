#pragma once
// Fixed-column text lines of the project file and its section files. Lines are
// held as Windows-1252 bytes, so a column counts bytes of the file; columns are
// 1-based.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vialtrix {

class StringGrid;

namespace fixed {

// Places FormatField(text, width, left-justified, decimals) at `column`, after
// blanks up to it.
void Put(std::string& line, int column, std::string_view utf8, int width, int decimals);

// A setting's text as a field of `width` bytes: trimmed, left-justified, padded
// and cut to the width; an empty text or one beginning with "*" gives blanks.
std::string TextField(std::string_view utf8, int width);

// The bytes of columns column .. column + width - 1, as far as the line goes.
std::string_view Columns(std::string_view line, int column, int width);
// Those columns trimmed, as the file's bytes: for numbers and plain keys, read in
// place without a copy.
std::string_view GetView(std::string_view line, int column, int width);
// The trimmed text of those columns.
std::string Get(std::string_view line, int column, int width);
// The same as a number; throw ConversionError when it is not one.
int GetInt(std::string_view line, int column, int width);
long double GetReal(std::string_view line, int column, int width);

// Lines of the file's bytes (CRLF or LF); a last line without an end counts.
std::vector<std::string_view> SplitLines(std::string_view bytes);
// Lines ended by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
void AppendLines(std::string& text, std::initializer_list<std::string_view> lines);

// One field of a table record: file column, width, decimals and table column.
struct GridField {
    int column;
    int width;
    int decimals;
    int gridCol;
};
// The fields into the row's cells.
void GetGridFields(std::string_view line, StringGrid& grid, int row, std::span<const GridField> fields);

// A line written in place at the end of a file's text, which holds the lines
// before it: its columns count from where it starts, and no text is made per field.
class LineWriter {
public:
    LineWriter(std::string& text, std::string_view key) : text_(text), start_(text.size()) { text_ += key; }
    // FormatField(utf8, width, left-justified, decimals) at `column`, after blanks up to it.
    LineWriter& Put(int column, std::string_view utf8, int width, int decimals);
    // A real as its general text put through the field (never "nan": a value that is
    // not finite is written as "not given").
    LineWriter& PutReal(int column, long double value, int width, int decimals);
    // A whole number's decimal text as a text field.
    LineWriter& PutInt(int column, long long value, int width);
    // Raw text at `column`, converted to the file's code page.
    LineWriter& PutRaw(int column, std::string_view utf8);
    // The row's cells at their fields.
    LineWriter& PutGridFields(const StringGrid& grid, int row, std::span<const GridField> fields);
    // Ends the line with CR LF.
    void End() { text_ += "\r\n"; }

private:
    void PadTo(int column);

    std::string& text_;
    size_t start_;
};

}  // namespace fixed
}  // namespace vialtrix
