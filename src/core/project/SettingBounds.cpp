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
    {&Settings::Edit31, "Largura da Seção à Direita", kNarrowestWidth, 1000, true, kWidthRange},
    {&Settings::Edit32, "Largura da Seção à Esquerda", kNarrowestWidth, 1000, true, kWidthRange},
    {&Settings::fatempolcv, "Fator de Empolamento Geral", 0, 10, false, kFactorRange},
    {&Settings::fatempol1c, "Fator de Empolamento da 1ª Categoria", 0, 10, false, kFactorRange},
    {&Settings::fatempol2c, "Fator de Empolamento da 2ª Categoria", 0, 10, false, kFactorRange},
    {&Settings::fatempol3c, "Fator de Empolamento da 3ª Categoria", 0, 10, false, kFactorRange},
    {&Settings::editlargurafisica, "Largura Física do Veículo (L)", 0, 50, true, kVehicleRange},
    {&Settings::editdistanciaeixo, "Distância entre eixos (E)", 0, 50, true, kVehicleRange},
    {&Settings::editbalancodireito, "Balanço direito do veículo (F)", 0, 50, true, kVehicleRange},
    {&Settings::acv, "Altura da Camada Vegetal", -kCoordinateLimit, kCoordinateLimit, false, kCoordinateLimitText},
};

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

}  // namespace vialtrix
