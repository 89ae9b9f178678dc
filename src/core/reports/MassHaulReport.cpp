/*
 * Turns the balance lines of a mass-haul diagram into a five-column table of cut stretch, fill
 * stretch and volume. MassHaulReport first reads the station interval from the settings and gives
 * up when it is unusable; it then sets the header and one layout, and MassHaulReportRow makes the
 * cells of each balance line in that layout's column order.
 */
#include "core/reports/MassHaulReport.h"

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/project/Project.h"

namespace vialtrix {

std::vector<std::string> MassHaulReportRow(const BalanceSegment& line, long double interval, int notation) {
    // The ends of the line before and after its peak. The cut lies on the rising
    // side of the curve: before a maximum (a line below its peak), after a minimum.
    const long double before = line.InicioAEsquerda ? line.ProgressivaInicio : line.ProgressivaFim;
    // A line whose start is at the right has its ends swapped, so `before` is the left end either
    // way.
    const long double after = line.InicioAEsquerda ? line.ProgressivaFim : line.ProgressivaInicio;
    const long double peak = line.ProgressivaPico;
    const bool maximum = line.AbaixoDoPico;
    // For a line from 100 to 300 with its peak at 180, a maximum gives cut 100–180 and fill
    // 180–300; a minimum gives fill 100–180 and cut 180–300.
    const long double cutFrom = maximum ? before : peak, cutTo = maximum ? peak : after;
    const long double fillFrom = maximum ? peak : before, fillTo = maximum ? after : peak;
    auto label = [&](long double p) { return FormatStationLabel(p, interval, notation); };
    return {label(cutFrom), label(cutTo), label(fillFrom), label(fillTo),
            FormatRealField(line.Volume, 15, 0, 3) + "m³"};
}

std::optional<ReportContent> MassHaulReport(const Project& project, const std::vector<BalanceSegment>& lines,
                                            const ReportClock& clock, Ui& ui) {
    long double interval = 0;
    // The station labels are worked from this interval, so it is checked before anything is built;
    // the negated test also refuses NaN.
    if (!TryStrToFloatDot(project.settings.incremento, interval) || !(interval > 0)) {
        ui.ErrorBox("Relatório de Movimento de Terra", "A distância entre estacas não é um número maior que zero: \"" +
                                                           Trim(project.settings.incremento) + "\".");
        return std::nullopt;
    }
    ReportContent c;
    c.title = kMassHaulReportTitle;
    c.company = "Empresa: " + project.NomeEmpresa;
    c.footerCompany = project.NomeEmpresa;
    c.date = "Data: " + ReportDateText(clock());
    c.informationLines = {"Obra: " + project.Edit2, "Cliente: " + project.Edit1, "Município: " + project.Edit3,
                          "Trecho: " + project.Edit4, "Local: " + project.Edit57};
    ReportLineLayout row;
    for (const char* title : {"Estaca Inicial", "Estaca Final", "Estaca Inicial", "Estaca Final"})
        row.columns.push_back({title, 37, ReportAlign::Center});
    row.columns.push_back({"Volume de Terra m³", 42, ReportAlign::Center});  // 190 mm: A4 less the margins
    c.layouts = {row};
    c.headerLayouts = {0};
    // The groups span columns 0–1 and 2–3, telling apart two pairs of columns with equal titles.
    c.groups = {{"Corte", 0, 2}, {"Aterro", 2, 2}};
    for (const BalanceSegment& line : lines)
        c.entries.push_back({{{0, MassHaulReportRow(line, interval, project.settings.rgNotacaoEstaca)}}});
    return c;
}

}  // namespace vialtrix
