#include "core/commands/project/ProjectFile.h"

#include <filesystem>
#include <exception>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/LinkedDrawing.h"
#include "core/commands/curves/Grade.h"
#include "core/common/BackgroundRelease.h"
#include "core/common/CellText.h"
#include "core/common/FileIO.h"
#include "core/common/FileSet.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/common/TestUi.h"
#include "core/common/TextCodec.h"
#include "core/common/Version.h"
#include "core/commands/stationing/StationingFields.h"
#include "core/project/DesignCriteria.h"
#include "core/project/EnabledStates.h"
#include "core/project/FixedFields.h"
#include "core/project/ProjectTables.h"
#include "core/project/RecentProjects.h"
#include "core/project/SettingBounds.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFileRecords.h"
#include "core/commands/project/SectionFiles.h"
#include "core/commands/sections/Geology.h"
#include "core/commands/sections/GroundSections.h"
#include "core/commands/sections/StationRowsFollow.h"

namespace vialtrix {

namespace {

using fixed::Get;
using fixed::Put;

constexpr int kHeaderLines = 20;
const std::string kVersionTag = "Alinhamento Vers\xE3o";  // Windows-1252 bytes

// ---- Settings records ----

std::string Set1Line(const Project& p) {
    const Settings& s = p.settings;
    const int items[] = {s.cbinter,
                         0,
                         s.nmdt,
                         s.estbox,
                         s.Greidebox,
                         s.projbox,
                         s.volbox,
                         s.autobox,
                         s.nccv,
                         s.cbvsarg,
                         s.checkraiominimo,
                         s.checkcomptransicao,
                         s.groupclasse,
                         s.grouprelevo,
                         s.checkextenc,
                         s.checkrampamaxima,
                         s.redperfil,
                         p.SuperElevacaoCalculada,
                         p.SuperLarguraCalculada,
                         s.checkperfgeo,
                         s.checkvolumeinclinado,
                         s.checkcompminimocv,
                         s.cbSalvarCad,
                         s.rgNotacaoEstaca};
    std::string line = "SET1 ";
    for (int item : items) line += std::to_string(item) + ' ';
    return line;
}

struct SettingField {
    int column;
    int decimals;
    std::string Settings::*field;
};
constexpr SettingField kSet2[] = {
    {6, 2, &Settings::Edit31},      {22, 2, &Settings::Edit32}, {38, 0, &Settings::Edit20}, {54, 0, &Settings::Edit21},
    {70, 0, &Settings::fatempolcv}, {86, 0, &Settings::zmh},    {102, 0, &Settings::zmv},   {118, 3, &Settings::acv},
};
constexpr SettingField kVehicle[] = {{8, 15, &Settings::editlargurafisica},
                                     {24, 15, &Settings::editdistanciaeixo},
                                     {40, 15, &Settings::editbalancodireito}};

std::string SettingsLine(std::string line, const Settings& s, std::span<const SettingField> fields, int width) {
    for (const SettingField& f : fields) Put(line, f.column, s.*f.field, width, f.decimals);
    return line;
}

std::string PretLine(const Settings& s) {
    std::string line = "PRET ";
    Put(line, 6, s.incremento, 15, 0);
    Put(line, 22, s.estinicio, 15, 0);
    return line;
}

std::string GabarLine(const Settings& s) {
    std::string line = "GABAR";
    Put(line, 6, std::to_string(s.radiogabarito), 1, 0);
    return SettingsLine(std::move(line), s, kVehicle, 15);
}

std::vector<std::string> HeaderLines(const Project& p) {
    std::vector<std::string> lines{"Alinhamento Versão " + FileVersionText(),
                                   p.Edit1,
                                   p.Edit2,
                                   p.Edit3,
                                   p.Edit4,
                                   p.settings.Edit15,
                                   p.Edit57,
                                   p.Edit59};
    for (std::string& line : lines) line = Utf8ToCp1252(line);
    lines.resize(kHeaderLines);
    return lines;
}

// ---- Reading the settings records ----

bool One(std::string_view line, int column) { return fixed::GetView(line, column, 1) == "1"; }
bool NotZero(std::string_view line, int column) { return fixed::GetView(line, column, 1) != "0"; }

void ReadSet1Version3(std::string_view line, Project& p) {
    Settings& s = p.settings;
    s.checkraiominimo = One(line, 26);
    s.checkcomptransicao = One(line, 28);
    const int classe = fixed::GetInt(line, 30, 1);
    const int relevo = fixed::GetInt(line, 32, 1);
    SetGroupClasse(p, classe);
    SetGroupRelevo(p, relevo);
    s.checkextenc = NotZero(line, 34);
    s.checkrampamaxima = One(line, 36);
    s.redperfil = One(line, 38);
    s.checkelevacao = p.SuperElevacaoCalculada = One(line, 40);
    s.checklargura = p.SuperLarguraCalculada = One(line, 42);
    s.checkperfgeo = One(line, 44);
    ApplyDesignCriteria(s, classe, relevo);
    s.checkvolumeinclinado = One(line, 46);
    s.checkcompminimocv = One(line, 48);
    s.cbSalvarCad = One(line, 50);
    s.rgNotacaoEstaca = One(line, 52) ? 1 : 0;
}

void ReadSet1(std::string_view line, ReadingState& st) {
    Settings& s = st.p.settings;
    s.cbinter = One(line, 6);
    s.nmdt = One(line, 10);
    s.estbox = One(line, 12);
    s.Greidebox = One(line, 14);
    s.projbox = One(line, 16);
    s.volbox = One(line, 18);
    s.autobox = One(line, 20);
    s.nccv = One(line, 22);
    s.cbvsarg = NotZero(line, 24);
    if (st.version >= 3) return ReadSet1Version3(line, st.p);
    for (bool Settings::*f : {&Settings::checkraiominimo, &Settings::checkcomptransicao, &Settings::checkextenc,
                              &Settings::checkrampamaxima, &Settings::redperfil, &Settings::checkelevacao,
                              &Settings::checklargura, &Settings::checkperfgeo})
        s.*f = false;
    st.p.SuperElevacaoCalculada = st.p.SuperLarguraCalculada = false;
}

std::string OrDefault(std::string text, const char* fallback) { return text.empty() ? fallback : text; }

// A numeric setting's field: a value not given, or a number within the setting's
// bound; else the file is refused at this line.
std::string SettingText(std::string_view line, const SettingField& f, int width) {
    std::string text = Get(line, f.column, width);
    if (const auto problem = SettingProblem(f.field, text)) throw DamagedRecord(*problem);
    long double value = 0;
    if (HoldsValue(text) && !TryStrToFloatDot(text, value))
        throw DamagedRecord("o valor \"" + text + "\" não é um número");
    return text;
}

void ReadSet2(std::string_view line, ReadingState& st) {
    Settings& s = st.p.settings;
    std::string texts[std::size(kSet2)];
    for (size_t i = 0; i < std::size(kSet2); ++i) texts[i] = SettingText(line, kSet2[i], 15);
    for (size_t i = 0; i < std::size(kSet2); ++i)
        if (kSet2[i].field != &Settings::acv) s.*kSet2[i].field = texts[i];
    s.zmh = OrDefault(s.zmh, "15");
    s.zmv = OrDefault(s.zmv, "5");
    SetAcv(st.p, OrDefault(Get(line, 118, 15), "-0.00"));
}

// The interval and first station as the stationing fields take them (or not given).
void ReadPret(std::string_view line, ReadingState& st) {
    Settings& s = st.p.settings;
    const std::string interval = Get(line, 6, 15), start = Get(line, 22, 15);
    std::string problem = HoldsValue(interval) ? StationIntervalProblem(interval) : "";
    if (problem.empty() && HoldsValue(interval) && HoldsValue(start))
        problem = StartStationProblem(start, StrToFloatDot(interval), s.rgNotacaoEstaca);
    if (!problem.empty()) throw DamagedRecord(problem.substr(0, problem.find('\r')));
    s.incremento = interval;
    s.estinicio = start;
}

void ReadGabar(std::string_view line, ReadingState& st) {
    std::string texts[std::size(kVehicle)];
    for (size_t i = 0; i < std::size(kVehicle); ++i) texts[i] = SettingText(line, kVehicle[i], 15);
    SetRadioGabarito(st.p, fixed::GetInt(line, 6, 1));
    for (size_t i = 0; i < std::size(kVehicle); ++i) st.p.settings.*kVehicle[i].field = FormatField(texts[i], 15, 0, 2);
}

// Every file of version `requiredFrom` or later holds the record: the writer puts
// GABAR, TANGE, TANVE and ESTIG last but for the station equations and boreholes,
// so a file that lacks one of them was cut short.
constexpr int kOptional = 1000;

struct RecordKind {
    const char* name;  // the key as written; lines are told by its first four characters
    void (*read)(std::string_view, ReadingState&);
    int requiredFrom;
};
constexpr RecordKind kRecords[] = {
    {"SET1", ReadSet1, 2},           {"SET2", ReadSet2, 2},           {"PIHS", ReadPihs, kOptional},
    {"ESTF", ReadEstf, kOptional},   {"PRET", ReadPret, 2},           {"ESTC", ReadEstc, kOptional},
    {"PIVS", ReadPivs, kOptional},   {"VOLM", ReadVolm, kOptional},   {"VOLD", ReadVold, kOptional},
    {"VOLC", ReadVolc, kOptional},   {"CVEG", ReadCveg, kOptional},   {"SELEV", ReadSelev, kOptional},
    {"ELEVA", ReadEleva, kOptional}, {"SLARG", ReadSlarg, kOptional}, {"LARGU", ReadLargu, kOptional},
    {"GABAR", ReadGabar, 3},         {"TANGE", ReadTange, 3},         {"TANVE", ReadTanve, 3},
    {"ESTIG", ReadEstig, 3},         {"IGUAL", ReadIgual, kOptional}, {"SONDA", ReadSonda, kOptional},
    {"GEOLO", ReadGeolo, kOptional},
};

void ReadRecord(std::string_view line, ReadingState& st) {
    const std::string_view key = line.substr(0, 4);
    for (size_t k = 0; k < std::size(kRecords); ++k) {
        if (key != std::string_view(kRecords[k].name).substr(0, 4)) continue;
        st.seen.set(k);
        return kRecords[k].read(line, st);
    }
}

// Refuses a file that ends before its last record.
void CheckComplete(const ReadingState& st, std::string_view bytes) {
    const std::string& path = st.p.ArquivoProjeto;
    const size_t lastLine = st.lines.size();
    if (!EndsWithLineEnd(bytes))
        RefuseDamagedFile(path, lastLine, "o arquivo termina no meio de uma linha (incompleto)");
    for (size_t k = 0; k < std::size(kRecords); ++k)
        if (!st.seen[k] && st.version >= kRecords[k].requiredFrom)
            RefuseDamagedFile(path, lastLine,
                              std::string("o arquivo termina sem o registro ") + kRecords[k].name + " (incompleto)");
    // The blocks whose count comes first, in file order: the equations of ESTIG and
    // the boreholes of SONDA (files of earlier builds have no SONDA).
    const auto cutBlock = [&](size_t read, size_t count, const char* items) {
        if (read < count)
            RefuseDamagedFile(path, lastLine,
                              "o arquivo termina depois de " + std::to_string(read) + " das " + std::to_string(count) +
                                  " " + items + " (incompleto)");
    };
    cutBlock(static_cast<size_t>(st.igual), st.p.Igualdades.size(), "igualdades");
    if (st.boreholes < 0) return;
    const auto boreholesRead = static_cast<size_t>(st.geolo - 1), boreholes = static_cast<size_t>(st.boreholes);
    cutBlock(boreholesRead, boreholes, "sondagens");
    if (boreholesRead > boreholes)
        RefuseDamagedFile(path, lastLine,
                          "o arquivo traz " + std::to_string(boreholesRead) + " linhas GEOLO para as " +
                              std::to_string(boreholes) + " sondagens da linha SONDA");
}

using RefuseLine = void (*)(const std::string& path, size_t line, const std::string& reason);

// Every record in file order; a damaged value or count names its line to `refuse`,
// which throws.
void ReadRecords(ReadingState& st, RefuseLine refuse = RefuseDamagedFile) {
    for (st.line = kHeaderLines; st.line < st.lines.size(); ++st.line) {
        try {
            ReadRecord(st.lines[st.line], st);
        } catch (const ConversionError& e) {
            refuse(st.p.ArquivoProjeto, st.line + 1, e.what());
        } catch (const DamagedRecord& e) {
            refuse(st.p.ArquivoProjeto, st.line + 1, e.what());
        }
    }
}

// The terrain model file named by the header, set as a user's entry.
void SetTerrainModelFile(Project& p, std::string text) {
    if (p.settings.Edit15 == text) return;
    p.settings.Edit15 = std::move(text);
    Edit15Change(p);
}

// The project data texts of header lines 2 to 8, as their edits are named.
constexpr const char* kHeaderFields[] = {"Cliente",
                                         "Obra",
                                         "Município",
                                         "Trecho",
                                         "Arquivo do Modelo Digital",
                                         "Local",
                                         "Nome do Arquivo de Desenho no CAD"};

void ReadHeader(Project& p, std::span<const std::string_view> lines) {
    // A text longer than its edit holds would be cut there and saved cut: refused whole.
    for (size_t i = 1; i <= std::size(kHeaderFields) && i < lines.size(); ++i)
        if (lines[i].size() > kProjectTextLimit)
            RefuseDamagedFile(p.ArquivoProjeto, i + 1,
                              "o texto de \"" + std::string(kHeaderFields[i - 1]) + "\" tem " +
                                  std::to_string(lines[i].size()) + " caracteres, mais que os " +
                                  std::to_string(kProjectTextLimit) + " que o campo aceita");
    auto line = [&](size_t i) { return i < lines.size() ? Cp1252ToUtf8(lines[i]) : std::string(); };
    std::string Project::*fields[] = {&Project::Edit1, &Project::Edit2, &Project::Edit3, &Project::Edit4};
    for (size_t i = 0; i < 4; ++i) SetProjectText(p, fields[i], line(i + 1));
    SetTerrainModelFile(p, line(5));
    SetProjectText(p, &Project::Edit57, line(6));
    SetProjectText(p, &Project::Edit59, line(7));
}

void DropLastRow(StringGrid& g) { g.SetRowCount(g.RowCount() - 1); }

// One box after the whole file: the templates whose platform lacks an identifier,
// then those the reader refused, each named once by the file read, with its line.
void ReportUnusableTemplates(const ReadingState& st, Ui& ui) {
    std::string invalid, refused;
    for (const StationTemplateFinding& finding : st.unusableTemplates) {
        std::string& list = finding.kind == StationTemplateFinding::Kind::Refused ? refused : invalid;
        list += (list.empty() ? "" : "\r\n") + FindingText(finding);
    }
    std::string text;
    if (!invalid.empty()) text = "Seções Inválidas: " + invalid + " !!!\r\nRedifinir Identificadores da Plataforma !!!";
    if (!refused.empty()) text += std::string(text.empty() ? "" : "\r\n\r\n") + "Seções Tipo Recusadas:\r\n" + refused;
    if (!text.empty()) ui.ErrorBox("Seção Tipo", text);
}

// What follows the records: the spare rows, the geology, the section files and
// the state of a project just opened. Returns the process-log lines about stations
// whose section files lack their sections.
std::vector<std::string> FinishReading(ReadingState& st, SectionFilesReading& sectionFiles, Ui& ui) {
    Project& p = st.p;
    ReportUnusableTemplates(st, ui);
    if (st.geolo > 1) {
        DropLastRow(p.sgnivelgeo);
        CalculateGeologicalLevels(p, ui);
    }
    DropLastRow(p.segrid);
    std::vector<std::string> notes = sectionFiles.Finish(p, ui);
    if (st.version >= 3) ShowGeologyVolumeColumns(p);
    if (st.slarg > 1) DropLastRow(p.slgrid);
    if (st.largu > 1) DropLastRow(p.gridlargura);
    if (st.eleva > 1) DropLastRow(p.gridelevacao);
    // Rows saved out of step with the stations stand each with its own station.
    PutStationRowsInStep(p);
    p.CarregandoProjeto = false;
    RecognizeSavedGrade(p);
    EnableProjectTabs(p, true);
    Settings& s = p.settings;
    s.checkcompminimocv = s.checkraiominimo = s.checkcomptransicao = s.checkrampamaxima = false;
    // The handler of "Atualizar Desenho Automaticamente" attaches when the box is ticked.
    if (s.autobox) ConnectCad(p, ui);
    OpenProjectLinkedDrawing(p, ui);
    UpdateDrawButtons(p);
    p.ProjetoSalvo = true;
    return notes;
}

// The tables, per-station arrays and lists that reading a project clears first.
// Clearing keeps at most a table's first two rows (its titles, and cells beyond
// the cleared columns in row 1).
constexpr StringGrid Project::*kClearedTables[] = {&Project::pihgrid,    &Project::estgrid,     &Project::getc,
                                                   &Project::pivgrid,    &Project::volgrid,     &Project::veggrid,
                                                   &Project::sgnivelgeo, &Project::segrid,      &Project::gridelevacao,
                                                   &Project::slgrid,     &Project::gridlargura, &Project::estf};
constexpr int kRowsKeptByClearing = 2;

void SwapClearedData(Project& a, Project& b) {
    for (StringGrid Project::*table : kClearedTables) std::swap(a.*table, b.*table);
    for (std::vector<TSecao> ProjectData::*sections : ProjectData::kSectionArrays) std::swap(a.*sections, b.*sections);
    std::swap(a.PerfisGeologicos, b.PerfisGeologicos);
    std::swap(a.MetreStationing, b.MetreStationing);
    std::swap(a.TangentesPIH, b.TangentesPIH);
    std::swap(a.TangentesPIV, b.TangentesPIV);
    std::swap(a.SpiralCurves, b.SpiralCurves);
    std::swap(a.Igualdades, b.Igualdades);
}

// A copy of the open project to read a file into, without the data that reading
// clears first anyway: the open project stays whole until the reading succeeds,
// and opening a large project does not hold two copies of it.
Project ReadingCopy(Project& project) {
    // The open project's data waits in `held` while the rest is copied; the guard
    // puts it back on every way out.
    struct Held {
        Project& project;
        Project data;
        explicit Held(Project& p) : project(p) { SwapClearedData(project, data); }
        ~Held() { SwapClearedData(project, data); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
    } held(project);
    Project copy = project;
    for (StringGrid Project::*table : kClearedTables) copy.*table = (held.data.*table).FirstRows(kRowsKeptByClearing);
    return copy;
}

// The file's header and every record read into the reading state's project, then
// the check that nothing the file announced is missing: the one sequence of opening
// and of the save's read-back.
void ReadProjectLines(ReadingState& st, std::string_view bytes, RefuseLine refuse) {
    ReadHeader(st.p, st.lines);
    ReadRecords(st, refuse);
    CheckComplete(st, bytes);
}

[[noreturn]] void RefuseUnopenableLine(const std::string& path, size_t line, const std::string& reason) {
    throw UnopenableValueError("a linha " + std::to_string(line) + " de " + path +
                               " traria um valor que a abertura recusa: " + reason);
}

// The project file's bytes read back as opening reads them, into a project of their
// own: a value that opening refuses, whatever way it entered the project, stops the
// save before any file is replaced. Throws UnopenableValueError naming the line.
void CheckProjectFileOpens(const Project& project, const std::string& bytes) {
    const std::vector<std::string_view> lines = fixed::SplitLines(bytes);
    Project check;
    check.settings = project.settings;
    check.ArquivoProjeto = project.ArquivoProjeto;
    ClearWholeProject(check);
    TestUi quiet;
    ReadingState st(check, quiet, lines.empty() ? -1 : ProjectFileVersion(lines.front()), lines);
    try {
        ReadProjectLines(st, bytes, RefuseUnopenableLine);
    } catch (const DamagedFileError& e) {
        throw UnopenableValueError(e.what());
    }
}

std::vector<std::string> ReadInto(Project& p, Ui& ui, std::string_view bytes,
                                  const std::vector<std::string_view>& lines, long double version) {
    ClearWholeProject(p);
    p.CarregandoProjeto = true;
    ConnectCad(p, ui);  // reading goes on without a CAD program
    // The section files are read while the project file is: only checking their
    // sections against the stations waits for the project file.
    SectionFilesReading sectionFiles(p.ArquivoProjeto);
    ReadingState st(p, ui, version, lines);
    ReadProjectLines(st, bytes, RefuseDamagedFile);
    return FinishReading(st, sectionFiles, ui);
}

// The busy state of reading or writing, cleared on every way out.
class BusyScope {
public:
    BusyScope(Project& p, Ui& ui, const char* status, bool loading) : p_(p), ui_(ui) {
        ui_.ShowLoadingWindow(loading ? "Abrindo..." : "Salvando ...", p_.ArquivoProjeto);
        ui_.SetBusy(true);
        ui_.SetStatusText(0, status);
        if (loading) p_.CarregandoProjeto = true;
    }
    ~BusyScope() {
        ui_.CloseLoadingWindow();
        p_.CarregandoProjeto = false;
        ui_.SetStatusText(0, "");
        ui_.SetBusy(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Project& p_;
    Ui& ui_;
};

// A project of this many stations or more is freed in the background when another
// replaces it: freeing its sections and handing their pages back takes longer than
// reading the new one's. A smaller one is freed at once.
constexpr int kStationsFreedInBackground = 1000;

// Replaces `project` by `read`. The replaced project's tables and sections are
// freed, and the memory they held given back to the system, afterwards on a
// thread of their own when they are large.
void ReplaceProject(Project& project, Project&& read) {
    if (project.estgrid.RowCount() <= kStationsFreedInBackground) {
        project = std::move(read);
        ReleaseFreedMemory();  // the project it replaced, and what reading set aside
        return;
    }
    auto replaced = std::make_shared<Project>();
    SwapClearedData(project, *replaced);
    project = std::move(read);
    ReleaseInBackground([replaced]() mutable { replaced.reset(); });
}

std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

std::string ProjectFolder(const std::string& path) {
    const std::string folder = ExtractFilePath(path);
    return folder.empty() ? std::string(".") : folder;
}

// The project file and its six section files: the set a save replaces together.
std::vector<std::string> ProjectSetFiles(const std::string& path) {
    std::vector<std::string> files{path};
    for (const SectionSurface& surface : kSectionSurfaces) files.push_back(SectionFilePath(path, surface));
    return files;
}

// What opening or saving found of an earlier save of the project: the process-log
// line that says it ("" when nothing), and whether the journal beside the project
// names files of another set, which are left as they are.
struct SaveRecovery {
    std::string note;
    bool foreignJournal = false;
};

// Finishes or undoes a save of the project that was interrupted, before the files
// are read or written again. Throws FileError when the folder cannot be put right.
SaveRecovery RecoverInterruptedSave(const std::string& path) {
    std::vector<std::string> foreign;
    switch (RecoverFileSet(ProjectSetFiles(path), &foreign)) {
        case FileSetRecovery::Undone:
            return {"Aviso -> Um salvamento interrompido do projeto " + path +
                    " foi desfeito: os arquivos do projeto anterior foram restaurados."};
        case FileSetRecovery::Finished:
            return {"Aviso -> Um salvamento interrompido do projeto " + path +
                    " foi concluído: os arquivos novos já estavam completos no disco."};
        case FileSetRecovery::ForeignJournal: {
            std::string lines;
            for (const std::string& line : foreign) lines += (lines.empty() ? "" : ", ") + ("\"" + line + "\"");
            return {"Aviso -> O arquivo " + FileSetJournalPath(path) +
                        " não é um registro de salvamento deste projeto" +
                        (lines.empty() ? "" : " (cita " + lines + ")") +
                        ": foi deixado como está e nenhum arquivo foi restaurado ou removido.",
                    true};
        }
        case FileSetRecovery::None: break;
    }
    return {};
}
}  // namespace

long double ProjectFileVersion(std::string_view firstLine) {
    if (firstLine.substr(0, kVersionTag.size()) != kVersionTag) return -1;
    long double version = 0;
    return TryStrToFloatDot(fixed::GetView(firstLine, 20, 3), version) ? version : -1;
}

std::string FormatProjectFile(Project& p) {
    std::string text = fixed::JoinLines(HeaderLines(p));
    fixed::AppendLines(text, {Set1Line(p), SettingsLine("SET2 ", p.settings, kSet2, 15)});
    AppendAlignmentRecords(p, text);
    fixed::AppendLines(text, {PretLine(p.settings)});
    AppendStationRecords(p, text);
    fixed::AppendLines(text, {GabarLine(p.settings)});
    AppendClosingRecords(p, text);
    return text;
}

bool ReadProjectFile(Project& project, Ui& ui) {
    BusyScope busy(project, ui, "Abrindo Arquivo . . .", true);
    // The name is made absolute: the working folder becomes the project's folder
    // below, where a relative name (one given on the command line) would point
    // elsewhere, and so would the saving, the section files and the terrain model.
    const std::string path = AbsolutePath(project.ArquivoProjeto);
    try {
        const std::string recovered = RecoverInterruptedSave(path).note;
        if (!recovered.empty()) ui.AddLogLine(recovered);
        const std::string bytes = ReadFileBytes(path);
        const std::vector<std::string_view> lines = fixed::SplitLines(bytes);
        const long double version = lines.empty() ? -1 : ProjectFileVersion(lines.front());
        if (version < 2) {
            ui.ErrorBox("Arquivo Inválido", "O Arquivo " + path + " é inválido ou de versão anterior.");
            return false;
        }
        // Reading holds the open project and the one read at once. The memory that
        // earlier work freed stays with the allocator, where the threads reading the
        // section files cannot take it: it goes back to the system first, so the two
        // copies fit.
        ReleaseFreedMemory();
        Project staging = ReadingCopy(project);
        staging.ArquivoProjeto = path;
        const std::vector<std::string> notes = ReadInto(staging, ui, bytes, lines, version);
        AddRecentProject(staging, ui, path);
        ClearSuperElevWidening(staging);
        ReplaceProject(project, std::move(staging));
        for (const std::string& note : notes) ui.AddLogLine(note);
        // What opening found (a save undone or finished, stations without sections) is shown.
        if (!recovered.empty() || !notes.empty()) ui.ShowProcessLog(false);
    } catch (const std::bad_alloc&) {
        ui.ErrorBox("Erro ao Abrir Projeto",
                    OutOfMemoryText("abrir o projeto " + path) + "\nO projeto aberto não foi alterado.");
        return false;
    } catch (const std::exception& e) {
        ui.ErrorBox("Erro ao Abrir Projeto",
                    "O Arquivo " + path + " não pôde ser lido: " + e.what() + "\nO projeto aberto não foi alterado.");
        return false;
    }
    std::error_code ec;
    std::filesystem::current_path(ProjectFolder(path), ec);
    return true;
}

bool RecoverProjectBeforeOpening(const std::string& path, Ui& ui) {
    try {
        const std::string note = RecoverInterruptedSave(path).note;
        if (note.empty()) return true;
        ui.AddLogLine(note);
        ui.ShowProcessLog(false);
        return true;
    } catch (const FileError& e) {
        ui.ErrorBox("Erro ao Abrir Projeto", e.what());
        return false;
    }
}

bool WriteProjectFile(Project& project, Ui& ui) {
    BusyScope busy(project, ui, "Salvando Arquivo . . .", false);
    const std::string path = project.ArquivoProjeto;
    // Named before the project file is written, so the file keeps the drawing's name.
    const std::optional<LinkedDrawingSave> drawing = PlanLinkedDrawingSave(project, ui);
    const auto failed = [&](const std::string& text, bool oldSetKept) {
        // What the disk holds now: the files as they were before this save.
        std::string disk;
        if (!oldSetKept)
            disk =
                "O salvamento não pôde ser desfeito por completo; o projeto anterior será restaurado na "
                "próxima vez que for aberto.";
        else if (FileExists(path))
            disk = "O projeto anterior foi mantido no disco.";
        else
            disk = "Nenhum arquivo do projeto foi gravado.";
        ui.ErrorBox("Erro ao Salvar Projeto", text + "\n" + disk);
        if (drawing) CancelLinkedDrawingSave(project, *drawing);
        return false;
    };
    try {
        const SaveRecovery recovered = RecoverInterruptedSave(path);
        // A save would write its own journal over that file: it is kept, and so is the project.
        if (recovered.foreignJournal)
            return failed("O projeto não foi salvo: o arquivo " + FileSetJournalPath(path) +
                              " não é um registro de salvamento deste projeto. Mova-o ou remova-o e salve de novo.",
                          true);
        if (!recovered.note.empty()) {
            ui.AddLogLine(recovered.note);
            ui.ShowProcessLog(false);
        }
    } catch (const FileError& e) {
        return failed(e.what(), false);
    }
    try {
        AtomicFileSet files;
        AtomicFileWriter& projectFile = files.Add(path);
        // The section files are written side by side, each on a thread of its own and
        // block by block, so that no file is held whole in memory; each is synced on
        // its thread.
        std::vector<std::future<void>> sectionFiles;
        for (const SectionSurface& surface : kSectionSurfaces) {
            AtomicFileWriter& out = files.Add(SectionFilePath(path, surface));
            const std::string stamp = SectionFileDate() + surface.dateSeparator + SectionFileTime();
            sectionFiles.push_back(std::async(std::launch::async, [&project, &surface, &out, stamp] {
                WriteSectionFile(project, surface, stamp, out);
                out.Finish();
            }));
        }
        // The project file meanwhile: it numbers the inserted stations, which the
        // section files do not read.
        std::exception_ptr failure;
        try {
            const std::string bytes = FormatProjectFile(project);
            CheckProjectFileOpens(project, bytes);
            projectFile.Write(bytes);
            projectFile.Finish();
        } catch (...) {
            failure = std::current_exception();
        }
        // Every thread has ended before the files can be dropped; the first failure is reported.
        for (size_t k = 0; k < kSectionSurfaces.size(); ++k) {
            ui.SetStatusText(0, kSectionSurfaces[k].writingStatus);
            try {
                sectionFiles[k].get();
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
        if (failure) std::rethrow_exception(failure);
        // Every file is complete on the disk before any replaces its old copy.
        files.Commit();
    } catch (const UnopenableValueError& e) {
        return failed(std::string("O projeto não foi salvo: ") + e.what() + ".", true);
    } catch (const FileSetError& e) {
        return failed(e.what(), e.oldSetKept);
    } catch (const FileError& e) {
        return failed(e.what(), true);
    } catch (const std::bad_alloc&) {
        return failed(OutOfMemoryText("salvar o projeto " + path), true);
    }
    if (drawing) SaveLinkedDrawing(project, ui, *drawing);
    AddRecentProject(project, ui, path);
    project.ProjetoSalvo = true;
    return true;
}

}  // namespace vialtrix
