#pragma once
// The one frame of every drawing command: attach to the CAD program, show the
// command's status and progress, build the whole drawing in memory from cells and
// settings that are all read and checked first, and only then change the CAD
// drawing: layers registered with their colours, the previous drawing erased,
// application names registered (version 14), the transfer file written and
// imported, the blocks placed. A bad cell or setting, or a transfer file that cannot be written, stops
// the command with the old drawing in place; a partial transfer file is never
// imported. Status, cursor and progress are cleared on every way out.
//
// How to use it:
//     void DrawSomething(Project& project, Ui& ui) {
//         DrawingFrame frame(project, ui);
//         if (!frame.Attach()) return;                 // ConnectCad told the user
//         frame.Status("Desenhando Algo ...");         // panel 0, hourglass
//         const DrawingLayer layer = ReadDrawingLayer(s.Edit11, s.Edit12, "Edit11", "Edit12");  // may throw
//         DrawingBatch batch;                          // the geometry, in memory
//         batch.AddLayer(layer);
//         const int xdata = batch.AddXData({"APLICACAO", project.ArquivoProjeto});
//         for (int r = 1; r < rows; ++r) {             // CellNumber throws naming the cell
//             frame.Progress(r, rows + 2);
//             batch.Polyline(points, layer.name, xdata);
//         }
//         frame.Import(std::move(batch), {EraseApplication("APLICACAO")}, {"APLICACAO"});
//     }
// A command whose Part reports its own failures ("Desenho do traçado Abortado.")
// runs its body through `RunGuardedDrawing`. Texts take the style of
// `frame.ReadTextStyle()` (it also sets `project.CadTextStyleName`).
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "cad/CadModel.h"
#include "core/commands/cadlink/DrawingInputError.h"
#include "core/drawings/BlockInserts.h"
#include "core/drawings/DrawingXY.h"

namespace vialtrix {

struct Project;
class Ui;
class DxfTransferFile;

// A layer with its CAD colour index, as the settings name them.
struct DrawingLayer {
    std::string name;
    int color = 7;
};

// The layer name and colour of two drawing settings; a colour that is not a whole
// number from 0 to 256, or an empty layer name, throws DrawingInputError naming the
// setting.
DrawingLayer ReadDrawingLayer(const std::string& layerText, const std::string& colorText, const char* layerSetting,
                              const char* colorSetting);
// A layer a command draws on when its box is ticked: the box, and the two settings
// that name and colour it with the settings' names.
struct LayerSetting {
    bool ticked;
    const std::string &layerText, &colorText;
    const char *layerSetting, *colorSetting;
};
// The layer of a ticked setting, read as above; an unticked one is not read and
// gives a layer without a name.
DrawingLayer ReadTickedLayer(const LayerSetting& setting);
// The ticked layers in their order, each read as above.
std::vector<DrawingLayer> ReadTickedLayers(std::initializer_list<LayerSetting> settings);
// A positive number of a drawing setting (a grid step ...); anything else throws
// DrawingInputError naming the setting.
long double ReadPositiveSetting(const std::string& text, const char* setting);

// What the previous drawing of a kind is erased by: group 1001 and an application
// name (only this project's entities above version 14), or group 8 and a layer.
struct DrawingErase {
    int groupCode = 1001;
    std::string value;
};
inline DrawingErase EraseApplication(std::string name) { return {1001, std::move(name)}; }
inline DrawingErase EraseLayer(std::string name) { return {8, std::move(name)}; }

// The entities of one drawing, built in memory before the CAD drawing changes.
class DrawingBatch {
public:
    struct Polyline {
        std::vector<tPt> points;
        std::string layer;
        int xdata = -1;  // index of AddXData; −1: none
    };
    struct Text {
        std::string text;
        std::string layer;
        tPt point;
        long double height = 0;
        long double rotation = 0;  // degrees
        int xdata = -1;
    };
    struct Circle {
        std::string layer;
        tPt centre;
        long double radius = 0;
    };
    // The border of one sheet whose format goes to paper space, with its extended
    // data "FORMATO" (format index, sheet number, scale).
    struct SheetFrame {
        std::string scaleText, layer;
        long double x0 = 0, y0 = 0;
        int formatIndex = 0, sheetNumber = 0;
        long double width = 0, height = 0;
    };

    // The layers the drawing registers, in order; a layer added twice keeps the
    // last colour.
    void AddLayer(const DrawingLayer& layer);
    // An extended-data list (application name, project file, the kind's values);
    // returns its index for the entities.
    int AddXData(std::vector<std::string> xdata);
    void AddPolyline(std::vector<tPt> points, const std::string& layer, int xdata);
    // A text at `point`, left and baseline justified.
    void AddText(std::string text, const std::string& layer, const tPt& point, long double height, long double rotation,
                 int xdata);

    void AddCircle(const std::string& layer, const tPt& centre, long double radius);
    void AddSheetFrame(SheetFrame frame);
    // A block placed once the transfer is imported, after the blocks added before it.
    void AddBlock(BlockInsert block);

    const std::vector<DrawingLayer>& Layers() const { return layers_; }
    const std::vector<Polyline>& Polylines() const { return polylines_; }
    const std::vector<Text>& Texts() const { return texts_; }
    const std::vector<Circle>& Circles() const { return circles_; }
    const std::vector<BlockInsert>& Blocks() const { return blocks_; }
    const std::vector<std::string>& XData(int index) const;
    bool Empty() const { return order_.empty(); }

    // Writes every entity in the order added (polylines, texts, circles and sheet
    // frames interleaved as they were added) into an open transfer file; texts take `textStyle`.
    void Write(DxfTransferFile& file, const std::string& textStyle) const;

private:
    enum class Kind { Polyline, Text, Circle, SheetFrame };
    struct Entry {
        Kind kind = Kind::Polyline;
        std::size_t index = 0;
    };
    std::vector<DrawingLayer> layers_;
    std::vector<std::vector<std::string>> xdata_;
    std::vector<Polyline> polylines_;
    std::vector<Text> texts_;
    std::vector<Circle> circles_;
    std::vector<SheetFrame> sheetFrames_;
    std::vector<BlockInsert> blocks_;
    std::vector<Entry> order_;
};

// A point of the plan or profile as the writers take it.
tPt DrawingPoint(long double x, long double y, long double bulge = 0);
// A plan point as a drawing point (X Este, Y Norte), and back.
inline tPt DrawingPoint(const PlanPoint& p) { return DrawingPoint(p.E, p.N); }
inline tPt DrawingPoint(const XY& p) { return DrawingPoint(p.X, p.Y); }
inline PlanPoint PlanOf(const tPt& p) { return {p.Y, p.X}; }

class DrawingFrame {
public:
    DrawingFrame(Project& project, Ui& ui);
    ~DrawingFrame();
    DrawingFrame(const DrawingFrame&) = delete;
    DrawingFrame& operator=(const DrawingFrame&) = delete;

    // Attaches (ConnectCad); false when no CAD program answers (the user was told).
    // CAD events wait until the frame ends.
    bool Attach();
    // The hourglass until the frame ends.
    void Busy();
    // Status panel 0 with the text, repainted at once, and the hourglass.
    void Status(const std::string& text);
    // The progress bar at `position` of `maximum`; hidden again when the frame ends.
    void Progress(int position, int maximum);

    CadDocument& Document();
    int MajorVersion() const;
    // The document's TEXTSIZE.
    long double ReadTextSize();
    // The name of the active text style, kept in `CadTextStyleName` for the texts.
    const std::string& ReadTextStyle();

    // Changes the CAD drawing: writes the batch into the transfer file (nothing is
    // erased when that fails: the partial file is dropped and the error passed on),
    // registers the batch's layers with their colours, erases the previous
    // drawings, registers the application names at version 14, ends the transfer
    // and imports it, then places the batch's blocks in the order added. The batch's
    // entities are let go once written, before the CAD program reads the file.
    void Import(DrawingBatch batch, const std::vector<DrawingErase>& erase,
                const std::vector<std::string>& applications);

private:
    Project& project_;
    Ui& ui_;
    std::optional<CadApplication::EventHold> hold_;
    bool status_ = false;
    bool busy_ = false;
    bool progress_ = false;
};

// Runs the part of a drawing command that reports its own failures: any error is
// shown in a box with `caption` and `text` (the reason on a second line) after the
// application window came to the front; a cancelled pick is only logged (`text` and
// the reason). False when it failed or was cancelled.
bool RunGuardedDrawing(Ui& ui, const std::string& caption, const std::string& text, const std::function<void()>& body);

}  // namespace vialtrix
