/*
 * Builds the fixed-column text lines of a setting-out file from the design sections, and writes
 * them. SettingOutLines walks the chosen station rows, keeps the points whose kind is chosen, has
 * PointNames make each name unique and SettingOutLine join the columns. A station without design
 * points contributes its axis from the station grid instead. WriteSettingOutFile only saves the
 * result.
 */
#include "core/reports/SettingOutFile.h"

#include <unordered_map>
#include <unordered_set>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/TextCodec.h"
#include "core/project/Project.h"
#include "core/sections/Secao.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

struct PointKindRow {
    int code;
    SettingOutKind kind;
    const char* description;
};
// Negative codes lie left of the axis, positive ones right. Two codes may share a kind: 8 and 9
// are both SlopeRight, so one choice switches both. A point whose code has no row here is left out
// of the file.
constexpr PointKindRow kPointKinds[] = {
    {-10, SettingOutKind::OffsetLeft, "OFFSET ESQUERDO"},  {-9, SettingOutKind::SlopeLeft, "TALUDE ESQUERDO"},
    {-8, SettingOutKind::SlopeLeft, "PÉ TALUDE ESQUERDO"}, {-7, SettingOutKind::DitchLeft, "SARGETA ESQUERDA"},
    {-5, SettingOutKind::EdgeLeft, "BORDO ESQUERDO"},      {0, SettingOutKind::Axis, "EIXO"},
    {5, SettingOutKind::EdgeRight, "BORDO DIREITO"},       {7, SettingOutKind::DitchRight, "SARGETA DIREITO"},
    {8, SettingOutKind::SlopeRight, "PÉ TALUDE DIREITO"},  {9, SettingOutKind::SlopeRight, "TALUDE DIREITO"},
    {10, SettingOutKind::OffsetRight, "OFFSET DIREITO"},
};

// The text padded on the right to `width` characters of the file; a longer one whole.
std::string PadRight(std::string_view text, size_t width) {
    std::string t(text);
    // Counts characters as the file will hold them, not bytes of the string: "PÉ TALUDE DIREITO"
    // is 17 characters, so at width 17 it gets no blanks although its UTF-8 form has 18 bytes.
    const size_t length = Cp1252Length(t);
    if (length < width) t.append(width - length, ' ');
    return t;
}

// The names of one file, each given once: a name already given (a station label that
// a backward equation repeats, or a station's points without the label prefix) gets
// "_" and the number of its occurrence, "292-EIXO_2" at the second pass, the first
// such name still free.
class PointNames {
public:
    std::string Unique(const std::string& name) {
        if (given_.insert(name).second) return name;
        // The count starts at 0, so the first repeat of "A" tries "A_2" and the next "A_3". If
        // "A_2" was already given as a name of its own, the loop goes on to "A_3". Candidates
        // enter given_ too, so a later plain "A_2" becomes "A_2_2".
        int& count = occurrences_[name];
        for (;;) {
            std::string candidate = name + "_" + std::to_string(++count + 1);
            if (given_.insert(candidate).second) return candidate;
        }
    }

private:
    std::unordered_set<std::string> given_;
    std::unordered_map<std::string, int> occurrences_;  // repeats of a name so far
};

}  // namespace

bool SettingOutPointKind(int code, SettingOutKind& kind, std::string& description) {
    for (const PointKindRow& row : kPointKinds)
        if (row.code == code) {
            kind = row.kind;
            description = row.description;
            return true;
        }
    return false;
}

std::string SettingOutLine(std::string_view name, std::string_view norte, std::string_view este,
                           std::string_view elevation, std::string_view description) {
    return PadRight(name, 17) + FormatField(norte, 13, 1, 3) + FormatField(este, 13, 1, 3) +
           FormatField(elevation, 9, 1, 3) + PadRight(description, 17);
}

std::vector<std::string> SettingOutLines(const Project& project, const SettingOutChoice& choice,
                                         const std::function<void(const std::string&)>& progress) {
    std::vector<std::string> lines{kSettingOutHeader};
    PointNames names;
    const StringGrid& est = project.estgrid;
    // Both ends are clamped to the grid, and row 0 is never used: a choice of 0 to 999 on 50 rows
    // runs from 1 to 49.
    const int last = std::min(choice.lastRow, est.RowCount() - 1);
    for (int row = std::max(choice.firstRow, 1); row <= last; ++row) {
        // Rows beyond the section list have no section, and neither has any later row, so the walk
        // ends.
        if (row >= static_cast<int>(project.SecoesProjeto.size())) break;
        const TSecao& s = project.SecoesProjeto[static_cast<size_t>(row)];
        if (s.NumPontos == 0) {
            // A station without design points: its axis on the ground, whatever kinds are chosen.
            const std::string name = names.Unique(est.Cell(est::kLabel, row));
            // The callback may be empty, and calling an empty std::function throws.
            if (progress) progress(name);
            lines.push_back(SettingOutLine(name, est.Cell(est::kNorte, row), est.Cell(est::kEste, row),
                                           est.Cell(est::kGround, row), " EIXO"));
            continue;
        }
        const int points = std::min(s.NumPontos, static_cast<int>(s.Codigos.size()) - 1);
        for (int i = 1; i <= points; ++i) {
            SettingOutKind kind;
            std::string description;
            // The lookup must come first: kind is set only when it succeeds, and it then serves as
            // the index into the choices.
            if (!SettingOutPointKind(s.Codigos[static_cast<size_t>(i)], kind, description) ||
                !choice.kinds[static_cast<int>(kind)])
                continue;
            const size_t k = static_cast<size_t>(i);
            // Without the prefix, all points of a station share its name, so three chosen points
            // of station 12 become "12", "12_2" and "12_3". Points filtered out above use up no
            // number.
            const std::string name = names.Unique(choice.prefixLabel ? s.Nome + "-" + s.Rotulos[k] : s.Nome);
            if (progress) progress(name);
            lines.push_back(SettingOutLine(name, FormatReal(s.Norte[k]), FormatReal(s.Este[k]), FormatReal(s.Cotas[k]),
                                           description));
        }
    }
    return lines;
}

void WriteSettingOutFile(const std::string& path, const Project& project, const SettingOutChoice& choice,
                         const std::function<void(const std::string&)>& progress) {
    // All lines are built before the write begins, so an exception while building them leaves an
    // existing file as it was.
    WriteTextLines(path, SettingOutLines(project, choice, progress));
}

}  // namespace vialtrix
