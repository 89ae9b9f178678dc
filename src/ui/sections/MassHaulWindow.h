#pragma once
// "Diagrama de Bruckner": the range dialog "Definição das Estacas - Bruckner"
// (TFDefEstaqBruck) and the diagram window (Tbruckner) that paints the mass-haul
// model of core/sections with its balance lines, the total, the mouse read-out,
// "Mostrar Pontos" and "Relatório". The wheel zooms about the mouse, a drag pans
// and a double click shows the whole diagram again; the read-out follows the view.
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/commands/sections/MassHaulCommands.h"
#include "ui/common/PlotText.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vialtrix {
struct Project;
class Ui;
}  // namespace vialtrix

namespace vialtrix::ui {

// The texts of the diagram's frame, laid out inside the image and apart from each
// other: the total first, then the two "0", the progressiva values along the base
// and the ordinate values on the left (a value with no room is left out).
std::vector<PlotLabel> MassHaulFrameLabels(const MassHaulDiagram& diagram, const MassHaulMapping& mapping);

// Paints a diagram in the mapping: frame, axes and grid, the curve, the total and
// the balance lines; with `showPoints` the squares and station labels.
void PaintMassHaulDiagram(QPainter& painter, const MassHaulDiagram& diagram, const MassHaulMapping& mapping,
                          bool showPoints);

// The image of the diagram window.
class MassHaulPlot : public QWidget {
    Q_OBJECT
public:
    explicit MassHaulPlot(QWidget* parent = nullptr);
    // The diagram to paint, or none with a message in its place.
    void SetDiagram(std::optional<MassHaulDiagram> diagram, const QString& message = {});
    const std::optional<MassHaulDiagram>& Diagram() const { return diagram_; }
    void SetShowPoints(bool show);
    // The whole diagram again.
    void ResetView();
    MassHaulMapping Mapping() const;
    // Zooms by `factor` (> 1 in) keeping the point under (x, y) in place.
    void ZoomAt(double x, double y, double factor);

signals:
    // The progressiva and ordinate under the mouse.
    void pointed(long double progressiva, long double ordinate);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::optional<MassHaulDiagram> diagram_;
    QString message_;
    MassHaulView view_;
    bool showPoints_ = false;
    std::optional<QPointF> dragFrom_;
};

// The diagram window of one range.
class Tbruckner : public QWidget {
    Q_OBJECT
public:
    Tbruckner(Project& project, Ui& ui, const MassHaulRequest& request, QWidget* parent = nullptr);
    MassHaulPlot* Plot() const { return plot_; }
    QString PanelText(int panel) const;

public slots:
    // The diagram built again from the tables (the project changed).
    void Rebuild();
    // "Relatório": the report of the balance lines in the preview.
    void btnrelatorioClick();

private:
    void ShowReadout(long double progressiva, long double ordinate);

    Project& project_;
    Ui& ui_;
    MassHaulRequest request_;
    MassHaulPlot* plot_;
    QLabel* panels_[4];
    QCheckBox* ch1_;
};

// The range dialog: it lives with the main window and keeps its choices.
class TFDefEstaqBruck : public QDialog {
    Q_OBJECT
public:
    TFDefEstaqBruck(Project& project, Ui& ui, QWidget* parent = nullptr);
    MassHaulRangeChoice Choice() const;
    // The newest diagram window, while it is open.
    Tbruckner* Newest() const { return newest_; }

signals:
    // A diagram window was opened (the main window connects it to project changes).
    void diagramOpened(Tbruckner* window);

public slots:
    void RadioGroup1Click(int item);
    // "Desenhar".
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Project& project_;
    Ui& ui_;
    QButtonGroup* radioGroup1_;
    QComboBox* estacainicial_;
    QComboBox* estacafinal_;
    QCheckBox* checkdmt_;
    QLineEdit* editdmt_;
    QPointer<Tbruckner> newest_;
};

}  // namespace vialtrix::ui
