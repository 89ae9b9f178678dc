/*
 * Turns one station's stored sections, volumes and crossfalls into the values a window needs to
 * paint it. BuildViewerPane copies the sections first and has SetupPane fit a scale to the ground
 * and design; without a drawable frame it returns early, so the steps after it can rely on a valid
 * mapping. The design against the topsoil bottom needs a template, which StationTemplateCopy reads
 * and adapts on a copied template state, leaving the one in force alone. Volumes are read from the
 * table as last calculated, while the cut and fill regions are derived afresh.
 */
#include "core/commands/sections/SectionViewer.h"

#include <algorithm>
#include <cmath>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/commands/sections/DesignSection.h"
#include "core/commands/sections/StationAdaptation.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/VolumeColumns.h"

namespace vialtrix {

namespace {

// The elevation range a pane can show (m); the comparison allows for the binary
// fractions of a difference of two elevations.
constexpr long double kMaxElevationRange = 100;
constexpr long double kRangeTolerance = 1e-9L;
constexpr int kMaxGridLines = 1000;

// Points are numbered from 1, so the highest usable index is one less than the slots; the smaller
// limit keeps a stored count from indexing past the arrays.
int Points(const TSecao& s) { return std::min(s.NumPontos, PointSlots(s) - 1); }

// Elevations of the points of `s` whose offsets lie in [a, b].
void WidenRange(const TSecao& s, long double a, long double b, long double& zmin, long double& zmax) {
    // Only vertices count, with both band ends included. A segment that crosses the band without a
    // vertex inside adds nothing, and a section with none inside leaves the range as it was.
    for (int i = 1; i <= Points(s); ++i) {
        const auto k = static_cast<size_t>(i);
        if (s.Afastamentos[k] < a || s.Afastamentos[k] > b) continue;
        zmin = std::min(zmin, s.Cotas[k]);
        zmax = std::max(zmax, s.Cotas[k]);
    }
}

// Multiples of the step outwards from the axis, first left, then right. The axis itself gets no
// line, and a line falling on or beyond the pane's edge ends its side. The line limit applies to
// each side separately.
void OffsetGrid(PaneFrame& f, long double step) {
    const SecaoImageMapping& m = f.mapping;
    for (int side : {-1, 1})
        for (int k = 1; k <= kMaxGridLines; ++k) {
            const long double value = side * k * step;
            const std::int64_t x = Round(value * m.EscalaH + m.OrigemX);
            if (side < 0 ? x <= 0 : x >= f.width) break;
            f.offsetLines.push_back(value);
        }
}

void ElevationGrid(PaneFrame& f, long double step) {
    const SecaoImageMapping& m = f.mapping;
    // Starts at a whole metre above the base: a base of 97.25 gives 98 as the first level.
    for (long double level = Int(m.CotaBase + 1); static_cast<int>(f.elevationLevels.size()) < kMaxGridLines;
         level += step) {
        // Stored before the test, so the last level may lie on or above the pane's top edge.
        f.elevationLevels.push_back(level);
        if (Round(m.BaseY - (level - m.CotaBase) * m.EscalaV) <= 0) break;
    }
}

}  // namespace

PaneFrame SetupPane(const TSecao& ground, const TSecao& design, long double band, int exaggeration, int width,
                    int height) {
    PaneFrame f;
    f.width = width;
    long double a = 0, b = 0;
    if (band != 0) {
        a = -band / 2;
        b = band / 2;
    } else if (Points(ground) >= 1) {
        a = ground.Afastamentos[1];
        b = ground.Afastamentos[static_cast<size_t>(Points(ground))];
    }
    // Inverted limits mark an empty range: if no vertex falls in the band, zmin stays above zmax
    // and the pane is not drawable, without being reported as too high.
    long double zmin = 9.99e101L, zmax = -9.99e101L;
    WidenRange(ground, a, b, zmin, zmax);
    WidenRange(design, a, b, zmin, zmax);
    const long double dz = zmax - zmin, span = std::fabs(a) + b;
    SecaoImageMapping& m = f.mapping;
    m.BaseY = height - 15;
    f.tooHigh = zmin <= zmax && dz > kMaxElevationRange + kRangeTolerance;
    // These checks come before the divisions below, which need a positive span, width and base
    // line; a height of 15 pixels or less fails here.
    if (zmin > zmax || f.tooHigh || !(span > 0) || width <= 0 || m.BaseY <= 0) return f;
    const long double e = std::clamp(exaggeration, 1, 10);
    m.EscalaH = width / span;
    m.EscalaV = m.BaseY / (dz + 0.5L);
    if ((dz + 0.5L) * e < m.BaseY * span / width)
        m.EscalaV = m.EscalaH * e;
    else
        m.EscalaH = m.EscalaV / e;
    m.OrigemX = static_cast<long double>(Round(width / 2.0L));
    // Half the spare height goes below the lowest point: 400 pixels at 40 per metre show 10 m, so
    // a dz of 4.5 puts the base 2.75 m under zmin.
    m.CotaBase = zmin - (m.BaseY / m.EscalaV - dz) / 2;
    f.drawable = true;
    // Up to a 30 m span the step follows the width really shown, which may exceed the span: 40 m
    // shown gives lines every 2 m, and never closer than 1 m.
    const long double offsetStep = span > 30 ? 10 : std::max<long double>(1, Round(width / m.EscalaH / 20));
    OffsetGrid(f, offsetStep);
    ElevationGrid(f, std::max<long double>(1, Round(m.BaseY / m.EscalaV / 10)));
    return f;
}

std::optional<std::vector<TSegs>> StationTemplateCopy(Project& project, int row) {
    int r = row;
    while (r >= 1 && !NamesTemplate(TemplateCell(project, r))) --r;
    if (r < 1) return std::nullopt;
    const std::string file = TemplateFilePath(TemplateStoredPath(project, TemplateCell(project, r)));
    // The reader fills this copy, but the file cache passed with it is the project's own and is
    // shared with other reads.
    TemplateState state = project.templateState;
    try {
        if (!FileExists(file) || !ReadTpoFile(state, project.templateFiles, file)) return std::nullopt;
    } catch (const FileError&) {
        return std::nullopt;
    }
    // Adapted for `row`, not `r`: a template named on row 5 and carried down to row 7 takes the
    // crossfalls and widths of row 7.
    AdaptTemplateToStation(project, row, state.ElementosSecaoTipo);
    // A member of a local object is not moved implicitly on return; without std::move the elements
    // would be copied.
    return std::move(state.ElementosSecaoTipo);
}

// Mode 0 gives the point's label text, 1 its code; another mode or an index outside the section's
// points gives an empty text.
std::string ViewerPointLabel(const TSecao& s, int i, int mode) {
    if (i < 1 || i > Points(s)) return "";
    const auto k = static_cast<size_t>(i);
    if (mode == 0) return s.Rotulos[k];
    if (mode == 1) return std::to_string(s.Codigos[k]);
    return "";
}

namespace {

// Texts on the white pane in a dark enough shade of their layer's colour to be
// read: teal for the first category's cyan, a deeper red for red.
constexpr std::uint32_t kTealText = 0x008080, kRedText = 0xC00000;

// The station's volume captions, at x 20 above the base line.
std::vector<PaneCaption> VolumeCaptions(const Project& project, int row, int base) {
    struct Caption {
        const char* text;
        int column, above;
        std::uint32_t rgb;
    };
    static constexpr Caption kCaptions[] = {
        {"V.Corte CV=", 17, 75, 0x008000},   {"V.Corte Cat1=", 19, 65, kTealText}, {"V.Corte Cat2=", 21, 55, kRedText},
        {"V.Corte Cat3=", 23, 45, 0x800000}, {"V.Corte=", 25, 35, 0x800000},       {"V.Aterro=", 26, 25, 0x008000},
    };
    const StringGrid& vol = project.volgrid;
    std::vector<PaneCaption> captions;
    for (const Caption& c : kCaptions)
        captions.push_back({c.text + FormatField(vol.Cell(c.column, row), 15, 0, 3), 20, base - c.above, c.rgb});
    std::string net = vol.Cell(vol::kCutMinusFill, row);
    // An empty balance is shown as 0. Only a value that reads as a number below zero turns the
    // caption red; the rest stay black.
    if (Trim(net).empty()) net.assign(1, '0');
    long double value = 0;
    const bool negative = TryStrToFloatDot(net, value) && value < 0;
    captions.push_back({"VC-VA=" + FormatField(net, 15, 0, 3), 20, base - 15, negative ? kRedText : 0u});
    return captions;
}

std::string StationTitle(const Project& project, int row) {
    const std::string label = Trim(project.estgrid.Cell(est::kLabel, row)),
                      description = Trim(project.estgrid.Cell(est::kDescription, row));
    return description.empty() ? label : label + " => " + description;
}

}  // namespace

SectionViewerPane BuildViewerPane(Project& project, int row, const SectionViewerOptions& o, int width, int height) {
    SectionViewerPane pane;
    pane.row = row;
    pane.title = StationTitle(project, row);
    pane.ground = SectionAt(project.SecoesPrimitivo, row);
    pane.design = SectionAt(project.SecoesProjeto, row);
    pane.topsoil = SectionAt(project.SecoesCamadaVegetal, row);
    pane.first = SectionAt(project.SecoesPrimeiraCategoria, row);
    pane.second = SectionAt(project.SecoesSegundaCategoria, row);
    pane.third = SectionAt(project.SecoesTerceiraCategoria, row);
    pane.structure = pane.design.ObraDeArte;
    pane.frame = SetupPane(pane.ground, pane.design, o.se2, o.se3, width, height);
    if (!pane.frame.drawable) return pane;
    // The section against the topsoil needs at least two topsoil points, a readable template and a
    // numeric grade; lacking one of them, designCV stays empty and the pane is still built.
    if (o.mpcv && Points(pane.topsoil) >= 2) {
        long double grade = 0;
        const auto elements = StationTemplateCopy(project, row);
        if (elements && TryStrToFloatDot(project.estgrid.Cell(est::kGrade, row), grade))
            pane.designCV =
                DesignSectionAgainst(*elements, grade, pane.topsoil, project.estgrid.Cell(est::kLabel, row), nullptr);
    }
    // Regions and volume captions appear only with both ground and design switched on and drawable
    // as lines. A structure gets no regions but keeps its captions. The areas returned by
    // CutFillAreas are not used, only the regions it fills in.
    if (o.mt && o.mp && Points(pane.ground) >= 2 && Points(pane.design) >= 2) {
        if (!pane.structure) CutFillAreas(pane.design, pane.ground, project.settings.cbvsarg, &pane.regions);
        pane.captions = VolumeCaptions(project, row, pane.frame.mapping.BaseY);
    }
    if (o.checkelevsecao) {
        pane.leftCrossfall = FormatField(project.gridelevacao.Cell(crossfall::kLeft, row), 10, 0, 2) + "%";
        pane.rightCrossfall = FormatField(project.gridelevacao.Cell(crossfall::kRight, row), 10, 0, 2) + "%";
    }
    return pane;
}

std::pair<std::string, std::string> VolumeTotalTexts(const Project& project) {
    // A table of 12 rows is read at row 10; one with only a heading and a single row gives row 0
    // and so no totals. The cut cell alone decides whether totals exist, and the fill is then
    // shown as it stands.
    const int row = project.volgrid.RowCount() - 2;
    if (row < 1 || Trim(project.volgrid.Cell(vol::kCumulativeCut, row)).empty()) return {};
    return {"VTC=" + project.volgrid.Cell(vol::kCumulativeCut, row) + "m3",
            "VTA=" + project.volgrid.Cell(vol::kCumulativeFill, row) + "m3"};
}

}  // namespace vialtrix
