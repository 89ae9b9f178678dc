/*
 * Keeps an in-memory CAD program: an application found in the registry leads to its documents, and
 * each document to its tables, model space and selection sets. Calls from outside mostly pass
 * through CadApplication::Gate, which waits while the program is busy and throws once the wait
 * grows too long; internal paths use the members directly and skip it. An edited entity notes the
 * change on its document and raises events, which only queue up until DeliverQueuedEvents runs
 * their handlers. Erasing just marks an entity, and the model space drops marked ones the next
 * time its list is read. Entities are held by shared pointers, so a holder may still have one that
 * was erased, and its calls then throw.
 */
#include "cad/CadModel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <thread>

namespace vialtrix {

CadPoint MakeCadPoint(double x, double y, double z) { return CadPoint{x, y, z}; }

// Only a to z change; other bytes, such as those of accented letters, pass through untouched
// whatever the locale. Variable names and the ".DWG" test go through here, so "viewsize" and
// "VIEWSIZE" reach the same variable.
std::string CadUpper(const std::string& name) {
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Builds a free-standing text from an attribute. Position, wording, height and rotation carry
// over; the rest, the layer included, keeps the defaults of CadEntityData, and the result belongs
// to no document until a caller adds it.
CadEntityData AttributeText(const CadAttribute& attribute) {
    CadEntityData text;
    text.kind = CadEntityKind::Text;
    text.point = attribute.point;
    text.text = attribute.text;
    text.height = attribute.height;
    text.rotation = attribute.rotation;
    return text;
}

// These names are compared with the value of a code 0 selection filter, so a 3D polyline is found
// as "POLYLINE" and a lightweight one as "LWPOLYLINE".
const char* DxfEntityName(CadEntityKind kind) {
    switch (kind) {
        case CadEntityKind::LwPolyline: return "LWPOLYLINE";
        case CadEntityKind::Polyline3d: return "POLYLINE";
        case CadEntityKind::Line: return "LINE";
        case CadEntityKind::Arc: return "ARC";
        case CadEntityKind::Circle: return "CIRCLE";
        case CadEntityKind::Text: return "TEXT";
        case CadEntityKind::Face3d: return "3DFACE";
        case CadEntityKind::Insert: return "INSERT";
        case CadEntityKind::AttributeDefinition: return "ATTDEF";
    }
    return "";
}

// ---- Entity --------------------------------------------------------------------

CadEntity::CadEntity(CadDocument& document, CadEntityData data, std::uint64_t handle)
    : document_(&document), data_(std::move(data)), handle_(handle) {}

// The erased test comes first, so a call on an erased entity fails at once instead of waiting out
// a busy program.
void CadEntity::Check() const {
    if (erased_) throw CadError("O objeto foi apagado.");
    document_->Gate();
}

// Reads without the gate, so that saving and selecting can walk many entities without a busy test
// for each one. An erased entity still throws.
const CadEntityData& CadEntity::Data() const {
    if (erased_) throw CadError("O objeto foi apagado.");
    return data_;
}

namespace {

// A lightweight polyline is flat and gives x, y for each vertex; the other kinds give x, y, z.
// Coordinates and SetCoordinates both rely on this, so what one returns the other accepts.
int CoordinatesPerVertex(CadEntityKind kind) { return kind == CadEntityKind::LwPolyline ? 2 : 3; }

bool HasVertices(CadEntityKind kind) {
    return kind == CadEntityKind::LwPolyline || kind == CadEntityKind::Polyline3d || kind == CadEntityKind::Line ||
           kind == CadEntityKind::Face3d;
}

}  // namespace

// Flattens the vertices into one list: a lightweight polyline through (0,0) and (10,5) gives 0, 0,
// 10, 5, while a line through the same points gives six numbers. Kinds without vertices give the
// three values of their point. Bulges are not part of the list.
std::vector<double> CadEntity::Coordinates() const {
    Check();
    if (!HasVertices(data_.kind)) return {data_.point.x, data_.point.y, data_.point.z};
    const int per = CoordinatesPerVertex(data_.kind);
    std::vector<double> values;
    values.reserve(data_.vertices.size() * static_cast<std::size_t>(per));
    for (const CadVertex& v : data_.vertices) {
        values.push_back(v.x);
        values.push_back(v.y);
        if (per == 3) values.push_back(v.z);
    }
    return values;
}

void CadEntity::SetCoordinates(const std::vector<double>& values) {
    Check();
    // A kind placed by a single point takes x, y and an optional z, which becomes 0 when left out;
    // values past the third are ignored.
    if (!HasVertices(data_.kind)) {
        if (values.size() < 2) throw CadError("Coordenadas inválidas.");
        data_.point = {values[0], values[1], values.size() > 2 ? values[2] : 0.0};
        Changed();
        return;
    }
    const std::size_t per = static_cast<std::size_t>(CoordinatesPerVertex(data_.kind));
    // The count must divide evenly, so seven numbers are refused for a lightweight polyline and
    // six make three vertices. The test comes before any change, leaving the entity as it was on
    // failure.
    if (values.size() % per != 0) throw CadError("Coordenadas inválidas.");
    std::vector<CadVertex> vertices(values.size() / per);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].x = values[i * per];
        vertices[i].y = values[i * per + 1];
        vertices[i].z = per == 3 ? values[i * per + 2] : 0.0;
        // Bulges are kept by position in the list, since the caller passes none. A vertex beyond
        // the old count starts with the default bulge, and shortening the list drops the bulges at
        // its end.
        if (i < data_.vertices.size()) vertices[i].bulge = data_.vertices[i].bulge;
    }
    data_.vertices = std::move(vertices);
    Changed();
}

bool CadEntity::Closed() const {
    Check();
    return data_.closed;
}

void CadEntity::SetClosed(bool closed) {
    Check();
    data_.closed = closed;
    Changed();
}

const std::string& CadEntity::Layer() const {
    Check();
    return data_.layer;
}

void CadEntity::SetLayer(const std::string& layer) {
    Check();
    // The name goes into the layer table before the entity takes it, so an entity does not name a
    // layer its document lacks.
    document_->Layers().Add(layer);
    data_.layer = layer;
    Changed();
}

namespace {

// [first, last) of one application's groups in an entity's extended data.
std::pair<std::size_t, std::size_t> XDataRange(const std::vector<CadXDatum>& xdata, const std::string& application) {
    // A group starts at its 1001 entry, which names the application, and runs to the next 1001 or
    // the end. With codes 1001 "A", 1000, 1001 "B", application A has the range 0 to 2 and B the
    // range 2 to 3.
    const std::string key = FoldCase(application);
    for (std::size_t i = 0; i < xdata.size(); ++i) {
        if (xdata[i].code != 1001 || FoldCase(xdata[i].value) != key) continue;
        std::size_t end = i + 1;
        while (end < xdata.size() && xdata[end].code != 1001) ++end;
        return {i, end};
    }
    // Not found is an empty range at the end, which lets SetXData insert there without a separate
    // case for a first group.
    return {xdata.size(), xdata.size()};
}

}  // namespace

// Both lists are cleared first, so an application without data gives two empty lists. Otherwise
// they run in parallel and begin with the 1001 entry, the form SetXData expects back.
void CadEntity::GetXData(const std::string& application, std::vector<int>& types,
                         std::vector<std::string>& values) const {
    Check();
    types.clear();
    values.clear();
    const auto [first, last] = XDataRange(data_.xdata, application);
    for (std::size_t i = first; i < last; ++i) {
        types.push_back(data_.xdata[i].code);
        values.push_back(data_.xdata[i].value);
    }
}

void CadEntity::SetXData(const std::vector<int>& types, const std::vector<std::string>& values) {
    Check();
    if (types.empty() || types.size() != values.size() || types[0] != 1001)
        throw CadError("Dados estendidos inválidos.");
    // The application must be registered with the document beforehand; SetXData does not register
    // it by itself.
    if (!document_->RegisteredApplications().Find(values[0])) throw CadError("Aplicação não registrada: " + values[0]);
    const auto [first, last] = XDataRange(data_.xdata, values[0]);
    std::vector<CadXDatum> group;
    for (std::size_t i = 0; i < types.size(); ++i) group.push_back({types[i], values[i]});
    // The new group takes the place of the old one and other applications' groups keep their
    // order. The index first stays valid after the erase because only entries from that position
    // on are removed.
    data_.xdata.erase(data_.xdata.begin() + static_cast<std::ptrdiff_t>(first),
                      data_.xdata.begin() + static_cast<std::ptrdiff_t>(last));
    data_.xdata.insert(data_.xdata.begin() + static_cast<std::ptrdiff_t>(first), group.begin(), group.end());
    Changed();
}

std::vector<CadAttribute> CadEntity::GetAttributes() const {
    Check();
    return data_.attributes;
}

void CadEntity::SetAttributeText(std::size_t index, const std::string& text) {
    Check();
    if (index >= data_.attributes.size()) throw CadError("Atributo inexistente.");
    data_.attributes[index].text = text;
    Changed();
}

void CadEntity::Replace(CadEntityData data) {
    (void)Data();  // the window's own edit: no call gate, but never of an erased entity
    data_ = std::move(data);
    Changed();
}

// The entity stays in the model space list, only marked and counted. The list is not reshaped
// here, so a ForEachEntity visitor may erase the entity it is given.
void CadEntity::Erase() {
    Check();
    erased_ = true;
    document_->modelSpace_.Erased();
}

void CadEntity::Update() { Check(); }

// Runs after the data has changed, since handlers read the entity as it then stands. Raise only
// queues, Modified ahead of ObjectModified. shared_from_this needs an entity owned by a shared
// pointer, which is why entities are made with make_shared.
void CadEntity::Changed() {
    document_->Changed();
    CadApplication& app = document_->Application();
    app.Raise(CadEvent{CadEventKind::Modified, {}, shared_from_this(), document_});
    app.Raise(CadEvent{CadEventKind::ObjectModified, {}, shared_from_this(), document_});
}

// ---- Model space ---------------------------------------------------------------

CadEntityPtr CadModelSpace::Add(CadEntityData data) {
    document_.Gate();
    return document_.AddEntity(std::move(data));
}

CadEntityPtr CadModelSpace::AddLightWeightPolyline(const std::vector<double>& xy) {
    // At least two vertices are needed, in x, y pairs: four numbers are the shortest accepted
    // list, and an odd count is refused.
    if (xy.size() % 2 != 0 || xy.size() < 4) throw CadError("Coordenadas inválidas.");
    CadEntityData data;
    data.kind = CadEntityKind::LwPolyline;
    data.layer = document_.ActiveLayer().name;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) data.vertices.push_back({xy[i], xy[i + 1], 0, 0});
    return Add(std::move(data));
}

CadEntityPtr CadModelSpace::InsertBlock(const CadPoint& point, const std::string& nameOrPath, double xScale,
                                        double yScale, double zScale, double rotation) {
    document_.Gate();
    // This may read a drawing file and add its block, layers and styles to the document, so a name
    // that cannot be resolved throws before the insert is built.
    const CadBlock* block = &document_.BlockFromDrawing(nameOrPath);
    CadEntityData data;
    data.kind = CadEntityKind::Insert;
    data.layer = document_.ActiveLayer().name;
    data.blockName = block->name;
    data.point = point;
    data.scale = {xScale, yScale, zScale};
    data.rotation = rotation;
    // The rotation is stored in degrees, while the sine and cosine below need radians.
    const double a = rotation * std::numbers::pi / 180.0;
    for (const CadEntityData& e : block->entities) {
        // An attribute definition becomes an attribute of the insert; the block's other entities
        // stay in the block and are reached through its name.
        if (e.kind != CadEntityKind::AttributeDefinition || e.attributes.empty()) continue;
        CadAttribute attribute = e.attributes.front();
        // Offsets are taken from the block's base point and scaled first, then rotated, then moved
        // to the insertion point. With base (10,5), attribute (12,5), x scale 2, rotation 90 and
        // insertion at (100,200), dx is 4 and dy is 0, which puts the attribute at (100,204).
        const double dx = (attribute.point.x - block->basePoint.x) * xScale;
        const double dy = (attribute.point.y - block->basePoint.y) * yScale;
        attribute.point = {point.x + dx * std::cos(a) - dy * std::sin(a), point.y + dx * std::sin(a) + dy * std::cos(a),
                           point.z};
        attribute.height *= yScale;
        attribute.rotation += rotation;
        data.attributes.push_back(attribute);
    }
    return Add(std::move(data));
}

// Unlike Add, this passes no gate, does not enter the layer in the table and returns nothing; the
// caller sees to the layer.
void CadModelSpace::AddPlain(CadEntityData data) {
    Append({std::make_shared<CadEntity>(document_, std::move(data), 0)});
}

void CadModelSpace::AddRead(std::vector<CadEntityPtr> read) { Append(std::move(read)); }

// Handles are given out on joining, not on creation, so entities built with handle 0 by a reading
// that then fails use up none. A whole batch notes one change on the document, and an empty batch
// notes none.
void CadModelSpace::Append(std::vector<CadEntityPtr> entities) {
    if (entities.empty()) return;
    for (const CadEntityPtr& e : entities) e->handle_ = document_.NextHandle();
    entities_.insert(entities_.end(), std::make_move_iterator(entities.begin()),
                     std::make_move_iterator(entities.end()));
    document_.Changed();
}

void CadModelSpace::Erased() {
    ++erased_;
    document_.Changed();
}

// Removal is put off until the list is read, so erasing many entities costs one pass instead of
// one each. The count lets a loop over Item return at once when nothing was erased. Pointers held
// elsewhere keep their entity alive, though marked.
void CadModelSpace::Compact() const {
    if (erased_ == 0) return;
    std::erase_if(entities_, [](const CadEntityPtr& e) { return e->IsErased(); });
    erased_ = 0;
}

int CadModelSpace::Count() const {
    Compact();
    return static_cast<int>(entities_.size());
}

// Indexes close up after an erase: with A, B, C and B erased, index 1 gives C and the count is 2.
// A loop that erases by index should therefore run from the end.
CadEntityPtr CadModelSpace::Item(int index) const {
    document_.Gate();
    Compact();
    if (index < 0 || index >= static_cast<int>(entities_.size()))
        throw CadError("Índice fora dos limites: " + std::to_string(index));
    return entities_[static_cast<std::size_t>(index)];
}

// The returned list is a copy of the pointers, so a caller can add or erase entities while walking
// it.
std::vector<CadEntityPtr> CadModelSpace::Entities() const {
    Compact();
    return entities_;
}

// Walks the live list without copying it. The visitor must not add entities, nor erase and then
// call Count, Item or Entities, since both reshape the list under the loop.
void CadModelSpace::ForEachEntity(const std::function<void(const CadEntityPtr&)>& visit) const {
    Compact();
    for (const CadEntityPtr& entity : entities_) visit(entity);
}

// ---- Selection sets --------------------------------------------------------------

namespace {

// The codes are DXF group codes: 0 for the entity type, 8 for the layer and 1001 for an
// application that has extended data on the entity. Type, layer and application names are all
// compared through FoldCase.
bool MatchesFilter(const CadEntityData& e, int code, const std::string& value) {
    switch (code) {
        case 0: return FoldCase(DxfEntityName(e.kind)) == FoldCase(value);
        case 8: return FoldCase(e.layer) == FoldCase(value);
        case 1001: {
            const auto [first, last] = XDataRange(e.xdata, value);
            return first != last;
        }
        default: throw CadError("Filtro de seleção não suportado: " + std::to_string(code));
    }
}

}  // namespace

void CadSelectionSet::Check() const {
    if (deleted_) throw CadError("O conjunto de seleção " + name_ + " foi apagado.");
    document_->Gate();
}

void CadSelectionSet::Clear() {
    Check();
    items_.clear();
}

// Mode 5, the one accepted, walks the whole model space, so the two points are not read. An entity
// must meet all filters, and an empty filter takes everything. Matches are added to what the set
// already holds; call Clear first for a fresh selection.
void CadSelectionSet::Select(int mode, const CadPoint&, const CadPoint&, const std::vector<int>& filterTypes,
                             const std::vector<std::string>& filterValues) {
    Check();
    if (mode != 5) throw CadError("Modo de seleção não suportado: " + std::to_string(mode));
    if (filterTypes.size() != filterValues.size()) throw CadError("Filtro de seleção inválido.");
    document_->ModelSpace().ForEachEntity([&](const CadEntityPtr& entity) {
        const CadEntityData& data = entity->Data();
        bool all = true;
        for (std::size_t i = 0; i < filterTypes.size() && all; ++i)
            all = MatchesFilter(data, filterTypes[i], filterValues[i]);
        if (all) items_.push_back(entity);
    });
}

void CadSelectionSet::SelectOnScreen() {
    Check();
    CadPickProvider* provider = document_->Application().PickProvider();
    std::optional<std::vector<CadEntityPtr>> picked;
    if (provider) {
        // Events are held while the user picks, so queued handlers do not run in the middle of it.
        // The hold ends with this block, before the result is looked at.
        const CadApplication::EventHold hold = document_->Application().HoldEvents();
        picked = provider->SelectOnScreen(*document_);
    }
    // No provider and a cancelled pick end the same way. A pick that finished with nothing chosen
    // is an empty list, not a cancellation, and leaves the set as it was.
    if (!picked) throw CadPickCancelled("Seleção cancelada.");
    for (CadEntityPtr& e : *picked)
        if (!e->IsErased()) items_.push_back(std::move(e));
}

int CadSelectionSet::Count() const {
    Check();
    return static_cast<int>(items_.size());
}

CadEntityPtr CadSelectionSet::Item(int index) const {
    Check();
    if (index < 0 || index >= static_cast<int>(items_.size()))
        throw CadError("Índice fora dos limites: " + std::to_string(index));
    return items_[static_cast<std::size_t>(index)];
}

void CadSelectionSet::Erase() {
    Check();
    // An entity may have been erased elsewhere since it was selected, or may stand in the set
    // twice; a second Erase on it would throw and leave the rest undone.
    for (const CadEntityPtr& e : items_)
        if (!e->IsErased()) e->Erase();
    items_.clear();
}

void CadSelectionSet::Delete() {
    Check();
    deleted_ = true;
    items_.clear();
    // This stays last: when the document's list held the last pointer to the set, the set is
    // destroyed here and its members can no longer be used.
    std::erase_if(document_->SelectionSets().sets_, [this](const auto& s) { return s.get() == this; });
}

// Names are unique through FoldCase, so "Sel" blocks "SEL". Delete takes a set off the list and
// frees its name again.
std::shared_ptr<CadSelectionSet> CadSelectionSets::Add(const std::string& name) {
    document_.Gate();
    if (Find(name)) throw CadError("O conjunto de seleção " + name + " já existe.");
    sets_.push_back(std::make_shared<CadSelectionSet>(document_, name));
    return sets_.back();
}

std::shared_ptr<CadSelectionSet> CadSelectionSets::Item(int index) const {
    document_.Gate();
    if (index < 0 || index >= Count()) throw CadError("Índice fora dos limites: " + std::to_string(index));
    return sets_[static_cast<std::size_t>(index)];
}

std::shared_ptr<CadSelectionSet> CadSelectionSets::Find(const std::string& name) const {
    for (const auto& s : sets_)
        if (FoldCase(s->Name()) == FoldCase(name)) return s;
    return nullptr;
}

int CadSelectionSets::Count() const { return static_cast<int>(sets_.size()); }

// ---- Picks -------------------------------------------------------------------------

std::optional<CadPoint> ScriptedPickProvider::GetPoint(CadDocument&, const std::string& prompt) {
    // The prompt is recorded even when no point is left. Points are handed out in order, one a
    // call, and an empty list answers as a cancelled pick.
    prompts.push_back(prompt);
    if (points.empty()) return std::nullopt;
    const CadPoint p = points.front();
    points.erase(points.begin());
    return p;
}

std::optional<std::vector<CadEntityPtr>> ScriptedPickProvider::SelectOnScreen(CadDocument&) {
    if (selections.empty()) return std::nullopt;
    std::vector<CadEntityPtr> picked = selections.front();
    selections.erase(selections.begin());
    return picked;
}

CadPoint CadUtility::GetPoint(const std::string& prompt) {
    document_.Gate();
    CadPickProvider* provider = document_.Application().PickProvider();
    std::optional<CadPoint> p;
    if (provider) {
        const CadApplication::EventHold hold = document_.Application().HoldEvents();
        p = provider->GetPoint(document_, prompt);
    }
    if (!p) throw CadPickCancelled("Seleção de ponto cancelada.");
    // Set only after a successful pick, so a cancelled one leaves the earlier LASTPOINT in place.
    document_.SetVariable("LASTPOINT", *p);
    return *p;
}

// ---- Document ----------------------------------------------------------------------

namespace {

// SetVariable accepts these names and then looks up the current value, so each name needs a
// starting value in the CadDocument constructor. A new variable has to be added in both places.
const char* const kVariableNames[] = {"VIEWSIZE", "VIEWCTR", "VSMAX", "VSMIN", "LASTPOINT", "TEXTSIZE"};

}  // namespace

CadDocument::CadDocument(CadApplication& application, std::string name)
    : application_(application), name_(std::move(name)) {
    // The type stored here is the type the variable keeps, because SetVariable refuses another
    // one. DxfText depends on that when it reads TEXTSIZE as a double.
    variables_["VIEWSIZE"] = 100.0;
    variables_["VIEWCTR"] = CadPoint{0, 0, 0};
    variables_["VSMAX"] = CadPoint{1000, 1000, 0};
    variables_["VSMIN"] = CadPoint{-1000, -1000, 0};
    variables_["LASTPOINT"] = CadPoint{0, 0, 0};
    variables_["TEXTSIZE"] = 2.5;
    layers_.Add("0").color = 7;
    applications_.Add("ACAD");
    textStyles_.Add("Standard");
}

void CadDocument::Gate() const { application_.Gate(); }

const std::string& CadDocument::Name() const {
    Gate();
    return name_;
}

const std::string& CadDocument::FullName() const {
    Gate();
    return fullName_;
}

// Both kinds of slash count, so "work\plan.dxf" and "work/plan.dxf" give the name "plan.dxf";
// without a slash the whole text is the name.
void CadDocument::SetFullName(const std::string& fullName) {
    fullName_ = fullName;
    const std::size_t slash = fullName.find_last_of("/\\");
    name_ = slash == std::string::npos ? fullName : fullName.substr(slash + 1);
}

// There is no window behind this value: it is the document's own address, which tells open
// documents apart and must not be passed to window functions.
std::intptr_t CadDocument::Hwnd() const {
    Gate();
    return reinterpret_cast<std::intptr_t>(this);
}

void CadDocument::Activate() {
    Gate();
    application_.active_ = this;
}

CadVariable CadDocument::GetVariable(const std::string& name) const {
    Gate();
    return Variable(name);
}

CadVariable CadDocument::Variable(const std::string& name) const {
    const auto it = variables_.find(CadUpper(name));
    if (it == variables_.end()) throw CadError("Variável desconhecida: " + name);
    return it->second;
}

// Passes no gate; ZoomCenter and GetPoint take it themselves before calling. A point given for
// VIEWSIZE, for example, is refused because that variable holds a number.
void CadDocument::SetVariable(const std::string& name, const CadVariable& value) {
    const std::string key = CadUpper(name);
    if (std::find(std::begin(kVariableNames), std::end(kVariableNames), key) == std::end(kVariableNames))
        throw CadError("Variável desconhecida: " + name);
    if (variables_.at(key).index() != value.index()) throw CadError("Valor inválido para " + name);
    variables_[key] = value;
}

// The gate is left to the caller, as in CadModelSpace::Add. The layer is entered before the data
// is moved away, and the entity has its real handle by the time it is returned.
CadEntityPtr CadDocument::AddEntity(CadEntityData data) {
    layers_.Add(data.layer);
    auto entity = std::make_shared<CadEntity>(*this, std::move(data), 0);
    modelSpace_.Append({entity});
    return entity;
}

// Zero, negative, infinite and NaN values are ignored and the earlier aspect stays, because
// ZoomWindow divides by it.
void CadDocument::SetViewAspect(double aspect) {
    if (std::isfinite(aspect) && aspect > 0) viewAspect_ = aspect;
}

CadNamedTable<CadLayer>& CadDocument::Layers() {
    Gate();
    return layers_;
}
CadNamedTable<CadRegisteredApplication>& CadDocument::RegisteredApplications() {
    Gate();
    return applications_;
}
CadNamedTable<CadTextStyle>& CadDocument::TextStyles() {
    Gate();
    return textStyles_;
}
CadNamedTable<CadBlock>& CadDocument::Blocks() {
    Gate();
    return blocks_;
}
CadSelectionSets& CadDocument::SelectionSets() {
    Gate();
    return selectionSets_;
}
CadModelSpace& CadDocument::ModelSpace() {
    Gate();
    return modelSpace_;
}
CadUtility& CadDocument::Utility() {
    Gate();
    return utility_;
}

CadLayer& CadDocument::ActiveLayer() { return layers_.Add(activeLayer_); }

void CadDocument::SetActiveLayer(const std::string& name) {
    Gate();
    // The name is taken from the table entry and not from the argument, so the table's spelling is
    // the one kept. A layer not yet in the table is added, whereas an unknown text style is
    // refused below.
    activeLayer_ = layers_.Add(name).name;
}

CadTextStyle& CadDocument::ActiveTextStyle() {
    Gate();
    return textStyles_.Add(activeTextStyle_);
}

void CadDocument::SetActiveTextStyle(const std::string& name) {
    Gate();
    const CadTextStyle* style = textStyles_.Find(name);
    if (!style) throw CadError("Estilo de texto inexistente: " + name);
    activeTextStyle_ = style->name;
}

void CadDocument::Regen(int) { Gate(); }

// New drawings are named Drawing1.dwg, Drawing2.dwg and so on from a running counter. They have no
// file path yet, so Save throws until SaveAs has given one. Documents are held by pointer, so
// references to earlier ones stay valid as the list grows.
CadDocument& CadDocuments::Add() {
    application_.Gate();
    auto document = std::make_unique<CadDocument>(application_, "Drawing" + std::to_string(++drawingsMade_) + ".dwg");
    documents_.push_back(std::move(document));
    application_.active_ = documents_.back().get();
    return *documents_.back();
}

int CadDocuments::Count() const {
    application_.Gate();
    return static_cast<int>(documents_.size());
}

CadDocument& CadDocuments::Item(int index) const {
    application_.Gate();
    if (index < 0 || index >= static_cast<int>(documents_.size()))
        throw CadError("Índice fora dos limites: " + std::to_string(index));
    return *documents_[static_cast<std::size_t>(index)];
}

// ---- Message filter and clock ----------------------------------------------------

int RetryRejectedCall(double elapsedMs, int rejectType) {
    if (rejectType == kServerCallRetryLater && elapsedMs < 7500) return 99;
    return -1;
}

namespace {

// A steady clock does not jump when the system time is changed, so a busy spell keeps its length.
class SteadyClock : public CadClock {
public:
    double NowMs() override {
        using namespace std::chrono;
        return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    }
    void SleepMs(double ms) override { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }
};

}  // namespace

CadClock& SteadyCadClock() {
    static SteadyClock clock;
    return clock;
}

// ---- Application --------------------------------------------------------------------

CadApplication::CadApplication(std::string version, std::string fullName, std::string caption)
    : version_(std::move(version)),
      fullName_(std::move(fullName)),
      caption_(std::move(caption)),
      clock_(&SteadyCadClock()) {}

CadDocuments& CadApplication::Documents() {
    Gate();
    return documents_;
}

CadDocument& CadApplication::ActiveDocument() {
    Gate();
    if (!active_) throw CadNoDrawingError("Nenhum desenho aberto.");
    return *active_;
}

void CadApplication::Update() {
    Gate();
    ++updates_;
}

void CadApplication::ZoomCenter(const CadPoint& centre, double height) {
    ActiveDocument().ActiveViewport().ZoomCenter(centre, height);
}

CadViewport& CadDocument::ActiveViewport() {
    Gate();
    return viewport_;
}

void CadViewport::ZoomCenter(const CadPoint& centre, double height) {
    document_.Gate();
    // Checked before either variable is set, so centre and height change together or not at all.
    if (!std::isfinite(height) || height <= 0) throw CadError("Altura de zoom inválida.");
    document_.SetVariable("VIEWCTR", centre);
    document_.SetVariable("VIEWSIZE", height);
    document_.Application().Raise(CadEvent{CadEventKind::WindowChanged, {}, nullptr, &document_});
}

void CadApplication::ZoomWindow(const CadPoint& corner1, const CadPoint& corner2) {
    CadDocument& document = ActiveDocument();
    const double width = std::abs(corner2.x - corner1.x);
    // The height grows when the window is wider than the view: with aspect 2 and corners (0,0) and
    // (100,20), the width asks for 50, so the view is 50 high around (50,10). Two equal corners
    // give 0, replaced by 1 because ZoomCenter refuses it.
    const double height = std::max(std::abs(corner2.y - corner1.y), width / document.ViewAspect());
    const CadPoint centre{(corner1.x + corner2.x) / 2, (corner1.y + corner2.y) / 2, 0};
    ZoomCenter(centre, height > 0 ? height : 1.0);
}

void CadApplication::SetBusyFor(double ms) { busyUntil_ = clock_->NowMs() + ms; }

// Turning busy off also ends a spell begun by SetBusyFor; turning it on lasts until it is turned
// off.
void CadApplication::SetBusy(bool busy) {
    busyForGood_ = busy;
    if (!busy) busyUntil_ = -1;
}

void CadApplication::Gate() const {
    // A reaction that the CAD program is calling is answered, busy or not, as a call
    // made back from inside its own outgoing call.
    if (delivering_ > 0) return;
    // The clock is read anew at each test, so a timed spell can end during the wait. After
    // SetBusyFor(250) a call made at once is turned away at about 0, 99 and 198 ms and goes
    // through at about 297.
    const auto busy = [this] { return busyForGood_ || clock_->NowMs() < busyUntil_; };
    if (!busy()) return;
    const double start = clock_->NowMs();
    while (busy()) {
        ++rejections_;
        const int wait = RetryRejectedCall(clock_->NowMs() - start, kServerCallRetryLater);
        if (wait < 0) throw CadError("Chamada rejeitada pelo programa CAD (ocupado).");
        clock_->SleepMs(wait);
    }
}

int CadApplication::Connect(CadEventKind kind, CadEventHandler handler, CadEntityPtr entity) {
    const int id = nextSink_++;
    // The sink does not keep its entity alive. The separate flag tells a sink for one entity from
    // a sink for all, which an expired pointer alone could not do. Ids are not reused, so an id
    // still in the queue cannot reach a later sink.
    Sink sink{kind, std::move(handler), entity, entity != nullptr};
    sinks_.emplace(id, std::move(sink));
    return id;
}

void CadApplication::Disconnect(int sink) { sinks_.erase(sink); }

// Receivers are chosen now, not at delivery: a handler connected later does not get this event. An
// event nobody listens for is not queued at all.
void CadApplication::Raise(CadEvent event) {
    Queued queued{std::move(event), {}};
    for (const auto& [id, sink] : sinks_) {
        if (sink.kind != queued.event.kind) continue;
        if (sink.forEntity && sink.entity.lock() != queued.event.entity) continue;
        queued.sinks.push_back(id);
    }
    if (!queued.sinks.empty()) queue_.push_back(std::move(queued));
}

// Only events of this kind at queue position from or later are removed. With Modified, EndSave,
// Modified and from 1, dropping Modified leaves the first two.
void CadApplication::DropQueuedEvents(CadEventKind kind, std::size_t from) {
    if (from >= queue_.size()) return;
    const auto first = queue_.begin() + static_cast<std::ptrdiff_t>(from);
    queue_.erase(std::remove_if(first, queue_.end(), [kind](const Queued& q) { return q.event.kind == kind; }),
                 queue_.end());
}

int CadApplication::DeliverQueuedEvents() {
    int delivered = 0;
    while (holds_ == 0 && !queue_.empty()) {
        Queued queued = std::move(queue_.front());
        // The event leaves the queue before its handlers run, so a handler that throws does not
        // cause it to be delivered again.
        queue_.pop_front();
        // A handler runs as a command: the events it raises follow once it returns.
        EventHold hold(*this);
        ++delivering_;
        // Lowers the depth even when a handler throws; otherwise Gate would go on letting calls
        // through as if a delivery were still running.
        struct Delivered {
            int& depth;
            ~Delivered() { --depth; }
        } delivered_guard{delivering_};
        for (int id : queued.sinks) {
            // Looked up again for each call, because an earlier handler may have disconnected this
            // one since the event was raised.
            const auto it = sinks_.find(id);
            if (it == sinks_.end()) continue;
            // A copy is called, since a handler may disconnect itself and so destroy the stored
            // function while it is running.
            const CadEventHandler handler = it->second.handler;
            handler(queued.event);
            // Counts handler calls, not events: one event with three sinks adds 3.
            ++delivered;
        }
    }
    return delivered;
}

// ---- Registry -------------------------------------------------------------------------

void CadRegistry::Register(const std::string& programId, std::shared_ptr<CadApplication> application) {
    // A second registration under the same id replaces the first. Callers that already hold the
    // earlier application keep it alive through their own pointer, as they do after Revoke or
    // Clear.
    running_[programId] = std::move(application);
}

void CadRegistry::Revoke(const std::string& programId) { running_.erase(programId); }

void CadRegistry::Clear() { running_.clear(); }

std::shared_ptr<CadApplication> CadRegistry::GetActiveObject(const std::string& programId) const {
    const auto it = running_.find(programId);
    return it == running_.end() ? nullptr : it->second;
}

CadRegistry& RunningCadPrograms() {
    static CadRegistry registry;
    return registry;
}

}  // namespace vialtrix
