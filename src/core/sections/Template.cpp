/*
 * Parses fixed-column template text into elements, their points and fixed-area groups, working on
 * copies so that a refused line leaves the template in force alone. ReadTpoFile checks the version
 * line and passes the rest to TpoReader::ReadLine, which picks a handler by how the line begins.
 * The handlers share the current element, the category and the next point position, so a line's
 * effect depends on the lines before it. After the last line the placed names are checked, the
 * slopes lengthened and the copies moved into the state, with a second set from which
 * RestoreSavedPoints later takes offsets and heights.
 */
#include "core/sections/Template.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/PhysicalRange.h"
#include "core/common/TextCodec.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/sections/TemplateFileCache.h"

namespace vialtrix {

namespace {

constexpr std::string_view kVersionLine = "! Secao Tipo Versao 3.0";
// The elements that the design section, superelevation and widening take by their
// place, in the order the editor writes them; a template lacking one would have
// the others read into the wrong places.
constexpr std::array<std::string_view, 7> kPlacedElements{"PLATAFORMA",      "TALUDE_ATERRO_E", "TALUDE_ATERRO_D",
                                                          "TALUDE_CORTE_ES", "TALUDE_CORTE_DI", "SARGETA_ESQUERD",
                                                          "SARGETA_DIREITA"};
constexpr long double kSlopeReach = 100;  // slope lines run this far from their last break point

// Bytes of columns first..last (1-based) of a Windows-1252 line; shorter when the line is.
std::string_view Columns(std::string_view raw, size_t first, size_t last) {
    // substr throws for a start beyond the end, hence this test; a length beyond the end it cuts
    // by itself. Columns 8 to 12 of a 10-byte line give its last 3 bytes.
    if (first > raw.size()) return {};
    return raw.substr(first - 1, last - first + 1);
}

std::string TextAt(std::string_view raw, size_t first, size_t last) {
    return Trim(Cp1252ToUtf8(Columns(raw, first, last)));
}

// Upper case of the ASCII and Latin-1 letters of a UTF-8 text.
std::string UpperCaseLatin1(std::string text) {
    for (size_t i = 0; i < text.size(); ++i) {
        auto& c = text[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            // In UTF-8 the small letters à to þ are 0xC3 followed by 0xA0 to 0xBE, and the
            // capital's second byte is 0x20 lower: é (C3 A9) becomes É (C3 89). 0xB7 is the
            // division sign, which has no capital. ÿ (0xBF) stays too, since its capital lies
            // outside Latin-1.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) text[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return text;
}

// Reads one template file's lines over a staging copy of the template state; the
// caller commits the copy only when every line was read.
class TpoReader {
public:
    // Starts from the state's own values, not from blanks: groups of earlier reads stay in the
    // list unless ClearVolumeGroups ran first, and the extremes go on widening from where they
    // were.
    TpoReader(const TemplateState& state, std::string path)
        : path_(std::move(path)),
          elements_(state.ElementosSecaoTipo),
          groups_(state.GruposVolume),
          numGroups_(state.NumGruposVolume),
          largura_(state.LarguraPlataforma),
          xMin_(state.SecaoTipoXMin),
          xMax_(state.SecaoTipoXMax),
          yMin_(state.SecaoTipoYMin),
          yMax_(state.SecaoTipoYMax) {}

    void ReadLine(std::string_view raw, int lineNo, bool forPicker);
    void CheckPlacedElements(int lastLine);
    void ExtendSlopes();
    void CommitTo(TemplateState& state, TemplatePickerView* picker);

private:
    [[noreturn]] void Fail(const std::string& reason) const;
    // Columns first..last of a field; a field whose text runs on past its last
    // column (no blank there) is longer than the format holds and refuses the file.
    std::string_view Field(std::string_view raw, size_t first, size_t last) const;
    std::string FieldText(std::string_view raw, size_t first, size_t last) const;
    long double Number(std::string_view raw, size_t first, size_t last) const;
    // An offset, height or width: a number within the physical range.
    long double Metres(std::string_view raw, size_t first, size_t last) const;
    // A fixed area: a number within the range of cross-section areas.
    long double SquareMetres(std::string_view raw, size_t first, size_t last) const;
    int Integer(std::string_view text) const;
    TSegs& Current(const char* what);
    void StartElement(std::string_view raw, bool fixedArea);
    void ElementLine(std::string_view raw);
    void GroupLine(std::string_view raw);
    void CategoryLine(std::string_view raw);
    void PointLine(std::string_view raw);
    void GeneralLine(std::string_view raw);
    void ExtendSlope(int index, int far, int near);

    std::string path_;
    int lineNo_ = 0;
    std::vector<TSegs> elements_;
    std::vector<TGrupoVol> groups_;
    int numGroups_;
    long double largura_;
    long double xMin_, xMax_, yMin_, yMax_;

    // Index of the element being read, -1 until the first '#' or '|' line; it is a last index, not
    // a count, and CommitTo stores it as such.
    int element_ = -1;
    std::array<int, kMaxTemplateElements> elementLine_{};          // line of each element read from this file
    std::array<std::string, kMaxTemplateElements> elementName_{};  // the name on that line
    bool fixedArea_ = false;
    std::string category_;  // "", "CAT1", "CAT2" or "CAT3"
    int point_ = 0;         // position of the next point within the current element

    std::optional<int> pickerRows_;
    std::vector<std::string> pickerDescription_;
};

void TpoReader::Fail(const std::string& reason) const {
    std::string where = "Erro no arquivo de seção tipo \"" + path_ + "\"";
    // Zero means that no line has been read yet. The checks made after the last line set lineNo_
    // themselves, so that the message points to the element at fault and not to the end of the
    // file.
    if (lineNo_ > 0) where += ", linha " + std::to_string(lineNo_);
    throw TemplateFileError(where + ": " + VisibleControlBytes(reason));
}

std::string_view TpoReader::Field(std::string_view raw, size_t first, size_t last) const {
    const auto filled = [&](size_t column) { return !TrimView(Columns(raw, column, column)).empty(); };
    // Text in the field's last column and in the next one is one run-on text. The offset (3 to 17)
    // and the height (18 to 32) have no column between them, so a height beginning in column 18
    // right after a filled column 17 refuses the line.
    if (filled(last) && filled(last + 1)) {
        constexpr size_t kShown = 20;  // a run-on field may be megabytes long
        std::string shown = Cp1252ToUtf8(raw.substr(first - 1, kShown));
        if (raw.size() > first - 1 + kShown) shown += "...";
        const std::string columns = first == last
                                        ? "da coluna " + std::to_string(first)
                                        : "das colunas " + std::to_string(first) + " a " + std::to_string(last);
        Fail("o campo " + columns + " continua além da coluna " + std::to_string(last) + " (\"" + shown +
             "\"): o campo tem " + std::to_string(last - first + 1) + (first == last ? " caractere" : " caracteres"));
    }
    return Columns(raw, first, last);
}

std::string TpoReader::FieldText(std::string_view raw, size_t first, size_t last) const {
    return Trim(Cp1252ToUtf8(Field(raw, first, last)));
}

long double TpoReader::Number(std::string_view raw, size_t first, size_t last) const {
    std::string text = FieldText(raw, first, last);
    long double value = 0;
    if (!TryStrToFloatDot(text, value) || !std::isfinite(value)) Fail("número inválido \"" + text + "\"");
    return value;
}

long double TpoReader::Metres(std::string_view raw, size_t first, size_t last) const {
    const long double value = Number(raw, first, last);
    if (!WithinCoordinateLimit(value)) Fail(BeyondCoordinateLimitText(TextAt(raw, first, last)));
    return value;
}

long double TpoReader::SquareMetres(std::string_view raw, size_t first, size_t last) const {
    const long double value = Number(raw, first, last);
    if (!WithinAreaLimit(value)) Fail(BeyondRangeText(TextAt(raw, first, last), kAreaLimitText));
    return value;
}

int TpoReader::Integer(std::string_view text) const {
    std::string t = Trim(text);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be used up: "12a" stops early and is refused, as are an empty text, a
    // leading "+" and a value too large for int.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) Fail("número inteiro inválido \"" + t + "\"");
    return value;
}

TSegs& TpoReader::Current(const char* what) {
    if (element_ < 0) Fail(std::string(what) + " antes do primeiro elemento");
    return elements_[static_cast<size_t>(element_)];
}

void TpoReader::ReadLine(std::string_view raw, int lineNo, bool forPicker) {
    lineNo_ = lineNo;
    if (raw == "@ ELEMENTOS_DE_AREA_VARIAVEL") {
        fixedArea_ = false;
    } else if (raw == "@ ELEMENTOS_DE_AREA_FIXA") {
        fixedArea_ = true;
        // Points of a fixed-area element belong to no category. A CAT2 or CAT3 left over from the
        // variable elements would make PointLine drop their offsets and heights.
        category_.clear();
    } else if (Columns(raw, 1, 17) == "GERAL            ") {
        GeneralLine(raw);
    } else if (raw.empty()) {
        return;
    } else if (raw[0] == '#') {
        ElementLine(raw);
    } else if (raw[0] == '|') {
        GroupLine(raw);
    } else if (raw[0] == '~') {
        TSegs& e = Current("Textos");
        e.Texto3 = FieldText(raw, 3, 17);
        e.Texto4 = FieldText(raw, 19, 33);
    } else if (raw[0] == '%') {
        CategoryLine(raw);
    } else if (raw[0] == '*') {
        // The two kinds of line below matter to the picker alone; without one they are passed over
        // unchecked, so a bad row count there does not refuse the file.
        PointLine(raw);
    } else if (raw[0] == '\\' && forPicker) {
        pickerRows_ = Integer(Field(raw, 3, 4)) + 1;
    } else if (raw[0] == '&' && forPicker) {
        pickerDescription_.push_back(TextAt(raw, 3, raw.size()));
    }
}

void TpoReader::GeneralLine(std::string_view raw) {
    // Written to slot 0 whatever element is current, so this line may stand before or after the
    // platform's; StartElement leaves these fields alone. The columns are taken without Field
    // because 19 to 22 are one-character fields side by side, which it would refuse as run-on
    // text. A line too short for the two digits fails in Integer; missing letters become empty
    // texts.
    TSegs& platform = elements_[0];
    platform.GeralDigito1 = Integer(Columns(raw, 19, 19));
    platform.GeralDigito2 = Integer(Columns(raw, 20, 20));
    platform.Texto6 = Cp1252ToUtf8(Columns(raw, 21, 21));
    platform.Texto7 = Cp1252ToUtf8(Columns(raw, 22, 22));
}

void TpoReader::StartElement(std::string_view raw, bool fixedArea) {
    // Tested before the index moves, so element_ stays a valid slot: with 25 slots the 26th
    // element is refused while element_ is 24.
    if (element_ + 1 >= kMaxTemplateElements)
        Fail("mais de " + std::to_string(kMaxTemplateElements) + " elementos na seção tipo");
    ++element_;
    elementLine_[static_cast<size_t>(element_)] = lineNo_;
    point_ = 0;
    TSegs& e = elements_[static_cast<size_t>(element_)];
    e.Nome = TextAt(raw, 3, 17);
    // Kept apart from the element's name because a CAT1 line renames the element, while
    // CheckPlacedElements must compare the name on the element's own line.
    elementName_[static_cast<size_t>(element_)] = e.Nome;
    e.AreaFixa = fixedArea;
    e.NumPontos = 0;
}

void TpoReader::CheckPlacedElements(int lastLine) {
    for (size_t i = 0; i < kPlacedElements.size(); ++i) {
        const std::string missing = "falta o elemento " + std::string(kPlacedElements[i]);
        // With five elements read, element_ is 4 and the check stops at i = 5, reporting
        // SARGETA_ESQUERD as missing at the end of the file. A different name in a place is
        // reported at that element's line instead.
        if (static_cast<int>(i) > element_) {
            lineNo_ = lastLine;
            Fail(missing + " (o arquivo termina antes dele)");
        }
        if (elementName_[i] != kPlacedElements[i]) {
            lineNo_ = elementLine_[i];
            Fail(missing + " (em seu lugar está " + elementName_[i] + ")");
        }
    }
}

void TpoReader::ElementLine(std::string_view raw) {
    StartElement(raw, fixedArea_);
    TSegs& e = elements_[static_cast<size_t>(element_)];
    if (Columns(raw, 1, 12) == "# PLATAFORMA") {
        // A blank width counts as zero rather than as a bad number.
        largura_ = FieldText(raw, 19, 33).empty() ? 0 : Metres(raw, 19, 33);
        elements_[0].LarguraPlataforma = largura_;
    } else {
        e.Texto5 = Cp1252ToUtf8(Columns(raw, 20, 20));
        e.Texto3 = FieldText(raw, 70, 84);
    }
}

void TpoReader::GroupLine(std::string_view raw) {
    // A group line also opens an element of its own, of fixed area whichever '@' heading came
    // before, and the '*' lines after it give that element its points.
    StartElement(raw, true);
    elements_[static_cast<size_t>(element_)].Texto3 = FieldText(raw, 54, 68);
    std::string key = UpperCaseLatin1(TextAt(raw, 3, 17));
    long double area = SquareMetres(raw, 70, 84);
    // A name already in the list, from this file or an earlier read, takes the new area in its old
    // slot, so the group limit counts distinct names only. Names differing just in case share one
    // slot, since the key is in upper case.
    for (int g = 0; g < numGroups_; ++g) {
        if (groups_[static_cast<size_t>(g)].Nome == key) {
            groups_[static_cast<size_t>(g)].Area = area;
            return;
        }
    }
    if (numGroups_ >= kMaxVolumeGroups) Fail("mais de " + std::to_string(kMaxVolumeGroups) + " grupos de área fixa");
    TGrupoVol& group = groups_[static_cast<size_t>(numGroups_++)];
    group.Nome = key;
    group.Area = area;
}

void TpoReader::CategoryLine(std::string_view raw) {
    TSegs& e = Current("Categoria");
    std::string mode(Columns(raw, 3, 6));
    if (mode != "CAT1" && mode != "CAT2" && mode != "CAT3") Fail("categoria inválida \"" + mode + "\"");
    category_ = mode;
    // Each category counts its points from the start again, so the n-th line of CAT2 or CAT3 meets
    // the n-th point of CAT1. Only CAT1 empties the element, because the later categories build on
    // its points.
    point_ = 0;
    if (mode == "CAT1") {
        e.NumPontos = 0;
        e.Nome = TextAt(raw, 8, 22);
    }
}

void TpoReader::PointLine(std::string_view raw) {
    TSegs& e = Current("Ponto");
    bool own = category_.empty() || category_ == "CAT1" || e.Nome.starts_with("SARGETA");
    if (point_ >= kMaxElementPoints || (own && e.NumPontos >= kMaxElementPoints))
        Fail("mais de " + std::to_string(kMaxElementPoints) + " pontos no elemento " + e.Nome);
    long double x = Metres(raw, 3, 17);
    long double y = Metres(raw, 18, 32);
    auto p = static_cast<size_t>(point_++);
    // Within the limits checked above: the entry and, for the element's own points, the count.
    e.HoldPoints(std::max(p + 1, own ? static_cast<size_t>(e.NumPontos) + 1 : 0));
    if (own) {
        ++e.NumPontos;
        e.X[p] = x;
        e.Y[p] = y;
    }
    // The second and third category variants of a point are read but not kept.
    e.Rotulos[p] = FieldText(raw, 34, 48);
    // A minus sign widens the field to two columns, so "-2" is read whole; without one the code is
    // a single digit, and a second digit in column 51 is refused as run-on text.
    std::string_view code = Field(raw, 50, Columns(raw, 50, 50) == "-" ? 51 : 50);
    if (!code.empty() && code != " ") e.Codigos[p] = Integer(code);
    // Taken from the stored entry, because x and y of a variant that is not kept must not widen
    // the extremes. They are also taken before ExtendSlopes runs, so the lengthened slope ends do
    // not count.
    xMin_ = std::min(xMin_, e.X[p]);
    xMax_ = std::max(xMax_, e.X[p]);
    yMin_ = std::min(yMin_, e.Y[p]);
    yMax_ = std::max(yMax_, e.Y[p]);
}

// Moves point `far` of a slope element along the line from point `near` so that it
// lies kSlopeReach from it.
void TpoReader::ExtendSlope(int index, int far, int near) {
    TSegs& e = elements_[static_cast<size_t>(index)];
    auto f = static_cast<size_t>(far), n = static_cast<size_t>(near);
    long double dx = e.X[f] - e.X[n], dy = e.Y[f] - e.Y[n];
    long double d = Distance2D(e.Y[n], e.X[n], e.Y[f], e.X[f]);
    // Written as a negation so that a distance that is not a number is refused too. Coinciding
    // points give no direction, and the division below would fail on them.
    if (!(d > 0) || !std::isfinite(d)) {
        lineNo_ = elementLine_[static_cast<size_t>(index)];
        Fail("o talude " + e.Nome + " tem os dois pontos da extremidade coincidentes");
    }
    // From near (5, 0) and far (8, 4) the differences are 3 and 4 and the distance 5, so the far
    // point moves to (5 + 100 × 3 / 5, 100 × 4 / 5) = (65, 80).
    e.X[f] = e.X[n] + kSlopeReach * dx / d;
    e.Y[f] = e.Y[n] + kSlopeReach * dy / d;
}

void TpoReader::ExtendSlopes() {
    // The left slopes (1 and 3) have their outer end at the first point, the right ones (2 and 4)
    // at the last. A slope with fewer than two points has no direction and stays as read. The
    // fixed indices hold only once CheckPlacedElements has passed.
    for (int index : {1, 3})
        if (elements_[static_cast<size_t>(index)].NumPontos >= 2) ExtendSlope(index, 0, 1);
    for (int index : {2, 4}) {
        int n = elements_[static_cast<size_t>(index)].NumPontos;
        if (n >= 2) ExtendSlope(index, n - 1, n - 2);
    }
}

void TpoReader::CommitTo(TemplateState& state, TemplatePickerView* picker) {
    state.ElementosSecaoTipo = std::move(elements_);
    state.NumElementosSecaoTipo = element_;
    // Copied from the state, since elements_ has just been moved from; the saved set therefore
    // holds the lengthened slopes. The reader must not be used again after this.
    state.ElementosSecaoTipoSalvos = state.ElementosSecaoTipo;
    state.NumElementosSecaoTipoSalvos = element_;
    state.GruposVolume = std::move(groups_);
    state.NumGruposVolume = numGroups_;
    state.LarguraPlataforma = largura_;
    state.SecaoTipoXMin = xMin_;
    state.SecaoTipoXMax = xMax_;
    state.SecaoTipoYMin = yMin_;
    state.SecaoTipoYMax = yMax_;
    // The picker is filled only now, so a refused file shows nothing in it. The names come from
    // the whole group list, including groups kept from earlier reads, in rows counted from 1.
    if (!picker) return;
    if (pickerRows_) picker->SetGroupRowCount(*pickerRows_);
    for (const auto& line : pickerDescription_) picker->AddDescriptionLine(line);
    for (int g = 0; g < state.NumGruposVolume; ++g)
        picker->SetGroupName(g + 1, state.GruposVolume[static_cast<size_t>(g)].Nome);
}

}  // namespace

void TSegs::HoldPoints(size_t n) {
    if (n > static_cast<size_t>(kMaxElementPoints))
        throw std::length_error("mais de " + std::to_string(kMaxElementPoints) + " pontos no elemento " + Nome);
    // The five vectors grow together here, so the size of X stands for all of them. They do not
    // shrink: a shorter template read into the slot leaves the extra entries, and NumPontos tells
    // which ones count.
    if (n <= X.size()) return;
    X.resize(n);
    Y.resize(n);
    Rotulos.resize(n);
    CodigosSecao.resize(n);
    Codigos.resize(n);
}

bool IsWholeTemplateRecord(std::string_view line) {
    if (line.empty()) return true;
    const auto reaches = [&](size_t first, size_t last) { return !Trim(Columns(line, first, last)).empty(); };
    switch (line[0]) {
        case '@': return line == "@ ELEMENTOS_DE_AREA_VARIAVEL" || line == "@ ELEMENTOS_DE_AREA_FIXA";
        case 'G': return !line.starts_with("GERAL") || line.size() >= 21;
        case '*': return reaches(3, 17) && reaches(18, 32) && Columns(line, 50, 50) != "-";
        case '|': return reaches(70, 84);
        case '%': return line.size() >= 6;
        // The platform passes without a label in columns 70 to 84, as ElementLine reads none for
        // it and takes a missing width as zero.
        case '#': return line.starts_with("# PLATAFORMA") || reaches(70, 84);
        case '~': return reaches(3, 17) && reaches(19, 33);
        default: return true;  // a line the reader passes over
    }
}

TemplateState::TemplateState()
    : ElementosSecaoTipo(kMaxTemplateElements),
      ElementosSecaoTipoSalvos(kMaxTemplateElements),
      GruposVolume(kMaxVolumeGroups),
      GruposVolumeAnterior(kMaxVolumeGroups) {}

bool ReadTpoFile(TemplateState& state, TemplateFileCache& cache, const std::string& path, TemplatePickerView* picker) {
    auto lines = cache.Get(path);
    if (lines->empty()) throw TemplateFileError("Erro no arquivo de seção tipo \"" + path + "\": o arquivo está vazio");
    if ((*lines)[0] != kVersionLine) return false;
    TpoReader reader(state, path);
    for (size_t i = 1; i < lines->size(); ++i)
        reader.ReadLine(Utf8ToCp1252((*lines)[i]), static_cast<int>(i + 1), picker != nullptr);
    // This order matters: ExtendSlopes relies on the slopes being in their places, and CommitTo
    // comes last because both steps before it can still refuse the file.
    reader.CheckPlacedElements(static_cast<int>(lines->size()));
    reader.ExtendSlopes();
    reader.CommitTo(state, picker);
    return true;
}

void RestoreSavedPoints(TemplateState& state) {
    const size_t n = std::min(state.ElementosSecaoTipo.size(), state.ElementosSecaoTipoSalvos.size());
    for (size_t s = 0; s < n; ++s) {
        const TSegs& saved = state.ElementosSecaoTipoSalvos[s];
        TSegs& element = state.ElementosSecaoTipo[s];
        // Limited both by the point limit and by the entries held, so that the copies below stay
        // inside the saved vectors whatever NumPontos says.
        const auto points =
            std::min(static_cast<size_t>(std::clamp(saved.NumPontos, 0, kMaxElementPoints)), saved.X.size());
        if (points == 0) continue;  // most slots of a template are empty: nothing to bring back
        // Makes room without cutting: entries beyond the saved points stay as they are, and so do
        // the element's NumPontos, labels and codes.
        element.HoldPoints(points);
        std::copy_n(saved.X.begin(), points, element.X.begin());
        std::copy_n(saved.Y.begin(), points, element.Y.begin());
    }
}

void ClearVolumeGroups(TemplateState& state) {
    // With a count of zero GroupLine finds no match and fills the list from slot 0 again; an old
    // area stays in its slot until a new group overwrites it.
    state.NumGruposVolume = 0;
    for (size_t g = 0; g < 20; ++g) state.GruposVolume[g].Nome.clear();
}

}  // namespace vialtrix
