/*
 * Shows a Bruckner diagram for a range of stations, from choosing the range to printing the
 * report. The dialog resolves the range into a request, a window builds a diagram from the project
 * with it, and the plot widget draws the part in view. Panning and zooming change just the view
 * limits, kept in diagram units; the mapping to pixels is derived again from them and the widget's
 * size at each use. The diagram is a snapshot, so Rebuild must run again after the tables change.
 */
#include "ui/sections/MassHaulWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"
#include "core/reports/MassHaulReport.h"
#include "core/reports/ReportPages.h"
#include "core/tables/StationColumns.h"
#include "ui/common/PlotText.h"
#include "ui/reports/ReportPrinting.h"

namespace vialtrix::ui {

namespace {

QString U(const std::string& text) { return QString::fromStdString(text); }

const QColor kRed(255, 0, 0), kGreen(0, 128, 0), kSilver(192, 192, 192), kBlue(0, 0, 255);

QFont Arial(int points) { return PlotFont("Arial", points); }

// A text whose top left lies at (x, y), turned `angle` degrees counter-clockwise about it.
void DrawRotatedText(QPainter& p, int x, int y, int angle, const QString& text, const QFont& font, QColor colour) {
    DrawTextAt(p, x, y, text, font, colour, angle);
}

// This span and the range below set the grid steps. The painter and MassHaulFrameLabels both use
// them, so each value stands at a line drawn with the same step.
long double ProgressivaSpan(const MassHaulMapping& m) { return m.ProgressivaAt(m.LarguraImagem) - m.ProgressivaAt(0); }
// Pixel row 0 is the top of the picture, so the top ordinate less the base one gives the height in
// view.
long double OrdinateRange(const MassHaulMapping& m) { return m.OrdinateAt(0) - m.OrdenadaBase; }

class DiagramPainter {
public:
    // Keeps references to the painter, the diagram and the mapping, so an object must not outlive
    // the call that made it.
    DiagramPainter(QPainter& p, const MassHaulDiagram& d, const MassHaulMapping& m, bool showPoints)
        : p_(p), d_(d), m_(m), showPoints_(showPoints) {}

    // The drawing order decides what covers what: frame, grid, grid values, curve, total, and the
    // balance segments last.
    void Paint() {
        // The picture goes 5 pixels below the base line; MassHaulFrameLabels uses the same 5 for
        // its bounds, so the two must change together.
        const int height = m_.BaseY + 5;
        p_.setPen(Qt::black);
        p_.setBrush(Qt::white);
        // A one pixel outline covers one pixel more than the size given, so both sizes are reduced
        // by 1: for a width of 800 it covers columns 0 to 799. The white brush clears the old
        // picture as well.
        p_.drawRect(0, 0, m_.LarguraImagem - 1, height - 1);
        const std::vector<PlotLabel> labels = MassHaulFrameLabels(d_, m_);
        AxesAndGrid();
        // The total (laid out first) is written over the curve, the grid values under it.
        for (size_t i = 1; i < labels.size(); ++i) DrawLabel(p_, labels[i]);
        // Joins each station to the one before it, so a single station or an empty list draws no
        // line.
        for (size_t i = 1; i < d_.stations.size(); ++i)
            Segment(kRed, d_.stations[i - 1].progressiva, d_.stations[i - 1].ordinate, d_.stations[i].progressiva,
                    d_.stations[i].ordinate);
        // Segment marks just the point it starts from, so the last station of the curve needs its
        // mark here.
        if (showPoints_ && !d_.stations.empty()) Point(d_.stations.back().progressiva, d_.stations.back().ordinate);
        // Relies on the total being the first label, as MassHaulFrameLabels puts it.
        if (!labels.empty()) DrawLabel(p_, labels.front());
        for (const BalanceSegment& s : d_.segments)
            Segment(kGreen, s.ProgressivaInicio, s.OrdenadaInicio, s.ProgressivaFim, s.OrdenadaFim);
    }

private:
    // Pixel positions are cut to whole numbers, not rounded, the same way as the grid lines, so
    // curve and grid agree.
    QPoint At(long double progressiva, long double ordinate) const {
        return QPoint(static_cast<int>(m_.X(progressiva)), static_cast<int>(m_.Y(ordinate)));
    }

    void AxesAndGrid() {
        const int w = m_.LarguraImagem, base = m_.BaseY, origin = static_cast<int>(m_.OrigemX);
        for (long double p : ProgressivaGridLines(m_, ProgressivaGridStep(ProgressivaSpan(m_)))) {
            const int x = static_cast<int>(m_.X(p));
            p_.setPen(kSilver);
            p_.drawLine(x, base, x, 0);
        }
        for (long double level : OrdinateGridLevels(m_, OrdinateGridStep(OrdinateRange(m_)))) {
            const int y = static_cast<int>(m_.Y(level));
            p_.setPen(kSilver);
            p_.drawLine(0, y, w, y);
        }
        p_.setPen(Qt::black);
        // The axis stops 15 pixels above the base line, which leaves room for the upright "0"
        // placed at base - 7.
        p_.drawLine(origin, 0, origin, base - 15);
        p_.drawLine(0, base, w, base);
        const int y0 = static_cast<int>(m_.Y(0));
        // Starts at x = 8, to the right of the "0" placed at x = 2.
        p_.drawLine(8, y0, w, y0);
    }

    void Segment(QColor colour, long double p1, long double o1, long double p2, long double o2) {
        p_.setPen(QPen(colour, 1));
        p_.drawLine(At(p1, o1), At(p2, o2));
        // The mark goes on after the line, and at the starting end alone, so a point shared by two
        // segments is not marked twice.
        if (showPoints_) Point(p1, o1);
    }

    // The 3 × 3 square of a point and the label of the nearest station.
    void Point(long double progressiva, long double ordinate) {
        const QPoint q = At(progressiva, ordinate);
        // Takes its colour from the painter's current pen, which Segment has set to the colour of
        // its line: red for the curve, green for a balance segment.
        p_.fillRect(q.x() - 1, q.y() - 1, 3, 3, p_.pen().color());
        DrawRotatedText(p_, q.x() - 4, q.y(), 90, U(d_.NearestStationLabel(progressiva)), Arial(7), kBlue);
    }

    QPainter& p_;
    const MassHaulDiagram& d_;
    const MassHaulMapping& m_;
    bool showPoints_;
};

}  // namespace

std::vector<PlotLabel> MassHaulFrameLabels(const MassHaulDiagram& d, const MassHaulMapping& m) {
    const QFont small = Arial(7);
    const int base = m.BaseY, origin = static_cast<int>(m.OrigemX);
    // The order matters: the painter treats the first entry as the total and draws the rest under
    // the curve.
    std::vector<PlotLabel> labels;
    const QString total = U(d.totalText);
    // Starts left of the middle by one pixel for every two characters: a total of 20 characters in
    // a picture 800 wide starts at 400 - 10 = 390. The text's width in pixels plays no part.
    labels.push_back({static_cast<int>(Round(m.LarguraImagem / 2.0L - Round(total.size() / 2.0L))), 30, total,
                      Arial(10), Qt::black});
    // The zero line's "0" and the axis's "0" before the grid values that would cover them.
    labels.push_back({2, static_cast<int>(m.Y(0)) - 5, QStringLiteral("0"), small, Qt::black});
    labels.push_back({origin - 4, base - 7, QStringLiteral("0"), small, Qt::black, 90});
    for (long double p : ProgressivaGridLines(m, ProgressivaGridStep(ProgressivaSpan(m))))
        labels.push_back({static_cast<int>(m.X(p)) - 5, base - 7, U(FormatReal(p)), small, Qt::black, 90, true});
    for (long double level : OrdinateGridLevels(m, OrdinateGridStep(OrdinateRange(m))))
        labels.push_back({1, static_cast<int>(m.Y(level)) - 5, U(FormatReal(level)), small, Qt::black, 0, true});
    // Inside the frame line drawn round the image, a pixel of white between: a value
    // at an edge of the picture is not run into the frame.
    return LayOutLabels(labels, QRect(2, 2, m.LarguraImagem - 4, base + 5 - 4));
}

void PaintMassHaulDiagram(QPainter& painter, const MassHaulDiagram& diagram, const MassHaulMapping& mapping,
                          bool showPoints) {
    DiagramPainter(painter, diagram, mapping, showPoints).Paint();
}

// ---- MassHaulPlot ----

MassHaulPlot::MassHaulPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image"));
    setCursor(Qt::CrossCursor);
    // Without tracking, Qt sends moves just while a button is held, and the readout has to follow
    // the bare cursor too.
    setMouseTracking(true);
    setMinimumSize(200, 150);
}

void MassHaulPlot::SetDiagram(std::optional<MassHaulDiagram> diagram, const QString& message) {
    // A diagram rebuilt for the same rows keeps the user's zoom and position. A first diagram,
    // another range, or a diagram that follows a message starts from the full view. The comparison
    // has to come before the old diagram is overwritten.
    const bool keepView = diagram_ && diagram && diagram_->request.firstRow == diagram->request.firstRow &&
                          diagram_->request.lastRow == diagram->request.lastRow;
    diagram_ = std::move(diagram);
    message_ = message;
    if (!keepView) ResetView();
    update();
}

void MassHaulPlot::SetShowPoints(bool show) {
    showPoints_ = show;
    update();
}

void MassHaulPlot::ResetView() {
    view_ = diagram_ ? diagram_->fullView : MassHaulView{};
    update();
}

MassHaulMapping MassHaulPlot::Mapping() const { return MapMassHaulView(view_, width(), height()); }

// Scales the view about the point under the cursor, which stays where it is. With 0 to 1000 in
// view and a zoom by 2 at 200, the limits become 200 - 200 / 2 = 100 and 200 + 800 / 2 = 600, and
// 200 is still a fifth of the way across.
void MassHaulPlot::ZoomAt(double x, double y, double factor) {
    // Written as a negation so that NaN is refused along with zero and negative factors, which
    // would divide by zero or turn the view over.
    if (!(factor > 0)) return;
    const MassHaulMapping m = Mapping();
    // Both fixed values are taken before the limits change, since they come from the mapping of
    // the old view.
    const long double p = m.ProgressivaAt(x), o = m.OrdinateAt(y);
    view_.progressivaMin = p - (p - view_.progressivaMin) / factor;
    view_.progressivaMax = p + (view_.progressivaMax - p) / factor;
    view_.ordinateMin = o - (o - view_.ordinateMin) / factor;
    view_.ordinateMax = o + (view_.ordinateMax - o) / factor;
    update();
}

void MassHaulPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!diagram_) {
        painter.fillRect(rect(), Qt::white);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    PaintMassHaulDiagram(painter, *diagram_, Mapping(), showPoints_);
}

void MassHaulPlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
}

// Releasing whichever button ends the drag.
void MassHaulPlot::mouseReleaseEvent(QMouseEvent*) { dragFrom_.reset(); }

void MassHaulPlot::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
        const MassHaulMapping m = Mapping();
        // Pixels divided by the scale give diagram units: 50 pixels to the right at 2 pixels per
        // unit make dp 25, and a view of 0 to 1000 becomes -25 to 975, so the drawing follows the
        // hand. The vertical shift has the opposite sign because pixel rows grow downwards and
        // ordinates upwards.
        const long double dp = (at.x() - dragFrom_->x()) / m.EscalaX, dv = (at.y() - dragFrom_->y()) / m.EscalaY;
        view_.progressivaMin -= dp;
        view_.progressivaMax -= dp;
        view_.ordinateMin += dv;
        view_.ordinateMax += dv;
        // Each move is measured from the one before it; keeping the first position would add the
        // earlier distance again every time.
        dragFrom_ = at;
        update();
    }
    // Mapped afresh because the drag above may have moved the view, and the readout must match
    // what is now shown.
    const MassHaulMapping m = Mapping();
    // With a zero scale a pixel has no position in the diagram, so no reading is sent.
    if (m.EscalaX != 0 && m.EscalaY != 0) emit pointed(m.ProgressivaAt(at.x()), m.OrdinateAt(at.y()));
}

void MassHaulPlot::mouseDoubleClickEvent(QMouseEvent*) { ResetView(); }

void MassHaulPlot::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one step of an ordinary wheel; finer devices send less and give a
    // fraction of a step.
    const double notches = event->angleDelta().y() / 120.0;
    // Two steps forward zoom by 1.25 * 1.25 = 1.5625 and one step back by 0.8, so equal steps
    // there and back restore the view.
    ZoomAt(event->position().x(), event->position().y(), std::pow(1.25, notches));
}

// ---- Tbruckner ----

Tbruckner::Tbruckner(Project& project, Ui& ui, const MassHaulRequest& request, QWidget* parent)
    : QWidget(parent, Qt::Window), project_(project), ui_(ui), request_(request) {
    setObjectName(QStringLiteral("bruckner"));
    setWindowTitle(QStringLiteral("Diagrama de Bruckner"));
    // Closing the window deletes it, so code that keeps a pointer to it must allow for its having
    // gone.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* st1 = new QStatusBar(this);
    st1->setObjectName(QStringLiteral("st1"));
    st1->setSizeGripEnabled(false);
    st1->setMinimumHeight(22);
    const int widths[] = {150, 150, 200, 50};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(st1);
        panels_[i]->setMinimumWidth(widths[i]);
        st1->addWidget(panels_[i]);
    }
    layout->addWidget(st1);
    plot_ = new MassHaulPlot(this);
    layout->addWidget(plot_, 1);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 2, 6, 4);
    ch1_ = new QCheckBox(QStringLiteral("Mostrar Pontos"), this);
    ch1_->setObjectName(QStringLiteral("ch1"));
    auto* relatorio = new QPushButton(QString::fromUtf8("Relatório"), this);
    relatorio->setObjectName(QStringLiteral("btnrelatorio"));
    bar->addWidget(ch1_);
    bar->addStretch(1);
    bar->addWidget(relatorio);
    layout->addLayout(bar);
    connect(ch1_, &QCheckBox::toggled, plot_, &MassHaulPlot::SetShowPoints);
    connect(relatorio, &QPushButton::clicked, this, &Tbruckner::btnrelatorioClick);
    connect(plot_, &MassHaulPlot::pointed, this, &Tbruckner::ShowReadout);
    resize(1000, 650);
    // Comes last because it hands its result to plot_, which must exist by then.
    Rebuild();
}

QString Tbruckner::PanelText(int panel) const { return panel >= 0 && panel < 4 ? panels_[panel]->text() : QString(); }

void Tbruckner::Rebuild() {
    // The range stands while the tables still hold it; after a change that empties
    // the volumes the window says so instead of drawing old numbers.
    const bool held = project_.volgrid.RowCount() > 2 && project_.volgrid.RowCount() == project_.estgrid.RowCount() &&
                      request_.lastRow < project_.estgrid.RowCount();
    // The range holds when both tables have the same number of rows, more than two, and the last
    // row chosen is still among them: with 11 rows a lastRow of 10 passes and 11 does not.
    if (!held) {
        plot_->SetDiagram(std::nullopt, QString::fromUtf8("Volumes não calculados para este intervalo de estacas."));
        return;
    }
    try {
        // The diagram is built before SetDiagram is entered, so if building throws, the catch
        // replaces the old diagram with the error's text.
        plot_->SetDiagram(BuildMassHaulDiagram(project_, request_));
    } catch (const std::exception& e) {
        plot_->SetDiagram(std::nullopt, QString::fromStdString(e.what()));
    }
}

void Tbruckner::ShowReadout(long double progressiva, long double ordinate) {
    panels_[0]->setText(U("Progressiva: " + FormatFixed(progressiva, 15, 3)));
    // Without a diagram there is no station to look up, and this panel keeps the text it had.
    if (plot_->Diagram()) panels_[1]->setText(U("Estaca Prox: " + plot_->Diagram()->NearestStationLabel(progressiva)));
    panels_[2]->setText(U("Ordenada Bruckner: " + FormatFixed(ordinate, 15, 3)));
}

void Tbruckner::btnrelatorioClick() {
    // Stands in for the balance segments when the window has no diagram, so the report gets an
    // empty list.
    const std::vector<BalanceSegment> none;
    const auto& lines = plot_->Diagram() ? plot_->Diagram()->segments : none;
    const auto content = MassHaulReport(project_, lines, SystemReportClock(), ui_);
    // An empty result means there is no report to show, and no preview opens.
    if (content) ShowReportPreview(LayOutReport(*content), QString::fromUtf8(kMassHaulReportTitle), this);
}

// ---- TFDefEstaqBruck ----

TFDefEstaqBruck::TFDefEstaqBruck(Project& project, Ui& ui, QWidget* parent)
    : QDialog(parent), project_(project), ui_(ui) {
    setObjectName(QStringLiteral("FDefEstaqBruck"));
    setWindowTitle(QString::fromUtf8("Definição das Estacas - Bruckner"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Estacas"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* groupLayout = new QVBoxLayout(group);
    radioGroup1_ = new QButtonGroup(this);
    // The ids follow the captions: 0 for all stations, 1 for an interval. Choice and
    // RadioGroup1Click both test for 1.
    int item = 0;
    for (const char* caption : {"Todas as Estacas", "Por Intervalo"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(caption), group);
        groupLayout->addWidget(radio);
        radioGroup1_->addButton(radio, item++);
    }
    radioGroup1_->button(0)->setChecked(true);
    layout->addWidget(group);
    auto combo = [&](const char* name, const char* caption) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf8(caption), this));
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromUtf8(name));
        // A station can be typed as well as picked, so Choice reads the text and not the index.
        box->setEditable(true);
        // Both lists stay disabled and empty until RadioGroup1Click selects the interval.
        box->setEnabled(false);
        box->setMinimumWidth(140);
        row->addWidget(box, 1);
        layout->addLayout(row);
        return box;
    };
    estacainicial_ = combo("estacainicial", "Estaca Inicial:");
    estacafinal_ = combo("estacafinal", "Estaca Final:");
    auto* dmtRow = new QHBoxLayout;
    checkdmt_ = new QCheckBox(QString::fromUtf8("Distância Média de Transporte:"), this);
    checkdmt_->setObjectName(QStringLiteral("checkdmt"));
    editdmt_ = new QLineEdit(QStringLiteral("300"), this);
    editdmt_->setObjectName(QStringLiteral("editdmt"));
    editdmt_->setMaximumWidth(70);
    dmtRow->addWidget(checkdmt_);
    dmtRow->addWidget(editdmt_);
    dmtRow->addWidget(new QLabel(QStringLiteral("m"), this));
    layout->addLayout(dmtRow);
    auto* buttons = new QHBoxLayout;
    auto* desenhar = new QPushButton(QStringLiteral("Desenhar"), this);
    desenhar->setObjectName(QStringLiteral("Button1"));
    desenhar->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Button2"));
    buttons->addStretch(1);
    buttons->addWidget(desenhar);
    buttons->addWidget(cancelar);
    layout->addLayout(buttons);
    // idClicked comes from the user's clicks and not from setChecked, so the handler can set the
    // button itself without being called again.
    connect(radioGroup1_, &QButtonGroup::idClicked, this, &TFDefEstaqBruck::RadioGroup1Click);
    connect(desenhar, &QPushButton::clicked, this, &TFDefEstaqBruck::Button1Click);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Passes the entries on as typed; ResolveMassHaulRange turns them into a request or refuses them.
MassHaulRangeChoice TFDefEstaqBruck::Choice() const {
    MassHaulRangeChoice c;
    c.interval = radioGroup1_->checkedId() == 1;
    c.initial = estacainicial_->currentText().toStdString();
    c.final = estacafinal_->currentText().toStdString();
    c.haulLimit = checkdmt_->isChecked();
    c.haulDistance = editdmt_->text().toStdString();
    return c;
}

void TFDefEstaqBruck::RadioGroup1Click(int item) {
    // Changes nothing after a click, but keeps the button in step when this is called directly.
    radioGroup1_->button(item)->setChecked(true);
    const bool interval = item == 1;
    for (QComboBox* box : {estacainicial_, estacafinal_}) {
        // Emptied first, so that choosing the interval again does not list the stations twice.
        box->clear();
        box->setEnabled(interval);
        if (!interval) continue;
        for (int r = 1; r < project_.estgrid.RowCount(); ++r) box->addItem(U(project_.estgrid.Cell(est::kLabel, r)));
        // Adding to an empty list makes its first item current, so the selection and the text are
        // cleared to start with blank fields.
        box->setCurrentIndex(-1);
        box->clearEditText();
    }
    if (interval) estacainicial_->setFocus();
}

void TFDefEstaqBruck::Button1Click() {
    const auto request = ResolveMassHaulRange(project_, Choice(), ui_);
    // The dialog stays open with its entries when the range is not accepted.
    if (!request) return;
    // Given the dialog's parent and not the dialog itself, so the diagram window is not destroyed
    // along with the dialog.
    auto* window = new Tbruckner(project_, ui_, *request, parentWidget());
    newest_ = window;
    emit diagramOpened(window);
    // The dialog is modal and would block input to the new window, so it closes before the window
    // is shown.
    accept();
    window->showMaximized();
}

void TFDefEstaqBruck::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Opening the dialog again brings the newest diagram up to date with the tables, provided its
    // window is still visible; diagrams opened earlier are not rebuilt here.
    if (newest_ && newest_->isVisible()) newest_->Rebuild();
}

}  // namespace vialtrix::ui
