/*
 * Asks for the data of profile drawings and passes them to the core. Tfdesperfil gathers an
 * elevation and drawing options, then gives a DrawProfile call to the runner it was constructed
 * with. TForm2 edits three texts and closes with OK only when ProfileDataProblem finds nothing
 * wrong; InstallProfileDataDialog registers it with the core as a function that returns those
 * texts or throws. The vertical exaggeration is shared through
 * project_.PerfilReferenciaDeformacao, as text, which edit1Change reads and both DesenharClick and
 * the destructor write.
 */
#include "ui/drawings/ProfileDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "cad/CadModel.h"
#include "core/common/NumberText.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/project/Project.h"

namespace vialtrix::ui {

namespace {
QString U(const char* text) { return QString::fromUtf8(text); }

// The layout gives the box to the dialog as its child, so the pointer returned needs no delete.
QCheckBox* Box(QVBoxLayout* layout, const char* name, const char* caption, bool ticked) {
    auto* box = new QCheckBox(U(caption));
    box->setObjectName(name);
    box->setChecked(ticked);
    layout->addWidget(box);
    return box;
}
}  // namespace

Tfdesperfil::Tfdesperfil(Project& project, Ui& ui, std::function<void(const std::function<void()>&)> run,
                         QWidget* parent)
    : QDialog(parent), project_(project), ui_(ui), run_(std::move(run)) {
    setWindowTitle(U("Desenhar Pefil"));
    auto* layout = new QVBoxLayout(this);
    auto* offsetLabel1 = new QLabel(U("Entre com a Elevação do Perfil em"));
    auto* offsetLabel2 = new QLabel(U("Relação às Cotas do Terreno"));
    layout->addWidget(offsetLabel1);
    layout->addWidget(offsetLabel2);
    edit1_ = new QLineEdit(QStringLiteral("0"));
    edit1_->setObjectName("edit1");
    layout->addWidget(edit1_);
    // An offset needs a profile already in the drawing.
    const bool located = project_.PerfilReferenciaLocalizado;
    // While disabled, the edit keeps its "0", and DesenharClick then draws with offset 0.
    edit1_->setEnabled(located);
    offsetLabel1->setEnabled(located);
    offsetLabel2->setEnabled(located);
    auto* dvRow = new QHBoxLayout;
    dvRow->addWidget(new QLabel(U("Exagero Vertical")));
    dv_ = new QSpinBox;
    dv_->setObjectName("dv");
    dv_->setRange(1, 10);
    dv_->setValue(10);
    dvRow->addWidget(dv_);
    layout->addLayout(dvRow);
    desgrade_ = Box(layout, "desgrade", "Desenhar Grade", true);
    descv_ = Box(layout, "descv", "Desenhar Camada Vegetal", true);
    des1cam_ = Box(layout, "des1cam", "Desenhar 1ª Camada", true);
    des2cam_ = Box(layout, "des2cam", "Desenhar 2ª Camada", true);
    des3cam_ = Box(layout, "des3cam", "Desenhar 3ª Camada", true);
    desfuros_ = Box(layout, "desfuros", "Furos de Sondagem", false);
    auto* buttons = new QHBoxLayout;
    auto* draw = new QPushButton(U("Desenhar"));
    draw->setObjectName("Desenhar");
    auto* cancel = new QPushButton(U("Cancelar"));
    buttons->addWidget(draw);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Connected after the starting "0" is in place, so edit1Change runs only for later changes.
    connect(edit1_, &QLineEdit::textChanged, this, &Tfdesperfil::edit1Change);
    connect(draw, &QPushButton::clicked, this, &Tfdesperfil::DesenharClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Either way out keeps the exaggeration chosen.
Tfdesperfil::~Tfdesperfil() { project_.PerfilReferenciaDeformacao = std::to_string(dv_->value()); }

// Switches between the ground profile and an elevated one on the exact text "0"; an edit emptied
// while typing counts as elevated. An elevated profile takes the stored exaggeration, with the
// spin box locked and the grid off. Going back to "0" unlocks both and ticks the grid again, but
// the spin box keeps the value it took.
void Tfdesperfil::edit1Change(const QString& text) {
    const bool elevated = text != QStringLiteral("0");
    if (elevated) {
        desgrade_->setChecked(false);
        if (project_.PerfilReferenciaDeformacao.empty()) project_.PerfilReferenciaDeformacao = "10";
        long double e = 10;
        // The cast drops decimals and the spin box holds values to 1..10, so a stored 2.5 shows as
        // 2. Text that is not a number leaves the spin box unchanged.
        if (TryStrToFloatDot(project_.PerfilReferenciaDeformacao, e)) dv_->setValue(static_cast<int>(e));
    } else {
        desgrade_->setChecked(true);
    }
    desgrade_->setEnabled(!elevated);
    dv_->setEnabled(!elevated);
}

void Tfdesperfil::DesenharClick() {
    // The exaggeration is not among the options passed to DrawProfile, so it goes into the project
    // before the drawing runs.
    project_.PerfilReferenciaDeformacao = std::to_string(dv_->value());
    const std::string text = Trim(edit1_->text().toStdString());
    long double offset = 0;
    // A text that is not a number keeps the dialog open for correction. An empty one passes this
    // test, skips the drawing below and closes the dialog as accepted.
    if (!text.empty() && !TryStrToFloatDot(text, offset)) {
        QMessageBox::warning(this, windowTitle(), U("A elevação do perfil deve ser um número."));
        edit1_->setFocus();
        return;
    }
    if (!text.empty()) {
        ProfileDrawingOptions options;
        options.desgrade = desgrade_->isChecked();
        options.descv = descv_->isChecked();
        options.des1cam = des1cam_->isChecked();
        options.des2cam = des2cam_->isChecked();
        options.des3cam = des3cam_->isChecked();
        options.desfuros = desfuros_->isChecked();
        hide();
        // Offset and options are copied into the function, but the project and ui are reached
        // through the dialog, so run_ must call it before the dialog is destroyed.
        run_([this, offset, options] { DrawProfile(project_, ui_, 0, offset, options); });
    }
    accept();
}

TForm2::TForm2(const ProfileData& initial, QWidget* parent) : QDialog(parent) {
    setWindowTitle(U("Dados do Perfil"));
    auto* layout = new QVBoxLayout(this);
    for (const char* line : {"A polilinha selecionada não estava", "referenciada a um perfil do sistema.",
                             " Por favor entre com os dados do perfil:"})
        layout->addWidget(new QLabel(U(line)));
    auto* form = new QFormLayout;
    Edit1_ = new QLineEdit(QString::fromStdString(initial.ProgressivaInicial));
    Edit2_ = new QLineEdit(QString::fromStdString(initial.CotaInicial));
    Edit3_ = new QLineEdit(QString::fromStdString(initial.Deformacao));
    Edit1_->setObjectName("Edit1");
    Edit2_->setObjectName("Edit2");
    Edit3_->setObjectName("Edit3");
    form->addRow(U("Progressiva Inicial:"), Edit1_);
    form->addRow(U("Cota Inicial:"), Edit2_);
    form->addRow(U("Deformação Vertical"), Edit3_);
    layout->addLayout(form);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] {
        // An empty problem text means the data are valid. Otherwise the dialog stays open with the
        // texts as typed.
        const std::string problem = ProfileDataProblem(Data());
        if (problem.empty()) {
            accept();
            return;
        }
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(problem));
    });
}

ProfileData TForm2::Data() const {
    // The values fill ProfileData by position, so their order must follow the order of its
    // members.
    return {Edit1_->text().toStdString(), Edit2_->text().toStdString(), Edit3_->text().toStdString()};
}

void InstallProfileDataDialog(QWidget* parent) {
    // The registered function can outlive the window. QPointer turns null when the parent is
    // destroyed, and the dialog then opens without a parent.
    QPointer<QWidget> owner(parent);
    SetProfileDataDialog([owner](const ProfileData& initial) {
        TForm2 dialog(initial, owner);
        // Closed without OK: no description, no reference.
        if (dialog.exec() != QDialog::Accepted) throw CadError("Dados do perfil não informados.");
        return dialog.Data();
    });
}

}  // namespace vialtrix::ui
