/*
 * Carries a drawing command from its checked settings to the CAD program. The readers turn setting
 * texts into layers and numbers or throw DrawingInputError. A command attaches a DrawingFrame,
 * collects its entities in a DrawingBatch and hands that to Import, which writes the transfer
 * file, prepares the drawing, imports the file and places the blocks. ReadTextStyle has to run
 * before Import, since the style name passes between them through the project. RunGuardedDrawing
 * wraps the work and turns exceptions into messages.
 */
#include "core/drawings/DrawingFrame.h"

#include <charconv>
#include <utility>

#include "core/commands/cadlink/CadErase.h"
#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/DxfTransfer.h"
#include "core/drawings/DxfEntityWriters.h"
#include "core/common/CommandCancelled.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

DrawingLayer ReadDrawingLayer(const std::string& layerText, const std::string& colorText, const char* layerSetting,
                              const char* colorSetting) {
    DrawingLayer layer;
    layer.name = Trim(layerText);
    if (layer.name.empty()) throw DrawingInputError(std::string("O nome do layer (") + layerSetting + ") está vazio.");
    const std::string color = Trim(colorText);
    // The number must use up the whole trimmed text: "7" passes, while "7a" and "+7" are refused.
    const auto [end, ec] = std::from_chars(color.data(), color.data() + color.size(), layer.color);
    if (color.empty() || ec != std::errc() || end != color.data() + color.size() || layer.color < 0 ||
        layer.color > 256)
        throw DrawingInputError(std::string("A cor do layer \"") + layer.name + "\" (" + colorSetting +
                                ") não é um número de cor de 0 a 256: \"" + color + "\".");
    return layer;
}

DrawingLayer ReadTickedLayer(const LayerSetting& setting) {
    // The blank layer stands for "not drawn"; the texts are not looked at, so mistakes in them do
    // no harm.
    if (!setting.ticked) return {};
    return ReadDrawingLayer(setting.layerText, setting.colorText, setting.layerSetting, setting.colorSetting);
}

std::vector<DrawingLayer> ReadTickedLayers(std::initializer_list<LayerSetting> settings) {
    std::vector<DrawingLayer> layers;
    for (const LayerSetting& setting : settings)
        if (setting.ticked) layers.push_back(ReadTickedLayer(setting));
    return layers;
}

long double ReadPositiveSetting(const std::string& text, const char* setting) {
    long double value = 0;
    // Written as a negated test so that a value that is not a number is refused as well.
    if (!TryStrToFloatDot(Trim(text), value) || !(value > 0))
        throw DrawingInputError(std::string("O valor de ") + setting + " deve ser um número positivo: \"" + Trim(text) +
                                "\".");
    return value;
}

tPt DrawingPoint(long double x, long double y, long double bulge) {
    tPt p;
    p.X = x;
    p.Y = y;
    p.Bulge = bulge;
    return p;
}

// ---- DrawingBatch ----

void DrawingBatch::AddLayer(const DrawingLayer& layer) {
    // Names are compared without regard to case. A repeated name keeps its first spelling and
    // place and takes the new colour.
    for (DrawingLayer& l : layers_)
        if (FoldCase(l.name) == FoldCase(layer.name)) {
            l.color = layer.color;
            return;
        }
    layers_.push_back(layer);
}

// The index returned can be given to several entities; -1 stands for none.
int DrawingBatch::AddXData(std::vector<std::string> xdata) {
    xdata_.push_back(std::move(xdata));
    return static_cast<int>(xdata_.size()) - 1;
}

const std::vector<std::string>& DrawingBatch::XData(int index) const {
    static const std::vector<std::string> none{""};  // a blank name: no extended data
    return index < 0 ? none : xdata_.at(static_cast<std::size_t>(index));
}

void DrawingBatch::AddPolyline(std::vector<tPt> points, const std::string& layer, int xdata) {
    // Notes the kind and the index the entity is about to get, so it must come before the push
    // into the list: with two polylines stored, the new one is 2.
    order_.push_back({Kind::Polyline, polylines_.size()});
    polylines_.push_back({std::move(points), layer, xdata});
}

void DrawingBatch::AddText(std::string text, const std::string& layer, const tPt& point, long double height,
                           long double rotation, int xdata) {
    order_.push_back({Kind::Text, texts_.size()});
    texts_.push_back({std::move(text), layer, point, height, rotation, xdata});
}

void DrawingBatch::AddCircle(const std::string& layer, const tPt& centre, long double radius) {
    order_.push_back({Kind::Circle, circles_.size()});
    circles_.push_back({layer, centre, radius});
}

void DrawingBatch::AddSheetFrame(SheetFrame frame) {
    order_.push_back({Kind::SheetFrame, sheetFrames_.size()});
    sheetFrames_.push_back(std::move(frame));
}

// Blocks stay out of `order_`, because they are not written to the transfer file.
void DrawingBatch::AddBlock(BlockInsert block) { blocks_.push_back(std::move(block)); }

// Follows `order_`, so entities of different kinds reach the file in the order they were added.
void DrawingBatch::Write(DxfTransferFile& file, const std::string& textStyle) const {
    for (const Entry& e : order_) {
        switch (e.kind) {
            case Kind::Text: {
                const Text& t = texts_[e.index];
                WriteDxfText(file, t.text, t.layer, textStyle, t.point, t.height, t.rotation, 0, 0, XData(t.xdata));
                break;
            }
            case Kind::Polyline: {
                const Polyline& p = polylines_[e.index];
                WriteDxfLwPolyline(file, p.points, p.layer, XData(p.xdata));
                break;
            }
            case Kind::Circle: {
                const Circle& c = circles_[e.index];
                WriteDxfCircle(file, c.layer, c.centre, c.radius);
                break;
            }
            case Kind::SheetFrame: {
                const SheetFrame& f = sheetFrames_[e.index];
                WriteDxfSheetFrame(file, f.scaleText, f.layer, f.x0, f.y0, f.formatIndex, f.sheetNumber, f.width,
                                   f.height);
                break;
            }
        }
    }
}

// ---- DrawingFrame ----

DrawingFrame::DrawingFrame(Project& project, Ui& ui) : project_(project), ui_(ui) {}

// Undoes only what this frame has switched on, so a frame that never attached leaves the window
// alone.
DrawingFrame::~DrawingFrame() {
    if (progress_) ui_.SetProgress(-1, 0);
    if (status_) ui_.SetStatusText(0, "");
    if (busy_) ui_.SetBusy(false);
}

bool DrawingFrame::Attach() {
    if (!ConnectCad(project_, ui_)) return false;
    // A second call keeps the hold already taken; it lasts as long as the frame.
    if (!hold_) hold_.emplace(project_.AcadParams.App->HoldEvents());
    return true;
}

void DrawingFrame::Status(const std::string& text) {
    ui_.SetStatusText(0, text);
    ui_.ProcessEvents();
    status_ = true;
    Busy();
}

void DrawingFrame::Busy() {
    ui_.SetBusy(true);
    busy_ = true;
}

void DrawingFrame::Progress(int position, int maximum) {
    ui_.SetProgress(position, maximum);
    progress_ = true;
}

CadDocument& DrawingFrame::Document() {
    // Reached when a command asks for the document without a connected program.
    if (!project_.AcadParams.App) throw CadError("Nenhum programa CAD conectado.");
    return project_.AcadParams.App->ActiveDocument();
}

int DrawingFrame::MajorVersion() const { return project_.AcadParams.MajorVersion; }

long double DrawingFrame::ReadTextSize() {
    const CadVariable value = Document().GetVariable("TEXTSIZE");
    if (const double* size = std::get_if<double>(&value)) return *size;
    throw CadError("TEXTSIZE não é um número.");
}

const std::string& DrawingFrame::ReadTextStyle() {
    project_.CadTextStyleName = Document().ActiveTextStyle().name;
    return project_.CadTextStyleName;
}

// Nothing in the drawing changes until the transfer file has been written in full, so a failure
// while writing leaves the old entities in place.
void DrawingFrame::Import(DrawingBatch batch, const std::vector<DrawingErase>& erase,
                          const std::vector<std::string>& applications) {
    DxfTransferFile& file = *project_.DxfFile;
    try {
        StartDxfFile(project_);
        batch.Write(file, project_.CadTextStyleName);
    } catch (...) {
        // Gives up the half-written file, then lets the caller report the error.
        file.Abandon();
        throw;
    }
    // Copied out because the batch is emptied before they are used.
    const std::vector<DrawingLayer> layers = batch.Layers();
    const std::vector<BlockInsert> blocks = batch.Blocks();
    batch = DrawingBatch();  // in the file now: its memory goes back before the file is read
    CadDocument& document = Document();
    for (const DrawingLayer& layer : layers) document.Layers().Add(layer.name).color = layer.color;
    // Erasing comes before the import, or new entities carrying the same extended data would be
    // erased too.
    for (const DrawingErase& e : erase) EraseCadEntitiesByXData(project_, ui_, e.groupCode, e.value);
    if (MajorVersion() == 14)
        for (const std::string& name : applications) document.RegisteredApplications().Add(name);
    FinishDxfAndImport(project_, ui_);
    // The result is ignored, so a block that cannot be placed does not hold back those after it.
    for (const BlockInsert& block : blocks) PlaceBlock(Document(), MajorVersion(), block);
}

// Returns true when the body returns, even early. A cancellation gets only a log line, other
// standard exceptions an error box; both give false.
bool RunGuardedDrawing(Ui& ui, const std::string& caption, const std::string& text, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        ui.BringToFront();
        if (IsCancellation(e)) {
            ui.AddLogLine(text + " " + e.what());
            return false;
        }
        ui.ErrorBox(caption, text + "\n" + e.what());
    }
    return false;
}

}  // namespace vialtrix
