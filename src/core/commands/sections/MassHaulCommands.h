#pragma once
// The mass-haul diagram of a project: the range chosen in "Definição das Estacas -
// Bruckner", the diagram built from the volumes and stations tables, and the
// station labels the diagram writes.
#include <optional>
#include <string>
#include <vector>

#include "core/sections/MassHaul.h"

namespace vialtrix {

struct Project;
class Ui;

// The choices of the range dialog.
struct MassHaulRangeChoice {
    bool interval = false;             // "Por Intervalo" (else "Todas as Estacas")
    std::string initial;               // "Estaca Inicial:"
    std::string final;                 // "Estaca Final:"
    bool haulLimit = false;            // "Distância Média de Transporte:"
    std::string haulDistance = "300";  // its edit, m
};

// What the diagram covers: station rows first .. last of `estgrid`, and the haul limit.
struct MassHaulRequest {
    int firstRow = 1;
    int lastRow = 1;
    HaulLimit limit;
};

// The request of "Desenhar". Nothing, silently, for a volumes table without
// volumes or an interval with a station not chosen; nothing after an error box
// for an unknown station, a final station not after the initial one, a haul
// distance that is not a positive number, or volumes not matching the stations.
std::optional<MassHaulRequest> ResolveMassHaulRange(const Project& project, const MassHaulRangeChoice& choice, Ui& ui);

// The diagram of a request. The ordinate at station row r is the accumulated
// cut minus fill of the volumes up to it: column "Ord Bruckner" of the volumes
// row before (0 at the first station of the road).
struct MassHaulDiagram {
    MassHaulRequest request;
    std::vector<MassHaulStation> stations;  // rows first .. last
    std::vector<TLinha> points;             // the mass curve with the balance lines' crossings
    std::vector<BalanceSegment> segments;
    long double waste = 0;    // cut of the marked spoil sites ("Bota Fora") in the range
    long double balance = 0;  // MassHaulBalance
    std::string totalText;
    long double roadLength = 0;  // progressiva of the last station of the road
    MassHaulView fullView;

    // Label of the station of the road nearest to a progressiva (a tie goes to
    // the earlier station).
    std::string NearestStationLabel(long double progressiva) const;

    std::vector<long double> roadProgressivas;  // every station of the road, in order
    std::vector<std::string> roadLabels;
};

// Throws ConversionError naming the table cell that is not a number.
MassHaulDiagram BuildMassHaulDiagram(const Project& project, const MassHaulRequest& request);

}  // namespace vialtrix
