/*
 * Turns the design sections of a project into the printed list of their points. ServiceNotesReport
 * checks the project and the template file, parses the template, has ServiceNotesData gather the
 * records in the order set by IndicePontosNota, and gives both to RenderReportTemplate. One row
 * number leads to the design section and the ground section of the same station, so these lists
 * must stay in step.
 */
#include "core/reports/ServiceNotes.h"

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/common/TextCodec.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"
#include "core/reports/CurveReports.h"
#include "core/sections/Secao.h"

namespace vialtrix {

std::string DefaultNotesTemplatePath() { return ProgramFile(std::string("relatorios/") + kNotesTemplateName); }

std::vector<NotePoint> IndicePontosNota(const Project& p) {
    std::vector<NotePoint> points;
    // The grid and the section list may differ in length; the shorter one bounds the rows.
    const int rows = std::min(p.estgrid.RowCount(), static_cast<int>(p.SecoesProjeto.size()));
    for (int i = 0; i < rows; ++i) {
        const TSecao& s = p.SecoesProjeto[static_cast<size_t>(i)];
        // Points count from 1 and slot 0 is passed over, so the highest usable number is one less
        // than the slots: NumPontos 8 with 7 slots stops at 6.
        const int n = std::min(s.NumPontos, PointSlots(s) - 1);
        for (int j = 1; j <= n; ++j) points.push_back({i, j});
    }
    return points;
}

TemplateData ServiceNotesData(const Project& p) {
    TemplateData data;
    data.single["Cabecalho"] = {{"$Empresa", p.NomeEmpresa}, {"$Arquivo", p.ArquivoProjeto},
                                {"$Cliente", p.Edit1},       {"$Obra", p.Edit2},
                                {"$Municipio", p.Edit3},     {"$Local", p.Edit57},
                                {"$Trecho", p.Edit4},        {"$Extensão", ExtensionText(p.estgrid)}};
    data.detailPipeline = "Detalhes";
    const std::vector<NotePoint> index = IndicePontosNota(p);
    data.details.reserve(index.size());
    for (size_t k = 0; k < index.size(); ++k) {
        const auto [row, point] = index[k];
        const TSecao& s = p.SecoesProjeto[static_cast<size_t>(row)];
        const size_t j = static_cast<size_t>(point);
        // Only the first point carries the station's name, so a station of three points reads
        // name, empty, empty before the parting line is added.
        std::string station = point == 1 ? s.Nome : std::string();
        // The last point of a station ends its memo with a line that parts it from the next.
        if (k + 1 < index.size() && index[k + 1].Ponto == 1) station += "\r ";
        TemplateRecord r{{"$Estaca", station},
                         {"$Ponto", s.Rotulos[j]},
                         {"$Norte", FormatReal(s.Norte[j])},
                         {"$Este", FormatReal(s.Este[j])},
                         {"$Dist.Eixo", FormatReal(s.Afastamentos[j])},
                         {"$CotaGreide", FormatReal(s.Cotas[j])},
                         {"$CotaPrimitivo", std::nullopt},
                         {"$CotaVermelha", std::nullopt}};
        const TSecao& ground = SectionAt(p.SecoesPrimitivo, row);  // by reference: no copy per point
        const long double g = SecaoElevationAt(ground, s.Afastamentos[j]);
        // Without a ground elevation at this offset, both ground fields keep their nullopt and
        // print empty.
        if (g != kNoSectionElevation) {
            r["$CotaPrimitivo"] = FormatReal(g);
            // Only a point of code 0, the axis, gets this value: design 101.5 over ground 100.2
            // gives 1.3, and a cut comes out negative.
            if (s.Codigos[j] == 0) r["$CotaVermelha"] = FormatReal(s.Cotas[j] - g);
        }
        data.details.push_back(std::move(r));
    }
    return data;
}

std::optional<ReportDocument> ServiceNotesReport(const Project& p, const std::string& templatePath,
                                                 const ReportClock& clock, Ui& ui) {
    // The section of row 1 stands for the whole project; row 0 is not looked at. This exit comes
    // before SetBusy(true), so it needs no done().
    if (p.SecoesProjeto.size() < 2 || p.SecoesProjeto[1].NumPontos <= 0) {
        ui.ErrorBox(kNotesErrorCaption, "O projeto não está calculado. Abortando Impressão.");
        return std::nullopt;
    }
    ui.SetBusy(true);
    ui.SetStatusText(0, TranslateText("Carregando Nota de Serviço . . ."));
    ui.ProcessEvents();
    // Every return after SetBusy(true) goes through here; one that did not would leave the program
    // busy with the loading text showing.
    auto done = [&](std::optional<ReportDocument> result) {
        ui.SetBusy(false);
        ui.SetStatusText(0, TranslateText(""));
        return result;
    };
    if (!FileExists(templatePath)) {
        ui.ErrorBox(kNotesErrorCaption,
                    "Arquivo do Modelo de Relatório\n" + templatePath + "\nNão Encontrado. Abortando Impressão.");
        return done(std::nullopt);
    }
    std::string error;
    const auto layout = ParseReportTemplate(Cp1252ToUtf8(ReadFileBytes(templatePath)), error);
    if (!layout) {
        ui.ErrorBox(kNotesErrorCaption, "Modelo de Relatório inválido:\n" + templatePath + "\n" + error);
        return done(std::nullopt);
    }
    const TemplateData data = ServiceNotesData(p);
    return done(RenderReportTemplate(*layout, data, ReportDateText(clock())));
}

}  // namespace vialtrix
