/*
 * Builds the horizontal-curve tab once and afterwards only copies the project's HorizontalCurveTab
 * state into its controls. Input travels the other way: a handler stores the selection or the text
 * in that state or hands it to a core command, then Finish() refreshes the page and emits
 * projectEdited. The boxes of the types in CurveTypes() are created up front and kept in maps
 * under their panel key, and refresh() shows those whose key equals visiblePanels. While refresh()
 * fills the tree, refreshing_ keeps the selection signal from starting the command again. Panel
 * widths are corrected through zero-delay timers, once Qt has laid out the new texts.
 */
#include "ui/geometry/horizontal/HorizontalCurvePage.h"

#include <QComboBox>
#include <algorithm>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/common/RunCommand.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/drawings/DrawingServices.h"
#include "core/commands/curves/CircularCurveApply.h"
#include "core/commands/curves/CurveSuperelevationBox.h"
#include "core/commands/stationing/CurveTypes.h"
#include "core/commands/curves/HorizontalCurveTabCommands.h"
#include "core/commands/curves/SpiralCurveApply.h"
#include "core/project/Project.h"
#include "ui/common/AlignEdit.h"
#include "ui/common/FloatingWindow.h"
#include "ui/common/JpegImage.h"
#include "ui/geometry/horizontal/CurvePanelLayouts.h"

namespace vialtrix::ui {

namespace {

// Both overloads read UTF-8, which the accented captions in this source need.
QString U(const std::string& text) { return QString::fromStdString(text); }
QString U(const char* text) { return QString::fromUtf8(text); }

// Also the index of the blank item, since items count from 0: 0 to 10 are types, 11 is blank and
// 12 is the extra item for a stored type. It must equal the number of CurveTypes() entries whose
// comboIndex is 0 or more.
constexpr int kCurveTypeItems = 11;  // the types the list offers; the blank item follows

// Each pair is the control's name, then its caption. The name is also the key in fields_ and in
// the tab's field texts, so a name changed here alone cuts the edit off from its value.
const char* const kCircularFields[][2] = {{"rcc", "Raio"},
                                          {"dtcirc", "Dist. Tangente"},
                                          {"afcirc", "Afastamento"},
                                          {"mocirc", "Meia Ordenada"},
                                          {"descirc", "Desenvolv."}};

// The key of a type's panels: its item of the list, or the stored oval's own.
int PanelsOf(const CurveType& t) { return t.comboIndex >= 0 ? t.comboIndex : kOvalPanels; }

// Panels with a CurveEditing record take their object names from it; any key without one falls
// back to the oval's pair of names.
QString PanelName(int panels, bool result) {
    const CurveEditing* editing = CurveEditingAt(panels);
    if (editing) return result ? editing->resultPanel : editing->inputPanel;
    return result ? "gpclotoideoval2" : "gpclotoideoval";
}

}  // namespace

// The page keeps references to the project and the Ui, so both must outlive it. refresh() comes
// last because it reaches into the tree, the list and the labels that the Build methods create.
HorizontalCurvePage::HorizontalCurvePage(Project& project, Ui& ui, QWidget* parent)
    : QWidget(parent), project_(project), ui_(ui) {
    setObjectName("tabcurvahoz");
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(U("Zoom Mínimo"), this));
    zmh_ = new TAlignEdit(this);
    zmh_->setObjectName("zmh");
    zmh_->SetEntrada(Tentrada::enDistancia);
    zmh_->setMaximumWidth(80);
    // The field can report its exit while the page is being destroyed: the slot
    // keeps only what outlives the page.
    connect(zmh_, &TAlignEdit::exited, this,
            [settings = &project_.settings, edit = zmh_] { settings->zmh = edit->text().toStdString(); });
    top->addWidget(zmh_);
    auto* draw = new QPushButton(U("Desenhar Traçado"), this);
    draw->setObjectName("bdestracado");
    connect(draw, &QPushButton::clicked, this, [this] {
        RunCommand(ui_, [this] { DrawAlignment(project_, ui_, 0); });
        Finish();
    });
    top->addWidget(draw);
    auto* draw3d = new QPushButton(U("Desenhar Traçado 3D"), this);
    draw3d->setEnabled(false);  // the 3-D model is drawn by the drawings
    top->addWidget(draw3d);
    top->addStretch(1);
    layout->addLayout(top);

    // The tree is child 0 of the splitter and the three panels are 1 to 3.
    // WidenPanelsToTheirValues() counts on that order.
    auto* split = split_ = new QSplitter(this);
    tvpihs_ = new QTreeWidget(split);
    tvpihs_->setObjectName("tvpihs");
    tvpihs_->setHeaderHidden(true);
    // A curve's summary is never cut short: the column takes the longest one, which
    // a narrow tree scrolls sideways to show.
    tvpihs_->setTextElideMode(Qt::ElideNone);
    tvpihs_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A stretched last section overrides its resize mode, so the single column would fill the view
    // instead of following its contents.
    tvpihs_->header()->setStretchLastSection(false);
    tvpihs_->installEventFilter(this);
    // A click on another item raises currentItemChanged first and then this signal. A click on the
    // item that is already current raises only this one, so it still loads the curve again.
    connect(tvpihs_, &QTreeWidget::itemClicked, this, [this] { OnTreeClicked(); });
    connect(tvpihs_, &QTreeWidget::currentItemChanged, this, [this] {
        if (refreshing_) return;
        // Without a current item the index is -1, which refresh() treats as no selection. It is
        // stored before tvpihsChange, which is given no index of its own.
        project_.horizontalCurveTab.selectedNode = tvpihs_->indexOfTopLevelItem(tvpihs_->currentItem());
        tvpihsChange(project_, ui_);
        Finish();
    });
    split->addWidget(tvpihs_);
    split->addWidget(BuildDefinitionPanels());
    split->addWidget(BuildResultPanels());
    split->addWidget(BuildPihData());
    layout->addWidget(split, 1);
    for (int i = 1; i < split->count(); ++i) split->widget(i)->installEventFilter(this);  // their new sizes
    refresh();
}

// The edits lose their focus while the base class deletes them: their exits must no
// longer reach this page, whose members are gone by then.
HorizontalCurvePage::~HorizontalCurvePage() {
    // The search is recursive, so edits deep inside the group boxes are covered. The slots written
    // as lambdas are cut as well, because they were connected with the page as their context
    // object.
    for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

QWidget* HorizontalCurvePage::BuildDefinitionPanels() {
    auto* fw1 = new TFloatingWindow(this);
    fw1->setObjectName("fw1");
    fw1->SetCaption(U("Definição da Curva"));
    auto* column = new QVBoxLayout(fw1);
    auto* definition = new QGroupBox(U("Definição da Curva"), fw1);
    definition->setObjectName("GroupBox2");
    auto* form = new QFormLayout(definition);
    cb1_ = new QComboBox(definition);
    cb1_->setObjectName("cb1");
    // ShowCurveType() selects an item by the tab's cb1Index, so the order of the entries in
    // CurveTypes() must match their comboIndex.
    for (const CurveType& t : CurveTypes())
        if (t.comboIndex >= 0) cb1_->addItem(U(std::string(t.text)));
    cb1_->addItem(QString());  // no curve
    cb1_->setEnabled(false);
    // activated reports only a user's choice, so the setCurrentIndex in ShowCurveType() does not
    // come back here. Item 11, the blank one, passes the test and sends an empty text; item 12,
    // the stored type, is ignored.
    connect(cb1_, &QComboBox::activated, this, [this](int index) {
        if (index <= kCurveTypeItems) OnCurveTypeChosen(cb1_->itemText(index));  // not the stored type again
    });
    form->addRow(cb1_);
    defcirc_ = new TAlignEdit(definition);
    defcirc_->setObjectName("defcirc");
    defcirc_->setReadOnly(true);
    form->addRow(U("Deflexão"), defcirc_);
    column->addWidget(definition);
    for (const CurveType& t : CurveTypes()) {
        const int index = PanelsOf(t);
        const CurvePanelLayout* layout = CurvePanelLayoutAt(index);
        // Key 0 is the circular curve, whose boxes have their own builders. Its layout may be
        // nullptr and is not read; a type with any other key must have a layout.
        QGroupBox* box = index == 0 ? BuildCircularInput() : BuildPanel(layout->inputTitle, layout->input);
        box->setObjectName(PanelName(index, false));
        // An explicitly hidden child stays hidden when its parent is shown, so no box appears
        // before refresh() picks one.
        box->setVisible(false);
        column->addWidget(box);
        inputPanels_.insert(index, box);
    }
    column->addStretch(1);
    return fw1;
}

// Uses the same keys as BuildDefinitionPanels(), so that one visiblePanels value switches the
// input and the result box together.
QWidget* HorizontalCurvePage::BuildResultPanels() {
    auto* fw2 = new TFloatingWindow(this);
    fw2->setObjectName("fw2");
    fw2->SetCaption(U("Resultados"));
    auto* column = new QVBoxLayout(fw2);
    for (const CurveType& t : CurveTypes()) {
        const int index = PanelsOf(t);
        const CurvePanelLayout* layout = CurvePanelLayoutAt(index);
        QGroupBox* box = index == 0 ? BuildCircularResult() : BuildPanel(layout->resultTitle, layout->result);
        box->setObjectName(PanelName(index, true));
        box->setVisible(false);
        column->addWidget(box);
        resultPanels_.insert(index, box);
    }
    column->addStretch(1);
    return fw2;
}

QWidget* HorizontalCurvePage::BuildPihData() {
    auto* fw3 = new TFloatingWindow(this);
    fw3->setObjectName("fw3");
    fw3->SetCaption(U("Dados do PIH"));
    auto* column = new QVBoxLayout(fw3);
    auto* data = new QGroupBox(U("Dados do PIH"), fw3);
    data->setObjectName("GroupBox3");
    auto* form = new QFormLayout(data);
    // The caption is also the key in pihData_. refresh() looks the labels up by the same strings
    // and uses the result without a null test, so both lists must agree.
    for (const char* caption : {"Nome", "Norte", "Este", "Cota", "Descrição", "Azimute", "Distância"}) {
        auto* value = new QLabel(data);
        form->addRow(U(caption), value);
        pihData_.insert(U(caption), value);
    }
    column->addWidget(data);
    gbSuper_ = new QGroupBox(U("SuperElevação/SuperLargura"), fw3);
    gbSuper_->setObjectName("gbSuper");
    auto* super = new QFormLayout(gbSuper_);
    // refresh() finds these labels by their object names, so the names must stay the same in both
    // places.
    for (auto [name, caption] :
         {std::pair{"lbSE", "Super Elevação na Circular"}, std::pair{"lbLP", "Largura da Pista (norma)"},
          std::pair{"lbSL", "Super Largura  na Circular"}}) {
        auto* value = new QLabel(gbSuper_);
        value->setObjectName(name);
        super->addRow(U(caption), value);
    }
    gbSuper_->setVisible(false);
    column->addWidget(gbSuper_);
    auto* graph = new QGroupBox(U("Gráfico da Curva"), fw3);
    graph->setObjectName("gpGrafico");
    auto* graphLayout = new QVBoxLayout(graph);
    jp1_ = new QLabel(graph);
    jp1_->setObjectName("jp1");
    jp1_->setAlignment(Qt::AlignCenter);
    graphLayout->addWidget(jp1_);
    column->addWidget(graph);
    column->addStretch(1);
    return fw3;
}

// The box must already have a QFormLayout, since the cast below is unchecked; the callers install
// one first. Only an editable field gets the key filter and the exit slot, so a shown value never
// reaches OnCurveFieldExit().
TAlignEdit* HorizontalCurvePage::AddCurveField(QGroupBox* box, const QString& name, const QString& caption,
                                               bool editable) {
    auto* edit = new TAlignEdit(box);
    edit->setObjectName(name);
    edit->SetEntrada(Tentrada::enDistancia);
    edit->setEnabled(editable);
    edit->setReadOnly(!editable);
    static_cast<QFormLayout*>(box->layout())->addRow(caption, edit);
    // A second field of the same name would replace this entry and leave the first edit without
    // updates, so names must be unique across the panels.
    fields_.insert(name, edit);
    if (editable) {
        edit->installEventFilter(this);
        connect(edit, &TAlignEdit::exited, this, [this, name, edit] { OnCurveFieldExit(name, edit); });
    }
    return edit;
}

// Result labels share fields_ with the edits, so both take their text from the tab by name;
// refresh() tells them apart by qobject_cast.
QLabel* HorizontalCurvePage::AddResultLabel(QGroupBox* box, const QString& name, const QString& caption) {
    auto* label = new QLabel(box);
    label->setObjectName(name);
    // A value that names itself ("Estaca: 1+5.349", "Norte: ...") takes the whole row.
    auto* form = static_cast<QFormLayout*>(box->layout());
    if (caption.isEmpty())
        form->addRow(label);
    else
        form->addRow(caption, label);
    fields_.insert(name, label);
    return label;
}

QGroupBox* HorizontalCurvePage::BuildCircularInput() {
    auto* box = new QGroupBox(U("Curva Circular"), this);
    // The layout installs itself in the box it is given, which is where AddCurveField() picks it
    // up.
    new QFormLayout(box);
    for (const auto& f : kCircularFields) AddCurveField(box, f[0], U(f[1]), true);
    AddCurveField(box, "ccncirc", U("Centro N:"), false);
    AddCurveField(box, "ccecirc", U("Centro E:"), false);
    return box;
}

// Turns a layout into controls: a nested box for each group and a row for each entry, in the given
// order. Edit and ShownEdit both become edits and differ only in the editable flag.
QGroupBox* HorizontalCurvePage::BuildPanel(const std::string& title, const std::vector<PanelGroup>& groups) {
    auto* box = new QGroupBox(U(title), this);
    auto* column = new QVBoxLayout(box);
    for (const PanelGroup& g : groups) {
        auto* group = g.title.empty() ? new QGroupBox(box) : new QGroupBox(U(g.title), box);
        // An untitled group still needs a box to hold its form layout; the flat style takes away
        // most of its frame.
        if (g.title.empty()) group->setFlat(true);
        new QFormLayout(group);
        for (const PanelEntry& e : g.entries) {
            if (e.kind == PanelEntryKind::Label)
                AddResultLabel(group, U(e.name), U(e.caption));
            else
                AddCurveField(group, U(e.name), U(e.caption), e.kind == PanelEntryKind::Edit);
        }
        column->addWidget(group);
    }
    return box;
}

QGroupBox* HorizontalCurvePage::BuildCircularResult() {
    auto* box = new QGroupBox(U("Curva Circular"), this);
    auto* column = new QVBoxLayout(box);
    // The prefix makes the keys: "pc" gives pcEstaca, pcNorte and pcEste under the title PC, and
    // "pt" gives the same three for PT.
    for (const char* point : {"pc", "pt"}) {
        auto* group = new QGroupBox(QString(point).toUpper(), box);
        new QFormLayout(group);
        AddResultLabel(group, QString(point) + "Estaca", QString());  // its value reads "Estaca:  ..."
        AddResultLabel(group, QString(point) + "Norte", U("Norte"));
        AddResultLabel(group, QString(point) + "Este", U("Este"));
        column->addWidget(group);
    }
    return box;
}

void HorizontalCurvePage::refresh() {
    // Refilling the tree and setting its current item can raise currentItemChanged. Its slot
    // returns at once while this is set; otherwise a refresh would run tvpihsChange and, through
    // Finish(), another refresh. Any new way out of this method must clear the flag.
    refreshing_ = true;
    HorizontalCurveTab& tab = project_.horizontalCurveTab;
    // The tree holds one entry fewer than the grid has rows: 5 rows call for 4 entries, and any
    // other number has the tree filled again.
    if (static_cast<int>(tab.tree.size()) != project_.pihgrid.RowCount() - 1) FillPihTree(project_);
    // Items are recreated only when their number differs. Otherwise they just get new texts below,
    // which keeps the current item.
    if (tvpihs_->topLevelItemCount() != static_cast<int>(tab.tree.size())) {
        tvpihs_->clear();
        for (const std::string& text : tab.tree) tvpihs_->addTopLevelItem(new QTreeWidgetItem({U(text)}));
    }
    for (int i = 0; i < static_cast<int>(tab.tree.size()); ++i)
        tvpihs_->topLevelItem(i)->setText(0, U(tab.tree[static_cast<size_t>(i)]));
    // An index outside the tree, such as -1, leaves the current item as it is.
    if (tab.selectedNode >= 0 && tab.selectedNode < tvpihs_->topLevelItemCount())
        tvpihs_->setCurrentItem(tvpihs_->topLevelItem(tab.selectedNode));
    const std::pair<const char*, const std::string*> data[] = {
        {"Nome", &tab.nome},           {"Norte", &tab.norte},     {"Este", &tab.este},          {"Cota", &tab.cota},
        {"Descrição", &tab.descricao}, {"Azimute", &tab.azimute}, {"Distância", &tab.distancia}};
    for (auto [caption, value] : data) pihData_.value(U(caption))->setText(U(*value));
    cb1_->setEnabled(tab.cb1Enabled);
    ShowCurveType(tab);
    defcirc_->setText(U(tab.defcirc));
    // A visiblePanels value that matches no key hides all the boxes.
    for (auto it = inputPanels_.begin(); it != inputPanels_.end(); ++it)
        it.value()->setVisible(it.key() == tab.visiblePanels);
    for (auto it = resultPanels_.begin(); it != resultPanels_.end(); ++it)
        it.value()->setVisible(it.key() == tab.visiblePanels);
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        const std::string& text = tab.Field(it.key().toStdString());
        if (auto* edit = qobject_cast<TAlignEdit*>(it.value())) {
            // Every field shows its solved value, the one that has just taken the
            // focus included; only a field being typed into keeps its text.
            if (!(edit->hasFocus() && edit->isModified()) && edit->text() != U(text)) edit->setText(U(text));
            // Read-only edits were disabled when they were built and must stay so; for the others
            // the tab's disabledFields decides.
            if (!edit->isReadOnly()) edit->setEnabled(!tab.disabledFields.count(it.key().toStdString()));
        } else if (auto* label = qobject_cast<QLabel*>(it.value())) {
            label->setText(U(text));
        }
    }
    // The selected curve's rate and widening as the last calculations left them.
    const CurveSuperelevationBox box =
        CurveSuperelevationWidening(project_, tab.selectedNode >= 0 ? tab.selectedNode + 1 : 0);
    // The call above is given the node plus 1, or 0 without a selection: node 2 asks for 3.
    gbSuper_->setVisible(box.visible);
    for (auto [name, text] : {std::pair{"lbSE", &box.lbSE}, {"lbLP", &box.lbLP}, {"lbSL", &box.lbSL}})
        gbSuper_->findChild<QLabel*>(name)->setText(U(*text));
    // An empty path skips the decoding. A null image, from here or from the decoder, hides the
    // label and clears the picture of the curve shown before.
    const QImage picture = tab.picture.empty() ? QImage() : DecodeJpegFile(U(tab.picture));
    jp1_->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    jp1_->setVisible(!picture.isNull());
    zmh_->setText(U(project_.settings.zmh));
    refreshing_ = false;
}

// A splitter keeps the widths it gave its panels when what they show grows: a
// panel narrower than its captions and values is widened, the PIH tree giving way.
void HorizontalCurvePage::WidenPanelsToTheirValues() {
    if (!split_->isVisible()) return;  // a hidden splitter has no widths yet: on show
    QList<int> sizes = split_->sizes();
    // Adds up what the panels lack. With widths 300, 180, 200, 220 and panel minimums 210, 200,
    // 250 it becomes 30 + 0 + 30 = 60, and the tree goes from 300 to 240.
    int wanted = 0;
    for (int i = 1; i < split_->count(); ++i) {
        const int least = split_->widget(i)->minimumSizeHint().width();
        if (sizes[i] >= least) continue;
        wanted += least - sizes[i];
        sizes[i] = least;
    }
    // When no panel is too narrow the widths stay untouched, including those the user dragged.
    if (wanted == 0) return;
    // The tree stops at its own minimum. The sizes may then exceed the splitter's width, and
    // QSplitter shares the difference out among its widgets.
    sizes[0] = std::max(sizes[0] - wanted, tvpihs_->minimumSizeHint().width());
    split_->setSizes(sizes);
}

// The list's own items, then the blank item (no curve); a stored type that is no
// item (an oval clothoid) shows as one more item after them, so that the blank
// item can still remove it.
void HorizontalCurvePage::ShowCurveType(const HorizontalCurveTab& tab) {
    const int blank = kCurveTypeItems;
    // A text of blanks alone counts as no stored type.
    const bool stored = tab.cb1Index < 0 && !Trim(tab.cb1Text).empty();
    // The count tests let this run at every refresh: 12 items mean the extra one is absent and 13
    // that it is there, so it is added or removed only once.
    if (stored && cb1_->count() == blank + 1) cb1_->addItem(QString());
    if (!stored && cb1_->count() > blank + 1) cb1_->removeItem(blank + 1);
    if (stored) cb1_->setItemText(blank + 1, U(tab.cb1Text));
    // A cb1Index of 3 selects item 3; a negative one selects item 12 when a type text is stored
    // and the blank item 11 when none is.
    cb1_->setCurrentIndex(tab.cb1Index >= 0 ? tab.cb1Index : stored ? blank + 1 : blank);
}

void HorizontalCurvePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    tabcurvahozShow(project_, ui_);
    refresh();
    // The new sizes are known only after the show has been laid out, so the call waits for the
    // event loop. Qt drops it if the page is destroyed first.
    QTimer::singleShot(0, this, &HorizontalCurvePage::WidenPanelsToTheirValues);
}

// Watches without consuming: every path ends in the base class's filter, so the watched widget
// still receives its event.
bool HorizontalCurvePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched->parent() == split_) {
        // A panel's captions or values changed size: once they are laid out.
        if (event->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, &HorizontalCurvePage::WidenPanelsToTheirValues);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == tvpihs_) {
            if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
                project_.horizontalCurveTab.NavegacaoTecladoPIH = true;
        } else if (IsTangentField(watched->objectName().toStdString())) {
            // Both this branch and the next act before the edit takes the key, and so before the
            // field's exit runs its handler.
            TangentKeyPress(project_);  // the tangent will give a spiral length
        } else {
            project_.horizontalCurveTab.ParametroCurvaDigitado = true;  // a key in a curve field
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The node is stored first because LoadSelectedPihCurve is given only the project and the Ui, not
// the index.
void HorizontalCurvePage::OnTreeClicked() {
    project_.horizontalCurveTab.selectedNode = tvpihs_->indexOfTopLevelItem(tvpihs_->currentItem());
    LoadSelectedPihCurve(project_, ui_);
    Finish();
}

// The core gets the item's text rather than its index. Finish() then shows the type the tab holds
// after the command, whether or not that is the one chosen.
void HorizontalCurvePage::OnCurveTypeChosen(const QString& text) {
    cb1Change(project_, ui_, text.toStdString());
    Finish();
}

void HorizontalCurvePage::OnCurveFieldExit(const QString& name, TAlignEdit* edit) {
    HorizontalCurveTab& tab = project_.horizontalCurveTab;
    // The new text must be in the tab before fieldExit runs, since the handler is passed only the
    // field's name and the text it had on entry.
    tab.fields[name.toStdString()] = edit->text().toStdString();
    // A type without a record or without a fieldExit handler just keeps the typed text.
    const CurveEditing* editing = CurveEditingAt(tab.visiblePanels);
    if (editing && editing->fieldExit &&
        !editing->fieldExit(project_, ui_, name.toStdString(), edit->TextOnEntry().toStdString()))
        edit->TakeFocusBack();  // the value was refused
    Finish();
}

// The refresh comes first, so that whoever receives projectEdited finds the page up to date.
// refresh() itself does not emit the signal, so a receiver may call it without starting a loop.
void HorizontalCurvePage::Finish() {
    refresh();
    emit projectEdited();
}

}  // namespace vialtrix::ui
