#pragma once
// The "Curvas Horizontais" tab as state: the PIH tree, the PIH data, the curve-type
// list, the panels' fields and the flags of curve editing. The Qt tab shows this
// state and calls the commands below; every curve type's apply routine works on it.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vialtrix {

// The panels of a stored oval clothoid, a type the curve-type list does not offer;
// they show its values and key points and take no typing.
inline constexpr int kOvalPanels = 11;

struct HorizontalCurveTab {
    std::vector<std::string> tree;  // tvpihs: one node per pihgrid row, node i is row i + 1
    int selectedNode = -1;

    // "Dados do PIH".
    std::string nome, norte, este, cota, descricao, azimute, distancia;

    bool cb1Enabled = false;
    std::string cb1Text;  // the curve-type list's text
    int cb1Index = -1;    // its selected item; -1 none
    std::string defcirc;  // "Deflexão", an angle text

    int visiblePanels = -1;  // item index whose input and result panels show, kOvalPanels, or -1 none
    std::string picture;     // path of the picture loaded into jp1; empty for none

    // Every curve field and result label, by its control's name ("rcc", "pcNorte"...).
    std::map<std::string, std::string> fields;
    std::set<std::string> disabledFields;

    bool ParametroCurvaDigitado = false;   // a curve is to be solved
    bool CurvaHorizontalAlterada = false;  // a curve value was changed
    bool NavegacaoTecladoPIH = false;      // the last selection change came from the keyboard
    // The stored curve of the PIH just selected is being solved for the panels: it
    // was fitted when it was applied, so its cells and tangents are not stored again.
    bool ShowingStoredCurve = false;
    // The admissible spiral lengths for the radius last left in a panel.
    long double LsMinimo = 0;
    long double LsMaximo = 0;

    const std::string& Field(const std::string& name) const {
        static const std::string empty;
        auto it = fields.find(name);
        return it == fields.end() ? empty : it->second;
    }
};

}  // namespace vialtrix
