#pragma once
// Template sections (".tpo", "! Secao Tipo Versao 3.0"): the elements of the
// template in force, its fixed-area groups, and the reader that brings a template
// file into force.
#include <string>
#include <vector>

#include "core/common/FileIO.h"

namespace vialtrix {

class TemplateFileCache;

// Limits of the template data model.
inline constexpr int kMaxTemplateElements = 25;
inline constexpr int kMaxElementPoints = 101;
inline constexpr int kMaxVolumeGroups = 25;

// One template element.
struct TSegs {
    std::string Nome;
    std::string Texto1, Texto2;
    std::string Texto3;  // label of the element's points in the design section
    std::string Texto4;  // label of the point where the element meets the ground
    std::string Texto5;  // drain use: "0" cut only, "1" fill only, "2" both
    std::string Texto6;  // element 0: rotation letter of the platform
    std::string Texto7;  // element 0: column 22 of the "GERAL" line
    bool AreaFixa = false;
    int GeralDigito1 = 0;
    int GeralDigito2 = 0;
    int NumPontos = 0;  // points are entries 0 .. NumPontos - 1
    // The point entries, held as far as the templates read into this slot reached
    // (at most kMaxElementPoints; HoldPoints); an entry not held reads as zero.
    std::vector<long double> X;  // offsets, negative to the left (m)
    std::vector<long double> Y;  // heights above the grade at the axis (m)
    std::vector<std::string> Rotulos;
    std::vector<int> CodigosSecao;
    std::vector<int> Codigos;
    long double LarguraPlataforma = 0;  // element 0 only

    // Holds the entries 0 .. n - 1 of every point field; entries held already keep
    // their values, new ones are zero. Throws std::length_error beyond kMaxElementPoints.
    void HoldPoints(size_t n);
    // Code of entry i (0 for an entry not held).
    int CodeAt(size_t i) const { return i < Codigos.size() ? Codigos[i] : 0; }
};

// One fixed-area group: name in upper case (the key) and area (m²).
struct TGrupoVol {
    std::string Nome;
    std::string Texto;
    long double Area = 0;
};

// The template in force and what the reader keeps across reads.
struct TemplateState {
    TemplateState();

    std::vector<TSegs> ElementosSecaoTipo;  // always kMaxTemplateElements slots
    int NumElementosSecaoTipo = -1;
    std::vector<TSegs> ElementosSecaoTipoSalvos;  // copy taken at the end of every successful read
    int NumElementosSecaoTipoSalvos = -1;
    std::vector<TGrupoVol> GruposVolume;  // kMaxVolumeGroups slots
    int NumGruposVolume = 0;
    std::vector<TGrupoVol> GruposVolumeAnterior;
    int NumGruposVolumeAnterior = 0;
    long double LarguraPlataforma = 0;
    // Extremes of the template points read; the reader only widens them.
    long double SecaoTipoXMin = 0, SecaoTipoXMax = 0, SecaoTipoYMin = 0, SecaoTipoYMax = 0;
};

// What the template picker shows while a template is read for its preview.
class TemplatePickerView {
public:
    virtual ~TemplatePickerView() = default;
    virtual void SetGroupRowCount(int rows) = 0;
    virtual void AddDescriptionLine(const std::string& text) = 0;
    virtual void SetGroupName(int row, const std::string& name) = 0;
};

// A template file that breaks the format or the limits; the text names the file and line.
struct TemplateFileError : FileError {
    using FileError::FileError;
};

// Whether a line that the file ends in, without a line end, is a whole record: its
// key is complete and it reaches the last field the editor writes for its kind (an
// element its label, a group its area, the general line the rotation letter) or, for
// a point, its height. A text
// editor may leave the last line unended; a copy cut short mostly ends inside one.
bool IsWholeTemplateRecord(std::string_view line);

// Reads a template file into force through the cache of file lines. Returns false,
// changing nothing, when the first line is not "! Secao Tipo Versao 3.0". Throws
// FileError when the file cannot be read and TemplateFileError when it is empty,
// when a line breaks the format or a limit, or when the platform, slopes and drains
// are not its first seven elements in their order; the template in force is then
// left as it was.
bool ReadTpoFile(TemplateState& state, TemplateFileCache& cache, const std::string& path,
                 TemplatePickerView* picker = nullptr);

// Brings back only the offsets and heights of the points of the template read last:
// all that adapting a template to a station in a curve moves (PlatformAdaptation.h),
// without copying the elements' texts.
void RestoreSavedPoints(TemplateState& state);

// Empties the fixed-area groups before one template's groups are read.
void ClearVolumeGroups(TemplateState& state);

}  // namespace vialtrix
