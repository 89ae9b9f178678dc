/*
 * Builds the two report pages as plain widgets whose behaviour lives in lambdas. A click builds
 * its document inside the command runner; an optional left empty there means the report did not
 * come about, and nothing is shown. Showing, printing and editing happen after the runner has
 * returned. The lambdas keep the addresses of the project and the Ui, so both must outlive the
 * pages.
 */
#include "ui/reports/ReportsPages.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <optional>

#include "core/common/ProgramFolder.h"

#include "core/project/Project.h"
#include "core/common/FileIO.h"
#include "core/common/TextCodec.h"
#include "core/common/Ui.h"
#include "core/reports/CurveReports.h"
#include "core/reports/ServiceNotes.h"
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
    // Pointers let the lambdas capture by value and still read the live project instead of a copy
    // of it.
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
        // The builder and the title are copied into the lambda because the table and the loop
        // variables are gone by the time of a click. The report is built on the click, so it shows
        // the project as it is then.
        QObject::connect(button, &QPushButton::clicked, page, [run, build = b.build, title, page] {
            std::optional<ReportDocument> document;
            // If the builder throws, the assignment never happens and the document stays empty.
            // The preview waits until the runner has returned, because it is modal and would
            // otherwise hold up the refresh of the views until it was closed.
            run([&] { document = LayOutReport(build()); });
            if (document) ShowReportPreview(*document, title, page);
        });
    }
    outer->addWidget(group);
    outer->addStretch(1);
    return page;
}

namespace {

// The notes to the destination of `rgdest`: 0 printer, 1 preview, 2 text file.
// The text file is the only file written, chosen in the save dialog, which asks
// before replacing it; a PDF is saved from the preview.
void PrintServiceNotes(const ReportDocument& document, int destination, QWidget* parent, Ui& ui) {
    const QString title = U("Nota de Serviço");
    if (destination == 1) return ShowReportPreview(document, title, parent);
    if (destination == 0) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setDocName(title);
        QPrintDialog dialog(&printer, parent);
        // PaintReport sets the paper after the dialog has closed, so the document's page size
        // replaces a paper size picked there.
        if (dialog.exec() == QDialog::Accepted) PaintReport(document, printer);
        return;
    }
    const std::optional<std::string> path =
        ui.ChooseSaveFile(title.toStdString(), "Texto|*.txt", title.toStdString() + ".txt");
    // No path means the save dialog was cancelled, and nothing is written.
    if (!path) return;
    // This runs after the command runner has returned, so a file error has to be reported here.
    try {
        WriteTextLines(*path, ReportDocumentText(document));
    } catch (const FileError& e) {
        ui.ErrorBox(kNotesErrorCaption, e.what());
    }
}

// "Edição do Relatório de Nota de Serviço": the template's text, its preview on
// the open project and "Salvar".
void EditNotesTemplate(const Project& project, Ui& ui, const QString& path, QWidget* parent) {
    // The editor lives on the stack and exec() blocks until it closes, which is why the lambdas
    // below may capture the locals by reference.
    QDialog editor(parent);
    editor.setWindowTitle(U("Edição do Relatório de Nota de Serviço"));
    editor.setGeometry(100, 50, 600, 400);
    auto* layout = new QVBoxLayout(&editor);
    auto* text = new QPlainTextEdit(&editor);
    text->setObjectName("modelo");
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The template is stored in Windows-1252, so its bytes are converted before Qt reads them as
    // UTF-8.
    text->setPlainText(QString::fromStdString(Cp1252ToUtf8(ReadFileBytes(path.toStdString()))));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close, &editor);
    QPushButton* preview = buttons->addButton(U("Visualizar"), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    // Shared by the preview and by saving: returns the template in the editor, or nothing after
    // telling the user why it does not parse.
    auto parsed = [&]() -> std::optional<ReportTemplate> {
        std::string error;
        auto t = ParseReportTemplate(text->toPlainText().toStdString(), error);
        if (!t) ui.ErrorBox(kNotesErrorCaption, "Modelo de Relatório inválido:\n" + error);
        return t;
    };
    QObject::connect(preview, &QPushButton::clicked, &editor, [&] {
        // Renders the text as it stands in the editor, saved or not. SystemReportClock() returns a
        // clock, and the second pair of parentheses reads it.
        if (const auto t = parsed())
            ShowReportPreview(
                RenderReportTemplate(*t, ServiceNotesData(project), ReportDateText(SystemReportClock()())),
                U("Nota de Serviço"), &editor);
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &editor, [&] {
        // A template that does not parse is not written, so the file keeps its last saved text.
        // Saving leaves the editor open, since this signal is not connected to accept().
        if (!parsed()) return;
        try {
            QString body = text->toPlainText();
            // Ends the last line, so "a\nb" goes on as "a\nb\n" and a text that already ends in a
            // newline is unchanged.
            if (!body.endsWith('\n')) body += '\n';
            WriteFileAtomically(path.toStdString(), EncodeLines(DecodeLines(body.toStdString())));
        } catch (const FileError& e) {
            ui.ErrorBox(kNotesErrorCaption, e.what());
        }
    });
    // "Close" arrives here as rejected and drops unsaved text without asking.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &editor, &QDialog::reject);
    editor.exec();
}

}  // namespace

QWidget* MakeServiceNotesPage(Project& project, Ui& ui, ProjectCommandRunner run) {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* group = new QGroupBox(U("Nota de Serviço"), page);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(new QLabel(U("Modelo do Relatório"), group));
    auto* path = new QLineEdit(QString::fromStdString(DefaultNotesTemplatePath()), group);
    path->setObjectName("identreledit6");
    layout->addWidget(path);
    auto* destination = new QGroupBox(U("Destino"), group);
    destination->setToolTip(U("Indique o destino da impressão. Se direto para a impressora, visualização ou arquivo."));
    auto* rgdest = new QButtonGroup(destination);
    auto* destinationLayout = new QHBoxLayout(destination);
    // The ids follow the order of the captions, and PrintServiceNotes takes them as its
    // destination: 0 "Impressora", 1 "Visualizar", 2 "Arquivo". Reordering the captions means
    // changing both.
    int id = 0;
    for (const char* item : {"Impressora", "Visualizar", "Arquivo"}) {
        auto* radio = new QRadioButton(U(item), destination);
        rgdest->addButton(radio, id++);
        destinationLayout->addWidget(radio);
    }
    rgdest->button(1)->setChecked(true);
    destination->setObjectName("rgdest");
    layout->addWidget(destination);
    auto* buttons = new QHBoxLayout;
    auto* imprimir = new QPushButton(U("Imprimir"), group);
    imprimir->setObjectName("Button1");
    auto* editar = new QPushButton(U("Editar"), group);
    editar->setObjectName("Button6");
    buttons->addWidget(imprimir);
    buttons->addWidget(editar);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    outer->addWidget(group);
    outer->addStretch(1);
    Project* p = &project;
    Ui* u = &ui;
    // "Editar" opens the editor where "Imprimir" would print; both check the project first.
    auto command = [=](bool edit) {
        std::optional<ReportDocument> document;
        // The path is read at the click, so an edit made in the field counts without any further
        // step.
        const std::string file = MapStoredPath(path->text().toStdString());
        run([&] { document = ServiceNotesReport(*p, file, SystemReportClock(), *u); });
        // Stays empty when the report failed inside the runner; neither the editor nor the output
        // is opened then. For "Editar" the finished document serves as the check alone and is not
        // used further.
        if (!document) return;
        if (edit)
            EditNotesTemplate(*p, *u, QString::fromStdString(file), page);
        else
            PrintServiceNotes(*document, rgdest->checkedId(), page, *u);
    };
    QObject::connect(imprimir, &QPushButton::clicked, page, [command] { command(false); });
    QObject::connect(editar, &QPushButton::clicked, page, [command] { command(true); });
    return page;
}

}  // namespace vialtrix::ui
