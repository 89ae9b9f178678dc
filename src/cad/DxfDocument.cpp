#include "cad/DxfDocument.h"

#include <cstdio>

#include "cad/DxfWriters.h"
#include "core/common/TextCodec.h"

namespace vialtrix {

namespace {

// Group lines of a drawing: codes right-aligned in three characters.
class DxfLines {
public:
    explicit DxfLines(std::string& out) : out_(out) {}
    DxfLines& G(int code, std::string_view value) {
        char c[16];
        std::snprintf(c, sizeof c, "%3d\r\n", code);
        out_.append(c).append(value).append("\r\n");
        return *this;
    }
    DxfLines& G(int code, int value) { return G(code, std::to_string(value)); }
    DxfLines& R(int code, double value) { return G(code, DxfReal(value).View()); }
    DxfLines& T(int code, const std::string& text) { return G(code, DxfTextValue(text, "um nome do desenho")); }
    DxfLines& P(int code, const CadPoint& p) { return R(code, p.x).R(code + 10, p.y).R(code + 20, p.z); }

private:
    std::string& out_;
};

std::string Hex(std::uint64_t h) {
    char t[24];
    std::snprintf(t, sizeof t, "%llX", static_cast<unsigned long long>(h));
    return t;
}

// Fixed handles of the head's frame; table records take theirs from 0x30 on.
constexpr const char* kModelRecord = "2";
constexpr const char* kPaperRecord = "1B";
constexpr const char* kModelLayout = "22";
constexpr const char* kPaperLayout = "1E";

void Header(DxfLines& d, const DxfHeadTables& t) {
    d.G(0, "SECTION").G(2, "HEADER");
    d.G(9, "$ACADVER").G(1, "AC1015");
    d.G(9, "$DWGCODEPAGE").G(3, "ANSI_1252");
    d.G(9, "$INSUNITS").G(70, 6);
    d.G(9, "$MEASUREMENT").G(70, 1);
    d.G(9, "$CLAYER").T(8, t.activeLayer);
    d.G(9, "$TEXTSTYLE").T(7, t.activeTextStyle);
    d.G(9, "$TEXTSIZE").R(40, t.textSize);
    d.G(9, "$HANDSEED").G(5, t.handSeed);
    d.G(0, "ENDSEC");
    d.G(0, "SECTION").G(2, "CLASSES").G(0, "ENDSEC");
}

void TableHead(DxfLines& d, const char* name, const std::string& handle, std::size_t count) {
    d.G(0, "TABLE").G(2, name).G(5, handle).G(330, "0").G(100, "AcDbSymbolTable").G(70, static_cast<int>(count));
}

void RecordHead(DxfLines& d, const char* kind, const char* subclass, const std::string& name, const std::string& handle,
                const std::string& owner) {
    d.G(0, kind).G(5, handle).G(330, owner).G(100, "AcDbSymbolTableRecord").G(100, subclass).T(2, name).G(70, 0);
}

void Tables(DxfLines& d, const DxfHeadTables& t, std::uint64_t& handle) {
    d.G(0, "SECTION").G(2, "TABLES");
    TableHead(d, "VPORT", "8", 1);
    RecordHead(d, "VPORT", "AcDbViewportTableRecord", "*Active", Hex(handle++), "8");
    d.R(10, 0).R(20, 0).R(11, 1).R(21, 1).R(12, 0).R(22, 0).R(13, 0).R(23, 0).R(14, 1).R(24, 1).R(15, 1).R(25, 1);
    d.R(16, 0).R(26, 0).R(36, 1).R(17, 0).R(27, 0).R(37, 0).R(40, 100).R(41, 1.5).R(42, 50).R(43, 0).R(44, 0);
    d.R(50, 0).R(51, 0).G(71, 0).G(72, 100).G(73, 1).G(74, 3).G(75, 0).G(76, 0).G(77, 0).G(78, 0);
    d.G(0, "ENDTAB");
    TableHead(d, "LTYPE", "5", 3);
    for (const char* name : {"ByBlock", "ByLayer", "Continuous"}) {
        RecordHead(d, "LTYPE", "AcDbLinetypeTableRecord", name, Hex(handle++), "5");
        d.G(3, "").G(72, 65).G(73, 0).R(40, 0);
    }
    d.G(0, "ENDTAB");
    TableHead(d, "LAYER", "3", t.layers.size());
    for (const CadLayer& layer : t.layers) {
        RecordHead(d, "LAYER", "AcDbLayerTableRecord", layer.name, Hex(handle++), "3");
        d.G(62, layer.color).G(6, "Continuous").G(370, -3).G(390, "F");
    }
    d.G(0, "ENDTAB");
    TableHead(d, "STYLE", "4", t.textStyles.size());
    for (const CadTextStyle& style : t.textStyles) {
        RecordHead(d, "STYLE", "AcDbTextStyleTableRecord", style.name, Hex(handle++), "4");
        d.R(40, style.height).R(41, 1).R(50, 0).G(71, 0).R(42, style.height > 0 ? style.height : 2.5);
        d.T(3, style.font).G(4, "");
    }
    d.G(0, "ENDTAB");
    TableHead(d, "VIEW", "6", 0);
    d.G(0, "ENDTAB");
    TableHead(d, "UCS", "7", 0);
    d.G(0, "ENDTAB");
    TableHead(d, "APPID", "9", t.applications.size());
    for (const std::string& app : t.applications) RecordHead(d, "APPID", "AcDbRegAppTableRecord", app, Hex(handle++), "9");
    d.G(0, "ENDTAB");
    TableHead(d, "DIMSTYLE", "A", 1);
    d.G(100, "AcDbDimStyleTable").G(71, 0);
    d.G(0, "DIMSTYLE").G(105, Hex(handle++)).G(330, "A").G(100, "AcDbSymbolTableRecord");
    d.G(100, "AcDbDimStyleTableRecord").G(2, "Standard").G(70, 0);
    d.G(0, "ENDTAB");
}

struct BlockHandles {
    std::string record, begin, end;
};

void BlockRecords(DxfLines& d, const DxfHeadTables& t, std::vector<BlockHandles>& handles, std::uint64_t& handle) {
    TableHead(d, "BLOCK_RECORD", "1", 2 + t.blocks.size());
    RecordHead(d, "BLOCK_RECORD", "AcDbBlockTableRecord", "*Model_Space", kModelRecord, "1");
    d.G(340, kModelLayout);
    RecordHead(d, "BLOCK_RECORD", "AcDbBlockTableRecord", "*Paper_Space", kPaperRecord, "1");
    d.G(340, kPaperLayout);
    for (const CadBlock* block : t.blocks) {
        handles.push_back({Hex(handle), Hex(handle + 1), Hex(handle + 2)});
        handle += 3;
        RecordHead(d, "BLOCK_RECORD", "AcDbBlockTableRecord", block->name, handles.back().record, "1");
    }
    d.G(0, "ENDTAB").G(0, "ENDSEC");
}

void Block(DxfLines& d, std::string& out, const std::string& name, const CadPoint& base, const BlockHandles& h,
           bool paper, const std::vector<CadEntityData>& entities, std::uint64_t& handle) {
    d.G(0, "BLOCK").G(5, h.begin).G(330, h.record).G(100, "AcDbEntity");
    if (paper) d.G(67, 1);
    d.G(8, "0").G(100, "AcDbBlockBegin").T(2, name).G(70, entities.empty() ? 0 : 2).P(10, base).T(3, name).G(1, "");
    for (const CadEntityData& e : entities) {
        std::uint64_t first = handle;
        AppendDxfEntity(out, e, handle);
        // Owner of the entities of a block: its record (model space's "2" is replaced).
        (void)first;
    }
    d.G(0, "ENDBLK").G(5, h.end).G(330, h.record).G(100, "AcDbEntity");
    if (paper) d.G(67, 1);
    d.G(8, "0").G(100, "AcDbBlockEnd");
}

void Layout(DxfLines& d, const char* handle, const char* name, int order, const char* record) {
    d.G(0, "LAYOUT").G(5, handle).G(330, "1A").G(100, "AcDbPlotSettings").G(1, "").G(4, "").G(6, "");
    for (int code = 40; code <= 49; ++code) d.R(code, 0);
    d.R(140, 0).R(141, 0).R(142, 1).R(143, 1).G(70, 688).G(72, 1).G(73, 0).G(74, 5).G(7, "").G(75, 16);
    d.R(147, 1).R(148, 0).R(149, 0);
    d.G(100, "AcDbLayout").G(1, name).G(70, 1).G(71, order).R(10, 0).R(20, 0).R(11, 420).R(21, 297);
    d.P(12, {}).R(14, 0).R(24, 0).R(34, 0).R(15, 0).R(25, 0).R(35, 0).R(146, 0).P(13, {});
    d.R(16, 1).R(26, 0).R(36, 0).R(17, 0).R(27, 1).R(37, 0).G(76, 0).G(330, record);
}

}  // namespace

std::string DxfDocumentHead(const DxfHeadTables& tables) {
    std::string out;
    DxfLines d(out);
    std::uint64_t handle = 0x30;
    Header(d, tables);
    Tables(d, tables, handle);
    std::vector<BlockHandles> blockHandles;
    BlockRecords(d, tables, blockHandles, handle);
    d.G(0, "SECTION").G(2, "BLOCKS");
    Block(d, out, "*Model_Space", {}, {kModelRecord, "20", "21"}, false, {}, handle);
    Block(d, out, "*Paper_Space", {}, {kPaperRecord, "1C", "1D"}, true, {}, handle);
    for (std::size_t i = 0; i < tables.blocks.size(); ++i)
        Block(d, out, tables.blocks[i]->name, tables.blocks[i]->basePoint, blockHandles[i], false,
              tables.blocks[i]->entities, handle);
    d.G(0, "ENDSEC");
    d.G(0, "SECTION").G(2, "ENTITIES");
    return out;
}

std::string DxfDocumentTail() {
    std::string out;
    DxfLines d(out);
    d.G(0, "ENDSEC");
    d.G(0, "SECTION").G(2, "OBJECTS");
    d.G(0, "DICTIONARY").G(5, "C").G(330, "0").G(100, "AcDbDictionary").G(281, 1);
    d.G(3, "ACAD_GROUP").G(350, "D").G(3, "ACAD_LAYOUT").G(350, "1A");
    d.G(0, "DICTIONARY").G(5, "D").G(330, "C").G(100, "AcDbDictionary").G(281, 1);
    d.G(0, "DICTIONARY").G(5, "1A").G(330, "C").G(100, "AcDbDictionary").G(281, 1);
    d.G(3, "Layout1").G(350, kPaperLayout).G(3, "Model").G(350, kModelLayout);
    Layout(d, kModelLayout, "Model", 0, kModelRecord);
    Layout(d, kPaperLayout, "Layout1", 1, kPaperRecord);
    d.G(0, "ENDSEC").G(0, "EOF");
    return out;
}

namespace {

void EntityStart(DxfLines& d, const CadEntityData& e, const char* name, const char* subclass, std::uint64_t& handle) {
    d.G(0, name).G(5, Hex(handle++)).G(100, "AcDbEntity").G(8, DxfLayerName(e.layer));
    if (e.color != 256) d.G(62, e.color);
    if (subclass) d.G(100, subclass);
}

void XData(DxfLines& d, const CadEntityData& e) {
    for (const CadXDatum& x : e.xdata) {
        const std::string value = DxfTextValue(x.value, "os dados estendidos");
        if (x.code == 1000 && value.size() > 255)
            throw DxfWriteError("Dado estendido com mais de 255 caracteres: \"" + x.value.substr(0, 40) + "...\"");
        d.G(x.code, value);
    }
}

void TextBody(DxfLines& d, const CadEntityData& e, const std::string& value, int valueCode) {
    d.P(10, e.point).R(40, e.height).T(valueCode, value).R(50, e.rotation).T(7, e.style);
    if (e.hJust != 0 || e.vJust != 0) d.G(72, e.hJust).P(11, e.alignPoint);
}

}  // namespace

void AppendDxfEntity(std::string& out, const CadEntityData& e, std::uint64_t& handle) {
    DxfLines d(out);
    switch (e.kind) {
    case CadEntityKind::LwPolyline:
        EntityStart(d, e, "LWPOLYLINE", "AcDbPolyline", handle);
        d.G(90, static_cast<int>(e.vertices.size())).G(70, e.closed ? 1 : 0);
        for (const CadVertex& v : e.vertices) {
            d.R(10, v.x).R(20, v.y);
            if (v.bulge != 0) d.R(42, v.bulge);
        }
        break;
    case CadEntityKind::Polyline3d: {
        const std::string owner = Hex(handle);
        EntityStart(d, e, "POLYLINE", "AcDb3dPolyline", handle);
        d.G(66, 1).P(10, {}).G(70, 8 | (e.closed ? 1 : 0));
        XData(d, e);
        for (const CadVertex& v : e.vertices) {
            d.G(0, "VERTEX").G(5, Hex(handle++)).G(330, owner).G(100, "AcDbEntity").G(8, DxfLayerName(e.layer));
            d.G(100, "AcDbVertex").G(100, "AcDb3dPolylineVertex").P(10, {v.x, v.y, v.z}).G(70, 32);
        }
        d.G(0, "SEQEND").G(5, Hex(handle++)).G(330, owner).G(100, "AcDbEntity").G(8, DxfLayerName(e.layer));
        return;
    }
    case CadEntityKind::Line:
        EntityStart(d, e, "LINE", "AcDbLine", handle);
        d.P(10, {e.vertices.at(0).x, e.vertices.at(0).y, e.vertices.at(0).z});
        d.P(11, {e.vertices.at(1).x, e.vertices.at(1).y, e.vertices.at(1).z});
        break;
    case CadEntityKind::Circle:
    case CadEntityKind::Arc:
        EntityStart(d, e, e.kind == CadEntityKind::Arc ? "ARC" : "CIRCLE", "AcDbCircle", handle);
        d.P(10, e.point).R(40, e.radius);
        if (e.kind == CadEntityKind::Arc) d.G(100, "AcDbArc").R(50, e.startAngle).R(51, e.endAngle);
        break;
    case CadEntityKind::Text:
        EntityStart(d, e, "TEXT", "AcDbText", handle);
        TextBody(d, e, e.text, 1);
        d.G(100, "AcDbText");
        if (e.vJust != 0) d.G(73, e.vJust);
        break;
    case CadEntityKind::Face3d: {
        EntityStart(d, e, "3DFACE", "AcDbFace", handle);
        for (int i = 0; i < 4; ++i) {
            const CadVertex& v = e.vertices.at(static_cast<std::size_t>(i));
            d.P(10 + i, {v.x, v.y, v.z});
        }
        break;
    }
    case CadEntityKind::AttributeDefinition: {
        const CadAttribute& a = e.attributes.at(0);
        CadEntityData body = e;
        body.point = a.point, body.height = a.height, body.rotation = a.rotation;
        EntityStart(d, e, "ATTDEF", "AcDbText", handle);
        TextBody(d, body, a.text, 1);
        d.G(100, "AcDbAttributeDefinition").T(3, a.prompt).T(2, a.tag).G(70, 0);
        break;
    }
    case CadEntityKind::Insert: {
        EntityStart(d, e, "INSERT", "AcDbBlockReference", handle);
        if (!e.attributes.empty()) d.G(66, 1);
        d.T(2, e.blockName).P(10, e.point).R(41, e.scale.x).R(42, e.scale.y).R(43, e.scale.z).R(50, e.rotation);
        XData(d, e);
        for (const CadAttribute& a : e.attributes) {
            CadEntityData body = e;
            body.point = a.point, body.height = a.height, body.rotation = a.rotation, body.hJust = 0, body.vJust = 0;
            d.G(0, "ATTRIB").G(5, Hex(handle++)).G(100, "AcDbEntity").G(8, DxfLayerName(e.layer)).G(100, "AcDbText");
            TextBody(d, body, a.text, 1);
            d.G(100, "AcDbAttribute").T(2, a.tag).G(70, 0);
        }
        if (!e.attributes.empty())
            d.G(0, "SEQEND").G(5, Hex(handle++)).G(100, "AcDbEntity").G(8, DxfLayerName(e.layer));
        return;
    }
    }
    XData(d, e);
}

}  // namespace vialtrix
