/*
 * Shows three consecutive cross-sections in stacked panes and keeps them in step with the option
 * controls. A change to the station, the view options or the settings runs `RefreshSections`,
 * which takes one snapshot of the options and hands each visible pane a function that builds its
 * content for a size in pixels. The pane calls it at once and again on resize, keeps the result,
 * and paints and reads the mouse from that stored copy. Mouse positions travel back as a signal to
 * the status bar, where the read-out and the volume totals share the same two labels, so the
 * latest one written is what shows.
 */
#include "ui/sections/SectionViewerWindow.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"
#include "ui/common/PlotText.h"

namespace vialtrix::ui {

namespace {

QString U(const std::string& text) { return QString::fromStdString(text); }
// Unpacks 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
QColor Rgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

const QColor kSilver(192, 192, 192), kBlue(0, 0, 255);

// Draws one built pane. It keeps references to the pane, the options and the mapping inside the
// pane, so it must not outlive them; `paintEvent` uses it as a temporary. What is drawn later
// covers what was drawn earlier, so the order in `Paint` is part of the result.
class PanePainter {
public:
    PanePainter(QPainter& p, const SectionViewerPane& pane, const SectionViewerOptions& o, int width)
        : p_(p), pane_(pane), o_(o), m_(pane.frame.mapping), width_(width) {}

    void Paint() {
        // Without a drawable frame only a message appears, and the mapping is not used at all.
        if (!pane_.frame.drawable) {
            const QFont font = PlotFont("MS Sans Serif", 8);
            if (pane_.frame.tooHigh) {
                DrawTextAt(p_, 20, 10, QString::fromUtf8("Variação das cotas maior que 100 metros"), font, Qt::black);
                DrawTextAt(p_, 20, 30, QString::fromUtf8("Impossível Representar esta Seção."), font, Qt::black);
            } else {
                DrawTextAt(p_, 20, 10,
                           QString::fromUtf8("Estaca ") + U(pane_.title) + QString::fromUtf8(" sem seção do terreno."),
                           font, Qt::black);
            }
            return;
        }
        Frame();
        for (const CutFillRegion& r : pane_.regions) Region(r);
        // The pane's texts over the regions, so that a fill never hides a value.
        for (const PlotLabel& label : SectionPaneLabels(pane_, o_, width_)) DrawLabel(p_, label);
        // Section lines come last, so they stay visible over the filled regions. Among them the
        // design is drawn after the ground and covers it where the two coincide.
        if (o_.mcv) {
            const std::pair<const TSecao*, QColor> layers[] = {{&pane_.topsoil, QColor(0, 128, 0)},
                                                               {&pane_.first, QColor(0, 255, 255)},
                                                               {&pane_.second, QColor(255, 0, 0)},
                                                               {&pane_.third, QColor(128, 0, 0)}};
            for (const auto& [section, colour] : layers) Section(*section, colour, false);
        }
        if (o_.mt) Section(pane_.ground, QColor(255, 0, 0), false);
        if (o_.mp) Section(pane_.design, QColor(0, 0, 255), true);
        if (o_.mpcv) Section(pane_.designCV, QColor(255, 0, 255), true);
    }

private:
    // Turns offset and elevation into pixels. Elevations grow upwards but y grows downwards, hence
    // the subtraction from BaseY: with BaseY 200, CotaBase 100 and EscalaV 4, elevation 110 lands
    // at 200 - 10 * 4 = 160. `SectionPaneLabels` repeats this formula and `mouseMoveEvent` inverts
    // it, so the three must change together.
    QPoint At(long double offset, long double elevation) const {
        return QPoint(static_cast<int>(Round(offset * m_.EscalaH + m_.OrigemX)),
                      static_cast<int>(Round(m_.BaseY - (elevation - m_.CotaBase) * m_.EscalaV)));
    }

    void Frame() {
        const int origin = static_cast<int>(m_.OrigemX), base = m_.BaseY;
        for (long double a : pane_.frame.offsetLines) {
            // Only x is used here, so the elevation passed is arbitrary; the horizontal lines
            // below do the same with the offset.
            const int x = At(a, 0).x();
            p_.setPen(kSilver);
            p_.drawLine(x, base, x, 0);
        }
        for (long double z : pane_.frame.elevationLevels) {
            const int y = At(0, z).y();
            p_.setPen(kSilver);
            p_.drawLine(0, y, width_, y);
        }
        p_.setPen(Qt::black);
        p_.drawLine(origin, 0, origin, base);
        p_.drawLine(0, base, width_, base);
    }

    // Fills a cut in yellow and a fill in green, with the outline in the same colour. The brush is
    // cleared afterwards so that shapes drawn later with this painter are not filled by accident.
    void Region(const CutFillRegion& r) {
        QPolygon polygon;
        for (const auto& [offset, elevation] : r.points) polygon << At(offset, elevation);
        const QColor colour = r.cut ? QColor(255, 255, 0) : QColor(0, 255, 0);
        p_.setPen(colour);
        p_.setBrush(colour);
        p_.drawPolygon(polygon);
        p_.setBrush(Qt::NoBrush);
    }

    // The lines from point to point; with "Visualizar Pontos do Projeto" each point's
    // square and, for a labelled section, its label.
    void Section(const TSecao& s, QColor colour, bool labelled) {
        // Points are read from index 1. The stored count is capped by the slots the arrays have,
        // so a NumPontos larger than the arrays cannot lead to a read past their end.
        const int n = std::min(s.NumPontos, PointSlots(s) - 1);
        if (n < 2) return;
        // Each pass draws from point i - 1 to point i, and one extra pass lets the last point get
        // its square and label too. With n = 3 the passes draw 1-2, 2-3 and then 3-3, where
        // `std::min` keeps the end index at 3.
        for (int i = 2; i <= n + 1; ++i) {
            const auto a = static_cast<size_t>(i - 1), b = static_cast<size_t>(std::min(i, n));
            const QPoint q = At(s.Afastamentos[a], s.Cotas[a]);
            p_.setPen(QPen(colour, 1));
            p_.drawLine(q, At(s.Afastamentos[b], s.Cotas[b]));
            if (!o_.ch1) continue;
            // A 3 by 3 square centred on the point.
            p_.fillRect(q.x() - 1, q.y() - 1, 3, 3, colour);
            const QString label = labelled ? U(ViewerPointLabel(s, i - 1, o_.rg1)) : QString();
            if (!label.isEmpty())
                DrawTextAt(p_, q.x() - 2, q.y() + 3, label, PlotFont("Small Fonts", 7), kBlue, 0, Qt::white);
        }
    }

    QPainter& p_;
    const SectionViewerPane& pane_;
    const SectionViewerOptions& o_;
    const SecaoImageMapping& m_;
    int width_;
};

// The volume captions, a line of the font apart, from column `left` on, the last
// one on its own row. When the pane is too low for one column between `top` and
// that row, they go on in further columns to the right, as many rows each as fit.
void AddVolumeCaptions(std::vector<PlotLabel>& labels, const std::vector<PaneCaption>& captions, int left, int top,
                       const QFont& font) {
    // `captions.back()` below needs at least one caption.
    if (captions.empty()) return;
    // The row pitch is the measured height of a digit plus 2 pixels, but at least 10.
    const int line = std::max(10, PlotLabel{0, 0, QStringLiteral("0"), font}.Rect().height() + 2);
    const int n = static_cast<int>(captions.size());
    const int last = std::max(captions.back().y, top);
    // Rows that fit from `top` down to the last caption's row, both included. With top 20, last 60
    // and a pitch of 12 this is 40 / 12 + 1 = 4, so six captions make two columns, of four and
    // two. The clamp keeps at least one row, which also protects the divisions by `rows` below.
    const int rows = std::clamp((last - top) / line + 1, 1, n);
    int columnWidth = 0;
    for (const PaneCaption& c : captions)
        columnWidth = std::max(columnWidth, PlotLabel{0, 0, U(c.text), font}.Rect().width());
    // Columns are as wide as the widest caption plus a gap of two average characters.
    columnWidth += 2 * QFontMetrics(font).averageCharWidth();
    for (int i = 0; i < n; ++i) {
        const PaneCaption& c = captions[static_cast<size_t>(i)];
        const int row = rows == n ? i : i % rows, column = rows == n ? 0 : i / rows;
        // In a single column a caption keeps its own y unless that would crowd those below it;
        // then it moves up to leave one pitch for each of them. With last 60, pitch 12 and four
        // captions the lowest y allowed are 24, 36, 48 and 60. With several columns the own y is
        // ignored and each column uses these evenly spaced rows, ending at `last`.
        const int y = rows == n ? std::min(c.y, last - (n - 1 - i) * line) : last - (rows - 1 - row) * line;
        labels.push_back({std::max(c.x, left) + column * columnWidth, y, U(c.text), font, Rgb(c.rgb)});
    }
}

}  // namespace

// Collects the texts in a fixed order (title, crossfalls, captions, grid values) and passes them
// to `LayOutLabels` for placement. Positions given here are the wished ones.
std::vector<PlotLabel> SectionPaneLabels(const SectionViewerPane& pane, const SectionViewerOptions& options,
                                         int width) {
    std::vector<PlotLabel> labels;
    if (!pane.frame.drawable) return labels;
    const SecaoImageMapping& m = pane.frame.mapping;
    const int origin = static_cast<int>(m.OrigemX), base = m.BaseY;
    const QFont small = PlotFont("Small Fonts", 7);
    // The same mapping as `PanePainter::At`, so that each grid value stands beside its line.
    auto y = [&](long double z) { return static_cast<int>(Round(base - (z - m.CotaBase) * m.EscalaV)); };
    auto x = [&](long double a) { return static_cast<int>(Round(a * m.EscalaH + m.OrigemX)); };
    // The station's title, then the texts that read its data, then the grid values.
    const QString title = U(pane.title);
    // Centres the title on the section's axis by counting 3 pixels per character as half its
    // width: ten characters start 30 pixels left of the origin.
    labels.push_back(
        {origin - static_cast<int>(Round(3.0L * title.size())), 4, title, PlotFont("MS Sans Serif", 10), kBlue});
    if (options.checkelevsecao)
        for (auto [text, side] : {std::pair{&pane.leftCrossfall, -1}, std::pair{&pane.rightCrossfall, 1}}) {
            const QString t = U(*text);
            // The crossfalls are placed from the middle of the pane, not from the section's axis:
            // in a pane 400 wide a text of five characters starts at 200 - 15 = 185, moved to 85
            // for the left side and 285 for the right.
            labels.push_back(
                {static_cast<int>(Round(width / 2.0L) - Round(3.0L * t.size())) + side * 100, 4, t, small, Qt::black});
        }
    // The elevation values take the left edge; the volume captions start past the
    // widest of them.
    std::vector<PlotLabel> elevations;
    // Built apart from `labels` because their width is needed to place the captions, while they
    // themselves join the list at its end.
    elevations.push_back({1, base - 5, U(FormatFixed(m.CotaBase, 15, 1)), small, Qt::black, 0, true});
    for (long double z : pane.frame.elevationLevels)
        elevations.push_back({1, y(z) - 5, U(FormatReal(z)), small, Qt::black, 0, true});
    int right = 0;
    for (const PlotLabel& e : elevations) right = std::max(right, e.Rect().right() + 1);
    int top = 0;  // below the title and the crossfalls
    // Must run before the captions are added, since `labels` then holds just the title and
    // crossfalls that the captions have to clear.
    for (const PlotLabel& l : labels) top = std::max(top, l.Rect().bottom() + 2);
    AddVolumeCaptions(labels, pane.captions, right + 4, top, small);
    labels.push_back({origin - 2, base + 1, QStringLiteral("0"), small, Qt::black, 0, true});
    for (long double a : pane.frame.offsetLines)
        labels.push_back({x(a) - (a < 0 ? 7 : 5), base + 1, U(FormatReal(a)), small, Qt::black, 0, true});
    labels.insert(labels.end(), elevations.begin(), elevations.end());
    // The area leaves a pixel free at the left, top and right, and reaches 13 pixels below the
    // base line, where the offset values stand.
    return LayOutLabels(labels, QRect(1, 1, width - 2, base + 15 - 2));
}

// ---- SectionPaneView ----

SectionPaneView::SectionPaneView(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held and the read-out would
    // not follow the mouse.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setMinimumHeight(60);
}

// Stores the source and the options together: the source fixes the content and the options steer
// its painting, so both must come from the same snapshot. An empty source clears the pane, and
// only its white frame is painted.
void SectionPaneView::SetSource(Source source, const SectionViewerOptions& options) {
    source_ = std::move(source);
    options_ = options;
    pane_ = source_ ? source_(width(), height()) : std::nullopt;
    update();
}

void SectionPaneView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The mapping depends on the size in pixels, so the pane is built anew. No `update()` is
    // needed, as Qt repaints a visible widget after a resize.
    if (source_) pane_ = source_(width(), height());
}

void SectionPaneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // Qt draws the outline one pixel beyond the given size, so 1 is subtracted to keep the right
    // and bottom edges inside.
    painter.drawRect(0, 0, width() - 1, height() - 1);
    if (pane_) PanePainter(painter, *pane_, options_, width()).Paint();
}

void SectionPaneView::mouseMoveEvent(QMouseEvent* event) {
    // With no section to read, nothing is emitted and the status bar keeps its last text.
    if (!pane_ || !pane_->frame.drawable) return;
    const SecaoImageMapping& m = pane_->frame.mapping;
    if (m.EscalaH == 0 || m.EscalaV == 0) return;
    const QPointF at = event->position();
    // The inverse of `PanePainter::At`, without rounding: with BaseY 200, EscalaV 4 and CotaBase
    // 100, y 160 reads as 40 / 4 + 100 = 110.
    emit pointed((at.x() - m.OrigemX) / m.EscalaH, (m.BaseY - at.y()) / m.EscalaV + m.CotaBase);
}

// ---- Tvissec ----

Tvissec::Tvissec(Project& project, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), project_(project) {
    setObjectName(QStringLiteral("vissec"));
    setWindowTitle(QString::fromUtf8("Visualizar Seções"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    const char* names[] = {"Image1", "Image2", "Image3"};
    for (int i = 0; i < 3; ++i) {
        panes_[i] = new SectionPaneView(splitter);
        panes_[i]->setObjectName(names[i]);
        splitter->addWidget(panes_[i]);
        connect(panes_[i], &SectionPaneView::pointed, this, &Tvissec::ShowReadout);
    }
    // The sizes act as proportions: equal values give the panes equal shares of the height.
    splitter->setSizes({1, 1, 1});
    layout->addWidget(splitter, 1);

    auto* panel2 = panel2_ = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    // The mouse over the options brings the volume totals back into the status bar.
    panel2->setMouseTracking(true);
    panel2->installEventFilter(this);
    auto* options = new QHBoxLayout(panel2);
    options->setContentsMargins(4, 2, 4, 2);
    options->addWidget(OptionsPanel());
    options->addWidget(ViewPanel());
    options->addWidget(SettingsPanel());
    layout->addWidget(panel2);
    auto* st1 = new QStatusBar(this);
    st1->setObjectName(QStringLiteral("st1"));
    st1->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(st1);
        panels_[i]->setMinimumWidth(i < 2 ? 100 : 50);
        st1->addWidget(panels_[i]);
    }
    layout->addWidget(st1);
    resize(900, 760);
}

QWidget* Tvissec::OptionsPanel() {
    auto* box = new QGroupBox(QString::fromUtf8("Opções"), this);
    auto* l = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8("Seção Central"), box));
    cb1_ = new QComboBox(box);
    cb1_->setObjectName(QStringLiteral("cb1"));
    cb1_->setMinimumWidth(120);
    row->addWidget(cb1_, 1);
    l->addLayout(row);
    cbm_ = new QCheckBox(QString::fromUtf8("Acompanhar Mouse no Perfil"), box);
    cbm_->setObjectName(QStringLiteral("cbm"));
    cbt_ = new QCheckBox(QString::fromUtf8("Acompanhar Mouse no Traçado"), box);
    cbt_->setObjectName(QStringLiteral("cbt"));
    b1_ = new QToolButton(box);
    b1_->setObjectName(QStringLiteral("b1"));
    b1_->setText(QString::fromUtf8("Visualizar Somente 1 Seção"));
    b1_->setCheckable(true);
    for (QWidget* w : {static_cast<QWidget*>(cbm_), static_cast<QWidget*>(cbt_), static_cast<QWidget*>(b1_)})
        l->addWidget(w);
    connect(cb1_, &QComboBox::currentIndexChanged, this, &Tvissec::RefreshSections);
    // Following the mouse in the profile or in the plan: one at a time.
    for (auto [box1, other] : {std::pair{cbm_, cbt_}, std::pair{cbt_, cbm_}})
        connect(box1, &QCheckBox::toggled, this, [this, other = other](bool on) {
            if (on) other->setChecked(false);
            emit trackingChanged(cbm_->isChecked(), cbt_->isChecked());
        });
    connect(b1_, &QToolButton::toggled, this, &Tvissec::RefreshSections);
    return box;
}

QWidget* Tvissec::ViewPanel() {
    auto* box = new QGroupBox(QString::fromUtf8("Visualização"), this);
    auto* l = new QVBoxLayout(box);
    // The initial state is set before the signal is connected. The other way round, `setChecked`
    // would run `RefreshSections`, and `Options` would read controls that are not created yet.
    auto add = [&](const char* name, const char* caption, bool on) {
        auto* check = new QCheckBox(QString::fromUtf8(caption), box);
        check->setObjectName(QString::fromLatin1(name));
        check->setChecked(on);
        l->addWidget(check);
        connect(check, &QCheckBox::toggled, this, &Tvissec::RefreshSections);
        return check;
    };
    mt_ = add("mt", "Terreno", true);
    mp_ = add("mp", "Projeto", true);
    mcv_ = add("mcv", "Camadas Geológicas", false);
    mpcv_ = add("mpcv", "Mostrar ProjetoCV", false);
    ch1_ = add("ch1", "Visualizar Pontos do Projeto", false);
    checkelevsecao_ = add("checkelevsecao", "Elevação da Plataforma", false);
    return box;
}

QWidget* Tvissec::SettingsPanel() {
    auto* box = new QGroupBox(QString::fromUtf8("Configuração"), this);
    auto* l = new QVBoxLayout(box);
    // As in `ViewPanel`, range and value are set before connecting, because the button group read
    // by `Options` is created further down.
    auto spin = [&](const char* name, const char* caption, int lo, int hi, int value) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf8(caption), box));
        auto* s = new QSpinBox(box);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(lo, hi);
        s->setValue(value);
        row->addWidget(s);
        l->addLayout(row);
        connect(s, &QSpinBox::valueChanged, this, &Tvissec::RefreshSections);
        return s;
    };
    se3_ = spin("se3", "Exagero Vertical", 1, 10, 1);
    se2_ = spin("se2", "Faixa de Visualização", 0, 1000, 20);
    auto* group = new QGroupBox(QString::fromUtf8("Visualizar pontos com:"), box);
    group->setObjectName(QStringLiteral("rg1"));
    auto* gl = new QHBoxLayout(group);
    rg1_ = new QButtonGroup(this);
    int item = 0;
    for (const char* caption : {"Prefixo de Locação", "Código Interno", "Nenhum"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(caption), group);
        gl->addWidget(radio);
        // Ids follow the caption order from 0 to 2 and become the `rg1` option, so reordering the
        // captions changes what each choice means.
        rg1_->addButton(radio, item++);
    }
    rg1_->button(0)->setChecked(true);
    l->addWidget(group);
    connect(rg1_, &QButtonGroup::idClicked, this, &Tvissec::RefreshSections);
    return box;
}

QString Tvissec::PanelText(int panel) const { return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString(); }

SectionViewerOptions Tvissec::Options() const {
    SectionViewerOptions o;
    o.mt = mt_->isChecked();
    o.mp = mp_->isChecked();
    o.mcv = mcv_->isChecked();
    o.mpcv = mpcv_->isChecked();
    o.ch1 = ch1_->isChecked();
    o.checkelevsecao = checkelevsecao_->isChecked();
    o.se3 = se3_->value();
    o.se2 = se2_->value();
    // `checkedId` is -1 when no button is checked; that case counts as item 0.
    o.rg1 = std::max(0, rg1_->checkedId());
    return o;
}

void Tvissec::RefillStations() {
    QStringList labels;
    // Table rows are read from 1, so list item i stands for row i + 1; `ShowStation` and
    // `RefreshSections` rely on this shift.
    for (int r = 1; r < project_.estgrid.RowCount(); ++r) labels << U(project_.estgrid.Cell(est::kLabel, r));
    QStringList current;
    for (int i = 0; i < cb1_->count(); ++i) current << cb1_->itemText(i);
    const bool otherProject = projectFile_ != project_.ArquivoProjeto;
    projectFile_ = project_.ArquivoProjeto;
    // An unchanged list is left alone, which keeps the selection. Another project is refilled even
    // when its labels are identical, so that it starts at its first station.
    if (labels == current && !otherProject) return;
    const int index = otherProject ? 0 : cb1_->currentIndex();
    // Clearing and filling would emit index changes and redraw the panes from a half-filled list.
    // With signals blocked, callers must refresh by themselves, as `ProjectChanged` and
    // `showEvent` do.
    const QSignalBlocker block(cb1_);
    cb1_->clear();
    cb1_->addItems(labels);
    // Keeps the position when the list shrinks: index 9 with five stations becomes 4, and -1
    // becomes 0. An empty list has no selection.
    cb1_->setCurrentIndex(labels.isEmpty() ? -1 : std::clamp(index, 0, static_cast<int>(labels.size()) - 1));
}

void Tvissec::ShowStation(int row) {
    // Rows outside the list are ignored. Choosing the current station again emits no change, so
    // nothing is redrawn.
    if (row >= 1 && row <= cb1_->count()) cb1_->setCurrentIndex(row - 1);
}

void Tvissec::ProjectChanged() {
    RefillStations();
    // A hidden window only updates its list; `showEvent` draws the panes later.
    if (isVisible()) RefreshSections();
}

void Tvissec::RefreshSections() {
    const int count = cb1_->count();
    // The inner `std::max` keeps the clamp's bounds in order when the list is empty; the `count >
    // 0` test below then hides all three panes.
    const int k = std::clamp(cb1_->currentIndex(), 0, std::max(count - 1, 0));
    const SectionViewerOptions o = Options();
    for (int position = 1; position <= 3; ++position) {
        SectionPaneView* view = panes_[position - 1];
        // The middle pane shows row k + 1. With five stations and the third chosen, k is 2 and the
        // rows are 2, 3 and 4. With the first chosen the top row is 0, and with the last the
        // bottom row is 6; both are out of range, so that pane is hidden.
        const int row = k + position - 1;
        const bool shown = count > 0 && row > 0 && row < count + 1 && (position == 2 || !b1_->isChecked());
        view->setVisible(shown);
        SectionPaneView::Source source;
        if (shown)
            source = [this, row, o](int w, int h) { return std::optional(BuildViewerPane(project_, row, o, w, h)); };
        view->SetSource(std::move(source), o);
    }
    ShowVolumeTotals();
}

void Tvissec::ShowVolumeTotals() {
    const auto [cut, fill] = VolumeTotalTexts(project_);
    // With no cut text the labels are left as they are, including a read-out already there.
    if (cut.empty()) return;
    panels_[0]->setText(U(cut));
    panels_[1]->setText(U(fill));
}

bool Tvissec::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and passed on, so the panel still handles it normally.
    if (watched == panel2_ && event->type() == QEvent::MouseMove) ShowVolumeTotals();
    return QWidget::eventFilter(watched, event);
}

void Tvissec::ShowReadout(long double offset, long double elevation) {
    panels_[0]->setText(U("Dist: " + FormatFixed(offset, 15, 3)));
    panels_[1]->setText(U("Cota: " + FormatFixed(elevation, 15, 3)));
}

void Tvissec::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Tracking starts switched off at each showing; a box that was on emits `trackingChanged`
    // here.
    cbt_->setChecked(false);
    cbm_->setChecked(false);
    // A list with two or more stations is taken as current, since `ProjectChanged` maintains it
    // even while the window is hidden.
    if (cb1_->count() < 2) RefillStations();
    RefreshSections();
}

void Tvissec::closeEvent(QCloseEvent* event) {
    // Unticked before `closed` is emitted, so listeners have already heard that tracking is off
    // when they learn of the closing.
    cbt_->setChecked(false);
    cbm_->setChecked(false);
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace vialtrix::ui
