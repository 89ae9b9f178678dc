#pragma once
// Finding stations of the stations table `estgrid` by point or progressiva, and the
// point of the alignment at any progressiva.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

class StringGrid;
struct Project;
struct Settings;
struct TIgualdade;

// A point of the alignment that a lookup answers, with its station label.
struct tPonto {
    std::string Rotulo;
    std::string Texto;
    long double X = 0;  // Este
    long double Y = 0;  // Norte
    long double Z = 0;
};

// Label of the first station within 0.01 m of the point; "Não Encontrada" when none.
// The progressiva of every station row (index = row); nothing where the cell is not a number.
std::vector<std::optional<long double>> StationProgressivas(const StringGrid& estgrid);
std::string StationNameAtPoint(const StringGrid& estgrid, long double norte, long double este);
// First station row within 0.001 m of the point; 0 when none.
int StationRowAtPoint(const StringGrid& estgrid, long double norte, long double este);
// Row of the station nearest in progressiva (a tie goes to the earlier row).
int NearestStationRow(const StringGrid& estgrid, long double progressiva);
// Row of the station nearest in plan.
int NearestStationRowToPoint(const StringGrid& estgrid, long double este, long double norte);

// The point of the alignment at a progressiva, interpolated between the stations
// (along the arc of the row's radius on curves). With `insert` it becomes a new
// station row after the one before it. Rotulo "Não Calculado" when the progressiva
// lies outside the stationed alignment. Within a stretch that a station equation
// renumbers, the label is in the new numbering.
tPonto PointAtProgressiva(Project& project, std::string_view description, bool insert, long double progressiva);
// The same, a new row made by `insertRow` (none when it is empty).
tPonto PointOnStations(Project& project, std::string_view description, long double progressiva,
                       const std::function<void(int)>& insertRow);

}  // namespace vialtrix
