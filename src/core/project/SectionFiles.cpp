#include "core/project/SectionFiles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ctime>
#include <future>
#include <type_traits>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/common/Version.h"
#include "core/project/FixedFields.h"
#include "core/project/Project.h"
#include "core/project/ProjectFileRecords.h"

namespace vialtrix {

const std::array<SectionSurface, 6> kSectionSurfaces{{
    {"-Primitivo.scc", &Project::SecoesPrimitivo, "Gravando Seções Primitivo...", "Abrindo Seções Primitivo...",
     false, " "},
    {"-C_Vegetal.scc", &Project::SecoesCamadaVegetal, "Gravando Seções Camada Vegetal...",
     "Abrindo Seções Camada Vegetal...", false, " "},
    {"-Pri_Categoria.scc", &Project::SecoesPrimeiraCategoria, "Gravando Seções 1ª Categoria...",
     "Abrindo Seções 1ª Categoria...", false, "  "},
    {"-Seg_Categoria.scc", &Project::SecoesSegundaCategoria, "Gravando Seções 2ª Categoria...",
     "Abrindo Seções 2ª Categoria", false, " "},
    {"-Ter_Categoria.scc", &Project::SecoesTerceiraCategoria, "Gravando Seções 3ª Categoria...",
     "Abrindo Seções 3ª Categoria", false, " "},
    {"-Projeto.scc", &Project::SecoesProjeto, "Gravando Seções Projeto...", "Abrindo Seções Projeto...", true,
     " "},
}};

namespace {

using fixed::Put;
using fixed::PutReal;

constexpr size_t kSectionHeaderLines = 5;

// A point label longer than its 5-column field is kept whole in this trailing
// field, which readers of the fixed layout never look at.
constexpr int kLongLabelColumn = 111;
constexpr int kLabelWidth = 5;

std::string SectionLine(const TSecao& s, bool design) {
    std::string line = "#*SECAO ";
    Put(line, 9, s.Nome, 15, 0);
    Put(line, 25, std::to_string(s.NumPontos), 15, 0);
    PutReal(line, 41, s.EixoEste, 15, 5);
    PutReal(line, 57, s.EixoNorte, 15, 5);
    PutReal(line, 73, s.CotaMinima, 15, 5);
    PutReal(line, 89, s.CotaMaxima, 15, 5);
    // The design file leaves out the axis elevation of a section with points.
    // A section without an axis elevation leaves the field empty, which readers skip.
    if (!design || s.NumPontos <= 0) {
        if (s.HasAxisElevation)
            PutReal(line, 105, s.CotaEixo, 15, 5);
        else
            Put(line, 105, "", 15, 0);
    }
    return line;
}

template <class T>
T At(const std::vector<T>& v, int k) {
    return k >= 0 && static_cast<size_t>(k) < v.size() ? v[static_cast<size_t>(k)] : T{};
}

std::string PointLine(const TSecao& s, int k, bool design) {
    std::string line = "@ ";
    PutReal(line, 3, At(s.Afastamentos, k), 15, 5);
    PutReal(line, 19, At(s.Cotas, k), 15, 5);
    PutReal(line, 35, At(s.Este, k), 15, 5);
    PutReal(line, 51, At(s.Norte, k), 15, 5);
    if (!design) return line;
    Put(line, 67, "0", 15, 5);
    Put(line, 83, "0", 15, 5);
    const std::string label = At(s.Rotulos, k);
    Put(line, 99, label, kLabelWidth, 0);
    Put(line, 105, std::to_string(At(s.Codigos, k)), 5, 0);
    const std::string trimmed = Trim(label);
    if (!trimmed.empty() && FormatField(trimmed, kLabelWidth, 0, 0) != trimmed) fixed::PutRaw(line, kLongLabelColumn, trimmed);
    return line;
}

// Every value the file stores is a number (the axis elevation only when given).
bool StoredValuesFinite(const TSecao& s) {
    const auto finite = [](long double v) { return std::isfinite(v); };
    if (!std::ranges::all_of(std::initializer_list<long double>{s.EixoEste, s.EixoNorte, s.CotaMinima, s.CotaMaxima},
                             finite) ||
        (s.HasAxisElevation && !finite(s.CotaEixo)))
        return false;
    for (int k = 1; k <= s.NumPontos; ++k)
        for (const std::vector<long double>* values : {&s.Afastamentos, &s.Cotas, &s.Este, &s.Norte})
            if (!finite(At(*values, k))) return false;
    return true;
}

// The section's lines, each ended by CR LF, appended to the file's text. A section
// holding a value that is not a number (a calculation that failed) is written as
// no section under its label: its reader needs a number in every field.
void AppendSection(std::string& text, const TSecao& s, bool design) {
    if (!StoredValuesFinite(s)) {
        TSecao none;
        none.Nome = s.Nome;
        return AppendSection(text, none, design);
    }
    text += SectionLine(s, design);
    text += "\r\n";
    for (int k = 1; k <= s.NumPontos; ++k) {
        text += PointLine(s, k, design);
        text += "\r\n";
    }
}

void ReadSectionLine(std::string_view line, TSecao& s) {
    s.Nome = fixed::Get(line, 9, 15);
    s.NumPontos = fixed::GetInt(line, 25, 15);
    s = ResizeSecao(s, std::max(s.NumPontos, 0) + 2);  // 2 when there are no points
    s.EixoEste = fixed::GetReal(line, 41, 15);
    s.EixoNorte = fixed::GetReal(line, 57, 15);
    s.CotaMinima = fixed::GetReal(line, 73, 15);
    s.CotaMaxima = fixed::GetReal(line, 89, 15);
    if (!fixed::Get(line, 105, 15).empty()) {
        s.CotaEixo = fixed::GetReal(line, 105, 15);
        s.HasAxisElevation = true;
    }
}

void ReadPointLine(std::string_view line, TSecao& s, int k, bool design) {
    const auto at = static_cast<size_t>(k);
    s.Afastamentos[at] = fixed::GetReal(line, 3, 15);
    s.Cotas[at] = fixed::GetReal(line, 19, 15);
    s.Este[at] = fixed::GetReal(line, 35, 15);
    s.Norte[at] = fixed::GetReal(line, 51, 15);
    if (!design || fixed::Get(line, 67, 100).empty()) return;
    const std::string whole = fixed::Get(line, kLongLabelColumn, 255);
    s.Rotulos[at] = whole.empty() ? fixed::Get(line, 99, kLabelWidth) : whole;
    s.Codigos[at] = fixed::GetInt(line, 105, 5);
}

std::string Header(const std::string& timestamp) {
    return fixed::JoinLines({"SECAO V" + FileVersionText(), "", "", "", timestamp});
}

}  // namespace

std::string SectionFilePath(const std::string& projectPath, const SectionSurface& surface) {
    const std::string stem = projectPath.size() >= 4 ? projectPath.substr(0, projectPath.size() - 4) : projectPath;
    return stem + surface.suffix;
}

namespace {

// The file's bytes; a station row the array does not reach is written as a section
// without points named nameOf(row), so the sections after it keep their rows. With
// a `spill`, the text gathered so far is handed to it whenever it passes a block and
// only the rest is returned: a large file is never held whole.
template <class NameOf, class Spill>
std::string SectionFileText(const std::vector<TSecao>& sections, const SectionSurface& surface, int stationRows,
                            const std::string& timestamp, NameOf nameOf, Spill spill) {
    constexpr size_t kBlock = 1 << 20;
    std::string text = Header(timestamp);
    for (int row = 1; !sections.empty() && row < stationRows; ++row) {
        if (static_cast<size_t>(row) < sections.size()) {
            AppendSection(text, sections[static_cast<size_t>(row)], surface.design);
        } else {
            TSecao none;
            none.Nome = nameOf(row);
            AppendSection(text, none, surface.design);
        }
        if constexpr (!std::is_same_v<Spill, std::nullptr_t>) {
            if (text.size() >= kBlock) {
                (*spill)(text);
                text.clear();
            }
        }
    }
    return text;
}

// No spill: the whole text is returned.
constexpr std::nullptr_t kWhole = nullptr;

}  // namespace

std::string FormatSectionFile(const std::vector<TSecao>& sections, const SectionSurface& surface, int stationRows,
                              const std::string& timestamp) {
    return SectionFileText(sections, surface, stationRows, timestamp, [](int) { return std::string(); }, kWhole);
}

std::string FormatSectionFile(const Project& project, const SectionSurface& surface, const std::string& timestamp) {
    return SectionFileText(project.*surface.sections, surface, project.estgrid.RowCount(), timestamp,
                           [&](int row) { return project.estgrid.Cell(1, row); }, kWhole);
}

void WriteSectionFile(const Project& project, const SectionSurface& surface, const std::string& timestamp,
                      AtomicFileWriter& out) {
    auto write = [&out](const std::string& block) { out.Write(block); };
    out.Write(SectionFileText(project.*surface.sections, surface, project.estgrid.RowCount(), timestamp,
                              [&](int row) { return project.estgrid.Cell(1, row); }, &write));
}

namespace {

// The point lines after the section line at `index`, up to the next section line.
size_t PointLinesAfter(const std::vector<std::string_view>& lines, size_t index) {
    size_t points = 0;
    for (size_t i = index + 1; i < lines.size() && !lines[i].starts_with("#*SECAO"); ++i)
        points += lines[i].starts_with("@");
    return points;
}

void ParseSections(const std::vector<std::string_view>& lines, const SectionSurface& surface,
                   std::vector<TSecao>& sections, int& section, size_t& i) {
    int point = 0;
    for (; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.starts_with("#*SECAO")) {
            // A count sizes the points only once the file is known to hold them.
            const int count = fixed::GetInt(line, 25, 15);
            if (count > 0 && static_cast<size_t>(count) > PointLinesAfter(lines, i))
                throw DamagedRecord("a seção indica " + std::to_string(count) +
                                    " pontos, mais do que as linhas de pontos que a seguem");
            ++section;
            if (sections.size() <= static_cast<size_t>(section)) sections.resize(static_cast<size_t>(section) + 1);
            ReadSectionLine(line, sections[static_cast<size_t>(section)]);
            point = 0;
        } else if (line.starts_with("@") && section > 0) {
            TSecao& s = sections[static_cast<size_t>(section)];
            // Points beyond the section's count have no place and are skipped.
            if (++point <= s.NumPontos) ReadPointLine(line, s, point, surface.design);
        }
    }
}

}  // namespace

int ParseSectionFile(std::string_view bytes, const SectionSurface& surface, std::vector<TSecao>& sections,
                     const std::string& path) {
    const std::vector<std::string_view> lines = fixed::SplitLines(bytes);
    if (!EndsWithLineEnd(bytes)) RefuseDamagedFile(path, lines.size(), "o arquivo termina no meio de uma linha (incompleto)");
    int section = 0;
    size_t i = kSectionHeaderLines;
    try {
        ParseSections(lines, surface, sections, section, i);
    } catch (const ConversionError& e) {
        RefuseDamagedFile(path, i + 1, e.what());
    } catch (const DamagedRecord& e) {
        RefuseDamagedFile(path, i + 1, e.what());
    }
    return section;
}

namespace {

// The process-log line of a file that leaves stations without their section, or "".
// A file of the header alone is what the writer gives for a surface without sections.
std::string MissingSectionsNote(const std::string& path, std::string_view bytes, int sections, int stations) {
    const bool headerOnly = sections == 0 && fixed::SplitLines(bytes).size() == kSectionHeaderLines;
    if (sections >= stations || headerOnly) return "";
    const std::string lacking = std::to_string(stations - sections) + " estaca(s) sem seção";
    if (bytes.empty()) return "Aviso -> O arquivo de seções " + path + " está vazio: " + lacking + ".";
    return "Aviso -> O arquivo de seções " + path + " traz " + std::to_string(sections) + " seção(ões) para " +
           std::to_string(stations) + " estacas: " + lacking + ".";
}

}  // namespace

std::vector<std::string> ReadSectionFiles(Project& project, Ui& ui) {
    // The six files are independent: each is read into its own array on a thread of
    // its own; a failure is reported for the first failing file in order.
    const int stations = std::max(project.estgrid.RowCount() - 1, 0);
    std::vector<std::future<std::string>> reads;
    std::vector<std::string> notes;
    for (const SectionSurface& surface : kSectionSurfaces) {
        const std::string path = SectionFilePath(project.ArquivoProjeto, surface);
        if (!FileExists(path)) {
            if (stations > 0)
                notes.push_back("Aviso -> O arquivo de seções " + path + " não existe: " + std::to_string(stations) +
                                " estaca(s) sem seção.");
            continue;
        }
        ui.SetStatusText(0, surface.readingStatus);
        std::vector<TSecao>& sections = project.*surface.sections;
        reads.push_back(std::async(std::launch::async, [path, &surface, &sections, stations] {
            const std::string bytes = ReadFileBytes(path);
            return MissingSectionsNote(path, bytes, ParseSectionFile(bytes, surface, sections, path), stations);
        }));
    }
    for (auto& read : reads)
        if (std::string note = read.get(); !note.empty()) notes.push_back(std::move(note));
    return notes;
}

namespace {

// The local time now in a strftime format.
std::string LocalTimeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, format, &local);
    return buf;
}

}  // namespace

std::string SectionFileDate() { return LocalTimeText("%d/%m/%Y"); }

std::string SectionFileTime() { return LocalTimeText("%H:%M:%S"); }

}  // namespace vialtrix
