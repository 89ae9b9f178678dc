#pragma once
// The window of the stand-in CAD program: the active drawing of a CadApplication
// in a CadView, a tool bar (open, save as, zoom extents, zoom window, polyline),
// the layer list (on/off and colour) and a status bar with the cursor's
// coordinates and the prompt. Its timer delivers the application's queued events
// when nothing holds them, and follows the active drawing.
#include <QMainWindow>
#include <functional>
#include <memory>

#include "cad/CadModel.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTimer;

namespace vialtrix::ui {

class CadView;

class CadWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CadWindow(std::shared_ptr<CadApplication> application, QWidget* parent = nullptr);
    ~CadWindow() override;

    CadView* View() const { return view_; }
    CadApplication& Application() const { return *application_; }

    // Follows the active drawing and the layers, then delivers the queued events.
    void Poll();

    // "Abrir" and "Salvar Como" of DXF drawings (".dwg" names the sibling ".dxf"):
    // false, with a message box saying why, when the file cannot be read or written.
    bool OpenDrawing(const QString& path);
    bool SaveDrawingAs(const QString& path);
    // Shown, restored and raised (the CAD program brought to the front).
    void BringToFront();

protected:
    // A pick or tool under way ends with the window: nobody could finish it.
    void closeEvent(QCloseEvent* event) override;

private:
    void RefreshLayers();
    void RefreshCaption();
    void OnLayerChanged(QListWidgetItem* item);
    void ChooseAndOpen();
    void ChooseAndSaveAs();
    bool RunFileCommand(const QString& caption, const std::function<void()>& command);

    std::shared_ptr<CadApplication> application_;
    CadView* view_ = nullptr;
    QListWidget* layers_ = nullptr;
    QLabel* coordinates_ = nullptr;
    QLabel* prompt_ = nullptr;
    QTimer* timer_ = nullptr;
    int shownLayers_ = -1;
    std::uint64_t layersRevision_ = ~std::uint64_t{0};
};

}  // namespace vialtrix::ui
