#include "core/drawings/SuperelevationGraph.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/Ui.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/GraphValues.h"
#include "core/drawings/ProfileSheetLayout.h"
#include "core/drawings/SheetFormat.h"
#include "core/project/Project.h"
#include "core/commands/sections/CurveStations.h"
#include "core/commands/sections/TemplatePlatform.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"

namespace vialtrix {

namespace {

// A number cell, or nothing.
bool Number(const std::string& cell, long double& value) { return TryStrToFloatDot(Trim(cell), value); }

// A crossfall as the graph compares it with the stations': rounded to hundredths.
long double Hundredths(long double crossfall) { return StrToFloatDot(FormatFixed(crossfall, 15, 2)); }

}  // namespace

SuperelevationGraphHeights SuperelevationGraphHeightsAt(const SuperelevationGraphScale& s,
                                                        const SuperelevationGraphInput& at) {
    // A crossfall as a height, the largest superelevation P high; signed for the
    // rotation about the centre. No curve gives no scale: everything on the base.
    const auto signedHeight = [&](long double v) { return s.r != 0 ? v * s.P / s.r : 0; };
    const auto f = [&](long double v) { return std::fabs(signedHeight(v)); };
    const long double base = s.base, SEd = at.SEd, SEe = at.SEe;
    const std::string& c = at.letter;
    SuperelevationGraphHeights h;
    h.axis = base;
    h.right = h.left = base - f(s.QR);  // a tangent: both edges at the right side's normal crossfall
    if (at.U == 0) return h;
    if (c == "c") {
        h.right = base + signedHeight(SEd);
        h.left = base + signedHeight(SEe);
    } else if (at.U > 0 && (c == "i" || c == "d")) {
        h.axis = base - f(s.QR) + f(SEd);
        h.right = base - f(s.QR);
        h.left = SEe == s.QR ? base - f(s.QR) : SEe >= 0 ? h.axis + f(SEe) : base - f(SEe);
    } else if (at.U > 0 && (c == "x" || c == "e")) {
        h.axis = SEe >= 0 ? base - (f(s.QL) + f(SEe)) : base - (f(s.QL) - f(SEe));
        h.right = SEe == s.QL ? base - f(s.QR) : h.axis - f(SEd);
        h.left = base - f(s.QL);
    } else if (at.U < 0 && (c == "i" || c == "e")) {
        h.axis = base - f(s.QL) + f(SEe);
        h.right = SEd == s.QR ? base - f(s.QL) : SEd >= 0 ? h.axis + f(SEd) : base - f(SEd);
        h.left = base - f(s.QL);
    } else if (at.U < 0 && (c == "x" || c == "d")) {
        h.axis = SEd >= 0 ? base - (f(s.QR) + f(SEd)) : base - (f(s.QR) - f(SEd));
        h.right = base - f(s.QR);
        h.left = SEd == s.QL ? base - f(s.QR) : h.axis - f(SEe);
    }
    return h;
}

std::vector<std::size_t> CrossfallTextPoints(const std::vector<long double>& v) {
    std::vector<std::size_t> at;
    const std::size_t n = v.size();
    const auto differs = [&](std::size_t i, std::size_t j) { return j < n && v[i] != v[j]; };
    for (std::size_t k = 0; k < n; ++k) {
        bool written = differs(k, k + 1) || (k > 0 && differs(k, k - 1));
        if (k == 0) written = written || (n > 2 && differs(1, 2));
        if (k + 1 == n && n > 2) written = written || differs(n - 2, n - 3);
        if (written) at.push_back(k);
    }
    return at;
}

bool CrossfallKeyPoint(const std::vector<long double>& p, const std::vector<long double>& v, std::size_t k) {
    if (k == 0 || k + 1 >= v.size() || k + 1 >= p.size()) return false;
    const auto rate = [&](std::size_t i, std::size_t j) { return p[j] != p[i] ? (v[j] - v[i]) / (p[j] - p[i]) : 0; };
    // Stored crossfalls have five decimals: rates closer than this are one rate.
    return std::fabs(rate(k - 1, k) - rate(k, k + 1)) > 1e-4L;
}

bool NamesCurveKeyPoint(const std::string& description) {
    std::string_view rest = description;
    for (;;) {
        const std::size_t at = rest.find('=');
        const std::string_view label = TrimView(rest.substr(0, at));
        for (const char* key : {"PC", "PT", "TS", "SC", "CS", "ST", "SS"})
            if (label == key) return true;
        if (at == std::string_view::npos) return false;
        rest.remove_prefix(at + 1);
    }
}

std::vector<bool> CrossfallKeyStations(const std::vector<long double>& p, const std::vector<long double>& v,
                                       const std::vector<bool>& named) {
    std::vector<bool> keys(v.size(), false);
    for (std::size_t k = 0; k < v.size(); ++k) {
        const bool differs = (k > 0 && v[k] != v[k - 1]) || (k + 1 < v.size() && v[k] != v[k + 1]);
        keys[k] = differs && ((k < named.size() && named[k]) || CrossfallKeyPoint(p, v, k));
    }
    return keys;
}

SuperelevationGraph::SuperelevationGraph(Project& project, long double P, SuperelevationGraphLayers layers, Ui* ui)
    : layers_(std::move(layers)), ui_(ui), P_(P), runs_(project.segrid) {
    for (int r = 1; r < project.segrid.RowCount(); ++r) {
        long double rate = 0;
        if (Number(project.segrid.Cell(se::kRate, r), rate)) r_ = std::max(r_, rate);
    }
    // The template in force at each station, as the sections take it: a structure
    // ("Obra de Arte") names no template, the road's template goes on.
    CurveStations templates(project);
    for (int r = 1; r < project.estgrid.RowCount(); ++r) {
        Station s;
        Number(project.estgrid.Cell(est::kProgressiva, r), s.progressiva);
        s.inForce = templates.TemplateAt(r);
        stations_.push_back(s);
    }
    for (int t = 0; t < templates.TemplateCount(); ++t) letters_.push_back(Trim(templates.Platform(t).letter));
    const StringGrid& g = project.gridelevacao;
    for (int r = 1; r < g.RowCount(); ++r) {
        Crossfall c;
        c.row = r;
        if (!Number(g.Cell(crossfall::kProgressiva, r), c.progressiva)) continue;
        Number(g.Cell(crossfall::kLeft, r), c.left);
        Number(g.Cell(crossfall::kRight, r), c.right);
        crossfalls_.push_back(c);
    }
    std::stable_sort(crossfalls_.begin(), crossfalls_.end(),
                     [](const Crossfall& a, const Crossfall& b) { return a.progressiva < b.progressiva; });
    FindKeyStations(project);
    // The normal crossfalls of the template in force at progressiva 0 (the road's first
    // template when the road starts later).
    const TemplatePlatform& normal = templates.Platform(TemplateInForce(0));
    QL_ = Hundredths(normal.Crossfall(true));
    QR_ = Hundredths(normal.Crossfall(false));
}

// The stations whose crossfalls are key values, along the road: a station on the
// progressiva of another (a station equation's) stands for it.
void SuperelevationGraph::FindKeyStations(const Project& project) {
    const int rows = project.estgrid.RowCount();
    keyLeft_.assign(static_cast<std::size_t>(std::max(rows, 1)), false);
    keyRight_ = keyLeft_;
    std::vector<long double> p, left, right;
    std::vector<bool> named;
    std::vector<int> row;
    for (const Crossfall& c : crossfalls_) {
        if (!p.empty() && c.progressiva < p.back() + 0.001L) continue;
        p.push_back(c.progressiva);
        left.push_back(c.left), right.push_back(c.right), row.push_back(c.row);
        named.push_back(c.row < rows && NamesCurveKeyPoint(project.estgrid.Cell(est::kDescription, c.row)));
    }
    const std::vector<bool> keysLeft = CrossfallKeyStations(p, left, named);
    const std::vector<bool> keysRight = CrossfallKeyStations(p, right, named);
    for (std::size_t k = 0; k < row.size(); ++k) {
        if (row[k] >= rows) continue;
        keyLeft_[static_cast<std::size_t>(row[k])] = keysLeft[k];
        keyRight_[static_cast<std::size_t>(row[k])] = keysRight[k];
    }
}

// The template in force at x, as the sections take it: the one named last on the
// stations up to x (the road's first template before its start).
int SuperelevationGraph::TemplateInForce(long double x) const {
    if (stations_.empty()) return -1;
    const auto after = std::upper_bound(stations_.begin(), stations_.end(), x + 0.001L,
                                        [](long double p, const Station& s) { return p < s.progressiva; });
    return after == stations_.begin() ? stations_.front().inForce : (after - 1)->inForce;
}

std::string SuperelevationGraph::LetterAt(long double progressiva) const {
    const int t = TemplateInForce(progressiva);
    return t >= 0 && t < static_cast<int>(letters_.size()) ? letters_[static_cast<std::size_t>(t)] : std::string();
}

// The crossfalls of the first station row on the progressiva (within 0.001); between
// two stations they are interpolated, beyond the last they are the last's; 0 when
// the stations have none.
void SuperelevationGraph::CrossfallsAt(long double p, long double& left, long double& right) const {
    left = right = 0;
    if (crossfalls_.empty()) return;
    const auto after = std::upper_bound(crossfalls_.begin(), crossfalls_.end(), p - 0.001L,
                                        [](long double x, const Crossfall& c) { return x < c.progressiva; });
    const Crossfall* on = nullptr;
    for (auto it = after; it != crossfalls_.end() && it->progressiva < p + 0.001L; ++it)
        if (!on || it->row < on->row) on = &*it;
    if (!on && (after == crossfalls_.begin() || after == crossfalls_.end()))
        on = after == crossfalls_.begin() ? &crossfalls_.front() : &crossfalls_.back();
    if (on) {
        left = on->left, right = on->right;
        return;
    }
    const Crossfall &a = *(after - 1), &b = *after;
    const long double t = (p - a.progressiva) / (b.progressiva - a.progressiva);
    left = a.left + t * (b.left - a.left);
    right = a.right + t * (b.right - a.right);
}

SuperelevationGraphInput SuperelevationGraph::At(long double progressiva) const {
    SuperelevationGraphInput in;
    in.letter = LetterAt(progressiva);
    in.U = runs_.DirectionAt(progressiva);
    CrossfallsAt(progressiva, in.SEe, in.SEd);
    return in;
}

long double SuperelevationGraph::AxisLevel(const SuperelevationGraphFrame& frame) const {
    return frame.axisLevel ? *frame.axisLevel : frame.windowBottom - 80 + 4.5L * P_;
}

// The titles of the three lines, each beside its own line's start: in the order of
// the lines' heights there, lines that start level in the order in which they part
// (a left edge level with the right one above it when they never part), as near their
// lines as a line spacing between them allows, each with a leader to its line. Without
// lines (a part without road) at fixed rows around the axis level.
void SuperelevationGraph::DrawTitles(DrawingBatch& batch, const SuperelevationGraphFrame& frame,
                                     const std::vector<std::vector<tPt>>* lines) const {
    const long double th = frame.textHeight, base = AxisLevel(frame), q = base - 4.5L * P_;
    if (frame.verticalLabels) {
        // Upright beside the graph: centred on its axis when the graph has a strip of
        // its own, else 11 text heights under its reference level.
        const long double y = frame.axisLevel ? base - TextCharacters("SUP.ELEV.") * th / 2 : q - 11 * th;
        batch.AddText("SUP.ELEV.", layers_.axis, DrawingPoint(frame.x0 + 5 * th, y), th, 90, -1);
        return;
    }
    struct Title {
        const char* text;
        const std::string* layer;
        std::vector<long double> heights;  // of its line, from its start
        int order;                         // among lines that never part
    };
    std::vector<Title> titles{{"EIXO", &layers_.axis, {base}, 1},
                              {"B. DIR", &layers_.right, {base - 10}, 0},
                              {"B. ESQ", &layers_.left, {base + 10}, 2}};
    if (lines)
        for (std::size_t i = 0; i < titles.size(); ++i) {
            titles[i].heights.clear();
            for (const tPt& v : (*lines)[i]) titles[i].heights.push_back(v.Y);
        }
    std::stable_sort(titles.begin(), titles.end(), [](const Title& a, const Title& b) {
        for (std::size_t k = 0; k < a.heights.size() && k < b.heights.size(); ++k)
            if (std::fabs(a.heights[k] - b.heights[k]) > 1e-9L) return a.heights[k] < b.heights[k];
        return a.order < b.order;
    });
    // A title's letters and descenders take 4/3 TH; two stand TH / 3 apart.
    std::vector<RowText> column;
    for (const Title& t : titles) column.push_back({t.heights.front(), 4 * th / 3, false});
    const std::vector<long double> centres = SpreadAlongRow(column, th / 3);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const Title& t = titles[i];
        // The baseline a third of TH under the centre of letters and descenders.
        const long double y = centres[i] - th / 3;
        batch.AddText(t.text, *t.layer, DrawingPoint(frame.x0 + th, y), th, 0, -1);
        if (!lines) continue;
        const long double end = frame.x0 + th + TextCharacters(t.text) * th + th / 2;
        if (end < frame.xStart)
            batch.AddPolyline({DrawingPoint(end, centres[i]), DrawingPoint(frame.xStart, t.heights.front())}, *t.layer,
                              -1);
    }
}

void SuperelevationGraph::Draw(DrawingBatch& batch, const std::vector<ProfileSheetPoint>& points,
                               const SuperelevationGraphFrame& frame) const {
    if (ui_) ui_->SetStatusText(1, "Desenhando Gráfico da Super Elevação . . .");
    const SuperelevationGraphScale scale{AxisLevel(frame), P_, r_, QL_, QR_};
    const long double p0 = points.empty() ? 0 : points.front().Progressiva;
    std::vector<std::vector<tPt>> lines(3);  // the axis, the right edge, the left edge
    std::vector<long double> rightCrossfalls, leftCrossfalls, progressivas;
    std::vector<int> rows;
    for (std::size_t k = 0; k < points.size(); ++k) {
        // The start and the end point repeat a station when the part starts or ends on it.
        if (!progressivas.empty() && points[k].Progressiva == progressivas.back()) continue;
        const long double x = frame.xStart + (points[k].Progressiva - p0);
        const SuperelevationGraphInput in = At(points[k].Progressiva);
        const SuperelevationGraphHeights h = SuperelevationGraphHeightsAt(scale, in);
        lines[0].push_back(DrawingPoint(x, h.axis));
        lines[1].push_back(DrawingPoint(x, h.right));
        lines[2].push_back(DrawingPoint(x, h.left));
        rightCrossfalls.push_back(in.SEd);
        leftCrossfalls.push_back(in.SEe);
        progressivas.push_back(points[k].Progressiva);
        rows.push_back(points[k].Row);
    }
    if (lines[0].size() < 2) {  // a part without a stretch of road to show
        if (frame.titles) DrawTitles(batch, frame, nullptr);
        return;
    }
    const std::string* layers[] = {&layers_.axis, &layers_.right, &layers_.left};
    for (std::size_t i = 0; i < 3; ++i) batch.AddPolyline(lines[i], *layers[i], -1);
    if (frame.titles) DrawTitles(batch, frame, &lines);
    // The values: the right edge's beginning at its point, the left edge's ending there,
    // so that they stand apart where the lines meet; each kept over the part (the lines
    // of the part after a cut are not yet known) and clear of the values of the sheet's
    // parts before it.
    const long double th = frame.textHeight;
    std::vector<GraphValue> values;
    std::vector<std::pair<std::string, const std::string*>> texts;
    const auto collect = [&](const std::vector<long double>& crossfalls, std::size_t line,
                             const std::vector<bool>& keys) {
        std::vector<bool> wanted(crossfalls.size(), false);
        for (const std::size_t k : CrossfallTextPoints(crossfalls)) wanted[k] = true;
        const auto key = [&](std::size_t k) {
            const std::size_t row = static_cast<std::size_t>(std::max(rows[k], 0));
            return rows[k] > 0 && row < keys.size() && keys[row];
        };
        for (std::size_t k = 0; k < crossfalls.size(); ++k) {
            // A value at a cut was the part before's to write.
            if (!(wanted[k] || key(k)) || (k == 0 && rows[0] == 0 && !frame.titles)) continue;
            std::string text = FormatRealField(crossfalls[k], 5, 0, 2);
            values.push_back({lines[line][k].X, TextCharacters(text) * th, line, line == 2, key(k)});
            texts.emplace_back(std::move(text), layers[line]);
        }
    };
    collect(rightCrossfalls, 1, keyRight_);
    collect(leftCrossfalls, 2, keyLeft_);
    TextRoom own;
    const long double xLow = std::max(frame.xMin, lines[0].front().X), xHigh = std::min(frame.xMax, lines[0].back().X);
    const GraphLines graph{std::move(lines), 0, xLow, xHigh, frame.yMin, frame.yMax};
    const std::vector<std::optional<GraphValuePlace>> at =
        PlaceGraphValues(values, th, frame.room ? *frame.room : own, graph);
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (!at[i]) continue;
        batch.AddText(texts[i].first, *texts[i].second, at[i]->at, th, 0, -1);
        if (!at[i]->leader.empty()) batch.AddPolyline(at[i]->leader, *texts[i].second, -1);
    }
}

}  // namespace vialtrix
