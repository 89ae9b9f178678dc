// The setting-out notes: their records, the shipped template and its pages.
#include "core/reports/ServiceNotes.h"

#include <gtest/gtest.h>

#include "core/common/FileIO.h"
#include "core/common/TestUi.h"
#include "core/common/TextCodec.h"
#include "core/project/Project.h"
#include "core/sections/Secao.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {
namespace {

// Takes the setting-out notes from a synthetic calculated project to template records and on to
// numbered pages. ServiceNotesData turns each section point into one record; ServiceNotesReport
// fills a template with those records, or reports an error through the ui and returns nothing. The
// page tests read the template from the source tree, so editing that file can change their
// results, while the syntax tests use short inline templates.
const std::string kShipped = std::string(VIALTRIX_SOURCE_DIR) + "/data/relatorios/" + kNotesTemplateName;

// `stations` stations of `points` points each, the axis (code 0) in the middle,
// 1.5 m above a flat ground at 100 m.
Project Calculated(int stations, int points) {
    Project p;
    p.NomeEmpresa = "Construtora Alfa";
    // Row 0 holds no station. The grid and both section vectors share the row number as index,
    // hence one element more than there are stations.
    p.estgrid.SetRowCount(stations + 1);
    p.SecoesProjeto.resize(static_cast<size_t>(stations + 1));
    p.SecoesPrimitivo.resize(static_cast<size_t>(stations + 1));
    for (int r = 1; r <= stations; ++r) {
        p.estgrid.SetCell(est::kLabel, r, std::to_string(r));
        p.estgrid.SetCell(est::kProgressiva, r, std::to_string(20 * (r - 1)) + ".000");
        TSecao& s = p.SecoesProjeto[static_cast<size_t>(r)];
        s.Nome = std::to_string(r);
        s.NumPontos = points;
        TSecao& g = p.SecoesPrimitivo[static_cast<size_t>(r)];
        g.NumPontos = 2;
        // Points count from 1, so NumPontos is 2 with three elements and the first is only a
        // filler. Equal elevations at -50 and 50 make the ground 100 at every offset between them.
        g.Afastamentos = {0, -50, 50};
        g.Cotas = {0, 100, 100};
        for (int j = 0; j <= points; ++j) {
            // Five points give offsets -2 to 2 with the axis at j = 3. An even number cannot be
            // symmetric: ten points run from -4 to 5 with the axis at j = 5. The element for j = 0
            // is a filler.
            const int offset = j - (points + 1) / 2;
            s.Rotulos.push_back("P" + std::to_string(j));
            s.Norte.push_back(1000 + 20 * r);
            s.Este.push_back(500 + 3 * offset);
            s.Afastamentos.push_back(3 * offset);
            s.Cotas.push_back(101.5);
            s.Codigos.push_back(offset == 0 ? 0 : offset);
        }
    }
    return p;
}

TEST(ServiceNotes, FifteenRecordsStationLabelFirstCarriageReturnLastOfEachButTheEnd) {
    const TemplateData d = ServiceNotesData(Calculated(3, 5));
    ASSERT_EQ(d.details.size(), 15u);
    for (size_t k = 0; k < 15; ++k) {
        const std::string station = *d.details[k].at("$Estaca");
        const std::string label = k % 5 == 0 ? std::to_string(k / 5 + 1) : "";
        // The last point of the first two stations, k = 4 and 9, ends with the carriage return; k
        // = 14 closes the whole list and must not.
        const bool last = k == 4 || k == 9;
        EXPECT_EQ(station, last ? label + "\r " : label) << k;
    }
    // The axis: red elevation 101.5 − 100; no red elevation elsewhere.
    EXPECT_EQ(*d.details[2].at("$CotaVermelha"), "1.5");
    EXPECT_EQ(*d.details[2].at("$CotaPrimitivo"), "100");
    // The key exists but its value is empty; a missing key would make at() throw instead.
    EXPECT_FALSE(d.details[0].at("$CotaVermelha"));
    // The first point has offset 1 - 3 = -2, and points lie 3 m apart.
    EXPECT_EQ(*d.details[0].at("$Dist.Eixo"), "-6");
    // The stations lie at 0, 20 and 40 m, so the extension is 40 m written in kilometres.
    EXPECT_EQ(*d.single.at("Cabecalho").at("$Extensão"), "0.040 km");
}

TEST(ServiceNotes, ShippedTemplateOnA4WithPageCount) {
    std::string error;
    // The template is stored in Windows-1252 and must be converted first, since the texts compared
    // here are UTF-8.
    const auto t = ParseReportTemplate(Cp1252ToUtf8(ReadFileBytes(kShipped)), error);
    ASSERT_TRUE(t) << error;
    EXPECT_DOUBLE_EQ(t->pageWidth, 210);
    EXPECT_DOUBLE_EQ(t->pageHeight, 297);
    EXPECT_DOUBLE_EQ(t->margins.left, 6.35);
    EXPECT_DOUBLE_EQ(t->margins.bottom, 6.35);
    // 3,000 points run over several pages, each "Página n de m".
    TestUi ui;
    const auto doc = ServiceNotesReport(
        Calculated(300, 10), kShipped,
        [] {
            return ReportDate{2026, 12, 12};
        },
        ui);
    ASSERT_TRUE(doc);
    ASSERT_GT(doc->pages.size(), 10u);
    // The total is known only once every point has been laid out, yet page 1 must already print
    // it. More than ten pages also brings in two-digit page numbers.
    const std::string m = std::to_string(doc->pages.size());
    int numbered = 0, records = 0;
    for (size_t i = 0; i < doc->pages.size(); ++i)
        for (const ReportText& text : doc->pages[i].texts) {
            numbered += text.text == "Página " + std::to_string(i + 1) + " de " + m;
            // Point labels run from "P1" to "P10", at most 3 bytes; the length limit keeps out
            // "Página ...", which also starts with P. 300 stations of 10 points must give 3000
            // labels.
            records += text.text.rfind("P", 0) == 0 && text.text.size() <= 3;
            EXPECT_LE(text.y + text.height, 297 - 6.35 + 1e-9);
        }
    EXPECT_EQ(numbered, static_cast<int>(doc->pages.size()));
    EXPECT_EQ(records, 3000);
    EXPECT_TRUE(ui.errors.empty());
}

TEST(ServiceNotes, RefusedWhenNotCalculatedOrTemplateMissing) {
    TestUi ui;
    Project p = Calculated(2, 3);
    // One station without design points is enough to refuse the report, although the second
    // station still has its points.
    p.SecoesProjeto[1].NumPontos = 0;
    EXPECT_FALSE(ServiceNotesReport(p, kShipped, SystemReportClock(), ui));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro na Impressão");
    EXPECT_EQ(ui.errors[0].text, "O projeto não está calculado. Abortando Impressão.");
    // A freshly calculated project leaves the path as the only cause of failure. The ui is shared
    // with the first refusal, so this error is the second in its list.
    EXPECT_FALSE(ServiceNotesReport(Calculated(2, 3), "/nao/existe.rtm", SystemReportClock(), ui));
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[1].text,
              "Arquivo do Modelo de Relatório\n/nao/existe.rtm\nNão Encontrado. Abortando Impressão.");
}

TEST(ReportTemplate, ErrorsNameTheLineAndFormatsGiveDecimalsAndSign) {
    std::string error;
    EXPECT_FALSE(
        ParseReportTemplate("MODELO VIALTRIX 1\nBANDA DETALHE 4\nCAMPO 0 0 10 4 X 8 0 Detalhes \"$A\"\n", error));
    EXPECT_EQ(error, "linha 3: item com valores inválidos");
    // Without the heading line the very first line is refused. Only the start of the message is
    // compared, leaving its wording free.
    EXPECT_FALSE(ParseReportTemplate("TEXTO 0 0 1 1 E 8 0 \"a\"\n", error));
    EXPECT_EQ(error.substr(0, 8), "linha 1:");
    EXPECT_FALSE(ParseReportTemplate("MODELO VIALTRIX 1\nBANDA DETALHE 4\nTEXTO 0 0 1 1 E 8 0 \"a\n", error));
    EXPECT_EQ(FormatDisplayNumber(1234.5678L, "#0.000;-#0.000"), "1234.568");
    // The sign is decided after rounding: -0.0004 becomes zero at three decimals and must not
    // print as "-0.000".
    EXPECT_EQ(FormatDisplayNumber(-0.0004L, "#0.000;-#0.000"), "0.000");
    EXPECT_EQ(FormatDisplayNumber(-2.5L, "#0.000;-#0.000"), "-2.500");
    // A format without decimals rounds, so 7.5 gives 8 and is not cut to 7.
    EXPECT_EQ(FormatDisplayNumber(7.5L, "#0"), "8");
}

}  // namespace
}  // namespace vialtrix
