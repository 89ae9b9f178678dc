// Saving a project that was opened and not changed gives back the bytes it was
// opened from: the bundled example, opened from a copy of its files and saved under
// a new name, compared file by file, byte for byte. Line 5 of a section file holds
// the time of the save and is the only line allowed to differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "cad/CadModel.h"
#include "core/common/FileIO.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/project/SectionFiles.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(VIALTRIX_SOURCE_DIR) / "examples";

// The bytes with line 5 (the save's date and time) cut out; "" when the file has fewer lines.
std::string WithoutLine5(const std::string& bytes) {
    size_t start = 0;
    for (int line = 1; line < 5; ++line) {
        start = bytes.find('\n', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    const size_t end = bytes.find('\n', start);
    return end == std::string::npos ? "" : bytes.substr(0, start) + bytes.substr(end + 1);
}

// Where two texts first differ, as a line number and the two lines.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t lineStart = at == 0 ? 0 : a.rfind('\n', at - 1) + 1;
    const auto lineOf = [&](const std::string& s) { return s.substr(lineStart, s.find('\n', lineStart) - lineStart); };
    const auto line = std::count(a.begin(), a.begin() + static_cast<long>(lineStart), '\n') + 1;
    return "line " + std::to_string(line) + "\n  read:  " + lineOf(a) + "\n  saved: " + lineOf(b);
}

// A CAD program runs, as at a designer's desk: without one, opening unticks
// "Atualizar Desenho Automaticamente" and the saved file says so.
class SavedBytes : public test::ProjectFolderTest {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        auto app = std::make_shared<CadApplication>("20.1s");
        app->Documents().Add();
        RunningCadPrograms().Register("AutoCAD.Application", app);
    }
    void TearDown() override {
        RunningCadPrograms().Clear();
        ProjectFolderTest::TearDown();
    }
};

// The project file's lines other than the crossfalls per station: reading keeps a
// crossfall to 3 decimals, so a file that holds more gives the rounded value back.
std::string WithoutCrossfalls(const std::string& bytes) {
    std::string out;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
        if (bytes.compare(at, 5, "ELEVA") != 0) out.append(bytes, at, end - at);
        at = end;
    }
    return out;
}

TEST_F(SavedBytes, ExampleOpenedAndSavedIsByteIdentical) {
    const std::string example = (kExamples / "BR-Exemplo.prj").string();
    const std::string opened = Obra("BR-Exemplo.prj");
    fs::copy_file(example, opened);
    for (const SectionSurface& surface : kSectionSurfaces)
        fs::copy_file(SectionFilePath(example, surface), SectionFilePath(opened, surface));
    // Opened and saved under a new name, twice.
    const std::string saved[] = {Obra("Copia.prj"), Obra("Copia2.prj")};
    std::string from = opened;
    for (const std::string& to : saved) {
        Project p;
        ASSERT_TRUE(OpenProject(p, ui, from));
        p.ArquivoProjeto = to;
        ASSERT_TRUE(WriteProjectFile(p, ui));
        ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().caption << ": " << ui.errors.front().text;
        from = to;
    }

    const std::string prj = ReadFileBytes(opened), first = ReadFileBytes(saved[0]), second = ReadFileBytes(saved[1]);
    EXPECT_TRUE(WithoutCrossfalls(prj) == WithoutCrossfalls(first))
        << "BR-Exemplo.prj: " << FirstDifference(WithoutCrossfalls(prj), WithoutCrossfalls(first));
    EXPECT_TRUE(first == second) << "Copia.prj saved again: " << FirstDifference(first, second);
    for (const SectionSurface& surface : kSectionSurfaces) {
        const std::string read = WithoutLine5(ReadFileBytes(SectionFilePath(opened, surface)));
        ASSERT_FALSE(read.empty()) << surface.suffix;
        for (const std::string& to : saved) {
            const std::string written = WithoutLine5(ReadFileBytes(SectionFilePath(to, surface)));
            EXPECT_TRUE(read == written) << to << ", " << surface.suffix << ": " << FirstDifference(read, written);
        }
    }
}

}  // namespace
}  // namespace vialtrix
