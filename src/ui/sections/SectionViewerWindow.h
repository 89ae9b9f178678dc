#pragma once
// "Visualizar Seções" (Tvissec): three stacked panes with the station before, the
// chosen station ("Seção Central") and the station after, each painting the panes
// of core/commands/sections/SectionViewer at its own scale; the option panels and a status
// bar with the volume totals and the offset and elevation under the mouse. A
// stay-on-top window that lives with the main window.
#include <QWidget>
#include <functional>
#include <optional>

#include "core/commands/sections/SectionViewer.h"
#include "ui/common/PlotText.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace vialtrix {
struct Project;
}

namespace vialtrix::ui {

// The texts of a pane `width` pixels wide, laid out inside it and apart from each
// other: the station's title, its crossfalls (with "Elevação da Plataforma") and
// volume captions, then the offset and elevation values of the grid (a value with
// no room is left out).
std::vector<PlotLabel> SectionPaneLabels(const SectionViewerPane& pane, const SectionViewerOptions& options, int width);

// One pane: paints a SectionViewerPane and reads offset and elevation under the mouse.
class SectionPaneView : public QWidget {
    Q_OBJECT
public:
    // What the pane shows for its size in pixels; none for a hidden pane.
    using Source = std::function<std::optional<SectionViewerPane>(int width, int height)>;

    explicit SectionPaneView(QWidget* parent = nullptr);
    // The pane is built at once and again whenever its size changes.
    void SetSource(Source source, const SectionViewerOptions& options);
    const std::optional<SectionViewerPane>& Pane() const { return pane_; }

signals:
    void pointed(long double offset, long double elevation);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Source source_;
    std::optional<SectionViewerPane> pane_;
    SectionViewerOptions options_;
};

class Tvissec : public QWidget {
    Q_OBJECT
public:
    explicit Tvissec(Project& project, QWidget* parent = nullptr);

    // The pane of position 1 (top), 2 (middle) or 3 (bottom).
    SectionPaneView* PaneView(int position) const { return panes_[position - 1]; }
    QString PanelText(int panel) const;
    SectionViewerOptions Options() const;
    // The station list follows the stations table, keeping its index (item 0 for
    // another project).
    void RefillStations();
    // Shows the station of `row` in the middle pane (the profile tracker's entry).
    void ShowStation(int row);

public slots:
    // Redraws the three panes and the volume totals.
    void RefreshSections();
    // The project changed: the list follows it and the panes are drawn again.
    void ProjectChanged();

signals:
    // The window was closed by its owner's button or its title bar.
    void closed();
    // "Acompanhar Mouse no Perfil" / "... no Traçado" changed (the profile tracker follows them).
    void trackingChanged(bool profile, bool plan);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* OptionsPanel();
    QWidget* ViewPanel();
    QWidget* SettingsPanel();
    void ShowReadout(long double offset, long double elevation);
    // "VTC=" and "VTA=" in the status bar, when the volumes hold them.
    void ShowVolumeTotals();

    Project& project_;
    std::string projectFile_;  // the project the list was filled for
    QWidget* panel2_;
    SectionPaneView* panes_[3];
    QLabel* panels_[3];
    QComboBox* cb1_;
    QCheckBox* cbm_;
    QCheckBox* cbt_;
    QToolButton* b1_;
    QCheckBox *mt_, *mp_, *mcv_, *mpcv_, *ch1_, *checkelevsecao_;
    QSpinBox* se3_;
    QSpinBox* se2_;
    QButtonGroup* rg1_;
};

}  // namespace vialtrix::ui
