#pragma once
// The table records of the project file: one line per table row at fixed columns.
// Used by the project file's reader and writer only.
#include <bitset>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/FileIO.h"
#include "core/commands/sections/StationTemplateCheck.h"

namespace vialtrix {

struct Project;
class Ui;

// A record that the rest of the file cannot hold (a count beyond its lines); the
// reader names the file and the line.
struct DamagedRecord : FileTextError {
    using FileTextError::FileTextError;
};

// Row counters and findings of one reading. Counters of the tables that start
// with one empty row begin at 1.
struct ReadingState {
    ReadingState(Project& project, Ui& u, long double fileVersion, std::span<const std::string_view> fileLines)
        : p(project), ui(u), version(fileVersion), lines(fileLines) {}
    Project& p;
    Ui& ui;
    long double version;                      // the file version of the header
    std::span<const std::string_view> lines;  // the whole file
    size_t line = 0;                          // index of the line being read
    std::bitset<32> seen;                     // record kinds read, by their place in the reader's table
    int pih = 0, estf = 0, estc = 0, piv = 0, volm = 0, cveg = 0;
    int selev = 1, eleva = 1, slarg = 1, largu = 1, geolo = 1;
    int volcRow = -1;  // row of the next VOLC line; -1 before VOLD
    int igual = 0;
    int boreholes = -1;  // the GEOLO lines that SONDA announces; -1 without SONDA (older files)
    std::vector<StationTemplateFinding> unusableTemplates;  // refused or with an invalid platform, each file once
};

void ReadPihs(std::string_view line, ReadingState& st);
void ReadEstf(std::string_view line, ReadingState& st);
void ReadEstc(std::string_view line, ReadingState& st);
void ReadPivs(std::string_view line, ReadingState& st);
void ReadVolm(std::string_view line, ReadingState& st);
void ReadVold(std::string_view line, ReadingState& st);
void ReadVolc(std::string_view line, ReadingState& st);
void ReadCveg(std::string_view line, ReadingState& st);
void ReadSelev(std::string_view line, ReadingState& st);
void ReadEleva(std::string_view line, ReadingState& st);
void ReadSlarg(std::string_view line, ReadingState& st);
void ReadLargu(std::string_view line, ReadingState& st);
void ReadTange(std::string_view line, ReadingState& st);
void ReadTanve(std::string_view line, ReadingState& st);
void ReadEstig(std::string_view line, ReadingState& st);
void ReadIgual(std::string_view line, ReadingState& st);
void ReadSonda(std::string_view line, ReadingState& st);
void ReadGeolo(std::string_view line, ReadingState& st);

// PIHS and ESTF lines.
void AppendAlignmentRecords(Project& p, std::string& text);
// ESTC, PIVS, VOLM, VOLD, VOLC, CVEG, SELEV, ELEVA, SLARG and LARGU lines.
void AppendStationRecords(const Project& p, std::string& text);
// TANGE, TANVE, SONDA, ESTIG, IGUAL and GEOLO lines.
void AppendClosingRecords(const Project& p, std::string& text);

}  // namespace vialtrix
