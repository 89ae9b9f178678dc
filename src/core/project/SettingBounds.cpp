#include "core/project/SettingBounds.h"

#include "core/common/CellText.h"
#include "core/common/NumberText.h"
#include "core/common/PhysicalRange.h"

namespace vialtrix {

namespace {

// Section widths: the ground sections reach this far to each side of the axis. The
// project file keeps them to the centimetre, so the narrowest is the one it can hold:
// a narrower one would be saved as 0.00 and refused when the project is opened.
constexpr long double kNarrowestWidth = 0.01L;
constexpr const char* kWidthRange = "de 0.01 a 1000 m";
// Swell factors: soil swells or shrinks by a factor near 1, never by ten.
constexpr const char* kFactorRange = "maior que 0 e até 10";
// The design vehicle: width, wheelbase and overhang of a road vehicle.
constexpr const char* kVehicleRange = "de 0 a 50 m";

constexpr SettingBound kBounds[] = {
    {&Settings::Edit31, "Largura da Seção à Direita", kNarrowestWidth, 1000, true, kWidthRange, true},
    {&Settings::Edit32, "Largura da Seção à Esquerda", kNarrowestWidth, 1000, true, kWidthRange, true},
    {&Settings::fatempolcv, "Fator de Empolamento Geral", 0, 10, false, kFactorRange, true},
    {&Settings::fatempol1c, "Fator de Empolamento da 1ª Categoria", 0, 10, false, kFactorRange, true},
    {&Settings::fatempol2c, "Fator de Empolamento da 2ª Categoria", 0, 10, false, kFactorRange, true},
    {&Settings::fatempol3c, "Fator de Empolamento da 3ª Categoria", 0, 10, false, kFactorRange, true},
    {&Settings::editlargurafisica, "Largura Física do Veículo (L)", 0, 50, true, kVehicleRange, true},
    {&Settings::editdistanciaeixo, "Distância entre eixos (E)", 0, 50, true, kVehicleRange, true},
    {&Settings::editbalancodireito, "Balanço direito do veículo (F)", 0, 50, true, kVehicleRange, true},
    {&Settings::acv, "Altura da Camada Vegetal", -kCoordinateLimit, kCoordinateLimit, false, kCoordinateLimitText, false},
};

// The template folder: every station's template is looked for in it.
constexpr const char* kTemplateFolderCaption = "Diretório das Secoes Tipo";

}  // namespace

const SettingBound* BoundOf(std::string Settings::*field) {
    for (const SettingBound& b : kBounds)
        if (b.field == field) return &b;
    return nullptr;
}

std::optional<std::string> SettingProblem(std::string Settings::*field, std::string_view text) {
    const SettingBound* bound = BoundOf(field);
    if (!bound || !HoldsValue(text)) return std::nullopt;
    const std::string shown = Trim(text);
    long double value = 0;
    if (!TryStrToFloatDot(shown, value)) return std::string(bound->caption) + ": \"" + shown + "\" não é um número";
    const bool aboveLow = bound->lowIncluded ? value >= bound->low : value > bound->low;
    if (aboveLow && value <= bound->high) return std::nullopt;
    return std::string(bound->caption) + ": " + BeyondRangeText(shown, bound->range);
}

std::optional<std::string> LeftSettingProblem(std::string Settings::*field, std::string_view text) {
    if (field == &Settings::esectipo) {  // a folder beginning with "*" is saved as none
        if (HoldsValue(text)) return std::nullopt;
        return std::string(kTemplateFolderCaption) + ": o campo não pode ficar vazio";
    }
    const SettingBound* bound = BoundOf(field);
    if (bound && bound->required && !HoldsValue(text))
        return std::string(bound->caption) + ": o campo não pode ficar vazio (" + bound->range + ")";
    return SettingProblem(field, text);
}

}  // namespace vialtrix
