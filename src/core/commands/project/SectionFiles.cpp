#include "core/commands/project/SectionFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ctime>
#include <exception>
#include <future>
#include <initializer_list>
#include <optional>
#include <type_traits>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/PhysicalRange.h"
#include "core/common/Ui.h"
#include "core/common/Version.h"
#include "core/project/FixedFields.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/commands/project/ProjectFileRecords.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

const std::array<SectionSurface, 6> kSectionSurfaces{{
    {"-Primitivo.scc", &Project::SecoesPrimitivo, "Gravando Seções Primitivo...", "Abrindo Seções Primitivo...", false,
     " "},
    {"-C_Vegetal.scc", &Project::SecoesCamadaVegetal, "Gravando Seções Camada Vegetal...",
     "Abrindo Seções Camada Vegetal...", false, " "},
    {"-Pri_Categoria.scc", &Project::SecoesPrimeiraCategoria, "Gravando Seções 1ª Categoria...",
     "Abrindo Seções 1ª Categoria...", false, "  "},
    {"-Seg_Categoria.scc", &Project::SecoesSegundaCategoria, "Gravando Seções 2ª Categoria...",
     "Abrindo Seções 2ª Categoria", false, " "},
    {"-Ter_Categoria.scc", &Project::SecoesTerceiraCategoria, "Gravando Seções 3ª Categoria...",
     "Abrindo Seções 3ª Categoria", false, " "},
    {"-Projeto.scc", &Project::SecoesProjeto, "Gravando Seções Projeto...", "Abrindo Seções Projeto...", true, " "},
}};

namespace {

constexpr size_t kSectionHeaderLines = 5;

// A point label longer than its 5-column field is kept whole in this trailing
// field, which readers of the fixed layout never look at.
constexpr int kLongLabelColumn = 111;
constexpr int kLabelWidth = 5;

void AppendSectionLine(std::string& text, const TSecao& s, bool design) {
    fixed::LineWriter line(text, "#*SECAO ");
    line.Put(9, s.Nome, 15, 0).PutInt(25, s.NumPontos, 15);
    line.PutReal(41, s.EixoEste, 15, 5).PutReal(57, s.EixoNorte, 15, 5);
    line.PutReal(73, s.CotaMinima, 15, 5).PutReal(89, s.CotaMaxima, 15, 5);
    // The design file leaves out the axis elevation of a section with points.
    // A section without an axis elevation leaves the field empty, which readers skip.
    if (!design || s.NumPontos <= 0) {
        if (s.HasAxisElevation)
            line.PutReal(105, s.CotaEixo, 15, 5);
        else
            line.Put(105, "", 15, 0);
    }
    line.End();
}

template <class T>
const T& At(const std::vector<T>& v, int k) {
    static const T none{};
    return k >= 0 && static_cast<size_t>(k) < v.size() ? v[static_cast<size_t>(k)] : none;
}

void AppendPointLine(std::string& text, const TSecao& s, int k, bool design) {
    fixed::LineWriter line(text, "@ ");
    line.PutReal(3, At(s.Afastamentos, k), 15, 5).PutReal(19, At(s.Cotas, k), 15, 5);
    line.PutReal(35, At(s.Este, k), 15, 5).PutReal(51, At(s.Norte, k), 15, 5);
    if (design) {
        line.PutReal(67, 0, 15, 5).PutReal(83, 0, 15, 5);
        const std::string& label = At(s.Rotulos, k);
        line.Put(99, label, kLabelWidth, 0).PutInt(105, At(s.Codigos, k), 5);
        const std::string_view trimmed = TrimView(label);
        if (trimmed.size() > static_cast<size_t>(kLabelWidth) && FormatField(trimmed, kLabelWidth, 0, 0) != trimmed)
            line.PutRaw(kLongLabelColumn, trimmed);
    }
    line.End();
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

// The first stored value beyond the range that reading takes, if any.
std::optional<long double> StoredValueBeyondRange(const TSecao& s) {
    for (long double v : {s.EixoEste, s.EixoNorte, s.CotaMinima, s.CotaMaxima})
        if (!WithinCoordinateLimit(v)) return v;
    if (s.HasAxisElevation && !WithinCoordinateLimit(s.CotaEixo)) return s.CotaEixo;
    for (int k = 1; k <= s.NumPontos; ++k)
        for (const std::vector<long double>* values : {&s.Afastamentos, &s.Cotas, &s.Este, &s.Norte})
            if (!WithinCoordinateLimit(At(*values, k))) return At(*values, k);
    return std::nullopt;
}

// The section's lines, each ended by CR LF, appended to the file's text. A section
// holding a value that is not a number (a calculation that failed) is written as
// no section under its label: its reader needs a number in every field. A number
// beyond the range that reading takes stops the save (UnopenableValueError): the file
// would not open again.
void AppendSection(std::string& text, const TSecao& s, const SectionSurface& surface) {
    const bool design = surface.design;
    if (!StoredValuesFinite(s)) {
        TSecao none;
        none.Nome = s.Nome;
        return AppendSection(text, none, surface);
    }
    if (const auto beyond = StoredValueBeyondRange(s))
        throw UnopenableValueError("a seção da estaca " + Trim(s.Nome) + " do arquivo *" + surface.suffix +
                                   " traz o valor " + FormatReal(*beyond) + ", fora do intervalo aceito (" +
                                   kCoordinateLimitText + ")");
    AppendSectionLine(text, s, design);
    for (int k = 1; k <= s.NumPontos; ++k) AppendPointLine(text, s, k, design);
}

// A coordinate, elevation or offset field, refused beyond the physical range.
long double Metres(std::string_view line, int column) {
    const long double value = fixed::GetReal(line, column, 15);
    if (!WithinCoordinateLimit(value)) throw DamagedRecord(BeyondCoordinateLimitText(fixed::Get(line, column, 15)));
    return value;
}

// A field that means nothing for the section: a number beyond the range reads as 0.
long double MetresOrNone(std::string_view line, int column) {
    const long double value = fixed::GetReal(line, column, 15);
    return WithinCoordinateLimit(value) ? value : 0;
}

void ReadSectionLine(std::string_view line, TSecao& s) {
    s.Nome = fixed::Get(line, 9, 15);
    s.NumPontos = fixed::GetInt(line, 25, 15);
    s = ResizeSecao(s, std::max(s.NumPontos, 0) + 2);  // 2 when there are no points
    s.EixoEste = Metres(line, 41);
    s.EixoNorte = Metres(line, 57);
    // A section without points has no elevation range; earlier saves wrote the start
    // values of its running minimum and maximum (+-9.999E41) there, taken as none.
    s.CotaMinima = s.NumPontos > 0 ? Metres(line, 73) : MetresOrNone(line, 73);
    s.CotaMaxima = s.NumPontos > 0 ? Metres(line, 89) : MetresOrNone(line, 89);
    if (!fixed::GetView(line, 105, 15).empty()) {
        s.CotaEixo = Metres(line, 105);
        s.HasAxisElevation = true;
    }
}

void ReadPointLine(std::string_view line, TSecao& s, int k, bool design) {
    const auto at = static_cast<size_t>(k);
    s.Afastamentos[at] = Metres(line, 3);
    s.Cotas[at] = Metres(line, 19);
    s.Este[at] = Metres(line, 35);
    s.Norte[at] = Metres(line, 51);
    if (!design || fixed::GetView(line, 67, 100).empty()) return;
    const bool whole = !fixed::GetView(line, kLongLabelColumn, 255).empty();
    s.Rotulos[at] = whole ? fixed::Get(line, kLongLabelColumn, 255) : fixed::Get(line, 99, kLabelWidth);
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
    // One buffer for the whole file, handed over and reused block by block.
    std::string text;
    if constexpr (!std::is_same_v<Spill, std::nullptr_t>) text.reserve(kBlock + (kBlock >> 2));
    text += Header(timestamp);
    for (int row = 1; !sections.empty() && row < stationRows; ++row) {
        if (static_cast<size_t>(row) < sections.size()) {
            AppendSection(text, sections[static_cast<size_t>(row)], surface);
        } else {
            TSecao none;
            none.Nome = nameOf(row);
            AppendSection(text, none, surface);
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
    return SectionFileText(
        sections, surface, stationRows, timestamp, [](int) { return std::string(); }, kWhole);
}

std::string FormatSectionFile(const Project& project, const SectionSurface& surface, const std::string& timestamp) {
    return SectionFileText(
        project.*surface.sections, surface, project.estgrid.RowCount(), timestamp,
        [&](int row) { return project.estgrid.Cell(est::kLabel, row); }, kWhole);
}

void WriteSectionFile(const Project& project, const SectionSurface& surface, const std::string& timestamp,
                      AtomicFileWriter& out) {
    auto write = [&out](const std::string& block) { out.Write(block); };
    out.Write(SectionFileText(
        project.*surface.sections, surface, project.estgrid.RowCount(), timestamp,
        [&](int row) { return project.estgrid.Cell(est::kLabel, row); }, &write));
}

namespace {

// The point lines after the section line at `index`, up to the next section line.
size_t PointLinesAfter(const std::vector<std::string_view>& lines, size_t index) {
    size_t points = 0;
    for (size_t i = index + 1; i < lines.size() && !lines[i].starts_with("#*SECAO"); ++i)
        points += lines[i].starts_with("@");
    return points;
}

// A section line as read, kept until the station labels are known.
struct SectionLineRead {
    std::string name;
    int count;
    size_t line;  // its line number in the file
};

// The k-th section of a file stands for station row k. A file holding more
// sections than the project has stations was not written for this project file
// (a save writes one section per station): its sections cannot be placed.
void CheckSectionStation(const std::string& name, int section, const StationLabels& stations) {
    if (static_cast<size_t>(section) >= stations.size())
        throw DamagedRecord("a seção \"" + name + "\" vem depois da última estaca do projeto (" +
                            std::to_string(stations.size() - 1) + " estacas)");
}

// The first section line read that stands beyond the last station is refused,
// naming its line.
void CheckSectionStations(const std::vector<SectionLineRead>& read, const StationLabels& stations,
                          const std::string& path) {
    for (size_t k = 0; k < read.size(); ++k) {
        try {
            CheckSectionStation(read[k].name, static_cast<int>(k) + 1, stations);
        } catch (const DamagedRecord& e) {
            RefuseDamagedFile(path, read[k].line, e.what());
        }
    }
}

// The sections read under another station's name. A section without a name and
// without points (one never built) stands for any station.
int SectionsNamedForOtherStations(const std::vector<SectionLineRead>& read, const StationLabels& stations) {
    int others = 0;
    for (size_t k = 0; k < read.size() && k + 1 < stations.size(); ++k)
        others += read[k].name != stations[k + 1] && !(read[k].name.empty() && read[k].count <= 0);
    return others;
}

// Refuses the first fault of a file in reading order: a section beyond the last
// station, before the failure that stopped the reading on a later line.
void RefuseFirstFault(const std::vector<SectionLineRead>& read, const std::exception_ptr& failure,
                      const StationLabels& stations, const std::string& path) {
    CheckSectionStations(read, stations, path);
    if (failure) std::rethrow_exception(failure);
}

// Runs `work`; the exception that stopped it, or none.
template <class Work>
std::exception_ptr FailureOf(Work&& work) {
    try {
        work();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Parses the sections of `lines` (line `i` on) into `sections`; each section line
// whose count is sound is noted in `read`, when given, with its line number (that of
// lines[0] is `firstLine`), for its station to be checked.
void ParseSections(const std::vector<std::string_view>& lines, size_t firstLine, const SectionSurface& surface,
                   std::vector<TSecao>& sections, int& section, size_t& i, std::vector<SectionLineRead>* read) {
    int point = 0;
    for (; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.starts_with("#*SECAO")) {
            // A count sizes the points only once the file is known to hold them.
            const int count = fixed::GetInt(line, 25, 15);
            if (count < -1) throw DamagedRecord("a seção indica " + std::to_string(count) + " pontos (negativo)");
            if (count > 0 && static_cast<size_t>(count) > PointLinesAfter(lines, i))
                throw DamagedRecord("a seção indica " + std::to_string(count) +
                                    " pontos, mais do que as linhas de pontos que a seguem");
            if (read) read->push_back({fixed::Get(line, 9, 15), count, firstLine + i});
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

constexpr std::string_view kSectionLineStart = "\n#*SECAO";

// A section file handed over in blocks of any size. The lines before the last
// section line that has arrived hold whole sections (a section line with its point
// lines), so they are parsed at once and dropped: a large file is never held whole,
// and each section is parsed exactly as within the whole file.
class SectionFileParser {
public:
    SectionFileParser(const SectionSurface& surface, std::vector<TSecao>& sections, const std::string& path,
                      std::vector<SectionLineRead>* read)
        : surface_(surface), sections_(sections), path_(path), read_(read) {}

    void Feed(std::string_view block) {
        pending_.append(block);
        // Only the new bytes are searched, with room for a line start cut between blocks.
        const size_t from = searched_ > kSectionLineStart.size() ? searched_ - kSectionLineStart.size() : 0;
        searched_ = pending_.size();
        const size_t found = std::string_view(pending_).substr(from).rfind(kSectionLineStart);
        if (found != std::string_view::npos) ParseLeading(from + found + 1);
    }

    // Parses the rest; returns the number of section lines.
    int Finish() {
        ParseLeading(pending_.size());
        return section_;
    }

    // The lines parsed so far.
    size_t Lines() const { return linesBefore_; }

private:
    // Parses the first `length` bytes of what is pending, whole lines, and drops them.
    void ParseLeading(size_t length) {
        const std::vector<std::string_view> lines = fixed::SplitLines(std::string_view(pending_).substr(0, length));
        size_t i = std::min(headerLeft_, lines.size());
        headerLeft_ -= i;
        try {
            ParseSections(lines, linesBefore_ + 1, surface_, sections_, section_, i, read_);
        } catch (const ConversionError& e) {
            RefuseDamagedFile(path_, linesBefore_ + i + 1, e.what());
        } catch (const DamagedRecord& e) {
            RefuseDamagedFile(path_, linesBefore_ + i + 1, e.what());
        }
        linesBefore_ += lines.size();
        pending_.erase(0, length);
        searched_ -= length;
    }

    const SectionSurface& surface_;
    std::vector<TSecao>& sections_;
    const std::string& path_;
    std::vector<SectionLineRead>* read_;
    std::string pending_;
    size_t searched_ = 0;                      // bytes of pending_ already searched for a section line
    size_t headerLeft_ = kSectionHeaderLines;  // header lines not reached yet
    size_t linesBefore_ = 0;                   // lines parsed and dropped
    int section_ = 0;
};

constexpr size_t kReadingBlock = 1 << 20;

// An open file read block by block.
class FileBlocks {
public:
    explicit FileBlocks(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "rb")) {
        if (!file_) throw FileError("Não foi possível abrir o arquivo " + path);
    }
    ~FileBlocks() { std::fclose(file_); }
    FileBlocks(const FileBlocks&) = delete;
    FileBlocks& operator=(const FileBlocks&) = delete;

    // The next block, empty at the end of the file.
    std::string_view Next(std::vector<char>& buffer) {
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), file_);
        if (std::ferror(file_)) throw FileError("Erro ao ler o arquivo " + path_);
        return {buffer.data(), n};
    }
    // The last byte, when the file has one; the reading starts over.
    std::optional<char> LastByte() {
        char last = 0;
        const bool read = std::fseek(file_, -1, SEEK_END) == 0 && std::fread(&last, 1, 1, file_) == 1;
        std::rewind(file_);
        return read ? std::optional<char>(last) : std::nullopt;
    }

private:
    std::string path_;
    std::FILE* file_;
};

// A file cut within its last line is refused before anything of it is parsed,
// naming that line, as for a file read whole.
void RefuseCutFile(FileBlocks& file, const std::string& path, std::vector<char>& buffer) {
    const std::optional<char> last = file.LastByte();
    if (!last || *last == '\n') return;
    size_t lines = 1;
    for (std::string_view block = file.Next(buffer); !block.empty(); block = file.Next(buffer))
        lines += static_cast<size_t>(std::count(block.begin(), block.end(), '\n'));
    RefuseDamagedFile(path, lines, "o arquivo termina no meio de uma linha (incompleto)");
}

// What reading a file gave: its sections, its section lines up to the end or to the
// failure that stopped the reading, and whether it held only the header (or nothing).
struct SectionFileRead {
    std::vector<TSecao> sections;
    std::vector<SectionLineRead> lines;
    std::exception_ptr failure;
    int count = 0;
    bool empty = false;
    bool headerOnly = false;
};

void ReadSectionFile(const std::string& path, const SectionSurface& surface, size_t blockSize, SectionFileRead& read) {
    FileBlocks file(path);
    // A small file takes no more than its own size (the buffer is zeroed when made).
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::vector<char> buffer(ec ? blockSize : std::clamp<size_t>(static_cast<size_t>(size) + 1, 1, blockSize));
    RefuseCutFile(file, path, buffer);
    SectionFileParser parser(surface, read.sections, path, &read.lines);
    read.empty = true;
    for (std::string_view block = file.Next(buffer); !block.empty(); block = file.Next(buffer)) {
        read.empty = false;
        parser.Feed(block);
    }
    read.count = parser.Finish();
    read.headerOnly = read.count == 0 && parser.Lines() == kSectionHeaderLines;
}

// A file read on a thread of its own: what stops it is kept with what was read.
SectionFileRead ReadSectionFileKeepingFailure(const std::string& path, const SectionSurface& surface) {
    SectionFileRead read;
    read.failure = FailureOf([&] { ReadSectionFile(path, surface, kReadingBlock, read); });
    return read;
}

}  // namespace

int ParseSectionFile(std::string_view bytes, const SectionSurface& surface, std::vector<TSecao>& sections,
                     const std::string& path, size_t blockSize, const StationLabels* stations) {
    if (!EndsWithLineEnd(bytes))
        RefuseDamagedFile(path, fixed::SplitLines(bytes).size(), "o arquivo termina no meio de uma linha (incompleto)");
    std::vector<SectionLineRead> read;
    const auto parse = [&] {
        SectionFileParser parser(surface, sections, path, stations ? &read : nullptr);
        for (blockSize = std::max<size_t>(blockSize, 1); !bytes.empty();
             bytes.remove_prefix(std::min(blockSize, bytes.size())))
            parser.Feed(bytes.substr(0, blockSize));
        return parser.Finish();
    };
    if (!stations) return parse();
    int count = 0;
    RefuseFirstFault(read, FailureOf([&] { count = parse(); }), *stations, path);
    return count;
}

namespace {

// The process-log line of a file that leaves stations without their section, or "".
// A file of the header alone is what the writer gives for a surface without sections.
std::string MissingSectionsNote(const std::string& path, const SectionFileRead& read, int stations) {
    if (read.count >= stations || read.headerOnly) return "";
    const std::string lacking = std::to_string(stations - read.count) + " estaca(s) sem seção";
    if (read.empty) return "Aviso -> O arquivo de seções " + path + " está vazio: " + lacking + ".";
    return "Aviso -> O arquivo de seções " + path + " traz " + std::to_string(read.count) + " seção(ões) para " +
           std::to_string(stations) + " estacas: " + lacking + ".";
}

// A section name as the file gives it back: cut to its field, trimmed.
std::string NameAsStored(const std::string& name) {
    std::string line;
    fixed::LineWriter(line, "#*SECAO ").Put(9, name, 15, 0);
    return fixed::Get(line, 9, 15);
}

// The label of each station row of the project as a section file holds it (element 0 unused).
StationLabels ProjectStationLabels(const Project& project, int stations) {
    StationLabels labels(static_cast<size_t>(stations) + 1);
    for (int row = 1; row <= stations; ++row)
        labels[static_cast<size_t>(row)] = NameAsStored(project.estgrid.Cell(est::kLabel, row));
    return labels;
}

}  // namespace

struct SectionFilesReading::File {
    const SectionSurface* surface;
    std::string path;
    std::optional<std::future<SectionFileRead>> read;  // none when the file does not exist
};

SectionFilesReading::SectionFilesReading(const std::string& projectPath) {
    files_.reserve(kSectionSurfaces.size());
    for (const SectionSurface& surface : kSectionSurfaces) {
        File& file = files_.emplace_back(File{&surface, SectionFilePath(projectPath, surface), std::nullopt});
        if (FileExists(file.path))
            file.read = std::async(std::launch::async, [path = file.path, &surface] {
                return ReadSectionFileKeepingFailure(path, surface);
            });
    }
}

// A future of std::async waits for its thread when destroyed.
SectionFilesReading::~SectionFilesReading() = default;

std::vector<std::string> SectionFilesReading::Finish(Project& project, Ui& ui) {
    const int stations = std::max(project.estgrid.RowCount() - 1, 0);
    const StationLabels labels = ProjectStationLabels(project, stations);
    const size_t slots = static_cast<size_t>(project.estgrid.RowCount() + 10);
    std::vector<std::string> missing, notes;
    for (File& file : files_) {
        std::vector<TSecao>& sections = project.*file.surface->sections;
        if (!file.read) {
            if (stations > 0)
                missing.push_back("Aviso -> O arquivo de seções " + file.path +
                                  " não existe: " + std::to_string(stations) + " estaca(s) sem seção.");
            sections.resize(slots);
            continue;
        }
        ui.SetStatusText(0, file.surface->readingStatus);
        SectionFileRead read = file.read->get();
        RefuseFirstFault(read.lines, read.failure, labels, file.path);
        if (std::string note = MissingSectionsNote(file.path, read, stations); !note.empty())
            notes.push_back(std::move(note));
        if (const int others = SectionsNamedForOtherStations(read.lines, labels); others > 0)
            notes.push_back("Aviso -> O arquivo de seções " + file.path + " traz " + std::to_string(others) +
                            " seção(ões) com o nome de outra estaca: lidas pela posição, cada uma na estaca da sua "
                            "linha, e gravadas com o nome dela ao salvar.");
        sections = std::move(read.sections);
        if (sections.size() < slots) sections.resize(slots);
    }
    NameSectionsForStations(project);
    missing.insert(missing.end(), std::make_move_iterator(notes.begin()), std::make_move_iterator(notes.end()));
    return missing;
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
