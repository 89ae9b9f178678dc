#include "core/commands/project/ProjectFileRecords.h"

#include <cmath>
#include <initializer_list>

#include "core/common/Angles.h"
#include "core/common/CellText.h"
#include "core/common/NumberText.h"
#include "core/common/PhysicalRange.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/geometry/horizontal/PihVertices.h"
#include "core/geometry/vertical/PivVertices.h"
#include "core/project/FixedFields.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/commands/sections/StationTemplateCheck.h"
#include "core/tables/BoreholeColumns.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/TopsoilAreaColumns.h"
#include "core/tables/VolumeColumns.h"
#include "core/tables/WideningColumns.h"
#include "core/tables/WidthColumns.h"

namespace vialtrix {

namespace {

using fixed::Get;
using fixed::GridField;

constexpr GridField kPihFields[] = {
    {6, 15, 0, pih::kName},     {22, 15, 3, pih::kNorte},       {38, 15, 3, pih::kEste},
    {54, 15, 3, pih::kGround},  {70, 15, 0, pih::kDescription}, {113, 30, 0, pih::kCurveType},
    {144, 15, 0, pih::kParam1}, {160, 15, 0, pih::kParam2},     {176, 15, 0, pih::kParam3},
    {192, 15, 0, pih::kParam4}, {208, 15, 0, pih::kParam5},     {224, 15, 0, pih::kParam6},
    {240, 15, 0, pih::kParam7}};
constexpr size_t kPihFieldsBeforeVersion3 = 7;

constexpr GridField kEstfFields[] = {
    {6, 15, 0, inserted::kLabel}, {22, 15, 3, inserted::kProgressiva}, {38, 15, 0, inserted::kDescription}};

constexpr GridField kEstcFields[] = {{6, 15, 0, est::kLabel},
                                     {22, 15, 0, est::kDescription},
                                     {38, 15, 3, est::kProgressiva},
                                     {54, 15, 5, est::kNorte},
                                     {70, 15, 5, est::kEste},
                                     {86, 15, 3, est::kGround},
                                     {102, 15, 3, est::kGrade},
                                     {118, 45, 0, est::kTemplate},
                                     {164, 15, 0, est::kSpoil},
                                     {180, 15, 3, est::kFileOnly10},
                                     {196, 15, 3, est::kFileOnly11},
                                     {212, 15, 3, est::kFileOnly12},
                                     {228, 15, 3, est::kFileOnly13},
                                     {244, 15, 3, est::kFileOnly14},
                                     {260, 15, 0, est::kRadius},
                                     {276, 15, 10, est::kFileOnly16},
                                     {292, 15, 10, est::kVerticalRadius},
                                     {308, 15, 10, est::kNormal},
                                     {324, 15, 0, est::kPihIndex},
                                     {340, 15, 0, est::kPivIndex},
                                     {356, 3, 0, est::kSpiral}};
// A station description longer than its field (merged key-point labels) is kept
// whole from this column on, past the end of the fixed layout that readers use.
constexpr int kLongDescriptionColumn = 360;

constexpr GridField kPivFields[] = {{6, 15, 0, piv::kName},       {22, 15, 3, piv::kProgressiva},
                                    {38, 15, 3, piv::kElevation}, {54, 15, 0, piv::kDescription},
                                    {97, 15, 0, piv::kCurveType}, {113, 15, 0, piv::kL1},
                                    {129, 15, 0, piv::kL2}};

constexpr GridField kCvegFields[] = {{6, 15, 5, veg::kNorte}, {22, 15, 5, veg::kEste}};

constexpr GridField kSelevFields[] = {
    {6, 30, 0, se::kCurveType},  {37, 15, 5, se::kRadius},    {53, 15, 5, se::kMaxRate},
    {69, 15, 5, se::kPaEntrada}, {85, 15, 5, se::kPnEntrada}, {101, 15, 5, se::kPnSaida},
    {117, 15, 5, se::kPaSaida},  {133, 15, 5, se::kRate},     {149, 15, 5, se::kDeflection}};
constexpr GridField kSlargFields[] = {{6, 30, 0, widening::kCurveType}, {37, 15, 5, widening::kRadius},
                                      {53, 15, 5, widening::kWidening}, {69, 15, 5, widening::kP1},
                                      {85, 15, 5, widening::kP2},       {101, 15, 5, widening::kP3},
                                      {117, 15, 5, widening::kP4},      {133, 15, 5, widening::kDeflection}};
// The PIH row of a superelevation or widening row, after the fixed layout: the rows
// come back under their own PIH even where a PIH without a curve was not written.
constexpr int kSelevPihColumn = 165;
constexpr int kSlargPihColumn = 149;

constexpr GridField kElevaFields[] = {{6, 15, 0, crossfall::kLabel},        {22, 15, 0, crossfall::kDescription},
                                      {38, 15, 5, crossfall::kProgressiva}, {54, 15, 5, crossfall::kLeft},
                                      {70, 15, 5, crossfall::kRight},       {86, 1, 0, crossfall::kState}};
constexpr GridField kLarguFields[] = {{6, 30, 0, width::kLabel},        {37, 30, 0, width::kDescription},
                                      {68, 15, 5, width::kProgressiva}, {84, 15, 5, width::kLeft},
                                      {100, 15, 5, width::kRight},      {116, 30, 0, width::kState}};

constexpr GridField kGeoloFields[] = {{6, 15, 0, borehole::kLabel},       {21, 10, 3, borehole::kTopsoilDepth},
                                      {31, 10, 3, borehole::kCat1Depth},  {41, 10, 3, borehole::kCat2Depth},
                                      {51, 10, 3, borehole::kCat3Depth},  {61, 10, 3, borehole::kLongShift},
                                      {71, 10, 3, borehole::kCrossShift}, {81, 10, 3, borehole::kHeightShift}};

constexpr int kVolumeFieldStep = 16;
// The volumes table of files before version 3: 18 base columns of which VOLM
// stores up to 20, the signed ones (coloured) at 13 and 15.
constexpr int kOldVolumeBaseColumns = 18;
constexpr int kOldVolumeLastColumn = 20;
constexpr int kOldVolumeSignColumns[2] = {13, 15};
// The tables read record by record number their rows in their first column.
constexpr int kRunningNumberColumn = 0;
static_assert(pih::kIndex == kRunningNumberColumn && est::kIndex == kRunningNumberColumn &&
              piv::kIndex == kRunningNumberColumn && veg::kIndex == kRunningNumberColumn &&
              inserted::kIndex == kRunningNumberColumn);
// Superelevation and widening rows, and crossfall and width rows, share their layout
// where the reader and writer use one routine for both.
static_assert(se::kPih == widening::kPih && se::kCurveType == widening::kCurveType);
static_assert(crossfall::kLeft == width::kLeft);
constexpr std::uint32_t kRed = 0xFF0000, kBlack = 0x000000;

// ---- helpers ----

void AppendGridLine(std::string& text, const char* key, const StringGrid& g, int row,
                    std::span<const GridField> fields) {
    fixed::LineWriter(text, key).PutGridFields(g, row, fields).End();
}

void EmptyStarredCells(StringGrid& g, int row, int firstCol, int lastCol) {
    for (int c = firstCol; c <= lastCol; ++c)
        if (g.Cell(c, row).starts_with('*')) g.SetCell(c, row, "");
}

bool Blank(const std::string& text) { return Trim(text).empty(); }

// A row of a table whose counter starts at 1: the row, and one spare row after it.
void MakeRoom(StringGrid& g, int row) {
    if (g.RowCount() < row + 2) g.SetRowCount(row + 2);
}

// A field that holds a value (not blank, not the "*" of a value not given) holds a
// number: "nan", "inf" or any other text there is a damaged file, refused at its line.
long double NumberIn(std::string_view field) {
    long double value = 0;
    if (!TryStrToFloatDot(field, value)) throw DamagedRecord("o valor \"" + std::string(field) + "\" não é um número");
    return value;
}

// The fields of a record that the writer puts as numbers (with decimals) hold numbers.
void CheckNumbers(std::string_view line, std::span<const GridField> fields) {
    for (const GridField& f : fields) {
        const std::string_view text = fixed::GetView(line, f.column, f.width);
        if (f.decimals > 0 && HoldsValue(text)) NumberIn(text);
    }
}

// Coordinates, elevations, progressivas and offsets at these file columns: a number
// there lies within the physical range, else the file is refused at this line.
// Blanks and asterisks (a value not given) pass.
void CheckMetres(std::string_view line, std::initializer_list<int> columns, int width = 15) {
    for (int column : columns) {
        const std::string_view text = fixed::GetView(line, column, width);
        if (HoldsValue(text) && !WithinCoordinateLimit(NumberIn(text)))
            throw DamagedRecord(BeyondCoordinateLimitText(std::string(text)));
    }
}

// Running-number tables: the k-th record fills row k, the table then has k + 1 rows.
// Each holds its running number in its first column.
int NextRow(StringGrid& g, int& counter) {
    const int row = ++counter;
    g.SetRowCount(row + 1);
    g.SetCell(kRunningNumberColumn, row, std::to_string(row));
    return row;
}

// Every station that names a template reads it (the last one read stays in force);
// a template that cannot be used is listed once, by the file read.
void CheckTemplate(ReadingState& st, int row) {
    const std::string name = st.p.estgrid.Cell(est::kTemplate, row);
    if (name.empty()) return;
    const std::string path = Trim(st.p.settings.esectipo) + "\\" + name;
    StationTemplateFinding finding = ReadStationTemplate(st.p.templateState, st.p.templateFiles, path);
    using Kind = StationTemplateFinding::Kind;
    if (finding.kind != Kind::Refused && finding.kind != Kind::InvalidPlatform) return;
    for (const StationTemplateFinding& listed : st.unusableTemplates)
        if (listed.file == finding.file) return;
    st.unusableTemplates.push_back(std::move(finding));
}

// A superelevation or widening row: under its PIH when the line names it, else the
// next row.
void ReadCurveRow(std::string_view line, StringGrid& g, int& counter, std::span<const GridField> fields,
                  int pihColumn) {
    CheckNumbers(line, fields);
    int row = counter++;
    long double pih = 0;
    if (TryStrToFloatDot(fixed::GetView(line, pihColumn, 15), pih) && pih >= 2 && pih < 100000 &&
        pih == std::trunc(pih))
        row = static_cast<int>(pih) - 1;
    MakeRoom(g, row);
    g.SetCell(se::kPih, row, std::to_string(row + 1));
    fixed::GetGridFields(line, g, row, fields);
}

void AppendCurveRows(const char* key, const StringGrid& g, std::span<const GridField> fields, int pihColumn,
                     std::string& text) {
    if (g.RowCount() <= 1) return;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (Blank(g.Cell(se::kCurveType, r))) continue;
        fixed::LineWriter(text, key).PutGridFields(g, r, fields).PutInt(pihColumn, r + 1, 15).End();
    }
}

void ReadTangents(std::string_view line, std::vector<long double>& tangents) {
    const long double fields = (static_cast<long double>(line.size()) - 5) / 10;
    const long long n = fields > 0 ? Round(fields) : 0;
    std::vector<long double> read(static_cast<size_t>(n), 0.0L);
    for (long long i = 0; i < n; ++i) {
        const int column = 6 + 10 * static_cast<int>(i);
        const long double t = fixed::GetReal(line, column, 10);
        if (!WithinCoordinateLimit(t)) throw DamagedRecord(BeyondCoordinateLimitText(Get(line, column, 10)));
        read[static_cast<size_t>(i)] = t;
    }
    tangents = std::move(read);
}

// A tangent that is not finite (a curve that could not be solved) takes no length:
// its reader needs a number in every field.
void AppendTangentLine(std::string& text, const char* key, const std::vector<long double>& tangents) {
    fixed::LineWriter line(text, key);
    int column = 6;
    for (long double t : tangents) {
        line.PutReal(column, std::isfinite(t) ? t : 0.0L, 10, 3);
        column += 10;
    }
    line.End();
}

void AppendVolumeLine(std::string& text, const char* key, const StringGrid& g, int row, int firstCol) {
    fixed::LineWriter line(text, key);
    for (int c = firstCol; c < g.ColCount(); ++c) {
        const int column = 6 + kVolumeFieldStep * (c - firstCol);
        line.Put(column, g.Cell(c, row), 15, 0).PutRaw(column + 15, " ");
    }
    line.End();
}

int VolumeBaseColumn(const ReadingState& st) { return st.version >= 3 ? kVolumeBaseColumns : kOldVolumeBaseColumns; }

// The extra volume columns that the VOLC line after VOLD holds: a field of 16
// characters each after the key (the last one's blank may be trimmed).
int VolcColumnsRoom(const ReadingState& st) {
    const size_t next = st.line + 1;
    if (next >= st.lines.size() || !st.lines[next].starts_with("VOLC"))
        throw DamagedRecord("a linha VOLD não é seguida das linhas VOLC");
    return static_cast<int>((st.lines[next].size() + 1 - 5) / kVolumeFieldStep);
}

}  // namespace

// ---- reading ----

void ReadPihs(std::string_view line, ReadingState& st) {
    CheckMetres(line, {22, 38, 54});
    StringGrid& g = st.p.pihgrid;
    const int row = NextRow(g, st.pih);
    const size_t count = st.version >= 3 ? std::size(kPihFields) : kPihFieldsBeforeVersion3;
    fixed::GetGridFields(line, g, row, std::span(kPihFields, count));
    if (row >= 2) WritePihTangent(g, row - 1);
}

void ReadEstf(std::string_view line, ReadingState& st) {
    CheckMetres(line, {22});
    const int row = NextRow(st.p.estf, st.estf);
    fixed::GetGridFields(line, st.p.estf, row, kEstfFields);
}

void ReadEstc(std::string_view line, ReadingState& st) {
    CheckMetres(line, {38, 54, 70, 86, 102});
    CheckNumbers(line, kEstcFields);
    StringGrid& g = st.p.estgrid;
    const int row = NextRow(g, st.estc);
    fixed::GetGridFields(line, g, row, kEstcFields);
    EmptyStarredCells(g, row, est::kLabel, est::kPivIndex);
    if (!fixed::GetView(line, kLongDescriptionColumn, 1000).empty())
        g.SetCell(est::kDescription, row, Get(line, kLongDescriptionColumn, 1000));
    CheckTemplate(st, row);
}

void ReadPivs(std::string_view line, ReadingState& st) {
    CheckMetres(line, {22, 38});
    StringGrid& g = st.p.pivgrid;
    const int row = NextRow(g, st.piv);
    fixed::GetGridFields(line, g, row, kPivFields);
    WritePivTangent(g, row - 1);
}

void ReadVolm(std::string_view line, ReadingState& st) {
    StringGrid& g = st.p.volgrid;
    const int row = ++st.volm;
    g.SetRowCount(row + 1);
    const int last = st.version >= 3 ? kVolumeBaseColumns - 1 : kOldVolumeLastColumn;
    for (int c = vol::kLabel; c <= last; ++c) g.SetCell(c, row, Get(line, 6 + kVolumeFieldStep * c, 15));
    EmptyStarredCells(g, row, vol::kCutArea, last);
    const int signColumns[2][2] = {{kOldVolumeSignColumns[0], kOldVolumeSignColumns[1]},
                                   {vol::kCutMinusFill, vol::kMassHaulOrdinate}};
    for (int c : signColumns[st.version >= 3 ? 1 : 0])
        g.SetCellColor(c, row, TrimView(g.Cell(c, row)).starts_with('-') ? kRed : kBlack);
}

void ReadVold(std::string_view line, ReadingState& st) {
    StringGrid& g = st.p.volgrid;
    const int count = fixed::GetInt(line, 6, 15);
    // The writer gives only counts above the base columns; another count would drop them.
    if (count <= kVolumeBaseColumns) return;
    if (count - VolumeBaseColumn(st) > VolcColumnsRoom(st))
        throw DamagedRecord("a linha VOLD indica " + std::to_string(count) +
                            " colunas de volumes, mais do que as linhas VOLC trazem");
    g.SetColCount(count);
    for (int c = VolumeBaseColumn(st); c < count; ++c) {
        g.Column(c).width = (c - VolumeBaseColumn(st)) % 2 == 0 ? 100 : 150;
        g.Column(c).alignment = CellAlignment::Center;
    }
    st.volcRow = 0;
}

void ReadVolc(std::string_view line, ReadingState& st) {
    StringGrid& g = st.p.volgrid;
    // Lines before VOLD or beyond the table's rows have no place.
    if (st.volcRow < 0 || st.volcRow >= g.RowCount()) return;
    const int row = st.volcRow++;
    const int base = VolumeBaseColumn(st);
    for (int c = base; c < g.ColCount(); ++c) g.SetCell(c, row, Get(line, 6 + kVolumeFieldStep * (c - base), 15));
    EmptyStarredCells(g, row, base, g.ColCount() - 1);
}

void ReadCveg(std::string_view line, ReadingState& st) {
    CheckMetres(line, {6, 22});
    CheckNumbers(line, kCvegFields);
    const int row = NextRow(st.p.veggrid, st.cveg);
    fixed::GetGridFields(line, st.p.veggrid, row, kCvegFields);
}

void ReadSelev(std::string_view line, ReadingState& st) {
    ReadCurveRow(line, st.p.segrid, st.selev, kSelevFields, kSelevPihColumn);
}

void ReadSlarg(std::string_view line, ReadingState& st) {
    ReadCurveRow(line, st.p.slgrid, st.slarg, kSlargFields, kSlargPihColumn);
}

void ReadEleva(std::string_view line, ReadingState& st) {
    CheckNumbers(line, kElevaFields);
    StringGrid& g = st.p.gridelevacao;
    const int row = st.eleva++;
    MakeRoom(g, row);
    fixed::GetGridFields(line, g, row, kElevaFields);
    for (int c : {crossfall::kLeft, crossfall::kRight}) g.SetCell(c, row, FormatField(g.Cell(c, row), 15, 0, 3));
}

void ReadLargu(std::string_view line, ReadingState& st) {
    CheckNumbers(line, kLarguFields);
    StringGrid& g = st.p.gridlargura;
    const int row = st.largu++;
    MakeRoom(g, row);
    fixed::GetGridFields(line, g, row, kLarguFields);
}

void ReadTange(std::string_view line, ReadingState& st) { ReadTangents(line, st.p.TangentesPIH); }
void ReadTanve(std::string_view line, ReadingState& st) { ReadTangents(line, st.p.TangentesPIV); }

namespace {

// A count from column 6 to the line's end.
int CountFrom6(std::string_view line, const char* items) {
    const int count = fixed::GetInt(line, 6, static_cast<int>(line.size()));
    if (count < 0) throw ConversionError(std::string("número de ") + items + " inválido");
    return count;
}

}  // namespace

void ReadEstig(std::string_view line, ReadingState& st) {
    const int count = CountFrom6(line, "igualdades");
    // Each equation has its IGUAL line after this one.
    if (static_cast<size_t>(count) > st.lines.size() - st.line - 1)
        throw DamagedRecord("a linha ESTIG indica " + std::to_string(count) +
                            " igualdades, mais do que as linhas que a seguem");
    st.p.Igualdades.assign(static_cast<size_t>(count), TIgualdade{});
    st.igual = 0;
}

void ReadIgual(std::string_view line, ReadingState& st) {
    // The array holds exactly the count of ESTIG; further lines have no place.
    if (st.igual >= static_cast<int>(st.p.Igualdades.size())) return;
    TIgualdade& eq = st.p.Igualdades[static_cast<size_t>(st.igual++)];
    eq.EstacaAntiga = Get(line, 6, 15);
    eq.EstacaAtual = Get(line, 21, 15);
    const std::string situacao = Get(line, 36, 1);
    if (!situacao.empty()) eq.Situacao = situacao;
}

// The count sizes nothing: the GEOLO lines read are held against it at the file's end.
void ReadSonda(std::string_view line, ReadingState& st) { st.boreholes = CountFrom6(line, "sondagens"); }

void ReadGeolo(std::string_view line, ReadingState& st) {
    CheckMetres(line, {21, 31, 41, 51, 61, 71, 81}, 10);
    StringGrid& g = st.p.sgnivelgeo;
    const int row = st.geolo++;
    MakeRoom(g, row);
    g.SetCell(borehole::kIndex, row, std::to_string(row));
    fixed::GetGridFields(line, g, row, kGeoloFields);
    // A borehole saved with a value not given comes back with it empty.
    EmptyStarredCells(g, row, borehole::kTopsoilDepth, borehole::kLast);
}

// ---- writing ----

void AppendAlignmentRecords(Project& p, std::string& text) {
    for (int r = 1; r < p.pihgrid.RowCount(); ++r) AppendGridLine(text, "PIHS ", p.pihgrid, r, kPihFields);
    for (int r = 1; r < p.estf.RowCount(); ++r) {
        AppendGridLine(text, "ESTF ", p.estf, r, kEstfFields);
        p.estf.SetCell(inserted::kIndex, r, std::to_string(r));
    }
}

namespace {

void AppendStations(const StringGrid& g, std::string& text) {
    for (int r = 1; r < g.RowCount(); ++r) {
        fixed::LineWriter line(text, "ESTC ");
        line.PutGridFields(g, r, kEstcFields);
        const std::string_view description = TrimView(g.Cell(est::kDescription, r));
        if (description.size() > 15 && FormatField(description, 15, 0, 0) != description)
            line.PutRaw(kLongDescriptionColumn, description);
        line.End();
    }
}

void AppendPivs(const StringGrid& g, std::string& text) {
    for (int r = 1; r < g.RowCount(); ++r)
        fixed::LineWriter(text, "PIVS ")
            .PutGridFields(g, r, kPivFields)
            .Put(145, "", 15, 0)
            .End();  // column 13 is not used
}

// An emptied table (no volumes) writes no line: read back, the table stays empty, and
// no blank record stands in the file as if it were the volumes of a station.
void AppendVolumes(const StringGrid& g, std::string& text) {
    if (!HoldsVolumes(g)) return;
    for (int r = 1; r < g.RowCount(); ++r) AppendVolumeLine(text, "VOLM ", g, r, 0);
    if (g.ColCount() <= kVolumeBaseColumns) return;
    fixed::LineWriter(text, "VOLD ").PutRaw(6, std::to_string(g.ColCount())).End();
    for (int r = 0; r < g.RowCount(); ++r) AppendVolumeLine(text, "VOLC ", g, r, kVolumeBaseColumns);
}

void AppendStationSideRows(const char* key, const StringGrid& g, std::span<const GridField> fields, std::string& text) {
    for (int r = 1; r < g.RowCount(); ++r)
        if (!Blank(g.Cell(crossfall::kLeft, r))) AppendGridLine(text, key, g, r, fields);
}

}  // namespace

void AppendStationRecords(const Project& p, std::string& text) {
    AppendStations(p.estgrid, text);
    AppendPivs(p.pivgrid, text);
    AppendVolumes(p.volgrid, text);
    for (int r = 1; r < p.veggrid.RowCount(); ++r) AppendGridLine(text, "CVEG ", p.veggrid, r, kCvegFields);
    AppendCurveRows("SELEV", p.segrid, kSelevFields, kSelevPihColumn, text);
    AppendStationSideRows("ELEVA", p.gridelevacao, kElevaFields, text);
    AppendCurveRows("SLARG", p.slgrid, kSlargFields, kSlargPihColumn, text);
    AppendStationSideRows("LARGU", p.gridlargura, kLarguFields, text);
}

namespace {

// Every borehole with anything typed is kept, also a single one.
std::vector<int> BoreholeRows(const StringGrid& g) {
    std::vector<int> rows;
    for (int r = 1; r < g.RowCount(); ++r) {
        bool typed = false;
        for (int c = borehole::kLabel; c <= borehole::kLast; ++c) typed = typed || !Blank(g.Cell(c, r));
        if (typed) rows.push_back(r);
    }
    return rows;
}

}  // namespace

void AppendClosingRecords(const Project& p, std::string& text) {
    AppendTangentLine(text, "TANGE", p.TangentesPIH);
    AppendTangentLine(text, "TANVE", p.TangentesPIV);
    // The GEOLO lines come last and have no count of their own: SONDA gives it, before
    // the ESTIG line that every file holds, so a file cut anywhere among them is told.
    const std::vector<int> boreholes = BoreholeRows(p.sgnivelgeo);
    if (!boreholes.empty()) fixed::LineWriter(text, "SONDA").PutRaw(6, std::to_string(boreholes.size())).End();
    fixed::LineWriter(text, "ESTIG").PutRaw(6, std::to_string(p.Igualdades.size())).End();
    for (const TIgualdade& eq : p.Igualdades)
        fixed::LineWriter(text, "IGUAL")
            .Put(6, eq.EstacaAntiga, 15, 0)
            .Put(21, eq.EstacaAtual, 15, 0)
            .PutRaw(36, eq.Situacao)
            .End();
    for (int r : boreholes) AppendGridLine(text, "GEOLO", p.sgnivelgeo, r, kGeoloFields);
}

}  // namespace vialtrix
