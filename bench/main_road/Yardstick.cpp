/*
 * Each file is read whole and its lines are split at blanks; fields that are plain decimals become
 * doubles, and the writing half rebuilds the text from those doubles and syncs it to disk.
 * ReadMinimal and WriteMinimal start one task per file, and task k touches only element k, so
 * nothing is locked. Parse and Format depend on each other: numbers lie in one flat array in field
 * order and Format takes them back with a single running pointer, so neither array may be
 * reordered in between. Texts are copied from the bytes read, which must therefore stay in place
 * until writing is done.
 */
#include "Yardstick.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <stdexcept>

namespace vialtrix::bench {

namespace {

using Field = MinimalFile::Field;

std::string ReadWhole(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("cannot open " + path);
    std::string bytes;
    // The size is taken first, so the buffer is allocated once and filled by one read; fewer bytes
    // than that throw below.
    if (std::fseek(file, 0, SEEK_END) == 0) bytes.resize(static_cast<size_t>(std::max(std::ftell(file), 0L)));
    std::rewind(file);
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (read != bytes.size()) throw std::runtime_error("cannot read " + path);
    return bytes;
}

// A plain decimal number that a double holds exactly enough to be written back the
// same: [-]digits[.digits], no leading zero but "0", at most 15 significant digits.
bool PlainNumber(const char* first, const char* last, int& decimals) {
    const char* p = first + (first < last && *first == '-');
    const char* digits = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    const char* integerEnd = p;
    // Refuses "", "-", ".5" and "007": WriteNumber puts at least one digit before the point and no
    // leading zeros, so these stay texts.
    if (integerEnd == digits || (*digits == '0' && integerEnd - digits > 1)) return false;
    decimals = 0;
    if (p < last && *p == '.') {
        while (++p < last && *p >= '0' && *p <= '9') ++decimals;
        if (decimals == 0) return false;
    }
    // "0.05" counts as three digits, one whole and two decimals.
    return p == last && (integerEnd - digits) + decimals <= 15;
}

void Parse(MinimalFile& f) {
    const char* b = f.bytes.data();
    const size_t n = f.bytes.size();
    for (size_t line = 0; line < n;) {
        const void* newline = std::memchr(b + line, '\n', n - line);
        const size_t end = newline ? static_cast<size_t>(static_cast<const char*>(newline) - b) : n;
        // The carriage return is left out of the line's length, because Format adds CR LF itself
        // to every line.
        const size_t textEnd = end > line && b[end - 1] == '\r' ? end - 1 : end;
        for (size_t p = line; p < textEnd;) {
            if (b[p] == ' ') {
                ++p;
                continue;
            }
            size_t q = p;
            while (q < textEnd && b[q] != ' ') ++q;
            int decimals = 0;
            double value = 0;
            const bool number = PlainNumber(b + p, b + q, decimals) &&
                                std::from_chars(b + p, b + q, value, std::chars_format::fixed).ec == std::errc();
            if (number) f.numbers.push_back(value);
            // The narrow types hold offsets below 4 GiB and lines of up to 65,535 bytes.
            f.fields.push_back({static_cast<std::uint32_t>(p), static_cast<std::uint16_t>(q - p),
                                static_cast<std::uint16_t>(p - line),
                                number ? static_cast<std::int8_t>(decimals) : MinimalFile::kText});
            p = q;
        }
        // The length runs to the end of the text, so trailing blanks and empty lines are kept too.
        f.fields.push_back({0, static_cast<std::uint16_t>(textEnd - line), 0, MinimalFile::kLineEnd});
        line = end + 1;
    }
}

// A number of at most 15 digits with its decimals, from the digits of the whole
// number it is times 10^decimals (well within half a unit of it, so rounding gives
// them back), the point set before the last `decimals` of them.
char* WriteNumber(char* p, double value, int decimals) {
    // At least one of the 15 digits is a whole one, so `decimals` is at most 14 and stays inside
    // the table.
    static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const auto n = static_cast<std::uint64_t>(std::llround(std::fabs(value) * kPowers[decimals]));
    char digits[24];
    const auto count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    // signbit instead of a comparison with zero, so "-0.00" keeps its sign.
    if (std::signbit(value)) *p++ = '-';
    // 12.345 gives the digits 12345 and whole = 2, hence "12" and ".345"; 0.05 gives the digit 5
    // and whole = -1, hence "0.", one filling zero and "5".
    const int whole = count - decimals;
    if (whole > 0)
        p = std::copy_n(digits, whole, p);
    else
        *p++ = '0';
    if (decimals == 0) return p;
    *p++ = '.';
    if (whole < 0) p = std::fill_n(p, -whole, '0');
    return std::copy(digits + std::max(whole, 0), digits + count, p);
}

std::string Format(const MinimalFile& f) {
    size_t size = 0;
    // Only line ends add to the size: their length already covers the fields of the line, and 2 is
    // for CR LF.
    for (const Field& field : f.fields) size += field.decimals == MinimalFile::kLineEnd ? field.length + 2u : 0u;
    std::string out(size, ' ');  // blanks wherever no field is written
    char* p = out.data();
    char* line = p;
    const double* number = f.numbers.data();
    for (const Field& field : f.fields) {
        if (field.decimals == MinimalFile::kLineEnd) {
            p = line + field.length;
            *p++ = '\r';
            *p++ = '\n';
            line = p;
            continue;
        }
        p = line + field.column;
        if (field.decimals == MinimalFile::kText)
            p = std::copy_n(f.bytes.data() + field.text, field.length, p);
        else
            p = WriteNumber(p, *number++, field.decimals);
    }
    return out;
}

void WriteSynced(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // Synced before closing, and checked only after it, so the descriptor is released before the
    // throw; a failed write shows as a short count.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (written != bytes.size() || !synced) throw std::runtime_error("cannot write " + path);
}

// get() rethrows what a task threw. The remaining futures wait for their tasks when destroyed, so
// no task outlives the variables `work` refers to.
template <class Work>
void EachFile(size_t count, Work work) {
    std::vector<std::future<void>> threads;
    for (size_t k = 0; k < count; ++k) threads.push_back(std::async(std::launch::async, work, k));
    for (auto& thread : threads) thread.get();
}

}  // namespace

std::vector<MinimalFile> ReadMinimal(const std::vector<std::string>& paths) {
    // Sized before the tasks start: growing the vector would move elements that other tasks are
    // filling.
    std::vector<MinimalFile> files(paths.size());
    EachFile(paths.size(), [&](size_t k) {
        files[k].bytes = ReadWhole(paths[k]);
        Parse(files[k]);
    });
    return files;
}

// `paths` needs at least as many entries as `files`.
void WriteMinimal(const std::vector<MinimalFile>& files, const std::vector<std::string>& paths) {
    EachFile(files.size(), [&](size_t k) { WriteSynced(paths[k], Format(files[k])); });
}

}  // namespace vialtrix::bench
