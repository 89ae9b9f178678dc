/*
 * Builds the two automatic curve dialogs on a common frame and sends their field texts to the
 * core. The derived constructors add fields and buttons in display order through AddField,
 * AddGroups and AddButtons, which registers the edits by name in fields_. Apply then calls the
 * dialog's own RunCommand, which reads the texts back by those names, and the result decides
 * whether the dialog closes.
 */
#include "ui/geometry/horizontal/AutoCurveDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/RunCommand.h"
#include "core/commands/curves/AutoCurves.h"
#include "ui/common/AlignEdit.h"

namespace vialtrix::ui {

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

}  // namespace

AutoCurveDialog::AutoCurveDialog(Project& project, Ui& ui, const char* objectName, const QString& title,
                                 QWidget* parent)
    : QDialog(parent), project_(project), ui_(ui) {
    setObjectName(objectName);
    setWindowTitle(title);
    // Passing the dialog installs the layout on it; the Add methods and derived constructors fetch
    // it with layout() and rely on its being a QVBoxLayout.
    new QVBoxLayout(this);
}

TAlignEdit* AutoCurveDialog::AddField(QGridLayout* grid, int row, const char* name, const char* caption, bool angle) {
    auto* edit = new TAlignEdit;
    edit->setObjectName(name);
    edit->SetEntrada(angle ? Tentrada::enAngulo : Tentrada::enDistancia);
    // The form passes Enter on as Tab.
    edit->SetExitOnReturn(true);
    if (angle) {
        // Angle texts go through the core both on entering and on leaving the field; distances get
        // no such step here.
        connect(edit, &TAlignEdit::entered, edit,
                [edit] { edit->setText(QString::fromStdString(AngleFieldEntered(edit->text().toStdString()))); });
        connect(edit, &TAlignEdit::exited, edit,
                [edit] { edit->setText(QString::fromStdString(AngleFieldLeft(edit->text().toStdString()))); });
    }
    grid->addWidget(new QLabel(U(caption)), row, 0);
    grid->addWidget(edit, row, 1);
    // The map copies the name into its key, so a temporary string, as AddGroups passes, is enough.
    fields_[name] = edit;
    return edit;
}

void AutoCurveDialog::AddGroups(std::initializer_list<FieldSpec> specs) {
    for (int n : {1, 2}) {
        const std::string k = std::to_string(n);
        auto* box = new QGroupBox(QString::fromStdString("Grupo " + k));
        box->setObjectName(QString::fromStdString("g" + k));
        auto* grid = new QGridLayout(box);
        int row = 0;
        // The group number completes the name: prefix "rm" gives "rm1" and "rm2", which stay apart
        // from the single field "rm" of Tautovert.
        for (const FieldSpec& f : specs) AddField(grid, row++, (f.prefix + k).c_str(), f.caption, f.angle);
        layout()->addWidget(box);
    }
}

void AutoCurveDialog::AddButtons() {
    auto* aplicar = new QPushButton("Aplicar");
    aplicar->setObjectName("Button1");
    auto* cancelar = new QPushButton("Cancelar");
    cancelar->setObjectName("Button2");
    // In a dialog, an auto-default button is pressed by Enter, which here has to move to the next
    // field instead.
    for (QPushButton* b : {aplicar, cancelar}) b->setAutoDefault(false);
    connect(aplicar, &QPushButton::clicked, this, &AutoCurveDialog::Apply);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(aplicar);
    buttons->addWidget(cancelar);
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
}

// A name that was never added makes Field throw std::out_of_range, so names here must match those
// given to AddField and AddGroups.
std::string AutoCurveDialog::Text(const char* name) const { return Field(name)->text().toStdString(); }

void AutoCurveDialog::Apply() {
    bool close = false;
    // The qualified name picks the free function; inside the class, plain RunCommand means the
    // virtual method. close starts as false, so a command that throws does not close the dialog.
    vialtrix::RunCommand(ui_, [&] { close = RunCommand(); });
    if (close) accept();
}

Tautohorz::Tautohorz(Project& project, Ui& ui, QWidget* parent)
    : AutoCurveDialog(project, ui, "Tautohorz", U("Auto Definição de Curvas Horizontais"), parent) {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* top = new QGridLayout;
    layout->addLayout(top);
    AddField(top, 0, "edm", "Deflexão Mínima", true);
    AddGroups({{"df", "Até Deflexão", true}, {"rm", "Raio das Curvas", false}, {"am", "Afastamento Máximo", false}});
    AddButtons();
}

bool Tautohorz::RunCommand() {
    // The texts fill the struct by position, and swapping two would still compile because all are
    // strings.
    const AutoHorizontalFields f{Text("edm"), Text("df1"), Text("rm1"), Text("am1"),
                                 Text("df2"), Text("rm2"), Text("am2")};
    return AutoDefineHorizontalCurves(project_, ui_, f);
}

Tautovert::Tautovert(Project& project, Ui& ui, QWidget* parent)
    : AutoCurveDialog(project, ui, "Tautovert", U("Auto Definição das Curvas Verticais"), parent) {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* top = new QGridLayout;
    layout->addLayout(top);
    AddField(top, 0, "rm", "Diferença Mínima entre Rampas", false);
    AddGroups({{"l", "L das Curvas", false}, {"rm", "Até Dif. Rampa", false}});
    apc_ = new QCheckBox("Apagar Todas as Curvas Verticais");
    apc_->setObjectName("apc");
    apc_->setChecked(true);
    layout->addWidget(apc_);
    AddButtons();
}

bool Tautovert::RunCommand() {
    // Within a group the length comes before the ramp difference, as in the constructor; the tick
    // box goes last.
    const AutoVerticalFields f{Text("rm"), Text("l1"), Text("rm1"), Text("l2"), Text("rm2"), apc_->isChecked()};
    return AutoDefineVerticalCurves(project_, ui_, f);
}

}  // namespace vialtrix::ui
