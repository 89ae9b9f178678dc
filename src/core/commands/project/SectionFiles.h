#pragma once
// The six cross-section files beside a project file: the project path less its
// extension followed by the surface's suffix. Each holds a five-line header and one
// section line per station row, the section's points after it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/FileIO.h"
#include "core/sections/Secao.h"

namespace vialtrix {

class AtomicFileWriter;
struct Project;
class Ui;

// A value that a save would write and opening refuses (beyond its range, or a text
// that is not what its field takes): the save stops before any file is replaced.
struct UnopenableValueError : FileError {
    using FileError::FileError;
};

struct SectionSurface {
    const char* suffix;                      // "-Primitivo.scc" ...
    std::vector<TSecao> Project::*sections;  // the array of the surface
    const char* writingStatus;
    const char* readingStatus;
    bool design;                // the design file keeps labels and codes
    const char* dateSeparator;  // between date and time on line 5
};
extern const std::array<SectionSurface, 6> kSectionSurfaces;

std::string SectionFilePath(const std::string& projectPath, const SectionSurface& surface);

// The file's bytes: sections of station rows 1 .. stationRows - 1 (when the array
// is not empty), `timestamp` on line 5. Throws UnopenableValueError for a value
// beyond the range that reading takes.
std::string FormatSectionFile(const std::vector<TSecao>& sections, const SectionSurface& surface, int stationRows,
                              const std::string& timestamp);
// The station labels of the rows name a section that the array does not hold yet.
std::string FormatSectionFile(const Project& project, const SectionSurface& surface, const std::string& timestamp);
// The same text written to `out` block by block, never held whole. Throws FileError.
void WriteSectionFile(const Project& project, const SectionSurface& surface, const std::string& timestamp,
                      AtomicFileWriter& out);

// The label of each station row (element 0 unused), against which a file's sections
// are checked.
using StationLabels = std::vector<std::string>;

// Reads a section file's bytes into `sections`: the k-th section line into element k
// (the array grows when it is too short); returns the number of section lines.
// Throws DamagedFileError, naming `path` and the line, for a damaged value, a value
// beyond the physical range, a negative point count, a point count beyond the point
// lines that follow, or a file cut within a line; with `stations`, also for a section
// beyond the last station. A section named for another station is read into its row
// all the same: the k-th section belongs to row k. The bytes are parsed as they arrive in blocks of `blockSize`, the
// way a file is read: the result is the same for any block size.
int ParseSectionFile(std::string_view bytes, const SectionSurface& surface, std::vector<TSecao>& sections,
                     const std::string& path = "", size_t blockSize = std::string_view::npos,
                     const StationLabels* stations = nullptr);

// The six section files of a project read on threads of their own from the moment
// this is made, while the project file is read; each file only when it exists, block
// by block, never held whole. Destroying it waits for the threads.
class SectionFilesReading {
public:
    explicit SectionFilesReading(const std::string& projectPath);
    ~SectionFilesReading();
    SectionFilesReading(const SectionFilesReading&) = delete;
    SectionFilesReading& operator=(const SectionFilesReading&) = delete;

    // Hands the sections to the project's arrays, the k-th of a file to station row k,
    // once no section is known to stand beyond the last station; a failure is reported
    // for the first failing file in order, and within a file for its first failing
    // line, as if each section were checked as it is read. Throws FileError. Every
    // section then takes the label of its station as its name. Returns one process-log
    // line for each file that is missing, empty or holds fewer sections than the
    // project has stations (the project file is the master: those stations keep no
    // section of that surface), and one for each file holding sections named for
    // another station.
    std::vector<std::string> Finish(Project& project, Ui& ui);

private:
    struct File;
    std::vector<File> files_;
};

// Date and time as line 5 writes them ("dd/mm/yyyy" and "hh:mm:ss").
std::string SectionFileDate();
std::string SectionFileTime();

}  // namespace vialtrix
