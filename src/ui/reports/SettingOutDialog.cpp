/*
 * Collects a range of stations and the kinds of point to export, then passes them to the writer of
 * the coordinate file. The constructor fills the controls from the station table; the export click
 * asks for a path first and reads the controls after that. Positions carry the meaning: a list
 * index becomes a table row and a check box's place becomes a kind, so the filling order and the
 * reading order must stay in step.
 */
#include "ui/reports/SettingOutDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/common/FileIO.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"
#include "core/reports/SettingOutFile.h"
#include "core/tables/StationColumns.h"

namespace vialtrix::ui {

namespace {
QString U(const char* text) { return QString::fromUtf8(text); }
}  // namespace

Tptslocacao::Tptslocacao(const Project& project, Ui& ui, QWidget* parent)
    : QDialog(parent), project_(project), ui_(ui) {
    setWindowTitle(U("Criar arquivo para locação"));
    auto* layout = new QVBoxLayout(this);

    auto* range = new QGroupBox(U("Intervalo"), this);
    auto* rangeLayout = new QFormLayout(range);
    cb1_ = new QComboBox(range);
    cb2_ = new QComboBox(range);
    cb1_->setObjectName("cb1");
    cb2_->setObjectName("cb2");
    // Item i names station row i + 1; the first and the last are chosen.
    for (int r = 1; r < project.estgrid.RowCount(); ++r) {
        // Row 0 is left out, which is why list indexes run one behind the rows.
        const QString label = QString::fromStdString(project.estgrid.Cell(est::kLabel, r));
        cb1_->addItem(label);
        cb2_->addItem(label);
    }
    // With an empty table count() - 1 is -1, which Qt takes as no selection.
    cb2_->setCurrentIndex(cb2_->count() - 1);
    rangeLayout->addRow(U("Da estaca"), cb1_);
    rangeLayout->addRow(U("À estaca"), cb2_);
    layout->addWidget(range);

    auto* what = new QGroupBox(U("Indique o que exportar"), this);
    auto* grid = new QGridLayout(what);
    // In the order of SettingOutKind.
    const char* boxes[9][2] = {
        {"oe", "Offset Esquerdo"},  {"te", "Talude esquerdo"}, {"be", "Bordo Esquerdo"},  {"ex", "Eixo"},
        {"se", "Sargeta Esquerda"}, {"bd", "Bordo Direito"},   {"sd", "Sargeta Direita"}, {"td", "Talude Direito"},
        {"od", "Offset Direito"}};
    for (int i = 0; i < 9; ++i) {
        kinds_[i] = new QCheckBox(U(boxes[i][1]), what);
        kinds_[i]->setObjectName(boxes[i][0]);
        kinds_[i]->setChecked(true);
        // Fills the grid column by column, five to a column: box 3 goes to row 3 of column 0, box
        // 6 to row 1 of column 1.
        grid->addWidget(kinds_[i], i % 5, i / 5);
    }
    layout->addWidget(what);
    cb3_ = new QCheckBox(U("Prefixo de locação no nome da estaca"), this);
    cb3_->setObjectName("cb3");
    cb3_->setChecked(true);
    layout->addWidget(cb3_);

    auto* buttons = new QHBoxLayout;
    auto* exportar = new QPushButton(U("Exportar"), this);
    exportar->setObjectName("Button1");
    auto* cancelar = new QPushButton(U("Cancelar"), this);
    cancelar->setObjectName("Button2");
    buttons->addStretch(1);
    buttons->addWidget(exportar);
    buttons->addWidget(cancelar);
    layout->addLayout(buttons);
    sb1_ = new QStatusBar(this);
    sb1_->setSizeGripEnabled(false);
    layout->addWidget(sb1_);
    connect(exportar, &QPushButton::clicked, this, &Tptslocacao::Button1Click);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Set as a member so that it can be replaced after construction; Button1Click goes through it
    // and never calls AskFileName directly.
    chooseFile = [this] { return AskFileName(); };
}

QString Tptslocacao::AskFileName() {
    QFileDialog sd1(this, U("Criar arquivo para locação"));
    sd1.setAcceptMode(QFileDialog::AcceptSave);
    sd1.setNameFilter(U("Arquivos de Coordenadas (*.coo)"));
    // Added when the typed name has no suffix: "trecho" becomes "trecho.coo".
    sd1.setDefaultSuffix("coo");
    return sd1.exec() == QDialog::Accepted && !sd1.selectedFiles().isEmpty() ? sd1.selectedFiles().first() : QString();
}

void Tptslocacao::Button1Click() {
    const QString path = chooseFile();
    if (!path.isEmpty()) {
        SettingOutChoice choice;
        // Turns list indexes back into table rows: with ten stations and the initial selection,
        // indexes 0 and 9 give rows 1 and 10.
        choice.firstRow = cb1_->currentIndex() + 1;
        choice.lastRow = cb2_->currentIndex() + 1;
        for (int i = 0; i < 9; ++i) choice.kinds[i] = kinds_[i]->isChecked();
        choice.prefixLabel = cb3_->isChecked();
        // The point being written, shown a few times a second so the export stays fast.
        QElapsedTimer shown;
        // Timing starts here, so the first name appears after 100 ms at the earliest and a shorter
        // export shows none.
        shown.start();
        auto progress = [&](const std::string& name) {
            if (shown.elapsed() < 100) return;
            shown.restart();
            sb1_->showMessage(U("Exportando ponto: ") + QString::fromStdString(name));
            // The export keeps the event loop busy, so the status bar must be painted at once; an
            // ordinary update would wait until the end.
            sb1_->repaint();
        };
        try {
            WriteSettingOutFile(path.toStdString(), project_, choice, progress);
        } catch (const FileError& e) {
            ui_.ErrorBox(U("Criar arquivo para locação").toStdString(), e.what());
        }
    }
    // Reached after a cancelled save dialog and after a reported error too, so the dialog closes
    // on each click of "Exportar".
    accept();
}

}  // namespace vialtrix::ui
