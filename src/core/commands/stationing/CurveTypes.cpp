/*
 * Turns the curve type stored in a `pihgrid` row into what depends on it, through one constant
 * table with a row per type. Lookups by text or by list index scan that table and return a pointer
 * into it, or null when nothing matches. The two tree functions find the type from the row's cell
 * and call the table's summary function, which builds its text from the same row's parameter
 * cells. The stationer of the type travels in the table as a function pointer and is not called
 * here.
 */
#include "core/commands/stationing/CurveTypes.h"

#include <array>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/commands/stationing/CurveStationers.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {

// Concatenates fixed texts and pihgrid cells of one row: a number is a column.
struct Piece {
    // A non-null text marks a fixed piece; otherwise `column` is used.
    const char* text = nullptr;
    int column = -1;
    // Both constructors are implicit on purpose, so that a summary can mix literals and column
    // numbers in one brace list.
    Piece(const char* t) : text(t) {}
    Piece(int c) : column(c) {}
};

// Cells go in exactly as stored, with no trimming or number formatting: with "200" in column 11
// the circular summary reads " - Circular - R:200".
std::string Join(const StringGrid& g, int row, std::initializer_list<Piece> pieces) {
    std::string s;
    for (const Piece& p : pieces) s += p.text ? std::string(p.text) : g.Cell(p.column, row);
    return s;
}

std::string CircularSummary(const StringGrid& g, int r) { return Join(g, r, {" - Circular - R:", 11}); }
std::string TransitionSummary(const StringGrid& g, int r) {
    return Join(g, r, {" - Transição - Rc:", 11, " - Ls1:", 12, " - Ls2:", 13});
}
std::string InverseTransitionSummary(const StringGrid& g, int r) {
    return Join(g, r, {" - Transição Inversa - Rc:", 11, " - Ls1:", 12, " - Ls2:", 13});
}
// The apply writes these three in its own words.
std::string AppliedInverseTransitionSummary(const StringGrid& g, int r) {
    return Join(g, r, {" - Transição Inversa - R:", 11, " - Ls1: ", 12, " - Ls2: ", 13});
}
std::string AppliedAccessSummary(const StringGrid& g, int r) {
    // Column 13 holds the offset p for this type, not a radius, so R3 is taken from column 11, the
    // same cell as R1.
    return Join(g, r, {" - Curva Composta (acesso-tipo) - R1: ", 11, " - R2: ", 12, " - R3: ", 11});
}
std::string AppliedEntrySpiralSummary(const StringGrid& g, int r) {
    return Join(g, r, {" - Espiral de Entrada - LS: ", 11});
}
std::string AppliedExitSpiralSummary(const StringGrid& g, int r) {
    return Join(g, r, {" - Espiral de Saida - LS: ", 11});
}
std::string Compound2Summary(const StringGrid& g, int r) {
    return Join(g, r, {" - Composta 2 Centros - R1: ", 11, " - R2: ", 12});
}
std::string Compound3Summary(const StringGrid& g, int r) {
    return Join(g, r, {" - Composta 3 Centros - R1: ", 11, " - R2: ", 12, " - R3: ", 13});
}
std::string AccessSummary(const StringGrid& g, int r) {
    return Join(g, r, {" - Composta (acesso-tipo) - R1: ", 11, " - R2: ", 12, " - R3: ", 11});
}
std::string ReverseSummary(const StringGrid& g, int r) {
    return Join(g, r, {" - Curva Reversa - R1: ", 11, " - R2: ", 12});
}
std::string SpiralSpiralSummary(const StringGrid& g, int r) {
    return Join(g, r, {" - Curva Espiral-Espiral - Ls1: ", 11, " - Ls2: ", 12});
}
std::string EntrySpiralSummary(const StringGrid& g, int r) { return Join(g, r, {" - Espiral de Entrada - Ls: ", 11}); }
std::string ExitSpiralSummary(const StringGrid& g, int r) { return Join(g, r, {" - Espiral de Saida - Ls: ", 11}); }
std::string CircularSpiralSummary(const StringGrid& g, int r) {
    // The spiral length is read from column 13; column 12 is passed over.
    return Join(g, r, {" - Circular-Espiral - Rc:", 11, " - Ls:", 13});
}
std::string OvalSummary(const StringGrid& g, int r) {
    // Join is not used here because these cells pass through FormatField first, with 3 as its last
    // argument, instead of going in as stored.
    auto v = [&](int c) { return FormatField(g.Cell(c, r), 15, 0, 3); };
    return " - Clotóide Oval - PRE: " + v(12) + " - R1: " + v(13) + " - PRO: " + v(14) + " - R2: " + v(15) +
           " - PRS: " + v(16);
}

// `text` is the lookup key and must match the stored cell byte for byte, accents included:
// "Espiral de Saida" is the key, while its status name is written "Saída". A null `appliedSummary`
// means the rebuilt tree's text serves for an apply too. The combo indices run from 0 to 10, and
// the oval has -1.
const std::array<CurveType, 12> kCurveTypes = {{
    {"Curva Circular", 0, "Curva Circular", "curva_circular.jpg", CircularSummary, nullptr, StationCircularCurve},
    {"Curva de Transição", 1, "Curva de Transição", "curva_Transicao.jpg", TransitionSummary, nullptr,
     StationTransitionCurve},
    {"Curva de Transição Inversa", 2, "Curva de Transição Inversa", "curva_Transicao_inversa.jpg",
     InverseTransitionSummary, AppliedInverseTransitionSummary, StationInverseTransition},
    {"Curva Composta (2 Centros)", 3, "Curva Composta (2 Centros)", "curva_composta_2_centros.jpg", Compound2Summary,
     nullptr, StationCompound2Curve},
    {"Curva Composta (3 Centros)", 4, "Curva Composta (3 Centros)", "curva_composta_3_centros.jpg", Compound3Summary,
     nullptr, StationCompound3Curve},
    {"Curva Composta (acesso-tipo)", 5, "Curva Composta (acesso-tipo)", "curva_composta_acesso_tipo.jpg", AccessSummary,
     AppliedAccessSummary, StationAccessCurve},
    {"Curva Reversa", 6, "Curva Reversa", "curva_reversa.jpg", ReverseSummary, nullptr, StationReverseCurve},
    {"Curva Espiral-Espiral", 7, "Curva Espiral-Espiral", "curva_espiral_espiral.jpg", SpiralSpiralSummary, nullptr,
     StationSpiralSpiral},
    {"Espiral de Entrada", 8, "Curva Espiral de Entrada", "curva_espiral_entrada.jpg", EntrySpiralSummary,
     AppliedEntrySpiralSummary, StationEntrySpiral},
    {"Espiral de Saida", 9, "Curva Espiral de Saída", "curva_espiral_saida.jpg", ExitSpiralSummary,
     AppliedExitSpiralSummary, StationExitSpiral},
    {"Curva Circular-Espiral", 10, "Curva Circular-Espiral", "clotoide_oval.jpg", CircularSpiralSummary, nullptr,
     StationCircularSpiral},
    {"Clotóide Oval", -1, "Curva Clotóide Oval", "", OvalSummary, nullptr, StationOvalClothoid},
}};

}  // namespace

// The span views static storage, so it and the pointers returned below stay valid while the
// program runs.
std::span<const CurveType> CurveTypes() { return kCurveTypes; }

const CurveType* FindCurveType(std::string_view text) {
    for (const CurveType& t : kCurveTypes)
        if (t.text == text) return &t;
    return nullptr;
}

// The test for a negative index matters: without it, -1 would match the oval, whose -1 means it is
// not in the list.
const CurveType* CurveTypeAtComboIndex(int index) {
    for (const CurveType& t : kCurveTypes)
        if (index >= 0 && t.comboIndex == index) return &t;
    return nullptr;
}

std::string CurveTreeSummary(const StringGrid& pihgrid, int row) {
    const CurveType* t = FindCurveType(pihgrid.Cell(pih::kCurveType, row));
    return t ? t->summary(pihgrid, row) : std::string();
}

// A type without wording of its own, or an unknown one, falls through to the rebuilt tree's
// summary, which is empty for the unknown.
std::string AppliedCurveTreeSummary(const StringGrid& pihgrid, int row) {
    const CurveType* t = FindCurveType(pihgrid.Cell(pih::kCurveType, row));
    if (t && t->appliedSummary) return t->appliedSummary(pihgrid, row);
    return CurveTreeSummary(pihgrid, row);
}

}  // namespace vialtrix
