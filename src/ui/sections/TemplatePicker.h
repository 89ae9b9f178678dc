#pragma once
// The template picker "Selecione a Seção Tipo" (TSectipo): the templates of the
// template folder, a preview of the one selected with its vertical exaggeration,
// its description and its fixed-area groups.
#include <QDialog>
#include <QStringList>
#include <optional>
#include <string>

#include "core/sections/Template.h"
#include "core/sections/TemplateFileCache.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;

namespace vialtrix {
class Ui;
}

namespace vialtrix::ui {

// How the preview maps template offsets and heights to pixels.
struct TemplatePreviewScale {
    bool drawable = false;          // heights span no more than 100 m
    long double sH = 0, sV = 0;     // pixels per metre
    long double originX = 0;        // pixel column of offset 0
    long double baseElevation = 0;  // elevation of the base line
    int drawHeight = 0;             // pixel row of the base line
};

// The preview's scale for an image of `width` × `height` pixels, the template
// extremes and the vertical exaggeration.
TemplatePreviewScale PreviewScale(int width, int height, long double xMin, long double xMax, long double yMin,
                                  long double yMax, int exaggeration);

class TemplatePreview;

class TSectipo : public QDialog {
    Q_OBJECT
public:
    // Lists the templates of `folder` (a stored path); an empty folder is reported through `ui`.
    TSectipo(const std::string& folder, Ui& ui, QWidget* parent = nullptr);
    ~TSectipo() override;

    // The template chosen with "OK" or a double click.
    std::optional<std::string> Chosen() const { return chosen_; }
    QStringList Names() const { return names_; }
    // Selects a template and draws it; false when it does not read.
    bool Select(const QString& name);
    const TemplateState& Shown() const { return state_; }

private:
    void Accept();

    std::string folder_;
    QStringList names_;
    TemplateState state_;
    TemplateFileCache cache_;
    bool readable_ = false;
    std::optional<std::string> chosen_;
    QListWidget* tv_ = nullptr;
    TemplatePreview* preview_ = nullptr;
    QSpinBox* se1_ = nullptr;
    QTableWidget* sgg_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QLabel* distPanel_ = nullptr;
    QLabel* cotaPanel_ = nullptr;
};

}  // namespace vialtrix::ui
