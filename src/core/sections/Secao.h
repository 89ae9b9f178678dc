#pragma once
// The cross section of one surface at one station, and the small routines over it
// that the section Parts share: resize, copy, elevation at an offset, area,
// inserting a point, and the polygon the section viewer paints.
#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

// What SecaoElevationAt returns where a section gives no elevation.
inline constexpr long double kNoSectionElevation = 1e-99L;

// One cross section of one surface at one station row. Points are numbered
// 1 .. NumPontos in the six per-point arrays, which always have the same length;
// entry 0 of a ground section holds the axis point. NumPontos <= 0 means no section.
// Copies are deep: a copied section never shares points with its source.
struct TSecao {
    std::string Nome;  // station label
    int NumPontos = -1;
    long double EixoEste = 0;
    long double EixoNorte = 0;
    long double CotaEixo = 0;       // ground elevation at the axis, when HasAxisElevation
    bool HasAxisElevation = false;  // an elevation of 0 (a road at sea level) is an elevation
    long double Azimute = 0;        // azimuth of the section line, from its left end to its right end
    std::vector<long double> Este;
    std::vector<long double> Norte;
    std::vector<std::string> Rotulos;
    std::vector<long double> Afastamentos;  // signed offset from the axis, negative to the left
    std::vector<long double> Cotas;
    std::vector<int> Codigos;
    long double CotaMinima = 0;
    long double CotaMaxima = 0;
    bool ObraDeArte = false;  // design section of a station marked "Obra de Arte"
    PlanPoint LinhaInicio;    // left end of the section line
    PlanPoint LinhaFim;       // right end
    PlanPoint LinhaEixo;      // 10 m from the axis along the alignment (azimuth Azimute + 90)
};

// Length of the per-point arrays.
inline int PointSlots(const TSecao& s) { return static_cast<int>(s.Afastamentos.size()); }

// A copy of the section whose six per-point arrays have exactly `length` entries;
// existing entries up to that length keep their values.
TSecao ResizeSecao(const TSecao& section, int length);
// A deep copy (every array at its own length).
TSecao CopySecao(const TSecao& section);

// Elevation at offset x, interpolated along the section; left of the first point
// the first segment is extended. kNoSectionElevation right of the last point and
// for a section of fewer than two points.
long double SecaoElevationAt(const TSecao& section, long double x);

// Area of the closed polygon of points 1 .. NumPontos in the (offset, elevation)
// plane, whatever its orientation; 0 for no points.
long double SecaoArea(const TSecao& section);

// A copy of the section, with per-point arrays of NumPontos + 3 entries, in which
// the point (offset, elevation) follows point k, unless it equals point k within
// 1e-6 (then NumPontos stays as it was). 1 <= k <= NumPontos.
TSecao InsertSecaoPoint(const TSecao& section, int k, long double offset, long double elevation);

// The section of station row `row`; an empty section (no points) outside the array.
const TSecao& SectionAt(const std::vector<TSecao>& sections, int row);

// Sizes a per-station section array to the stations table's row count plus 10,
// keeping the sections it holds.
void SizeSectionArray(std::vector<TSecao>& sections, int stationRowCount);

// How the section viewer maps (offset, elevation) to the pixels of a pane.
struct SecaoImageMapping {
    int BaseY = 0;             // pixel row of the base line
    long double EscalaH = 0;   // pixels per metre of offset
    long double EscalaV = 0;   // pixels per metre of elevation
    long double OrigemX = 0;   // pixel column of offset 0
    long double CotaBase = 0;  // elevation drawn at BaseY
};

struct PixelPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// The pixels of the filled polygon of points 1 .. NumPontos, rounded to the
// nearest pixel (halves to even). Points whose pixel is not finite are left out.
std::vector<PixelPoint> SecaoPolygon(const TSecao& section, const SecaoImageMapping& mapping);

}  // namespace vialtrix
