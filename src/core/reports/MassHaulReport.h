#pragma once
// "RELATÓRIO DE MOVIMENTO DE TERRA": the balance lines of the mass-haul diagram as
// earth movements, each the stretch that is cut, the stretch it fills and the
// volume moved.
#include <optional>
#include <string>
#include <vector>

#include "core/reports/ReportContent.h"
#include "core/sections/MassHaul.h"

namespace vialtrix {

struct Project;
class Ui;

inline constexpr const char* kMassHaulReportTitle = "RELATÓRIO DE MOVIMENTO DE TERRA";

// The five texts of a line: cut from, cut to, fill from, fill to (station labels,
// each stretch from its smaller to its larger progressiva) and the volume with m³.
std::vector<std::string> MassHaulReportRow(const BalanceSegment& line, long double interval, int notation);

// The report of the balance lines; its headers print even without a line. An
// unreadable station interval gives an error box and no report.
std::optional<ReportContent> MassHaulReport(const Project& project, const std::vector<BalanceSegment>& lines,
                                            const ReportClock& clock, Ui& ui);

}  // namespace vialtrix
