#pragma once
// The mass-haul (Bruckner) diagram as a pure model: the mass curve of the
// cumulative earthwork ordinate over the progressiva, its extremes, the balance
// lines between cut and fill (optionally limited by an average haul distance),
// the borrow or waste total of the range, and the frame the diagram is painted
// in (view window, pixel mapping, grid steps). The window paints what this gives.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vialtrix {

// What a point of the mass curve is.
enum class MassPointType {
    Plain,     // any other point
    End,       // "ext": the first and the last point
    Peak,      // "pp": a strict local maximum or minimum
    Crossing,  // "nv": where a balance line meets the curve, inserted by the balance lines
};

// One point of the mass curve.
struct TLinha {
    long double Ordenada = 0;     // m³
    long double Progressiva = 0;  // m
    MassPointType Tipo = MassPointType::Plain;
};

// One balance line: a level cutting off one peak of the curve, whose cut on the
// rising side fills the falling side.
struct BalanceSegment {
    long double Volume = 0;             // m³ balanced: from the line to its peak
    long double ProgressivaInicio = 0;  // the end the line starts at
    long double OrdenadaInicio = 0;     // the line's level
    long double ProgressivaFim = 0;     // the other end
    long double OrdenadaFim = 0;        // the same level
    long double ProgressivaPico = 0;    // the peak cut off
    bool InicioAEsquerda = false;       // the start lies before the peak, the end after it
    bool AbaixoDoPico = false;          // the line lies below its peak (a maximum)
};

// One station of the diagram's range: its progressiva and its ordinate, the
// accumulated cut minus fill from the first station of the road to it.
struct MassHaulStation {
    long double progressiva = 0;
    long double ordinate = 0;
};

// The average haul distance limit ("Distância Média de Transporte").
struct HaulLimit {
    bool enabled = false;
    long double distance = 300;  // m, > 0 when enabled
};

// The mass curve of the stations, in order: the first and last points "ext",
// strict extremes "pp" (equal neighbours make no extreme).
std::vector<TLinha> MassCurvePoints(const std::vector<MassHaulStation>& stations);

// The balance lines of the curve. Every peak is visited once, in order; a peak
// that already ends an earlier line (within 0.01 m) gets none. Each line's far
// end is inserted into `points` as a "nv" point, which bounds the lines of the
// later peaks. Crossings include the vertices, flat segments are passed over, and
// a line whose ends cannot be found is left out. The points are in order of
// progressiva, as the stations of the range are.
std::vector<BalanceSegment> BalanceLines(std::vector<TLinha>& points, const HaulLimit& limit);

// The balance of usable material over the range: the rise of the ordinate from
// the first to the last station less the cut taken to the marked spoil sites.
// Positive: material left over ("Bota Fora"); zero or negative: borrow needed.
long double MassHaulBalance(long double firstOrdinate, long double lastOrdinate, long double waste);
// "Bota Fora: 20.000 m³" or "Empréstimo: 20.000 m³"; a balance that shows as
// 0.000 reads as borrow.
std::string MassHaulTotalText(long double balance);

// The window of progressiva and ordinate the diagram shows.
struct MassHaulView {
    long double progressivaMin = 0, progressivaMax = 1;
    long double ordinateMin = -1, ordinateMax = 1;
};

// The whole diagram: from 5 % before progressiva 0 to 5 % past the road's last
// station (`roadLength`), the ordinates of the points within that span widened
// by 5 % of their extent, always holding the zero line. A road of no length or
// a flat curve still gets a span to draw in.
MassHaulView FullMassHaulView(const std::vector<MassHaulStation>& stations, long double roadLength);

// The pixel mapping of a view in an image: x = Round(p × EscalaX + OrigemX),
// y = Round(BaseY − (o − OrdenadaBase) × EscalaY), BaseY 5 pixels above the
// image's bottom.
struct MassHaulMapping {
    int LarguraImagem = 0;
    int BaseY = 0;
    long double EscalaX = 0;       // pixels per metre
    long double EscalaY = 0;       // pixels per m³
    long double OrigemX = 0;       // pixel column of progressiva 0 (whole)
    long double OrdenadaBase = 0;  // ordinate at BaseY

    std::int64_t X(long double progressiva) const;
    std::int64_t Y(long double ordinate) const;
    long double ProgressivaAt(long double x) const { return (x - OrigemX) / EscalaX; }
    long double OrdinateAt(long double y) const { return (BaseY - y) / EscalaY + OrdenadaBase; }
};
MassHaulMapping MapMassHaulView(const MassHaulView& view, int width, int height);

// Step of the progressiva grid for a span of S metres, and of the ordinate grid
// for a range of m³.
long double ProgressivaGridStep(long double span);
long double OrdinateGridStep(long double range);
// The progressivas of the vertical grid lines inside the image: whole steps
// after progressiva 0. And the ordinate levels of the horizontal lines, from the
// first whole ordinate above the base up to the first level at or above the
// image's top.
std::vector<long double> ProgressivaGridLines(const MassHaulMapping& mapping, long double step);
std::vector<long double> OrdinateGridLevels(const MassHaulMapping& mapping, long double step);

}  // namespace vialtrix
