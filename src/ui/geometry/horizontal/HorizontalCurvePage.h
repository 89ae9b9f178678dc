#pragma once
// The "Curvas Horizontais" tab: a view over the project's HorizontalCurveTab state.
// The PIH tree, the data of the selected PIH, the curve-type list with its input
// and result panels, and the curve picture.
#include <QMap>
#include <QWidget>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QSplitter;
class QTreeWidget;

namespace vialtrix {
struct HorizontalCurveTab;
struct Project;
class Ui;
}  // namespace vialtrix

namespace vialtrix::ui {

class TAlignEdit;
struct PanelGroup;

class HorizontalCurvePage : public QWidget {
    Q_OBJECT
public:
    HorizontalCurvePage(Project& project, Ui& ui, QWidget* parent = nullptr);
    ~HorizontalCurvePage() override;

    QTreeWidget* tree() const { return tvpihs_; }
    QComboBox* curveTypes() const { return cb1_; }
    // A curve field or result label by its control's name ("rcc", "pcEstaca", ...).
    QWidget* field(const QString& name) const { return fields_.value(name); }

public slots:
    // Shows the core state; rebuilds the tree when the PIH table changed size.
    void refresh();

signals:
    void projectEdited();  // a command changed the project

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildDefinitionPanels();
    QWidget* BuildResultPanels();
    QWidget* BuildPihData();
    QGroupBox* BuildCircularInput();
    QGroupBox* BuildCircularResult();
    // A panel of a type from its layout (CurvePanelLayouts.h).
    QGroupBox* BuildPanel(const std::string& title, const std::vector<PanelGroup>& groups);
    TAlignEdit* AddCurveField(QGroupBox* box, const QString& name, const QString& caption, bool editable);
    QLabel* AddResultLabel(QGroupBox* box, const QString& name, const QString& caption);
    void ShowCurveType(const HorizontalCurveTab& tab);
    void WidenPanelsToTheirValues();
    void OnTreeClicked();
    void OnCurveTypeChosen(const QString& text);
    void OnCurveFieldExit(const QString& name, TAlignEdit* edit);
    void Finish();

    Project& project_;
    Ui& ui_;
    QSplitter* split_ = nullptr;  // the PIH tree and the three panels
    QTreeWidget* tvpihs_ = nullptr;
    QComboBox* cb1_ = nullptr;
    TAlignEdit* defcirc_ = nullptr;
    TAlignEdit* zmh_ = nullptr;
    QLabel* jp1_ = nullptr;
    QGroupBox* gbSuper_ = nullptr;
    QMap<QString, QWidget*> fields_;     // curve fields and result labels
    QMap<QString, QLabel*> pihData_;     // "Dados do PIH" values
    QMap<int, QGroupBox*> inputPanels_;  // by item index of the list
    QMap<int, QGroupBox*> resultPanels_;
    bool refreshing_ = false;
};

}  // namespace vialtrix::ui
