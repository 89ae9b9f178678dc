#pragma once
// The project file tests' temporary folders, and the small text helpers of their
// hand-written expected lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/common/StringGrid.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix::testing_support {

// `text` followed by blanks up to `width` characters (UTF-8 characters counted).
inline std::string Pad(std::string_view text, size_t width) {
    size_t chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    return std::string(text) + std::string(width > chars ? width - chars : 0, ' ');
}
inline std::string Blanks(size_t n) { return std::string(n, ' '); }
inline std::string Stars(size_t n) { return std::string(n, '*'); }

// Every cell, row by row, of two tables.
inline void ExpectSameGrid(const StringGrid& expected, const StringGrid& actual, const char* name) {
    ASSERT_EQ(expected.RowCount(), actual.RowCount()) << name;
    for (int r = 0; r < expected.RowCount(); ++r) {
        const int cols = std::max(expected.StoredCols(r), actual.StoredCols(r));
        for (int c = 0; c < cols; ++c)
            EXPECT_EQ(expected.Cell(c, r), actual.Cell(c, r)) << name << " col " << c << " row " << r;
    }
}

// A small open project that a refused file must leave alone.
inline Project OpenProjectA(const std::string& path) {
    Project p;
    p.ArquivoProjeto = path;
    p.Edit1 = "Cliente A";
    p.pihgrid.SetCell(pih::kName, 1, "PI-A");
    p.ProjetoSalvo = false;
    return p;
}

using test::ProjectFolderTest;

}  // namespace vialtrix::testing_support
