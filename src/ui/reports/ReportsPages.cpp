#include "ui/reports/ReportsPages.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/project/Project.h"
#include "core/reports/CurveReports.h"
#include "core/reports/ReportPages.h"
#include "ui/reports/ReportPrinting.h"

namespace vialtrix::ui {

namespace {
QString U(const char* text) { return QString::fromUtf8(text); }
}  // namespace

QWidget* MakeAlignmentReportsPage(Project& project, Ui& ui, ProjectCommandRunner run) {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* group = new QGroupBox(U("Relatórios do Projeto Geométrico"), page);
    auto* layout = new QVBoxLayout(group);
    using Builder = std::function<ReportContent()>;
    Project* p = &project;
    Ui* u = &ui;
    const struct {
        const char* name;
        const char* caption;
        const char* title;
        Builder build;
    } buttons[] = {
        {"Buttonrch", "Curvas Horizontais (PIHs)", kHorizontalCurvesReportTitle,
         [p, u] { return HorizontalCurvesReport(*p, SystemReportClock(), *u); }},
        {"Button2", "Curvas Verticais (PIVs)", kVerticalCurvesReportTitle,
         [p, u] { return VerticalCurvesReport(*p, SystemReportClock(), *u); }},
        {"Buttoncest", "Alinhamento Horizontal", kAlignmentReportTitle,
         [p, u] { return AlignmentReport(*p, SystemReportClock(), *u); }},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(U(b.caption), group);
        button->setObjectName(b.name);
        layout->addWidget(button);
        const QString title = U(b.title);
        QObject::connect(button, &QPushButton::clicked, page, [run, build = b.build, title, page] {
            std::optional<ReportDocument> document;
            run([&] { document = LayOutReport(build()); });
            if (document) ShowReportPreview(*document, title, page);
        });
    }
    outer->addWidget(group);
    outer->addStretch(1);
    return page;
}

}  // namespace vialtrix::ui
