#pragma once
// Text files are Windows-1252 with CRLF line ends; inside the program text is UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace vialtrix {

std::string Cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// Windows-1252 for DXF files: characters it cannot hold are written "\U+XXXX"
// (four or more upper-case hexadecimal digits), and read back so.
std::string Utf8ToDxfCp1252(std::string_view utf8);
std::string DxfCp1252ToUtf8(std::string_view bytes);
// DXF text of a drawing stored in UTF-8 (release 2007 and later): kept as it is,
// "\U+XXXX" read so; a byte that is not UTF-8 is read as Windows-1252.
std::string DxfUtf8ToUtf8(std::string_view bytes);

// Splits file bytes into lines (CRLF or LF), decoding each to UTF-8. A final line
// without a line end counts; an empty file has no lines.
std::vector<std::string> DecodeLines(std::string_view bytes);
// Encodes lines to Windows-1252, each ended by CRLF.
std::string EncodeLines(const std::vector<std::string>& lines);

// Number of bytes `utf8` takes in Windows-1252 (field columns of files count bytes).
size_t Cp1252Length(std::string_view utf8);

}  // namespace vialtrix
