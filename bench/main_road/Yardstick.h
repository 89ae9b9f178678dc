#pragma once
// The yardstick of opening and saving: the least that reading and writing the same
// files takes, with no road logic. The minimal reader reads each file whole and
// parses every field that is a plain decimal number with std::from_chars into a
// flat array, where the field stands; the minimal writer writes the same bytes
// from those numbers (std::to_chars with the field's decimals) into one buffer per
// file and puts each file on the disk, synced. One thread per file, both ways.
#include <cstdint>
#include <string>
#include <vector>

namespace vialtrix::bench {

// One file as the minimal reader leaves it: its numbers and, for writing it again,
// where each field stands. Texts are kept as ranges of the bytes read.
struct MinimalFile {
    struct Field {
        std::uint32_t text;    // first byte of the field in `bytes`
        std::uint16_t length;  // bytes of the field; the line's length at a line end
        std::uint16_t column;  // 0-based column of the field's first byte
        std::int8_t decimals;  // of a number; kText, or kLineEnd after a line's last field
    };
    static constexpr std::int8_t kText = -1, kLineEnd = -2;

    std::string bytes;
    std::vector<double> numbers;  // the number fields in file order
    std::vector<Field> fields;
};

// Reads the files side by side. Throws std::runtime_error when one cannot be read.
std::vector<MinimalFile> ReadMinimal(const std::vector<std::string>& paths);

// Writes file k's fields to paths[k], the files side by side. Throws
// std::runtime_error when one cannot be written.
void WriteMinimal(const std::vector<MinimalFile>& files, const std::vector<std::string>& paths);

}  // namespace vialtrix::bench
