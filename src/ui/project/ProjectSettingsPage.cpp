/*
 * Shows the project's settings on five tabs and writes each change straight into
 * Project::settings, with no separate confirmation. The add functions create a control, tie it to
 * a member of Settings by member pointer and record the pair, so refresh() can reload the controls
 * from those lists. A change by the user goes through a setter or directly into the member, then
 * through changed(), which refreshes the page and emits controlChanged with the control's name.
 * Text the settings cannot take stays in its field until the field is left, when the text on entry
 * is restored.
 */
#include "ui/project/ProjectSettingsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/common/CellText.h"
#include "core/common/ProgramFolder.h"
#include "core/project/DesignCriteria.h"
#include "core/project/ProjectConfig.h"
#include "core/project/SettingBounds.h"
#include "ui/common/AlignEdit.h"
#include "ui/common/ScrollingPage.h"

namespace vialtrix::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Stacks the parts from top to bottom and wraps them in a scrolling page. The stretch at the end
// takes the spare height, so the groups stay together at the top. The layout makes each part a
// child of the page, which then owns it.
QWidget* Column(std::initializer_list<QWidget*> parts) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (QWidget* w : parts) layout->addWidget(w);
    layout->addStretch();
    return ScrollingPage(page);
}

// Returns the box and hands its layout back through `form`, so the caller's null pointer is set
// before the first addEdit uses it.
QGroupBox* FormGroup(const QString& title, QFormLayout*& form) {
    auto* box = new QGroupBox(title);
    form = new QFormLayout(box);
    return box;
}

}  // namespace

ProjectSettingsPage::ProjectSettingsPage(Project& project, Ui& ui, QWidget* parent)
    : QWidget(parent), project_(project), ui_(ui) {
    setObjectName("Configuracoes");
    pages_ = new QTabWidget;
    pages_->setObjectName("PageControl8");
    // The order of the tabs fixes the index that onPageChanged passes to PageControl8Change;
    // "Geral" is 0 and the vehicle page is 3. A tab inserted between them shifts the later
    // indexes.
    pages_->addTab(buildGeral(), "Geral");
    pages_->addTab(buildDadosRodovia(), "Dados da Rodovia");
    pages_->addTab(buildProcessos(), "Processos Automáticos / Mensagens");
    pages_->addTab(buildSuperElevacao(), "Cálculo de Super Elevação e Super Largura");
    pages_->addTab(buildVolume(), "Cálculo de Volume");
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged and would run the page check during construction.
    connect(pages_, &QTabWidget::currentChanged, this, &ProjectSettingsPage::onPageChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buildButtons());
    // Has to follow buildButtons, which creates the label that refresh() writes to.
    refresh();
}

QWidget* ProjectSettingsPage::buildGeral() {
    QFormLayout* folder = nullptr;
    QGroupBox* folderBox = FormGroup("Diretório das Secoes Tipo", folder);
    // The template folder is the one text field with its own setter; the other edits write their
    // member directly.
    addEdit(folder, "esectipo", "", &Settings::esectipo, false, &SetEsectipo);
    QFormLayout* widths = nullptr;
    QGroupBox* widthBox = FormGroup("Interpolação das seções transversais", widths);
    addEdit(widths, "Edit31", "Largura da Seção à Direita", &Settings::Edit31);
    addEdit(widths, "Edit32", "Largura da Seção à Esquerda", &Settings::Edit32);
    return Column({folderBox, widthBox,
                   addRadioGroup("rgNotacaoEstaca", "Notação do Estaqueamento", {"Estacas", "Kilometragem"},
                                 &Settings::rgNotacaoEstaca, nullptr),
                   addChecks("Opções", {{"cbSalvarCad", "Salvar CAD/Projeto Automaticamente", &Settings::cbSalvarCad},
                                        {"destaq", "Desenhar Estaqueamento ao desenhar traçado", &Settings::destaq},
                                        {"destaqgr", "Desenhar Estaqueamento ao desenhar greide", &Settings::destaqgr},
                                        {"checkSink", "Desativar Reação ao AutoCAD", &Settings::checkSink}})});
}

// The criteria fields are disabled, so they cannot be typed here. Class and relief go through
// setters that receive the whole project, and the refresh after each choice shows whatever
// criteria the settings then hold.
QWidget* ProjectSettingsPage::buildDadosRodovia() {
    QFormLayout* form = nullptr;
    QGroupBox* criteria = FormGroup("Parâmetros", form);
    addEdit(form, "editvelocdiret", "Velocidade Diretriz:", &Settings::editvelocdiret, true);
    addEdit(form, "editraiomin", "Raio Mínimo:", &Settings::editraiomin, true);
    addEdit(form, "editrampamax", "Rampa Máxima:", &Settings::editrampamax, true);
    addEdit(form, "editkminconvexa", "K Mínimo (convexas):", &Settings::editkminconvexa, true);
    addEdit(form, "editkminconcava", "K Mínimo (côncavas):", &Settings::editkminconcava, true);
    addEdit(form, "editsuperelevperc", "Super Elevação Máxima %", &Settings::editsuperelevperc, true);
    addEdit(form, "editlarguratotaldapistapadrao", "Largura Total da Pista", &Settings::editlarguratotaldapistapadrao,
            true);
    return Column({addRadioGroup("groupclasse", "Classe do Rodovia",
                                 {"Classe 0", "Classe 1", "Classe 2", "Classe 3", "Classe 4-A", "Classe 4-B"},
                                 &Settings::groupclasse, &SetGroupClasse),
                   addRadioGroup("grouprelevo", "Relevo ao longo da rodovia", {"Plano", "Ondulado", "Montanhoso"},
                                 &Settings::grouprelevo, &SetGroupRelevo),
                   criteria});
}

// Each box here simply stores its tick, except `cbinter` and `nmdt`, which have a further step in
// onCheckClicked.
QWidget* ProjectSettingsPage::buildProcessos() {
    return Column({
        addChecks("Calcular Automaticamente", {{"estbox", "Estaqueamento", &Settings::estbox},
                                               {"Greidebox", "Greide", &Settings::Greidebox},
                                               {"projbox", "Projeto", &Settings::projbox},
                                               {"volbox", "Volume", &Settings::volbox},
                                               {"autobox", "Atualizar Desenho Automaticamente", &Settings::autobox},
                                               {"checkelevacao", "Super Elevação", &Settings::checkelevacao},
                                               {"checklargura", "Super Largura", &Settings::checklargura},
                                               {"checkperfgeo", "Perfil Geológico", &Settings::checkperfgeo}}),
        addChecks("Opções",
                  {{"cbinter", "Interpolar Estaqueamento e Seções Transversais Automaticamente", &Settings::cbinter},
                   {"nmdt", "Não Interpolar Nada (Usar Levantamento Convencional)", &Settings::nmdt},
                   {"redperfil", "Redesenhar Perfil ao Modificar Traçado", &Settings::redperfil},
                   {"checkextenc", "Extender/Encolher Final do Projeto Vertical", &Settings::checkextenc}}),
        addChecks(
            "Mensagens de Verificação",
            {{"checkraiominimo", "Verificar Raio Mínimo", &Settings::checkraiominimo},
             {"checkcomptransicao", "Verificar Comprimento de Transição", &Settings::checkcomptransicao},
             {"checkrampamaxima", "Verificar Rampa Máxima", &Settings::checkrampamaxima},
             {"checkcompminimocv", "Verificar Comprimento Mínimo da Curva Vertical", &Settings::checkcompminimocv}}),
    });
}

QWidget* ProjectSettingsPage::buildSuperElevacao() {
    QFormLayout* form = nullptr;
    QGroupBox* vehicle = FormGroup("Parâmetros dos Veículos", form);
    // These three edits are kept apart because refresh() enables or disables them together,
    // according to VehicleFieldsEnabled. The braces are evaluated from left to right, so the rows
    // appear in the order written.
    vehicleEdits_ = {
        addEdit(form, "editlargurafisica", "Largura Física do Veículo (L)", &Settings::editlargurafisica),
        addEdit(form, "editdistanciaeixo", "Distância entre eixos (E)", &Settings::editdistanciaeixo),
        addEdit(form, "editbalancodireito", "Balanço direito do veículo (F)", &Settings::editbalancodireito),
    };
    // SetRadioGabarito gets the whole project, so a choice of vehicle can reach beyond its own
    // index; the refresh that follows shows the vehicle fields as they then stand.
    return Column(
        {addRadioGroup("radiogabarito", "Gabarito dos Veículos do Projeto",
                       {"Veículos CO", "Veículos SR", "Definir Gabarito"}, &Settings::radiogabarito, &SetRadioGabarito),
         vehicle,
         addRadioGroup("groupsimetriasl", "Distribuição da Super Largura",
                       {"Distribuição Simétrica", "Distribuição Assimétrica"}, &Settings::groupsimetriasl, nullptr)});
}

QWidget* ProjectSettingsPage::buildVolume() {
    QFormLayout* form = nullptr;
    QGroupBox* factors = FormGroup("Fatores de Empolamento", form);
    addEdit(form, "fatempolcv", "Fator de Empolamento Geral:", &Settings::fatempolcv);
    addEdit(form, "fatempol1c", "1ª Categoria:", &Settings::fatempol1c);
    addEdit(form, "fatempol2c", "2ª Categoria:", &Settings::fatempol2c);
    addEdit(form, "fatempol3c", "3ª Categoria:", &Settings::fatempol3c);
    return Column({addChecks("", {{"cbvsarg", "Calcular Volume de Sarjeta Separado", &Settings::cbvsarg},
                                  {"nccv", "Calcular Camadas Geológicas", &Settings::nccv},
                                  {"checkvolumeinclinado", "Volume Baseado em Distância Inclinada",
                                   &Settings::checkvolumeinclinado}}),
                   factors});
}

// The label takes all the spare width through its stretch of 1, which leaves the buttons at the
// left.
QWidget* ProjectSettingsPage::buildButtons() {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    addButton(layout, "Button7", "Abrir Configuração", &OpenProjectConfig);
    addButton(layout, "Button8", "Salvar Configuração", &SaveProjectConfig);
    addButton(layout, "Button9", "Usar como Padrão", &UseProjectConfigAsDefault);
    labelconfiguracao_ = new QLabel;
    labelconfiguracao_->setObjectName("labelconfiguracao");
    layout->addWidget(labelconfiguracao_, 1);
    return bar;
}

// The lambdas keep `name` as a bare pointer, so it must be a string literal or otherwise outlive
// the page. The same holds for the names given to addChecks, addRadioGroup and addButton.
QLineEdit* ProjectSettingsPage::addEdit(QFormLayout* form, const char* name, const QString& caption,
                                        std::string Settings::*field, bool readOnly, TextSetter setter) {
    // Every field but the template folder holds a number.
    auto* edit = new TAlignEdit;
    edit->setObjectName(name);
    edit->SetEntrada(field == &Settings::esectipo ? Tentrada::enString : Tentrada::enDistancia);
    edit->setEnabled(!readOnly);
    form->addRow(caption, edit);
    // From here on refresh() keeps the field equal to its setting.
    edits_.push_back({edit, field});
    // The edit's own text: a refused keystroke has been taken back from it. A text
    // beyond the setting's bound, or a needed setting emptied, stays in the field only,
    // never in the settings (a save meanwhile keeps the last value taken); when the field
    // is left with it, a message names the field and the text on entry comes back.
    connect(edit, &QLineEdit::textEdited, this, [this, name, field, setter, edit] {
        const std::string text = edit->text().toStdString();
        // try_emplace stores the setting only at the first keystroke after entry and leaves it
        // alone at later ones. This matters because accepted keystrokes change the setting: if
        // "7.20" is shortened to "7" and then emptied, the setting may already hold "7", while the
        // text to restore is still "7.20".
        entryTexts_.try_emplace(edit, project_.settings.*field);
        if (LeftSettingProblem(field, text)) return;
        setText(name, field, setter, text);
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, name, field, setter, edit] {
        const auto entry = entryTexts_.find(edit);
        // No stored text means nothing was typed since the last time the field was left, so there
        // is nothing to check.
        if (entry == entryTexts_.end()) return;
        const std::string onEntry = entry->second;
        // Removed before any message is shown. Return emits editingFinished and the message box
        // then takes the focus, which can emit it again; the second call finds no entry and stops.
        entryTexts_.erase(entry);
        // Read before setText below, whose refresh replaces the field's content with the restored
        // text.
        const std::string left = edit->text().toStdString();
        const auto problem = LeftSettingProblem(field, left);
        if (!problem) return;
        setText(name, field, setter, onEntry);
        // A field entered without a value ("Definir Gabarito" empties the vehicle's) and
        // left without one lost nothing: the calculations that need it say so.
        if (HoldsValue(onEntry) || HoldsValue(left)) ui_.ErrorBox("Configurações", *problem + ".");
    });
    return edit;
}

// Builds one box for each spec. The lambda copies the name and the member pointer, since the list
// of specs is gone once the call returns, long before a box is clicked.
QGroupBox* ProjectSettingsPage::addChecks(const QString& title, std::initializer_list<CheckSpec> boxes) {
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    for (const CheckSpec& spec : boxes) {
        auto* box = new QCheckBox(spec.caption);
        box->setObjectName(spec.name);
        layout->addWidget(box);
        checks_.push_back({box, spec.field});
        // Uses clicked, which setChecked does not emit, so refresh() can set the boxes without
        // starting the handler.
        connect(box, &QCheckBox::clicked, this,
                [this, name = spec.name, field = spec.field](bool ticked) { onCheckClicked(name, field, ticked); });
    }
    return group;
}

// The button ids are the positions in `items` counted from 0, and the setting holds that id:
// "Classe 4-B", the sixth item, is 5. Reordering the items would therefore change the meaning of
// stored values.
QGroupBox* ProjectSettingsPage::addRadioGroup(const char* name, const QString& title, const QStringList& items,
                                              int Settings::*field, RadioSetter setter) {
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i]);
        layout->addWidget(button);
        group->addButton(button, i);
    }
    radios_.push_back({group, field});
    connect(group, &QButtonGroup::idClicked, this, [this, name, field, setter](int index) {
        // A setter replaces the plain assignment altogether, so it is up to the setter to store
        // the index.
        if (setter)
            setter(project_, index);
        else
            project_.settings.*field = index;
        changed(name);
    });
    return box;
}

void ProjectSettingsPage::addButton(QLayout* layout, const char* name, const QString& caption,
                                    void (*command)(Project&, Ui&)) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    layout->addWidget(button);
    // The commands return nothing, so the page cannot tell whether a configuration was really
    // opened or saved. It refreshes in every case, which also picks up settings replaced as a
    // whole.
    connect(button, &QPushButton::clicked, this, [this, name, command] {
        command(project_, ui_);
        changed(name);
    });
}

// Shared by typing and by the return of the text on entry, so a restored value passes through the
// same setter and sends the same signal as a typed one.
void ProjectSettingsPage::setText(const char* name, std::string Settings::*field, TextSetter setter,
                                  const std::string& text) {
    if (setter)
        setter(project_, text);
    else
        project_.settings.*field = text;
    changed(name);
}

void ProjectSettingsPage::onCheckClicked(const char* name, bool Settings::*field, bool ticked) {
    // The tick is stored first because cbinterClick and nmdtClick receive only the project and
    // have no other way to learn the new state. Boxes they alter in turn are updated on screen by
    // changed().
    project_.settings.*field = ticked;
    if (field == &Settings::cbinter) cbinterClick(project_);
    if (field == &Settings::nmdt) nmdtClick(project_);
    changed(name);
}

// Runs when the new tab is already showing, so a page that is not allowed has to be left again
// rather than held back.
void ProjectSettingsPage::onPageChanged(int page) {
    if (refreshing_) return;
    const int allowed = PageControl8Change(project_.settings, page);
    if (allowed == page) return;
    // This emits currentChanged once more and enters this function with `allowed`. The nested call
    // ends at the comparison above as long as PageControl8Change accepts the page it has just
    // named.
    pages_->setCurrentIndex(allowed);
    // The designer is told what keeps the page, not left clicking a tab that does not open.
    ui_.Ask("Configurações",
            "O gabarito do veículo (\"Definir Gabarito\") está incompleto: preencha " +
                CaptionList(EmptyVehicleFields(project_.settings)) + " antes de abrir outra página.",
            Buttons::Ok, MessageIcon::Warning);
}

void ProjectSettingsPage::changed(const char* name) {
    // The refresh comes before the signal, so whoever receives controlChanged finds the page
    // already in step with the settings.
    refresh();
    emit controlChanged(QString::fromLatin1(name));
}

// Copies the settings to the controls and never the other way. No loop arises, because the edits,
// boxes and radio buttons are connected to signals that only the user's actions emit, not setText
// or setChecked.
void ProjectSettingsPage::refresh() {
    refreshing_ = true;
    const Settings& s = project_.settings;
    for (const EditBinding& b : edits_) {
        // The template folder is shown as the folder the templates are read from.
        const QString text = Q(b.field == &Settings::esectipo ? MapStoredPath(s.esectipo) : s.*b.field);
        // Equal text is not written again: setText moves the cursor to the end, and since this
        // runs after each accepted keystroke, typing in the middle of a number would otherwise
        // make the cursor jump.
        if (b.edit->text() != text) b.edit->setText(text);
    }
    for (const CheckBinding& b : checks_) b.box->setChecked(s.*b.field);
    for (const RadioBinding& b : radios_) {
        if (QAbstractButton* button = b.group->button(s.*b.field)) {
            button->setChecked(true);
        } else {  // an index without an item: no item checked
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted while the buttons are cleared and then put back.
            b.group->setExclusive(false);
            for (QAbstractButton* other : b.group->buttons()) other->setChecked(false);
            b.group->setExclusive(true);
        }
    }
    // Done on each refresh, so the vehicle fields follow the choice of vehicle at once, including
    // one that came with an opened configuration.
    for (QLineEdit* edit : vehicleEdits_) edit->setEnabled(VehicleFieldsEnabled(s));
    labelconfiguracao_->setText(Q(s.labelconfiguracao));
    refreshing_ = false;
}

}  // namespace vialtrix::ui
