/*
 * Shows the PIV list beside the data of the selected vertical curve and lets the designer choose
 * the curve type and type its lengths. PivPanel holds the state and the widgets only mirror it: a
 * handler copies the user's input into the panel, runs a core function on it through RunCommand,
 * and showPanel writes the whole panel back to the controls. Handlers that changed a curve end
 * with projectChanged. While showPanel writes, `showing_` keeps the signals it causes from being
 * taken for user input.
 */
#include "ui/geometry/vertical/VerticalCurvePage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/common/RunCommand.h"
#include "core/common/ProcessLog.h"
#include "core/drawings/DrawingServices.h"
#include "ui/common/AlignEdit.h"
#include "ui/common/ScrollingPage.h"

namespace vialtrix::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLineEdit* ReadOnlyField(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

// A value label of a key-point or PIV box.
// A value label under its caption; without a caption (a value that names itself,
// "Estaca:  12+5.000") across the whole row.
QLabel* Value(QFormLayout* form, const char* caption, const char* name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    if (*caption)
        form->addRow(caption, label);
    else
        form->addRow(label);
    return label;
}

bool IsNavigationKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

}  // namespace

// The three build functions create the controls that showPanel writes to, so refresh() has to come
// last.
VerticalCurvePage::VerticalCurvePage(Project& project, Ui& ui, QWidget* parent)
    : QWidget(parent), project_(project), ui_(ui) {
    setObjectName("CurvasVerticais");
    tree_ = new QTreeWidget;
    tree_->setObjectName("tvpiv");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    tree_->installEventFilter(this);
    // A click loads the curve and clears the keyboard flag. The connection below acts only while
    // that flag is set, so after a click, plain changes of the current item load nothing until a
    // navigation key is pressed again.
    connect(tree_, &QTreeWidget::itemClicked, this, [this] { onTreeSelection(false); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
        if (panel_.NavegacaoTecladoPIV) onTreeSelection(true);
    });
    // "Apagar Curva Selecionada" does nothing: a curve is removed by emptying its type.
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction("Apagar Curva Selecionada");
        menu.exec(tree_->viewport()->mapToGlobal(at));
    });

    auto* drawGrade = new QPushButton("Desenhar Greide");
    drawGrade->setObjectName("bdesgreide2");
    connect(drawGrade, &QPushButton::clicked, this, [this] {
        RunCommand(ui_, [this] { DrawGrade(project_, ui_, 0); });
        EndProcess(ui_, true);
    });

    auto* panel = new QWidget;
    auto* side = new QVBoxLayout(panel);
    side->setContentsMargins(0, 0, 0, 0);
    side->addWidget(buildDefinition());
    side->addWidget(buildParabola());
    side->addWidget(buildCurveData());
    side->addWidget(drawGrade);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addWidget(ScrollingPage(panel), 2);
    refresh();
}

QWidget* VerticalCurvePage::buildDefinition() {
    auto* box = new QGroupBox("Definição da Curva Vertical");
    auto* form = new QFormLayout(box);
    cb2_ = new QComboBox;
    cb2_->setObjectName("cb2");
    // The item order matters: showPanel and onCurveTypeChosen both take index 1 as the parabola
    // and index 0 as no curve.
    cb2_->addItems({"", kParabolaCurve});
    connect(cb2_, &QComboBox::activated, this, &VerticalCurvePage::onCurveTypeChosen);
    rpa_ = ReadOnlyField("rpa");
    rpp_ = ReadOnlyField("rpp");
    form->addRow("Tipo de Curva", cb2_);
    form->addRow("Rampa Anterior", rpa_);
    form->addRow("Rampa Posterior", rpp_);
    return box;
}

// Typing and leaving are handled apart: each edit by the user calls ParabolaFieldKeyPress, while
// the calculation waits for the field to be left. `field` tells the core which of the five lengths
// was the one typed.
TAlignEdit* VerticalCurvePage::addLength(QFormLayout* form, const char* name, const char* caption,
                                         ParabolaField field) {
    auto* edit = new TAlignEdit;
    edit->setObjectName(name);
    edit->SetEntrada(Tentrada::enDistancia);
    connect(edit, &QLineEdit::textEdited, this, [this] { ParabolaFieldKeyPress(panel_); });
    connect(edit, &TAlignEdit::exited, this, [this, edit, field] { onFieldExit(edit, field); });
    form->addRow(caption, edit);
    return edit;
}

QWidget* VerticalCurvePage::buildParabola() {
    gppar_ = new QGroupBox(kParabolaCurve);
    gppar_->setObjectName("gppar");
    auto* form = new QFormLayout(gppar_);
    dtl_ = addLength(form, "dtl", "Dist. Total (L)", ParabolaField::dtl);
    dpl1_ = addLength(form, "dpl1", "Dist. Parcial L1", ParabolaField::dpl1);
    dpl2_ = addLength(form, "dpl2", "Dist. Parcial L2", ParabolaField::dpl2);
    rv_ = addLength(form, "rv", "Raio Vetor", ParabolaField::rv);
    ddv_ = addLength(form, "ddv", "Dist. Dupla Visib.", ParabolaField::ddv);
    return gppar_;
}

QWidget* VerticalCurvePage::buildCurveData() {
    gppar2_ = new QGroupBox(kParabolaCurve);
    gppar2_->setObjectName("gppar2");
    auto* layout = new QVBoxLayout(gppar2_);
    lmincv_ = new QLabel;
    lmincv_->setObjectName("lmincv");
    layout->addWidget(lmincv_);
    auto* points = new QHBoxLayout;
    // `v` runs through the whole of values_: 0 to 2 for PTV, 3 to 5 for PCV, 6 to 11 for the PIV
    // rows. showPanel lists its texts in this same order, so a row added or moved here must be
    // added or moved there, and the array and its loop resized.
    int v = 0;
    for (const char* name : {"PTV", "PCV"}) {
        auto* box = new QGroupBox(name);
        auto* form = new QFormLayout(box);
        const std::string prefix = name == std::string("PTV") ? "ptv" : "pcv";
        // The object name is prefix plus suffix, here "ptvestaca" or "pcvestaca". The temporary
        // string lives until the call ends, and by then the label has its own copy of the name.
        values_[v++] = Value(form, "", (prefix + "estaca").c_str());
        values_[v++] = Value(form, "Norte:", (prefix + "norte").c_str());
        values_[v++] = Value(form, "Este:", (prefix + "este").c_str());
        points->addWidget(box);
    }
    layout->addLayout(points);
    auto* piv = new QGroupBox("Dados do PIV");
    auto* form = new QFormLayout(piv);
    const char* rows[][2] = {{"Nome", "pivnome"},           {"Progressiva", "pivprogressiva"},
                             {"Cota", "pivcota"},           {"Rampa", "pivrampa"},
                             {"Descrição", "pivdescricao"}, {"Distância Rampa", "pivdistancia"}};
    for (const auto& row : rows) values_[v++] = Value(form, row[0], row[1]);
    layout->addWidget(piv);
    return gppar2_;
}

void VerticalCurvePage::refresh() {
    // A project opened or emptied has no current PIV: the panel starts afresh.
    if (project_.LinhaPIVAtual == 0) panel_ = PivPanel{};
    // FillPivTree gets the project and the panel state but no widget, so the tree on screen
    // changes only with showPanel.
    FillPivTree(project_, panel_);
    showPanel();
}

// Writes the panel state to every control. `showing_` must stay true throughout: clearing the tree
// or setting its current item emits currentItemChanged, which with the keyboard flag set would
// load a curve and call showPanel again from inside itself.
void VerticalCurvePage::showPanel() {
    showing_ = true;
    // Items are rebuilt only when their number changed. Otherwise they are kept and the loop below
    // renews their texts, so the tree keeps its items and its current row.
    if (tree_->topLevelItemCount() != static_cast<int>(panel_.nodes.size())) {
        tree_->clear();
        for (const std::string& node : panel_.nodes) tree_->addTopLevelItem(new QTreeWidgetItem({Q(node)}));
    }
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        tree_->topLevelItem(i)->setText(0, Q(panel_.nodes[static_cast<size_t>(i)]));
    // A selection outside the list, such as -1, leaves the tree's current item as it is.
    if (panel_.selected >= 0 && panel_.selected < tree_->topLevelItemCount())
        tree_->setCurrentItem(tree_->topLevelItem(panel_.selected));
    cb2_->setEnabled(panel_.cb2Enabled);
    cb2_->setCurrentIndex(panel_.cb2 == kParabolaCurve ? 1 : 0);
    rpa_->setText(Q(panel_.rpa));
    rpp_->setText(Q(panel_.rpp));
    gppar_->setVisible(panel_.curveGroupsVisible);
    gppar2_->setVisible(panel_.curveGroupsVisible);
    const std::pair<TAlignEdit*, const std::string*> edits[] = {
        {dtl_, &panel_.dtl}, {dpl1_, &panel_.dpl1}, {dpl2_, &panel_.dpl2}, {rv_, &panel_.rv}, {ddv_, &panel_.ddv}};
    // setText does not emit textEdited, so writing the lengths here does not count as typing.
    for (auto [edit, text] : edits) edit->setText(Q(*text));
    ddv_->setEnabled(panel_.ddvEnabled);
    lmincv_->setText(Q(panel_.lmincv));
    lmincv_->setVisible(panel_.lmincvVisible);
    const std::string* values[] = {&panel_.ptvStation, &panel_.ptvNorte,       &panel_.ptvEste,
                                   &panel_.pcvStation, &panel_.pcvNorte,       &panel_.pcvEste,
                                   &panel_.pivName,    &panel_.pivProgressiva, &panel_.pivElevation,
                                   &panel_.pivGrade,   &panel_.pivDescription, &panel_.pivDistance};
    // Twelve values: three for PTV, three for PCV and six for the PIV, in the order in which
    // buildCurveData created the labels.
    for (int i = 0; i < 12; ++i) values_[i]->setText(Q(*values[i]));
    showing_ = false;
}

// Notes that the next change of current item comes from the keyboard. The filter sees the key
// before the tree does, so the flag is already set when the tree moves and emits
// currentItemChanged. The event is passed on, not consumed, or the tree would not move at all.
bool VerticalCurvePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_ && event->type() == QEvent::KeyPress && IsNavigationKey(static_cast<QKeyEvent*>(event)->key()))
        panel_.NavegacaoTecladoPIV = true;
    return QWidget::eventFilter(watched, event);
}

void VerticalCurvePage::onTreeSelection(bool byKeyboard) {
    if (showing_) return;
    panel_.NavegacaoTecladoPIV = byKeyboard;
    // The index is -1 when the tree has no current item. It must be stored before
    // LoadSelectedPivCurve, which learns the selection from the panel alone.
    panel_.selected = tree_->indexOfTopLevelItem(tree_->currentItem());
    RunCommand(ui_, [this] { LoadSelectedPivCurve(project_, panel_, ui_); });
    showPanel();
}

void VerticalCurvePage::onCurveTypeChosen(int index) {
    const std::string chosen = index == 1 ? kParabolaCurve : "";
    project_.ProjetoSalvo = false;
    // The combo box also emits activated when the item already shown is picked again. Such a
    // choice stops here, without recalculating the curve.
    if (chosen == panel_.cb2) return;
    panel_.cb2 = chosen;
    RunCommand(ui_, [this] { cb2Change(project_, panel_, ui_); });
    showPanel();
    emit projectChanged();
}

void VerticalCurvePage::onFieldExit(TAlignEdit* edit, ParabolaField field) {
    // A field left with the text it had on entry triggers no calculation, so tabbing through the
    // lengths leaves the curve as it is.
    if (showing_ || edit->text() == edit->TextOnEntry()) return;
    const std::pair<TAlignEdit*, std::string*> edits[] = {
        {dtl_, &panel_.dtl}, {dpl1_, &panel_.dpl1}, {dpl2_, &panel_.dpl2}, {rv_, &panel_.rv}, {ddv_, &panel_.ddv}};
    // All five texts are copied, not only the one left, so the core works on exactly what the
    // fields show. `field` then marks the one that was typed.
    for (auto [e, text] : edits) *text = e->text().toStdString();
    RunCommand(ui_, [this, field] { ParabolaFieldExit(project_, panel_, ui_, field); });
    showPanel();
    emit projectChanged();
}

}  // namespace vialtrix::ui
