/*
 * Converts text between Windows-1252 and UTF-8 through single code points. NextCodePoint reads one
 * from UTF-8 and EncodeCodePoint makes it one byte; the other way, AppendUtf8 writes what kHigh or
 * the byte itself gives. Reading DXF text cuts it at its escapes and passes the pieces between
 * them to one of two decoders. Malformed UTF-8 is not refused but read byte by byte.
 */
#include "core/common/TextCodec.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdint>

namespace vialtrix {

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252; 0 where the byte is undefined.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The lead byte holds the top bits and tells the length, each later byte adds six bits: 0x20AC
// gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// 0x20AC stands first in kHigh and so becomes 0x80. The result '?' also stands for a real question
// mark, so a caller that must tell the two apart looks at cp.
char EncodeCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes one UTF-8 sequence at `i`; a byte that starts no valid sequence is
// taken as a Latin-1 character, so Windows-1252 text passed by mistake survives.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // The last byte of the sequence must lie inside the text; a sequence cut off by the end gives
    // its lead byte alone.
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return b;
    }
    // Keeps the lead byte's own five, four or three bits: C3 A9 starts with 3 and ends as 0xE9.
    char32_t cp = b & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            // Only the lead byte is used up, so the bytes after it are read again for themselves.
            ++i;
            return b;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return cp;
}
}  // namespace

namespace {

// The length of the run of ASCII bytes from `i`: the same bytes in both encodings.
size_t AsciiRun(std::string_view text, size_t i) {
    size_t end = i;
    while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
    return end - i;
}

// The text with its runs of ASCII bytes copied whole; `other` appends what the
// byte at i (not ASCII) starts and moves i past it.
template <typename Other>
std::string CopyingAsciiRuns(std::string_view text, Other other) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t run = AsciiRun(text, i);
        out.append(text.substr(i, run));
        i += run;
        // `other` has to move i on, or this loop would never end.
        if (i < text.size()) other(out, i);
    }
    return out;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    return CopyingAsciiRuns(bytes, [&](std::string& out, size_t& i) {
        const auto b = static_cast<unsigned char>(bytes[i++]);
        // ASCII never gets here, so b - 0x80 stays within the 32 entries. An undefined byte such
        // as 0x81 keeps its value as the code point.
        AppendUtf8(out, b < 0xA0 && kHigh[b - 0x80] != 0 ? kHigh[b - 0x80] : static_cast<char32_t>(b));
    });
}

std::string Utf8ToCp1252(std::string_view utf8) {
    return CopyingAsciiRuns(utf8, [&](std::string& out, size_t& i) { out += EncodeCodePoint(NextCodePoint(utf8, i)); });
}

std::string Utf8ToDxfCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        const char c = EncodeCodePoint(cp);
        // A '?' that did not come from a real question mark means the character has no byte and
        // needs the escape.
        if (c != '?' || cp == '?') {
            out += c;
            continue;
        }
        char hex[16];
        std::snprintf(hex, sizeof hex, "\\U+%04X", static_cast<unsigned>(cp));
        out += hex;
    }
    return out;
}

namespace {

// UTF-8 text as it is; a byte that starts no valid sequence is read as Windows-1252.
std::string CheckedUtf8(std::string_view bytes) {
    return CopyingAsciiRuns(bytes, [&](std::string& out, size_t& i) {
        const size_t start = i;
        NextCodePoint(bytes, i);
        // A move of more than one byte means a whole sequence, copied unchanged; a stray 0x80
        // becomes the euro sign, not U+0080.
        out += i - start > 1 ? std::string(bytes.substr(start, i - start)) : Cp1252ToUtf8(bytes.substr(start, 1));
    });
}

// DXF text with its "\U+XXXX" escapes, the rest decoded by `plain`.
template <typename Plain>
std::string DxfTextToUtf8(std::string_view bytes, Plain plain) {
    std::string out;
    out.reserve(bytes.size());
    size_t start = 0;
    for (size_t i = bytes.find("\\U+"); i != std::string_view::npos; i = bytes.find("\\U+", i)) {
        size_t end = i + 3;
        char32_t cp = 0;
        while (end < bytes.size() && end - i < 9 && std::isxdigit(static_cast<unsigned char>(bytes[end]))) {
            const char h = bytes[end++];
            cp = cp * 16 +
                 static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (h | 0x20) - 'a' + 10);
        }
        // Fewer than four digits, or a value past the last code point, is no escape: start stays
        // put, so these characters go out later with the plain text around them.
        if (end - i < 7 || cp > 0x10FFFF) {
            i += 3;
            continue;
        }
        out += plain(bytes.substr(start, i - start));
        AppendUtf8(out, cp);
        start = i = end;
    }
    out += plain(bytes.substr(start));
    return out;
}

}  // namespace

std::string DxfCp1252ToUtf8(std::string_view bytes) { return DxfTextToUtf8(bytes, Cp1252ToUtf8); }

std::string DxfUtf8ToUtf8(std::string_view bytes) { return DxfTextToUtf8(bytes, CheckedUtf8); }

size_t Cp1252Length(std::string_view utf8) {
    size_t n = 0;
    // EncodeCodePoint gives one byte for each code point, '?' included, so counting code points
    // counts bytes.
    for (size_t i = 0; i < utf8.size(); ++n) NextCodePoint(utf8, i);
    return n;
}

std::vector<std::string> DecodeLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        size_t stop = end;
        // The test against start keeps an empty line from looking at the byte before it; only one
        // '\r' is dropped.
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(Cp1252ToUtf8(bytes.substr(start, stop - start)));
        start = next;
    }
    return lines;
}

std::string EncodeLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += Utf8ToCp1252(l);
        out += "\r\n";
    }
    return out;
}

}  // namespace vialtrix
