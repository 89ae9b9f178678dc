#pragma once
// The setting-out coordinate file (.coo): for a range of stations, the design
// points of the chosen kinds with name, Norte, Este, elevation and the kind's
// description, for the field crews. Windows-1252, CRLF, fixed-width fields.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vialtrix {

struct Project;
struct TSecao;

inline constexpr const char* kSettingOutHeader = "$Tipo            Topográfico";

// The kinds of design point a file can hold, by the check box that selects them.
enum class SettingOutKind {
    OffsetLeft,
    SlopeLeft,
    EdgeLeft,
    Axis,
    DitchLeft,
    EdgeRight,
    DitchRight,
    SlopeRight,
    OffsetRight
};

// The kind and description of a point code; false for a code that is not written.
bool SettingOutPointKind(int code, SettingOutKind& kind, std::string& description);

struct SettingOutChoice {
    int firstRow = 1;  // estgrid rows, inclusive; none when lastRow < firstRow
    int lastRow = 0;
    bool kinds[9] = {true, true, true, true, true, true, true, true, true};  // by SettingOutKind
    bool prefixLabel = true;  // "Prefixo de locação no nome da estaca": name = station-label
};

// One point line: name (at least 17), Norte (13), Este (13), elevation (9) and
// description (at least 17), the numbers formed from their texts.
std::string SettingOutLine(std::string_view name, std::string_view norte, std::string_view este,
                           std::string_view elevation, std::string_view description);

// The header and the lines of the chosen stations. No name is given twice: a name
// already written (a station label repeated by a backward equation, the points of a
// station named without the label prefix) is followed by "_" and the number of its
// occurrence ("292-EIXO_2"). `progress` gets the name of every point as it is written.
std::vector<std::string> SettingOutLines(const Project& project, const SettingOutChoice& choice,
                                         const std::function<void(const std::string&)>& progress = {});

// Writes the file whole or not at all (the old file stays); throws FileError.
void WriteSettingOutFile(const std::string& path, const Project& project, const SettingOutChoice& choice,
                         const std::function<void(const std::string&)>& progress = {});

}  // namespace vialtrix
