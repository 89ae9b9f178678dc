/*
 * Lists the .tpo templates of a folder and shows the selected one as a drawing, a description and
 * a table of groups. A change of selection runs Select, which resets the shared TemplateState,
 * passes it to ReadTpoFile together with a PickerView that receives the texts, and then has the
 * preview repaint. The preview refers to that same state and works out its scale anew at each
 * paint and mouse move, so no stored scale can go stale. Cursor positions travel back to the
 * dialog's two labels through a callback.
 */
#include "ui/sections/TemplatePicker.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/common/Ui.h"

namespace vialtrix::ui {

namespace {

QString U(const std::string& text) { return QString::fromStdString(text); }
QString Fixed(long double v, int decimals) { return U(FormatFixed(v, 15, decimals)); }

}  // namespace

// Fits width and height separately, keeps the tighter fit and derives the other scale from it, so
// that sV = e · sH. For 400 × 215 pixels, offsets −10 to 10, heights 0 to 4 and e = 1: drawHeight
// is 200, w is 20 and sH is 20. The height needs 4.5 m of the 10 m available, so width decides and
// sV is 20 too. originX is then 200 and baseElevation −3, which leaves 3 m free below and above
// the template.
TemplatePreviewScale PreviewScale(int width, int height, long double xMin, long double xMax, long double yMin,
                                  long double yMax, int e) {
    TemplatePreviewScale s;
    // The bottom 15 pixels are kept for the offset labels that DrawGrid writes under the base
    // line.
    s.drawHeight = height - 15;
    const long double w = std::fabs(xMin) + xMax;
    long double h = yMax - yMin;
    // Leaves drawable false. A span of exactly 100 still passes, and the tests on w, width and
    // drawHeight keep zero out of the divisions below.
    if (h > 100 || w <= 0 || width <= 0 || s.drawHeight <= 0) return s;
    if (h < yMin) h = yMin;
    s.sH = width / w;
    s.sV = s.drawHeight / (h + 0.5L);
    // The left side is the exaggerated height, the right side the metres that drawHeight holds at
    // the width-filling scale. When the left is at least as large, height is the limit.
    if ((h + 0.5L) * e >= static_cast<long double>(s.drawHeight) * w / width)
        s.sH = s.sV / e;
    else
        s.sV = s.sH * e;
    // Half of the spare width goes to the left of the template, then |xMin| leads on to offset 0.
    // Rounding puts the axis on a whole pixel column.
    s.originX = static_cast<long double>(Round((std::fabs(width / s.sH - w) / 2 + std::fabs(xMin)) * s.sH));
    s.baseElevation = yMin - (s.drawHeight / s.sV - h) / 2;
    // An exaggeration of 0 or less gives an sV that is not positive, and is turned away here.
    s.drawable = std::isfinite(s.sH) && std::isfinite(s.sV) && s.sH > 0 && s.sV > 0;
    return s;
}

// The preview image: grid, base line, axis and the variable-area elements in red.
class TemplatePreview : public QWidget {
public:
    TemplatePreview(const TemplateState& state, QWidget* parent) : QWidget(parent), state_(state) {
        setMinimumSize(420, 260);
        // Without tracking, moves would arrive just while a button is held, and the position
        // labels would not follow the cursor.
        setMouseTracking(true);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }
    // Needed after each change of the template: the state is held by reference, so new contents
    // alone do not cause a repaint.
    void SetContent(bool readable, int exaggeration) {
        readable_ = readable;
        exaggeration_ = exaggeration;
        update();
    }
    std::function<void(const QString&, const QString&)> onPosition;

protected:
    TemplatePreviewScale Scale() const {
        return PreviewScale(width(), height(), state_.SecaoTipoXMin, state_.SecaoTipoXMax, state_.SecaoTipoYMin,
                            state_.SecaoTipoYMax, exaggeration_);
    }
    // Pixel rows grow downwards and heights upwards, hence the subtraction: baseElevation lands on
    // row drawHeight.
    QPointF Pixel(const TemplatePreviewScale& s, long double x, long double y) const {
        return {static_cast<double>(s.originX + x * s.sH),
                static_cast<double>(s.drawHeight - (y - s.baseElevation) * s.sV)};
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!readable_) {
            p.setFont(QFont("Arial", 12));
            p.drawText(width() / 2 - 100, height() / 2, QString::fromUtf8("Seção Antiga ou Inválida!"));
            return;
        }
        const TemplatePreviewScale s = Scale();
        if (!s.drawable) {
            p.setFont(QFont("MS Sans Serif", 8));
            p.drawText(120, 140, QString::fromUtf8("Variação das cotas maior que 100 metros"));
            p.drawText(130, 160, QString::fromUtf8("Impossível Representar esta Seção."));
            return;
        }
        DrawGrid(p, s);
        p.setPen(Qt::red);
        // Runs from the last slot to the first, so where lines cross, the lower-numbered element
        // is painted on top.
        for (int k = kMaxTemplateElements - 1; k >= 0; --k) {
            const TSegs& e = state_.ElementosSecaoTipo[static_cast<size_t>(k)];
            if (k > state_.NumElementosSecaoTipo || e.AreaFixa) continue;
            // Joins each point to the one before it: n points give n − 1 segments, and 0 or 1
            // points draw nothing.
            for (int i = 1; i < e.NumPontos; ++i)
                p.drawLine(Pixel(s, e.X[static_cast<size_t>(i - 1)], e.Y[static_cast<size_t>(i - 1)]),
                           Pixel(s, e.X[static_cast<size_t>(i)], e.Y[static_cast<size_t>(i)]));
        }
    }
    void DrawGrid(QPainter& p, const TemplatePreviewScale& s) const {
        p.setFont(QFont("Small Fonts", 7));
        const long double w = std::fabs(state_.SecaoTipoXMin) + state_.SecaoTipoXMax;
        // Spaces the vertical lines at about a twentieth of the visible width, with 1 m as the
        // least; a visible width of 60 m gives 3. The minimum also keeps the step from rounding to
        // 0, which would stop the loop below from ending.
        long double t = std::max<long double>(1, static_cast<long double>(Round(width() / s.sH / 20)));
        if (w > 30) t = 10;
        p.setPen(QColor(192, 192, 192));
        const long double leftEdge = -s.originX / s.sH, rightEdge = (width() - s.originX) / s.sH;
        // Works outwards from the axis in pairs up to the farther edge. Where the axis is off
        // centre, lines beyond the nearer edge are skipped. Offset 0 is left to the black axis.
        for (long double x = t; x <= std::max(-leftEdge, rightEdge); x += t)
            for (long double at : {-x, x}) {
                if (at < leftEdge || at > rightEdge) continue;
                const double px = static_cast<double>(s.originX + at * s.sH);
                p.drawLine(QPointF(px, 0), QPointF(px, s.drawHeight));
                p.drawText(QPointF(px - 8, s.drawHeight + 12), U(FormatReal(at)));
            }
        const long double v = std::max<long double>(1, static_cast<long double>(Round(s.drawHeight / s.sV / 10)));
        const long double top = s.baseElevation + s.drawHeight / s.sV;
        for (long double z = s.baseElevation + std::fabs(s.baseElevation - Int(s.baseElevation)); z <= top; z += v) {
            const double py = Pixel(s, 0, z).y();
            p.drawLine(QPointF(0, py), QPointF(width(), py));
            p.drawText(QPointF(2, py - 2), Fixed(z, 1));
        }
        // Drawn after the grid so that black covers grey where they meet.
        p.setPen(Qt::black);
        p.drawLine(QPointF(static_cast<double>(s.originX), 0), QPointF(static_cast<double>(s.originX), s.drawHeight));
        p.drawLine(QPointF(0, s.drawHeight), QPointF(width(), s.drawHeight));
        p.drawText(QPointF(static_cast<double>(s.originX) - 3, s.drawHeight + 12), "0");
        p.drawText(QPointF(2, s.drawHeight - 2), Fixed(s.baseElevation, 1));
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const TemplatePreviewScale s = Scale();
        if (!readable_ || !s.drawable || !onPosition) return;
        const long double x = (event->position().x() - s.originX) / s.sH;
        // The inverse of Pixel. With the scale of the PreviewScale example, the cursor at (240,
        // 100) gives distance 2 and height −3 + 100 / 20 = 2.
        const long double y = s.baseElevation + (s.drawHeight - event->position().y()) / s.sV;
        onPosition("Dist: " + Fixed(x, 3), "Cota: " + Fixed(y, 3));
    }
    void resizeEvent(QResizeEvent*) override { update(); }

private:
    const TemplateState& state_;
    bool readable_ = false;
    int exaggeration_ = 1;
};

namespace {

// The picker's description box and group grid, filled while a template is read.
class PickerView : public TemplatePickerView {
public:
    PickerView(QTableWidget* grid, QPlainTextEdit* memo) : grid_(grid), memo_(memo) {}
    void SetGroupRowCount(int rows) override { grid_->setRowCount(rows); }
    void AddDescriptionLine(const std::string& text) override { memo_->appendPlainText(U(text)); }
    void SetGroupName(int row, const std::string& name) override {
        // setItem needs an existing row, so the table grows first when a name comes for a row
        // beyond the count set. The table takes ownership of the item.
        if (row >= grid_->rowCount()) grid_->setRowCount(row + 1);
        grid_->setItem(row, 0, new QTableWidgetItem(U(name)));
    }

private:
    QTableWidget* grid_;
    QPlainTextEdit* memo_;
};

}  // namespace

TSectipo::TSectipo(const std::string& folder, Ui& ui, QWidget* parent)
    : QDialog(parent), folder_(MapStoredPath(Trim(folder))) {
    setWindowTitle(QString::fromUtf8("Selecione a Seção Tipo"));
    tv_ = new QListWidget(this);
    tv_->setObjectName("tv");
    preview_ = new TemplatePreview(state_, this);
    se1_ = new QSpinBox(this);
    se1_->setObjectName("se1");
    se1_->setRange(1, 10);
    sgg_ = new QTableWidget(0, 1, this);
    sgg_->setObjectName("sgg");
    sgg_->setHorizontalHeaderLabels({QString::fromUtf8("Tabela de Materiais")});
    sgg_->horizontalHeader()->setStretchLastSection(true);
    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName("Memo1");
    memo1_->setReadOnly(true);
    distPanel_ = new QLabel(this);
    cotaPanel_ = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);

    auto* side = new QVBoxLayout;
    side->addWidget(tv_, 1);
    side->addWidget(new QLabel("Exagero Vertical", this));
    side->addWidget(se1_);
    auto* right = new QVBoxLayout;
    right->addWidget(preview_, 3);
    right->addWidget(sgg_, 1);
    right->addWidget(new QLabel(QString::fromUtf8("Descrição da Seção Tipo"), this));
    right->addWidget(memo1_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(side, 1);
    body->addLayout(right, 3);
    auto* status = new QHBoxLayout;
    status->addWidget(distPanel_);
    status->addWidget(cotaPanel_);
    status->addStretch(1);
    status->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(status);

    preview_->onPosition = [this](const QString& d, const QString& c) {
        distPanel_->setText(d);
        cotaPanel_->setText(c);
    };
    // Connected before the list is filled, so that setCurrentRow(0) at the end of the constructor
    // reaches Select and shows the first template at once.
    connect(tv_, &QListWidget::currentTextChanged, this, [this](const QString& name) { Select(name); });
    connect(tv_, &QListWidget::itemDoubleClicked, this, [this] { Accept(); });
    // A new exaggeration changes just the scale, so the file is not read again.
    connect(se1_, &QSpinBox::valueChanged, this, [this](int e) { preview_->SetContent(readable_, e); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Accept(); });

    const QDir dir(QString::fromStdString(folder_));
    // Cuts the four characters of ".tpo"; Select puts them back to form the path.
    for (const QString& file : dir.entryList({"*.tpo"}, QDir::Files, QDir::Name)) names_ << file.left(file.size() - 4);
    if (names_.isEmpty())
        ui.ErrorBox("ARQUIVO NÃO ENCONTRADO", "NENHUM ARQUIVO DE SEÇÃO TIPO ENCONTRADO NO DIRETÓRIO \r" + Trim(folder));
    tv_->addItems(names_);
    if (!names_.isEmpty()) tv_->setCurrentRow(0);
}

TSectipo::~TSectipo() = default;

bool TSectipo::Select(const QString& name) {
    // The extremes start inverted, minimum above maximum. If no read replaces them, PreviewScale
    // gets a negative width and reports the template as not drawable.
    state_.SecaoTipoXMin = state_.SecaoTipoYMin = 999999;
    state_.SecaoTipoXMax = state_.SecaoTipoYMax = -9.9999e103L;
    // PickerView appends description lines, so without clearing here the previous template's text
    // would stay above the new one.
    memo1_->clear();
    sgg_->setRowCount(0);
    ClearVolumeGroups(state_);
    PickerView view(sgg_, memo1_);
    try {
        readable_ = ReadTpoFile(state_, cache_, folder_ + "/" + name.toStdString() + ".tpo", &view);
    } catch (const FileError&) {
        readable_ = false;
    }
    // Runs after a failed read too, so the previous drawing gives way to the message.
    preview_->SetContent(readable_, se1_->value());
    return readable_;
}

// With no current item the dialog is still accepted but chosen_ stays empty, so a caller must test
// Chosen() as well as the dialog's result.
void TSectipo::Accept() {
    if (QListWidgetItem* item = tv_->currentItem()) chosen_ = item->text().toStdString();
    accept();
}

}  // namespace vialtrix::ui
