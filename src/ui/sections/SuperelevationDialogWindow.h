#pragma once
// "Super Elevação ": the superelevation data of one curve, its geometry and the
// design criteria, shown read-only with one button that closes it.
#include <QDialog>

namespace vialtrix {
struct SuperelevationDialogData;
}

namespace vialtrix::ui {

class TfrmSupElev : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSupElev(const SuperelevationDialogData& data, QWidget* parent = nullptr);
};

}  // namespace vialtrix::ui
