#pragma once
// The stand-in CAD program: the object model that the drawing and link commands
// call as they would call a running CAD program, and that the CAD window shows.
//
// How to use it
// - A running CAD program is a `CadApplication` registered in `RunningCadPrograms()`
//   under a program identifier ("AutoCAD.Application", ...). `ConnectCad` looks it
//   up there; nothing registered means "no CAD program running". The program
//   registers its own at start-up; tests register one with the version they need:
//       auto app = std::make_shared<CadApplication>("15.0");
//       RunningCadPrograms().Register("AutoCAD.Application", app);
// - `app->ActiveDocument()` is the drawing the commands work in (`Documents().Add()`
//   makes one when none is open). A document holds layers, registered applications,
//   text styles (named collections, names compared without regard to case; `Add`
//   of an existing name returns its entry), system variables (`GetVariable`), the
//   selection sets and the model space.
// - Entities live in model space and are handed out as `std::shared_ptr<CadEntity>`.
//   Their geometry is a plain `CadEntityData` record (what the DXF reader and writers
//   and the CAD window work with); `Coordinates`, `Closed`, `GetXData`/`SetXData`,
//   `Erase` and `Update` are the automation members. Any member of an erased entity
//   throws `CadError`, as a stale object of the real CAD program does.
// - Every automation member that reaches the document passes the application's call
//   gate: while the application is busy (`SetBusyFor`, `SetBusy`) the call is
//   rejected and retried by the message filter's rule (`RetryRejectedCall`, 99 ms
//   steps up to 7,500 ms) over the application's `CadClock`; a call still rejected
//   then fails with `CadError`. Calls made by an event handler while it is being
//   delivered pass the gate, busy or not (the CAD program is the caller then).
//   The CAD window's own commands (PLINE) keep the application busy while they run.
// - Events (`CadEventKind`) are queued when raised, for the sinks connected at that
//   moment, and handed out by `DeliverQueuedEvents` only while nothing holds them:
//   a running command or a DXF transfer takes `HoldEvents()` for its duration. The
//   window calls `DeliverQueuedEvents` when it is idle. Changes made through
//   `SetCoordinates`, `SetClosed` and `SetXData` raise "Modified" on the entity and
//   "ObjectModified" on the document.
// - Points picked by a person (`Utility().GetPoint`, `SelectOnScreen`) come from the
//   application's `CadPickProvider`: scripted in tests (`ScriptedPickProvider`), the
//   CAD window for a person. A cancelled pick throws `CadPickCancelled`. A pick holds
//   the events while the person picks: a reaction run then would start drawing in the
//   middle of the command that waits for the pick (and delete its selection sets).
// The model is plain C++ and single-threaded: everything runs on the UI thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cad/CadHandles.h"
#include "core/common/CaseFold.h"
#include "core/common/CommandCancelled.h"

namespace vialtrix {

// An automation error: a rejected or cancelled call, a member of an erased
// entity, an unknown variable, a cancelled pick.
struct CadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The application has no drawing open (`ActiveDocument`); unlike a rejected call,
// adding a drawing answers it.
struct CadNoDrawingError : CadError {
    using CadError::CadError;
};

// A pick the person cancelled, or ended without the object the command needs.
struct CadPickCancelled : CadError, CommandCancelled {
    using CadError::CadError;
};

// The point value of every automation call that takes a point.
CadPoint MakeCadPoint(double x, double y, double z);

// A system variable's value: a number (VIEWSIZE, TEXTSIZE) or a point (VIEWCTR ...).
using CadVariable = std::variant<double, CadPoint>;

// Upper-case ASCII copy (variable names, file extensions). Names of layers,
// styles, blocks and applications compare through `FoldCase`.
std::string CadUpper(const std::string& name);

// ---- Entities ---------------------------------------------------------------

enum class CadEntityKind { LwPolyline, Polyline3d, Line, Arc, Circle, Text, Face3d, Insert, AttributeDefinition };

struct CadVertex {
    double x = 0;
    double y = 0;
    double z = 0;
    double bulge = 0;  // of the segment that starts here
    friend bool operator==(const CadVertex&, const CadVertex&) = default;
};

// One extended-data group: 1001 opens an application's data, 1000 a string of it,
// other codes (1040 real, 1070 integer ...) keep their value as text.
struct CadXDatum {
    int code = 0;
    std::string value;
    friend bool operator==(const CadXDatum&, const CadXDatum&) = default;
};

// An attribute of a block reference, or the definition of one in a block.
struct CadAttribute {
    std::string tag;
    std::string text;  // the value (the default value of a definition)
    std::string prompt;
    CadPoint point;
    double height = 0;
    double rotation = 0;  // degrees
    friend bool operator==(const CadAttribute&, const CadAttribute&) = default;
};

// The whole record of an entity, as the DXF files and the CAD window see it.
// Fields that a kind does not use stay at their defaults.
struct CadEntityData {
    CadEntityKind kind = CadEntityKind::LwPolyline;
    std::string layer = "0";
    int color = 256;                  // 256: by layer
    std::vector<CadVertex> vertices;  // polylines; line: 2; 3D face: 4 corners
    bool closed = false;
    CadPoint point;       // circle and arc centre; text, insert and attribute insertion point
    CadPoint alignPoint;  // text: second alignment point (used when justified)
    double radius = 0;
    double startAngle = 0;  // arc, degrees
    double endAngle = 0;
    std::string text;                // text value
    std::string style = "Standard";  // text style
    double height = 0;               // text height
    double rotation = 0;             // text and insert rotation, degrees
    int hJust = 0;
    int vJust = 0;
    std::string blockName;                 // insert
    CadPoint scale{1, 1, 1};               // insert
    std::vector<CadAttribute> attributes;  // insert: its attributes; attribute definition: one
    std::vector<CadXDatum> xdata;
    friend bool operator==(const CadEntityData&, const CadEntityData&) = default;
};

// An attribute of a block reference as the text it shows.
CadEntityData AttributeText(const CadAttribute& attribute);

// The file a drawing path names: a ".dwg" path names the sibling ".dxf".
std::string CadDrawingFilePath(const std::string& path);

// The DXF entity name of a record ("LWPOLYLINE", "POLYLINE", "TEXT" ...).
const char* DxfEntityName(CadEntityKind kind);

class CadDocument;

class CadEntity : public std::enable_shared_from_this<CadEntity> {
public:
    CadEntity(CadDocument& document, CadEntityData data, std::uint64_t handle);

    // The record; throws CadError when erased.
    const CadEntityData& Data() const;
    std::uint64_t Handle() const { return handle_; }
    bool IsErased() const { return erased_; }

    // Flat array of doubles: two per vertex for a lightweight polyline, three for a
    // 3D polyline, line or 3D face. Setting it keeps the bulges of the vertices kept.
    std::vector<double> Coordinates() const;
    void SetCoordinates(const std::vector<double>& values);
    bool Closed() const;
    void SetClosed(bool closed);
    const std::string& Layer() const;
    void SetLayer(const std::string& layer);
    // The extended data of one application: its 1001 group and what follows up to
    // the next application; both empty when the entity has none under that name.
    void GetXData(const std::string& application, std::vector<int>& types, std::vector<std::string>& values) const;
    // Replaces the data of the application named by the first (1001) group.
    void SetXData(const std::vector<int>& types, const std::vector<std::string>& values);
    // Block reference: its attributes (changed through SetAttributeText).
    std::vector<CadAttribute> GetAttributes() const;
    void SetAttributeText(std::size_t index, const std::string& text);
    // Replaces the whole record (the CAD window's edits, past the call gate) and
    // raises "Modified".
    void Replace(CadEntityData data);
    void Erase();   // also `Delete`
    void Update();  // redraw; changes nothing

private:
    friend class CadModelSpace;
    void Check() const;
    void Changed();

    CadDocument* document_;
    CadEntityData data_;
    std::uint64_t handle_;
    bool erased_ = false;
};

// ---- Named tables -----------------------------------------------------------

struct CadLayer {
    std::string name;
    int color = 7;
};
struct CadTextStyle {
    std::string name;
    double height = 0;  // 0: the height is asked per text
    std::string font = "txt";
};
struct CadRegisteredApplication {
    std::string name;
};
// A block definition: its entities relative to its base point.
struct CadBlock {
    std::string name;
    CadPoint basePoint;
    std::vector<CadEntityData> entities;
};

// A table of named entries, names compared without regard to case
// (`FoldCase`, accented letters too).
// Entries keep their address for as long as the document lives. The table belongs
// to a document and counts in its revision: every entry handed out for change
// (`Add`, and `Find` or `Item` of a table that may be changed) counts as a change
// of the drawing, since the caller may set its colour, height or entities.
template <class Entry>
class CadNamedTable {
public:
    explicit CadNamedTable(std::uint64_t& revision) : revision_(&revision) {}
    CadNamedTable(const CadNamedTable&) = delete;
    CadNamedTable& operator=(const CadNamedTable&) = delete;

    // The entry of that name, made when missing.
    Entry& Add(const std::string& name) {
        if (Entry* e = Find(name)) return *e;
        auto entry = std::make_unique<Entry>();
        entry->name = name;
        entries_.push_back(std::move(entry));
        Changed();
        return *entries_.back();
    }
    const Entry* Find(const std::string& name) const {
        const std::string key = FoldCase(name);
        for (const auto& e : entries_)
            if (FoldCase(e->name) == key) return e.get();
        return nullptr;
    }
    Entry* Find(const std::string& name) {
        const Entry* e = std::as_const(*this).Find(name);
        if (e) Changed();
        return const_cast<Entry*>(e);
    }
    int Count() const { return static_cast<int>(entries_.size()); }
    const Entry& Item(int index) const {
        if (index < 0 || index >= Count()) throw CadError("Índice fora dos limites: " + std::to_string(index));
        return *entries_[static_cast<std::size_t>(index)];
    }
    Entry& Item(int index) {
        const Entry& e = std::as_const(*this).Item(index);
        Changed();
        return const_cast<Entry&>(e);
    }

private:
    void Changed() { ++*revision_; }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t* revision_;
};

// ---- Model space and selection sets -----------------------------------------

class CadModelSpace {
public:
    explicit CadModelSpace(CadDocument& document) : document_(document) {}

    CadEntityPtr Add(CadEntityData data);
    // Two doubles per vertex (X, Y), on the active layer.
    CadEntityPtr AddLightWeightPolyline(const std::vector<double>& xy);
    // A reference to a block of the document, or to a drawing file (".dwg" names the
    // sibling ".dxf"), whose block is defined from it first. Its attribute
    // definitions become attributes with their default values.
    CadEntityPtr InsertBlock(const CadPoint& point, const std::string& nameOrPath, double xScale, double yScale,
                             double zScale, double rotation);
    int Count() const;  // entities not erased
    CadEntityPtr Item(int index) const;
    // An entity read from a file: no call gate, its layer registered by the reader.
    void AddPlain(CadEntityData data);
    // Entities read from a file (made with handle 0) join the drawing in order: no
    // call gate, their layers registered by the reader.
    void AddRead(std::vector<CadEntityPtr> read);
    // Every entity not erased, in drawing order.
    std::vector<CadEntityPtr> Entities() const;
    // The same without copying the list (a copy touches every entity); `visit` must
    // not add entities.
    void ForEachEntity(const std::function<void(const CadEntityPtr&)>& visit) const;

private:
    friend class CadEntity;
    friend class CadDocument;
    void Compact() const;
    // Every entity joins the drawing here, in order, each given its handle now;
    // the drawing's revision goes up.
    void Append(std::vector<CadEntityPtr> entities);
    // An entity of the drawing was erased.
    void Erased();

    CadDocument& document_;
    mutable std::vector<CadEntityPtr> entities_;
    mutable std::size_t erased_ = 0;
};

class CadSelectionSet {
public:
    CadSelectionSet(CadDocument& document, std::string name) : document_(&document), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void Clear();
    // Mode 5 takes every entity of the drawing that matches the filter (the corner
    // points are not used then). Filter groups: 0 entity name, 8 layer, 1001
    // application of the extended data; every pair must match.
    void Select(int mode, const CadPoint& corner1, const CadPoint& corner2, const std::vector<int>& filterTypes,
                const std::vector<std::string>& filterValues);
    // The person's pick through the application's pick provider.
    void SelectOnScreen();
    int Count() const;
    CadEntityPtr Item(int index) const;
    void Erase();   // erases every entity of the set
    void Delete();  // removes the set from the document

private:
    void Check() const;

    CadDocument* document_;
    std::string name_;
    std::vector<CadEntityPtr> items_;
    bool deleted_ = false;
};

class CadSelectionSets {
public:
    explicit CadSelectionSets(CadDocument& document) : document_(document) {}
    // A new set; a name already in use throws CadError. A set removed by `Delete`
    // answers every member with CadError.
    std::shared_ptr<CadSelectionSet> Add(const std::string& name);
    std::shared_ptr<CadSelectionSet> Item(int index) const;
    std::shared_ptr<CadSelectionSet> Find(const std::string& name) const;
    int Count() const;

private:
    friend class CadSelectionSet;
    CadDocument& document_;
    std::vector<std::shared_ptr<CadSelectionSet>> sets_;
};

// ---- Events and picks ---------------------------------------------------------

enum class CadEventKind {
    EndOpen,               // application: a drawing was opened (text: its file name)
    EndSave,               // application: a drawing was saved (text: its file name)
    Modified,              // entity: it changed
    BeginCommand,          // document (text: the command name)
    EndCommand,            // document (text: the command name)
    ObjectModified,        // document: an entity changed
    WindowMovedOrResized,  // document
    WindowChanged,         // document
};

struct CadEvent {
    CadEventKind kind = CadEventKind::Modified;
    std::string text;
    CadEntityPtr entity;
    CadDocument* document = nullptr;
};
using CadEventHandler = std::function<void(const CadEvent&)>;

// Where the points and objects a person picks come from.
class CadPickProvider {
public:
    virtual ~CadPickProvider() = default;
    // The picked point, or nothing when the person cancelled.
    virtual std::optional<CadPoint> GetPoint(CadDocument& document, const std::string& prompt) = 0;
    // The picked entities, or nothing when cancelled.
    virtual std::optional<std::vector<CadEntityPtr>> SelectOnScreen(CadDocument& document) = 0;
};

// Answers picks from queues filled by a test; an empty queue is a cancel.
class ScriptedPickProvider : public CadPickProvider {
public:
    std::vector<CadPoint> points;
    std::vector<std::vector<CadEntityPtr>> selections;
    std::vector<std::string> prompts;  // every prompt asked, in order

    std::optional<CadPoint> GetPoint(CadDocument& document, const std::string& prompt) override;
    std::optional<std::vector<CadEntityPtr>> SelectOnScreen(CadDocument& document) override;
};

class CadUtility {
public:
    explicit CadUtility(CadDocument& document) : document_(document) {}
    // `getpoint` without a base point; throws CadError when the person cancels.
    CadPoint GetPoint(const std::string& prompt);

private:
    CadDocument& document_;
};

// ---- Document -----------------------------------------------------------------

class CadApplication;
class CadDocument;

// The view of a drawing (its active viewport): VIEWCTR and VIEWSIZE of the document.
class CadViewport {
public:
    explicit CadViewport(CadDocument& document) : document_(document) {}
    // Centres the view on `centre` with `height` drawing units; a height that is not
    // a positive number throws CadError.
    void ZoomCenter(const CadPoint& centre, double height);

private:
    CadDocument& document_;
};

class CadDocument {
public:
    CadDocument(CadApplication& application, std::string name);
    CadDocument(const CadDocument&) = delete;
    CadDocument& operator=(const CadDocument&) = delete;

    CadApplication& Application() const { return application_; }
    const std::string& Name() const;
    const std::string& FullName() const;  // "" until saved or opened from a file
    std::intptr_t Hwnd() const;
    void Activate();

    // VIEWSIZE, VIEWCTR, VSMAX, VSMIN, LASTPOINT, TEXTSIZE (names without regard
    // to case); another name throws CadError.
    CadVariable GetVariable(const std::string& name) const;
    void SetVariable(const std::string& name, const CadVariable& value);
    double ViewAspect() const { return viewAspect_; }  // width / height of the view
    void SetViewAspect(double aspect);

    CadNamedTable<CadLayer>& Layers();
    CadNamedTable<CadRegisteredApplication>& RegisteredApplications();
    CadNamedTable<CadTextStyle>& TextStyles();
    CadNamedTable<CadBlock>& Blocks();
    CadSelectionSets& SelectionSets();
    CadModelSpace& ModelSpace();
    CadUtility& Utility();
    CadViewport& ActiveViewport();

    CadLayer& ActiveLayer();
    void SetActiveLayer(const std::string& name);  // the layer is made when missing
    CadTextStyle& ActiveTextStyle();
    void SetActiveTextStyle(const std::string& name);  // an unknown style throws CadError
    void Regen(int which);

    // Merges the entities and tables of a DXF file into the drawing, each entity
    // placed at `point` with the scale factor; throws CadError on a file that
    // cannot be read.
    void Import(const std::string& path, const CadPoint& point, double scale);
    // Writes the drawing as DXF to its file, or to `path` (".dwg" names the sibling
    // ".dxf"), which becomes its file; raises "EndSave".
    void Save();
    void SaveAs(const std::string& path);
    // The whole drawing as DXF 2000 text.
    std::string DxfText() const;
    // A block of the drawing by name, or defined from a drawing file.
    const CadBlock& BlockFromDrawing(const std::string& nameOrPath);

    // Unchecked access for the window and the writers (no call gate, no events).
    const CadModelSpace& Entities() const { return modelSpace_; }
    const CadNamedTable<CadLayer>& LayerTable() const { return layers_; }
    const CadNamedTable<CadBlock>& BlockTable() const { return blocks_; }
    const std::string& ActiveLayerName() const { return activeLayer_; }
    const std::string& FullNameUnchecked() const { return fullName_.empty() ? name_ : fullName_; }
    CadVariable Variable(const std::string& name) const;  // GetVariable without the gate
    // The window's own drawing: the CAD program adds to its drawing without passing
    // its automation call gate.
    CadEntityPtr AddEntity(CadEntityData data);
    // Goes up with every change of the drawing: an entity added (drawn, imported,
    // inserted, read with the file), changed or erased, a layer, text style, block or
    // registered application added or handed out for change. The window rebuilds
    // what it shows when it differs from the one it last showed.
    std::uint64_t Revision() const { return revision_; }
    std::uint64_t NextHandle() { return nextHandle_++; }
    void SetFullName(const std::string& fullName);
    void Gate() const;  // the application's call gate

private:
    friend class CadDocuments;
    friend class CadModelSpace;
    void Changed() { ++revision_; }

    CadApplication& application_;
    std::string name_;
    std::string fullName_;
    std::map<std::string, CadVariable> variables_;
    double viewAspect_ = 1.5;
    std::uint64_t revision_ = 0;  // before the tables, which count in it
    CadNamedTable<CadLayer> layers_{revision_};
    CadNamedTable<CadRegisteredApplication> applications_{revision_};
    CadNamedTable<CadTextStyle> textStyles_{revision_};
    CadNamedTable<CadBlock> blocks_{revision_};
    CadSelectionSets selectionSets_{*this};
    CadModelSpace modelSpace_{*this};
    CadUtility utility_{*this};
    CadViewport viewport_{*this};
    std::string activeLayer_ = "0";
    std::string activeTextStyle_ = "Standard";
    std::uint64_t nextHandle_ = 0x100;
    friend class CadEntity;
};

class CadDocuments {
public:
    explicit CadDocuments(CadApplication& application) : application_(application) {}
    // A new empty drawing "DrawingN.dwg", made the active one.
    CadDocument& Add();
    // Opens a DXF drawing (".dwg" names the sibling ".dxf") as the active one and
    // raises "EndOpen"; throws CadError on a file that cannot be read. A drawing of
    // that file already open is made the active one as it stands.
    CadDocument& Open(const std::string& path);
    int Count() const;
    CadDocument& Item(int index) const;

private:
    friend class CadApplication;
    friend class CadDocument;
    CadApplication& application_;
    std::vector<std::unique_ptr<CadDocument>> documents_;
    int drawingsMade_ = 0;
};

// ---- Message filter and clock ------------------------------------------------

// Why the CAD program rejected a call.
inline constexpr int kServerCallRejected = 1;
inline constexpr int kServerCallRetryLater = 2;

// The message filter's answer to a rejected call: milliseconds to wait before the
// retry (99) while a retry-later rejection is younger than 7,500 ms; −1 cancels.
int RetryRejectedCall(double elapsedMs, int rejectType);

// Time as the call gate sees it; tests step it by hand.
class CadClock {
public:
    virtual ~CadClock() = default;
    virtual double NowMs() = 0;
    virtual void SleepMs(double ms) = 0;
};
// The machine's monotonic clock.
CadClock& SteadyCadClock();
// A clock that moves only when slept on.
class ManualCadClock : public CadClock {
public:
    double now = 0;
    double NowMs() override { return now; }
    void SleepMs(double ms) override { now += ms; }
};

// ---- Application ---------------------------------------------------------------

class CadApplication {
public:
    explicit CadApplication(std::string version = "20.1s", std::string fullName = "/usr/bin/vialtrix-cad",
                            std::string caption = "Vialtrix CAD");
    CadApplication(const CadApplication&) = delete;
    CadApplication& operator=(const CadApplication&) = delete;

    const std::string& Version() const { return version_; }
    const std::string& FullName() const { return fullName_; }
    const std::string& Caption() const { return caption_; }
    CadDocuments& Documents();
    // The active drawing; throws CadNoDrawingError when none is open (CadError when
    // the call is rejected).
    CadDocument& ActiveDocument();
    bool HasActiveDocument() const { return active_ != nullptr; }
    // The active drawing or null, without the call gate: the CAD program's own
    // window asks it while a command of its own keeps the application busy.
    CadDocument* ActiveDocumentUnchecked() const { return active_; }
    void Update();
    void ZoomCenter(const CadPoint& centre, double height);
    void ZoomWindow(const CadPoint& corner1, const CadPoint& corner2);
    int Updates() const { return updates_; }

    // Busy: every gated call is rejected with retry-later until the clock passes
    // `ms` from now (SetBusyFor) or for good (SetBusy(true)).
    void SetBusyFor(double ms);
    void SetBusy(bool busy);
    void SetClock(CadClock& clock) { clock_ = &clock; }
    // Rejections met by the gate since the application was made (the retries).
    int Rejections() const { return rejections_; }
    // Passes when the application answers; waits by the message filter's rule
    // while it is busy, and throws CadError when the filter cancels the call.
    void Gate() const;

    // The CAD program's window comes to the front (the window puts its own handler
    // here); counted for tests.
    void SetFrontHandler(std::function<void()> handler) { frontHandler_ = std::move(handler); }
    void BringWindowToFront() {
        ++frontRequests_;
        if (frontHandler_) frontHandler_();
    }
    int FrontRequests() const { return frontRequests_; }

    void SetPickProvider(std::shared_ptr<CadPickProvider> provider) { pickProvider_ = std::move(provider); }
    CadPickProvider* PickProvider() const { return pickProvider_.get(); }

    // Events. A sink with an entity hears only "Modified" of that entity.
    int Connect(CadEventKind kind, CadEventHandler handler, CadEntityPtr entity = nullptr);
    void Disconnect(int sink);
    void Raise(CadEvent event);
    // Delivers the queued events unless something holds them; returns how many.
    int DeliverQueuedEvents();
    std::size_t QueuedEvents() const { return queue_.size(); }
    // Drops the queued events of one kind from position `from` on (a mark taken with
    // QueuedEvents()): the echo of a change this program made itself.
    void DropQueuedEvents(CadEventKind kind, std::size_t from);
    // Holds the events back while the returned object lives (a command, a transfer).
    class EventHold {
    public:
        explicit EventHold(CadApplication& app) : app_(&app) { ++app_->holds_; }
        EventHold(EventHold&& other) noexcept : app_(other.app_) { other.app_ = nullptr; }
        EventHold(const EventHold&) = delete;
        EventHold& operator=(const EventHold&) = delete;
        EventHold& operator=(EventHold&&) = delete;
        ~EventHold() {
            if (app_) --app_->holds_;
        }

    private:
        CadApplication* app_;
    };
    [[nodiscard]] EventHold HoldEvents() { return EventHold(*this); }

private:
    friend class CadDocument;
    friend class CadDocuments;
    struct Sink {
        CadEventKind kind;
        CadEventHandler handler;
        std::weak_ptr<CadEntity> entity;
        bool forEntity = false;
    };
    struct Queued {
        CadEvent event;
        std::vector<int> sinks;
    };

    std::string version_;
    std::string fullName_;
    std::string caption_;
    CadDocuments documents_{*this};
    CadDocument* active_ = nullptr;
    CadClock* clock_;
    double busyUntil_ = -1;
    bool busyForGood_ = false;
    mutable int rejections_ = 0;
    int updates_ = 0;
    std::shared_ptr<CadPickProvider> pickProvider_;
    std::function<void()> frontHandler_;
    int frontRequests_ = 0;
    std::map<int, Sink> sinks_;
    int nextSink_ = 1;
    std::deque<Queued> queue_;
    int holds_ = 0;
    int delivering_ = 0;  // depth of event handlers running
};

// ---- Registry of running CAD programs ------------------------------------------

// The running CAD programs by program identifier, as the system's table of active
// objects holds them.
class CadRegistry {
public:
    void Register(const std::string& programId, std::shared_ptr<CadApplication> application);
    void Revoke(const std::string& programId);
    void Clear();
    // The application registered under that identifier (exact name), or null.
    std::shared_ptr<CadApplication> GetActiveObject(const std::string& programId) const;

private:
    std::map<std::string, std::shared_ptr<CadApplication>> running_;
};
CadRegistry& RunningCadPrograms();

}  // namespace vialtrix
