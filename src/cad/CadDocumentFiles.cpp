// Reading drawings into the stand-in CAD program and saving them: import of a DXF
// file into a drawing, opening and saving a drawing, blocks from drawing files.
// A ".dwg" path names the sibling ".dxf" (the program folder's drawings are DXF).
#include <cstdio>
#include <unordered_set>

#include "cad/CadModel.h"
#include "cad/DxfDocument.h"
#include "cad/DxfReader.h"
#include "cad/DxfWriters.h"
#include "core/common/FileIO.h"

namespace vialtrix {

std::string CadDrawingFilePath(const std::string& path) {
    if (path.size() >= 4 && CadUpper(path.substr(path.size() - 4)) == ".DWG")
        return path.substr(0, path.size() - 4) + ".dxf";
    return path;
}

namespace {

// With `take`, the model-space entities go to it as they are read.
DxfDrawing ReadDrawingFile(const std::string& path, const DxfEntitySink* take = nullptr) {
    try {
        return ReadDxfFile(CadDrawingFilePath(path), take);
    } catch (const FileError& e) {
        throw CadError(e.what());
    } catch (const DxfReadError& e) {
        throw CadError(e.what());
    }
}

CadPoint Placed(const CadPoint& p, const CadPoint& at, double scale) {
    return {at.x + p.x * scale, at.y + p.y * scale, at.z + p.z * scale};
}

// An entity of a drawing inserted at `at` with a scale factor.
void Place(CadEntityData& e, const CadPoint& at, double scale) {
    if (at == CadPoint{} && scale == 1) return;
    for (CadVertex& v : e.vertices) {
        const CadPoint p = Placed({v.x, v.y, v.z}, at, scale);
        v.x = p.x, v.y = p.y, v.z = p.z;
    }
    e.point = Placed(e.point, at, scale);
    e.alignPoint = Placed(e.alignPoint, at, scale);
    e.radius *= scale;
    e.height *= scale;
    e.scale = {e.scale.x * scale, e.scale.y * scale, e.scale.z * scale};
    for (CadAttribute& a : e.attributes) {
        a.point = Placed(a.point, at, scale);
        a.height *= scale;
    }
}

// The drawing's tables, and the layers its entities name, join the document's; an
// entry already there keeps its own.
void MergeTables(CadDocument& document, DxfDrawing& drawing, const std::unordered_set<std::string>& layers) {
    for (const CadLayer& layer : drawing.layers)
        if (!document.Layers().Find(layer.name)) document.Layers().Add(layer.name).color = layer.color;
    for (const CadTextStyle& style : drawing.textStyles)
        if (!document.TextStyles().Find(style.name)) document.TextStyles().Add(style.name) = style;
    for (const std::string& app : drawing.applications) document.RegisteredApplications().Add(app);
    for (CadBlock& block : drawing.blocks)
        if (!document.Blocks().Find(block.name)) document.Blocks().Add(block.name) = std::move(block);
    for (const std::string& layer : layers) document.Layers().Add(layer);
}

// A drawing file whose model-space entities are made entities of `document` as they
// are read (placed at `at` with the scale factor), so that a large drawing is not
// held twice; they join the drawing only once the whole file has been read.
struct ReadDrawing {
    DxfDrawing tables;  // its entity list stays empty
    std::vector<CadEntityPtr> entities;
    std::unordered_set<std::string> layers;
};

ReadDrawing ReadModelSpace(CadDocument& document, const std::string& path, const CadPoint& at, double scale) {
    ReadDrawing read;
    const DxfEntitySink take = [&](CadEntityData& e) {
        Place(e, at, scale);
        read.layers.insert(e.layer);
        read.entities.push_back(std::make_shared<CadEntity>(document, std::move(e), 0));
    };
    read.tables = ReadDrawingFile(path, &take);
    return read;
}

}  // namespace

void CadDocument::Import(const std::string& path, const CadPoint& point, double scale) {
    Gate();
    ReadDrawing read = ReadModelSpace(*this, path, point, scale);
    MergeTables(*this, read.tables, read.layers);
    modelSpace_.AddRead(std::move(read.entities));
}

CadDocument& CadDocuments::Open(const std::string& path) {
    application_.Gate();
    // A drawing already open is made the active one, not read into a second copy:
    // every open document stays for the session, and copies of one file would pile up.
    const std::string file = CadDrawingFilePath(path);
    for (const std::unique_ptr<CadDocument>& open : documents_) {
        if (open->fullName_ != file) continue;
        application_.active_ = open.get();
        application_.Raise(CadEvent{CadEventKind::EndOpen, open->fullName_, nullptr, open.get()});
        return *open;
    }
    auto document = std::make_unique<CadDocument>(application_, "");
    ReadDrawing read = ReadModelSpace(*document, path, {}, 1);
    const DxfDrawing& drawing = read.tables;
    document->SetFullName(CadDrawingFilePath(path));
    MergeTables(*document, read.tables, read.layers);
    document->modelSpace_.AddRead(std::move(read.entities));
    if (!drawing.activeLayer.empty()) document->activeLayer_ = document->Layers().Add(drawing.activeLayer).name;
    if (const CadTextStyle* style = document->textStyles_.Find(drawing.activeTextStyle))
        document->activeTextStyle_ = style->name;
    if (drawing.textSize > 0) document->variables_["TEXTSIZE"] = drawing.textSize;
    documents_.push_back(std::move(document));
    application_.active_ = documents_.back().get();
    application_.Raise(CadEvent{CadEventKind::EndOpen, documents_.back()->fullName_, nullptr, documents_.back().get()});
    return *documents_.back();
}

std::string CadDocument::DxfText() const {
    DxfHeadTables tables;
    for (int i = 0; i < layers_.Count(); ++i) tables.layers.push_back(layers_.Item(i));
    for (int i = 0; i < textStyles_.Count(); ++i) tables.textStyles.push_back(textStyles_.Item(i));
    for (int i = 0; i < applications_.Count(); ++i) tables.applications.push_back(applications_.Item(i).name);
    for (int i = 0; i < blocks_.Count(); ++i) tables.blocks.push_back(&blocks_.Item(i));
    tables.activeLayer = activeLayer_;
    tables.activeTextStyle = activeTextStyle_;
    tables.textSize = std::get<double>(variables_.at("TEXTSIZE"));
    // Every layer and application an entity names stands in the tables.
    std::unordered_set<std::string> layers, applications;
    for (const CadLayer& l : tables.layers) layers.insert(FoldCase(l.name));
    for (const std::string& a : tables.applications) applications.insert(FoldCase(a));
    const auto declare = [&](const CadEntityData& e) {
        if (layers.insert(FoldCase(e.layer)).second) tables.layers.push_back({e.layer, 7});
        for (const CadXDatum& x : e.xdata)
            if (x.code == 1001 && applications.insert(FoldCase(x.value)).second) tables.applications.push_back(x.value);
    };
    for (const CadBlock* block : tables.blocks)
        for (const CadEntityData& e : block->entities) declare(e);
    std::string entities;
    std::uint64_t handle = 0x100000;  // above every handle of the head
    modelSpace_.ForEachEntity([&](const CadEntityPtr& e) {
        declare(e->Data());
        AppendDxfEntity(entities, e->Data(), handle);
    });
    char seed[24];
    std::snprintf(seed, sizeof seed, "%llX", static_cast<unsigned long long>(handle));
    tables.handSeed = seed;
    return DxfDocumentHead(tables) + entities + DxfDocumentTail();
}

void CadDocument::SaveAs(const std::string& path) {
    Gate();
    const std::string file = CadDrawingFilePath(path);
    try {
        WriteFileAtomically(file, DxfText());
    } catch (const FileError& e) {
        throw CadError(e.what());
    } catch (const DxfWriteError& e) {
        throw CadError(e.what());
    }
    SetFullName(file);
    application_.Raise(CadEvent{CadEventKind::EndSave, fullName_, nullptr, this});
}

void CadDocument::Save() {
    Gate();
    if (fullName_.empty()) throw CadError("O desenho " + name_ + " ainda não tem arquivo: use Salvar Como.");
    SaveAs(fullName_);
}

const CadBlock& CadDocument::BlockFromDrawing(const std::string& nameOrPath) {
    if (const CadBlock* block = blocks_.Find(nameOrPath)) return *block;
    const bool isFile =
        nameOrPath.find_first_of("/\\") != std::string::npos || nameOrPath.find('.') != std::string::npos;
    if (!isFile) throw CadError("Bloco não encontrado: " + nameOrPath);
    DxfDrawing drawing = ReadDrawingFile(nameOrPath);
    for (const CadEntityData& e : drawing.entities) layers_.Add(e.layer);
    std::string name = CadDrawingFilePath(nameOrPath);
    name = name.substr(name.find_last_of("/\\") + 1);
    name = name.substr(0, name.rfind('.'));
    if (const CadBlock* block = blocks_.Find(name)) return *block;
    std::vector<CadEntityData> entities = std::move(drawing.entities);
    MergeTables(*this, drawing, {});
    CadBlock& block = blocks_.Add(name);
    block.entities = std::move(entities);
    return block;
}

}  // namespace vialtrix
