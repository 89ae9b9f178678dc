/*
 * Fills a form with one curve's superelevation values: two boxes of read-only fields side by side,
 * with a disabled pair of radio buttons at the foot of the second. The constructor does the whole
 * job, copying text out of the data record into widgets, so the record is not kept and need not
 * outlive the call. A field's object name is also its key in the record's field map, which ties
 * the lists below to the names used there.
 */
#include "ui/sections/SuperelevationDialogWindow.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "core/commands/sections/SuperelevationDialog.h"
#include "ui/common/FieldWidth.h"

namespace vialtrix::ui {

namespace {
// The length comes from the string itself, so an embedded zero byte does not cut the text short.
QString U(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

using FieldList = std::initializer_list<std::pair<const char*, const char*>>;

// Rows follow the order of the list. A key that the map lacks gives an empty field and no error,
// so a misspelt name shows up just as a blank.
QGroupBox* FieldGroup(const char* title, FieldList fields, const SuperelevationDialogData& data, QWidget* parent) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    auto* form = new QFormLayout(box);
    for (auto [name, caption] : fields) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(name);
        const auto it = data.fields.find(name);
        edit->setText(it == data.fields.end() ? QString() : U(it->second));
        edit->setReadOnly(true);
        KeepTextWhole(*edit);
        form->addRow(QString::fromUtf8(caption), edit);
    }
    return box;
}
}  // namespace

TfrmSupElev::TfrmSupElev(const SuperelevationDialogData& data, QWidget* parent) : QDialog(parent) {
    setObjectName("frmSupElev");
    setWindowTitle(QString::fromUtf8("Super Elevação "));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(FieldGroup("Dados da Curva",
                                 {{"edSE_TipoCurva", "Tipo da Curva"},
                                  {"edSE_Raio", "Raio"},
                                  {"edSE_Comp_Trans", "Comprimento da Transição"},
                                  {"edSE_Deflexao", "Deflexão"},
                                  {"edSE_Prog_FimCA", "Progressiva Final Curva Anterior"},
                                  {"edSuperElevMax", "Super Elevação Máxima Projeto %"},
                                  {"edSE_Raio_min", "Raio Mínimo do Projeto"},
                                  {"edSE_Prog_IniCP", "Progressiva Inicial Curva Posterior"}},
                                 data, this));
    // Kept in a variable because the radio group is appended to it as a last row.
    auto* super = FieldGroup("Dados da Super Elevação",
                             {{"edPAEnt", "Progressiva PA de Entrada"},
                              {"edPNEnt", "Progressiva PN de Entrada"},
                              {"edIC", "Progressiva Início Circular"},
                              {"edPNSai", "Progressiva PN de Saída"},
                              {"edPASai", "Progressiva PA de Saída"},
                              {"edCTAE", "Comprimento da Transição do Abaulamento da Entrada"},
                              {"edCTSE", "Comprimento da Transição da SuperElevação da Entrada"},
                              {"edCTSS", "Comprimento da Transição da SuperElevação da Saída"},
                              {"edCTAS", "Comprimento da Transição do Abaulamento da Saída"},
                              {"edSuperElevCC", "Super Elevação da Curva Circular %"},
                              {"edSuperElevObs", "Observações"}},
                             data, this);
    auto* values = new QGroupBox(QString::fromUtf8("Valores da Super Elevação"), super);
    values->setObjectName("rgSuperElevCM");
    auto* radios = new QHBoxLayout(values);
    int item = 0;
    for (const char* caption : {"Calculado", "Manual"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(caption), values);
        // The captions count from 0: a value of 0 checks "Calculado", 1 checks "Manual", and
        // another value leaves both unchecked.
        radio->setChecked(item++ == data.rgSuperElevCM);
        radio->setEnabled(false);
        radios->addWidget(radio);
    }
    // The cast holds because FieldGroup installs a QFormLayout; if that layout type changes, this
    // line must change with it.
    static_cast<QFormLayout*>(super->layout())->addRow(values);
    groups->addWidget(super);
    layout->addLayout(groups);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QString::fromUtf8("Fechar"));
    // Close has the reject role, so its click arrives as rejected() and not as accepted().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace vialtrix::ui
