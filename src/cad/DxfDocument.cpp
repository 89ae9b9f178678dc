/*
 * Writes a DXF drawing in parts that the caller joins in order: DxfDocumentHead, AppendDxfEntity
 * for the entities of the model space, then DxfDocumentTail. The head leaves the ENTITIES section
 * open and the tail closes it. Objects refer to one another by hexadecimal handles: a fixed set
 * shared by head and tail, and a running counter for the rest. The head does not hand its counter
 * back, so the caller must number the model's entities above the handles the head used, and choose
 * a handSeed above them all.
 */
#include "cad/DxfDocument.h"

#include <cstdio>

#include "cad/DxfWriters.h"
#include "core/common/TextCodec.h"

namespace vialtrix {

namespace {

// Names, texts and styles of a drawing as the error of a refused value calls them.
constexpr const char* kName = "um nome do desenho";

// Upper-case digits without prefix or padding, so 0x3A gives 3A. A 64-bit value needs at most 16
// digits, which the buffer holds.
std::string Hex(std::uint64_t h) {
    char t[24];
    std::snprintf(t, sizeof t, "%llX", static_cast<unsigned long long>(h));
    return t;
}

// Fixed handles of the head's frame; table records take theirs from 0x30 on.
constexpr const char* kModelRecord = "2";
// A space's record and its layout point at each other: BlockRecords writes the layout under 340,
// and Layout writes the record under 330. Head and tail are produced by separate calls, and these
// shared constants keep both ends matching.
constexpr const char* kPaperRecord = "1B";
constexpr const char* kModelLayout = "22";
constexpr const char* kPaperLayout = "1E";

// A variable is a pair, its name under 9 and its value under a code that depends on the variable.
// AC1015 is the R2000 format, whose objects carry the handles, owners (330) and subclass markers
// (100) written below.
void Header(DxfGroups& d, const DxfHeadTables& t) {
    d.Line(0, "SECTION").Line(2, "HEADER");
    d.Line(9, "$ACADVER").Line(1, "AC1015");
    d.Line(9, "$DWGCODEPAGE").Line(3, "ANSI_1252");
    d.Line(9, "$INSUNITS").Line(70, 6);
    d.Line(9, "$MEASUREMENT").Line(70, 1);
    d.Line(9, "$CLAYER").Text(8, t.activeLayer, kName);
    d.Line(9, "$TEXTSTYLE").Text(7, t.activeTextStyle, kName);
    d.Line(9, "$TEXTSIZE").Real(40, t.textSize);
    d.Line(9, "$HANDSEED").Line(5, t.handSeed);
    d.Line(0, "ENDSEC");
    d.Line(0, "SECTION").Line(2, "CLASSES").Line(0, "ENDSEC");
}

// The handle given here is the owner that the table's records must name, so the calls that write
// them repeat it: the LAYER table is 3, and its records pass 3 as owner. count has to match the
// number of records that follow.
void TableHead(DxfGroups& d, const char* name, const std::string& handle, std::size_t count) {
    d.Line(0, "TABLE").Line(2, name).Line(5, handle).Line(330, "0").Line(100, "AcDbSymbolTable");
    d.Line(70, static_cast<int>(count));
}

// Leaves the record open, so the caller adds the groups of its own kind right after. The name goes
// through Text with kName, the label for a refused value.
void RecordHead(DxfGroups& d, const char* kind, const char* subclass, const std::string& name,
                const std::string& handle, const std::string& owner) {
    d.Line(0, kind).Line(5, handle).Line(330, owner).Line(100, "AcDbSymbolTableRecord").Line(100, subclass);
    d.Text(2, name, kName).Line(70, 0);
}

// Takes one handle per record, in writing order. With two layers, one style and one application,
// VPORT gets 30, the line types 31 to 33, the layers 34 and 35, the style 36, the application 37
// and DIMSTYLE 38, which leaves 39 for the first block. The section stays open because
// BlockRecords adds the last table and closes it.
void Tables(DxfGroups& d, const DxfHeadTables& t, std::uint64_t& handle) {
    d.Line(0, "SECTION").Line(2, "TABLES");
    TableHead(d, "VPORT", "8", 1);
    RecordHead(d, "VPORT", "AcDbViewportTableRecord", "*Active", Hex(handle++), "8");
    d.Real(10, 0).Real(20, 0).Real(11, 1).Real(21, 1).Real(12, 0).Real(22, 0).Real(13, 0).Real(23, 0).Real(14, 1);
    d.Real(24, 1).Real(15, 1).Real(25, 1);
    d.Real(16, 0).Real(26, 0).Real(36, 1).Real(17, 0).Real(27, 0).Real(37, 0).Real(40, 100).Real(41, 1.5);
    d.Real(42, 50).Real(43, 0).Real(44, 0);
    d.Real(50, 0).Real(51, 0).Line(71, 0).Line(72, 100).Line(73, 1).Line(74, 3).Line(75, 0).Line(76, 0).Line(77, 0);
    d.Line(78, 0);
    d.Line(0, "ENDTAB");
    TableHead(d, "LTYPE", "5", 3);
    // The layers below name Continuous as their line type, so its record has to exist.
    for (const char* name : {"ByBlock", "ByLayer", "Continuous"}) {
        RecordHead(d, "LTYPE", "AcDbLinetypeTableRecord", name, Hex(handle++), "5");
        d.Line(3, "").Line(72, 65).Line(73, 0).Real(40, 0);
    }
    d.Line(0, "ENDTAB");
    TableHead(d, "LAYER", "3", t.layers.size());
    for (const CadLayer& layer : t.layers) {
        RecordHead(d, "LAYER", "AcDbLayerTableRecord", layer.name, Hex(handle++), "3");
        d.Line(62, layer.color).Line(6, "Continuous").Line(370, -3).Line(390, "F");
    }
    d.Line(0, "ENDTAB");
    TableHead(d, "STYLE", "4", t.textStyles.size());
    for (const CadTextStyle& style : t.textStyles) {
        RecordHead(d, "STYLE", "AcDbTextStyleTableRecord", style.name, Hex(handle++), "4");
        // A height of 0 leaves the height to the individual text; 42, the last height used, then
        // gets 2.5 instead of 0.
        d.Real(40, style.height).Real(41, 1).Real(50, 0).Line(71, 0).Real(42, style.height > 0 ? style.height : 2.5);
        d.Text(3, style.font, kName).Line(4, "");
    }
    d.Line(0, "ENDTAB");
    TableHead(d, "VIEW", "6", 0);
    d.Line(0, "ENDTAB");
    TableHead(d, "UCS", "7", 0);
    d.Line(0, "ENDTAB");
    TableHead(d, "APPID", "9", t.applications.size());
    for (const std::string& app : t.applications)
        RecordHead(d, "APPID", "AcDbRegAppTableRecord", app, Hex(handle++), "9");
    d.Line(0, "ENDTAB");
    TableHead(d, "DIMSTYLE", "A", 1);
    d.Line(100, "AcDbDimStyleTable").Line(71, 0);
    // Written without RecordHead because a DIMSTYLE record carries its handle under 105 and not
    // under 5.
    d.Line(0, "DIMSTYLE").Line(105, Hex(handle++)).Line(330, "A").Line(100, "AcDbSymbolTableRecord");
    d.Line(100, "AcDbDimStyleTableRecord").Line(2, "Standard").Line(70, 0);
    d.Line(0, "ENDTAB");
}

// Handles of one block: its entry in the BLOCK_RECORD table, and its BLOCK and ENDBLK, which both
// name that entry as their owner.
struct BlockHandles {
    std::string record, begin, end;
};

// Fills handles with one entry per element of t.blocks, in the same order, and DxfDocumentHead
// pairs the two by index. The count adds 2 for the model and paper spaces, which have fixed
// handles and take none from the counter.
void BlockRecords(DxfGroups& d, const DxfHeadTables& t, std::vector<BlockHandles>& handles, std::uint64_t& handle) {
    TableHead(d, "BLOCK_RECORD", "1", 2 + t.blocks.size());
    RecordHead(d, "BLOCK_RECORD", "AcDbBlockTableRecord", "*Model_Space", kModelRecord, "1");
    d.Line(340, kModelLayout);
    RecordHead(d, "BLOCK_RECORD", "AcDbBlockTableRecord", "*Paper_Space", kPaperRecord, "1");
    d.Line(340, kPaperLayout);
    for (const CadBlock* block : t.blocks) {
        // Reserves three in a row, since the record is written now but BLOCK and ENDBLK come
        // later: from 39 on, a block gets 39, 3A and 3B, and the next one starts at 3C.
        handles.push_back({Hex(handle), Hex(handle + 1), Hex(handle + 2)});
        handle += 3;
        RecordHead(d, "BLOCK_RECORD", "AcDbBlockTableRecord", block->name, handles.back().record, "1");
    }
    d.Line(0, "ENDTAB").Line(0, "ENDSEC");
}

// d must write into this same out. The frame goes through d and the entities through
// AppendDxfEntity, and they come out in the right order only because both append to one string.
void Block(DxfGroups& d, std::string& out, const std::string& name, const CadPoint& base, const BlockHandles& h,
           bool paper, const std::vector<CadEntityData>& entities, std::uint64_t& handle) {
    d.Line(0, "BLOCK").Line(5, h.begin).Line(330, h.record).Line(100, "AcDbEntity");
    // 67 marks an object of the paper space, and the ENDBLK needs it as well.
    if (paper) d.Line(67, 1);
    d.Line(8, "0").Line(100, "AcDbBlockBegin").Text(2, name, kName).Line(70, entities.empty() ? 0 : 2);
    d.Point(10, base).Text(3, name, kName).Line(1, "");
    for (const CadEntityData& e : entities) {
        std::uint64_t first = handle;
        AppendDxfEntity(out, e, handle);
        // Owner of the entities of a block: its record (model space's "2" is replaced).
        (void)first;
    }
    d.Line(0, "ENDBLK").Line(5, h.end).Line(330, h.record).Line(100, "AcDbEntity");
    if (paper) d.Line(67, 1);
    d.Line(8, "0").Line(100, "AcDbBlockEnd");
}

// One object in two parts, plot settings and layout. Codes 1 and 70 occur in both, and the 100
// marker before them decides what they mean, so groups must stay in their part. The first 330
// names the owner, the layout dictionary 1A, and the last one the block record.
void Layout(DxfGroups& d, const char* handle, const char* name, int order, const char* record) {
    d.Line(0, "LAYOUT").Line(5, handle).Line(330, "1A").Line(100, "AcDbPlotSettings").Line(1, "").Line(4, "");
    d.Line(6, "");
    for (int code = 40; code <= 49; ++code) d.Real(code, 0);
    d.Real(140, 0).Real(141, 0).Real(142, 1).Real(143, 1).Line(70, 688).Line(72, 1).Line(73, 0).Line(74, 5);
    d.Line(7, "").Line(75, 16);
    d.Real(147, 1).Real(148, 0).Real(149, 0);
    d.Line(100, "AcDbLayout").Line(1, name).Line(70, 1).Line(71, order).Real(10, 0).Real(20, 0).Real(11, 420);
    d.Real(21, 297);
    d.Point(12, {}).Real(14, 0).Real(24, 0).Real(34, 0).Real(15, 0).Real(25, 0).Real(35, 0).Real(146, 0).Point(13, {});
    d.Real(16, 1).Real(26, 0).Real(36, 0).Real(17, 0).Real(27, 1).Real(37, 0).Line(76, 0).Line(330, record);
}

}  // namespace

std::string DxfDocumentHead(const DxfHeadTables& tables) {
    std::string out;
    DxfGroups d(out);
    // Above the fixed handles of the frame, such as 22, so the counter cannot run into them.
    std::uint64_t handle = 0x30;
    Header(d, tables);
    Tables(d, tables, handle);
    std::vector<BlockHandles> blockHandles;
    // Has to come before the BLOCKS section: it assigns the handles used there and closes TABLES.
    BlockRecords(d, tables, blockHandles, handle);
    d.Line(0, "SECTION").Line(2, "BLOCKS");
    // Both spaces are written as empty blocks; the model's entities go to the ENTITIES section
    // instead.
    Block(d, out, "*Model_Space", {}, {kModelRecord, "20", "21"}, false, {}, handle);
    Block(d, out, "*Paper_Space", {}, {kPaperRecord, "1C", "1D"}, true, {}, handle);
    for (std::size_t i = 0; i < tables.blocks.size(); ++i)
        Block(d, out, tables.blocks[i]->name, tables.blocks[i]->basePoint, blockHandles[i], false,
              tables.blocks[i]->entities, handle);
    d.Line(0, "ENDSEC");
    d.Line(0, "SECTION").Line(2, "ENTITIES");
    return out;
}

// The dictionaries form a tree by handle: the root C lists D and 1A, and 1A lists the layouts 1E
// and 22. A handle under 350 must match the 5 of an object written here, and a dictionary's 330
// names its parent.
std::string DxfDocumentTail() {
    std::string out;
    DxfGroups d(out);
    d.Line(0, "ENDSEC");
    d.Line(0, "SECTION").Line(2, "OBJECTS");
    d.Line(0, "DICTIONARY").Line(5, "C").Line(330, "0").Line(100, "AcDbDictionary").Line(281, 1);
    d.Line(3, "ACAD_GROUP").Line(350, "D").Line(3, "ACAD_LAYOUT").Line(350, "1A");
    d.Line(0, "DICTIONARY").Line(5, "D").Line(330, "C").Line(100, "AcDbDictionary").Line(281, 1);
    d.Line(0, "DICTIONARY").Line(5, "1A").Line(330, "C").Line(100, "AcDbDictionary").Line(281, 1);
    d.Line(3, "Layout1").Line(350, kPaperLayout).Line(3, "Model").Line(350, kModelLayout);
    Layout(d, kModelLayout, "Model", 0, kModelRecord);
    Layout(d, kPaperLayout, "Layout1", 1, kPaperRecord);
    d.Line(0, "ENDSEC").Line(0, "EOF");
    return out;
}

namespace {

// Uses up the next handle, so a caller that needs the entity's own handle must read it before this
// call. Colour 256 means by layer, which readers assume when 62 is absent.
void EntityStart(DxfGroups& d, const CadEntityData& e, const char* name, const char* subclass, std::uint64_t& handle) {
    d.Line(0, name).Line(5, Hex(handle++)).Line(100, "AcDbEntity").Line(8, DxfLayerName(e.layer));
    if (e.color != 256) d.Line(62, e.color);
    if (subclass) d.Line(100, subclass);
}

// Extended data closes the record it belongs to, so call this after the record's other groups and
// before the next record starts.
void XData(DxfGroups& d, const CadEntityData& e) {
    for (const CadXDatum& x : e.xdata) d.XDatum(x.code, x.value);
}

// Writes the alignment point under the same condition in which TextBox anchors on it, so file and
// screen box agree. Vertical justification is left to the caller.
void TextBody(DxfGroups& d, const CadEntityData& e, const std::string& value, int valueCode) {
    d.Point(10, e.point).Real(40, e.height).Text(valueCode, value, kName).Real(50, e.rotation).Text(7, e.style, kName);
    if (e.hJust != 0 || e.vJust != 0) d.Line(72, e.hJust).Point(11, e.alignPoint);
}

}  // namespace

// Appends one entity and moves handle past the handles it used. Kinds made of a single record
// break out to the shared XData call at the end. Polyline3d and Insert go on with further records,
// so they write their data earlier and return.
void AppendDxfEntity(std::string& out, const CadEntityData& e, std::uint64_t& handle) {
    DxfGroups d(out);
    switch (e.kind) {
        case CadEntityKind::LwPolyline:
            EntityStart(d, e, "LWPOLYLINE", "AcDbPolyline", handle);
            d.Line(90, static_cast<int>(e.vertices.size())).Line(70, e.closed ? 1 : 0);
            for (const CadVertex& v : e.vertices) {
                d.Real(10, v.x).Real(20, v.y);
                // A bulge belongs to the segment that starts at this vertex, so it follows the
                // vertex's coordinates; 0 means straight and is left out.
                if (v.bulge != 0) d.Real(42, v.bulge);
            }
            break;
        case CadEntityKind::Polyline3d: {
            // Read before EntityStart advances the counter, because vertices and SEQEND name the
            // polyline as owner. From 50 with three vertices: polyline 50, vertices 51 to 53,
            // SEQEND 54, next entity 55.
            const std::string owner = Hex(handle);
            EntityStart(d, e, "POLYLINE", "AcDb3dPolyline", handle);
            // 8 marks a 3D polyline and 1 a closed one, so a closed polyline writes 9.
            d.Line(66, 1).Point(10, {}).Line(70, 8 | (e.closed ? 1 : 0));
            XData(d, e);
            for (const CadVertex& v : e.vertices) {
                d.Line(0, "VERTEX").Line(5, Hex(handle++)).Line(330, owner).Line(100, "AcDbEntity");
                d.Line(8, DxfLayerName(e.layer));
                d.Line(100, "AcDbVertex").Line(100, "AcDb3dPolylineVertex").Point(10, {v.x, v.y, v.z}).Line(70, 32);
            }
            d.Line(0, "SEQEND").Line(5, Hex(handle++)).Line(330, owner).Line(100, "AcDbEntity");
            d.Line(8, DxfLayerName(e.layer));
            return;
        }
        case CadEntityKind::Line:
            EntityStart(d, e, "LINE", "AcDbLine", handle);
            // Needs two vertices; at() throws std::out_of_range on fewer.
            d.Point(10, {e.vertices.at(0).x, e.vertices.at(0).y, e.vertices.at(0).z});
            d.Point(11, {e.vertices.at(1).x, e.vertices.at(1).y, e.vertices.at(1).z});
            break;
        case CadEntityKind::Circle:
        case CadEntityKind::Arc:
            EntityStart(d, e, e.kind == CadEntityKind::Arc ? "ARC" : "CIRCLE", "AcDbCircle", handle);
            d.Point(10, e.point).Real(40, e.radius);
            // An arc repeats the circle's groups and adds a part of its own for the angles, in
            // degrees.
            if (e.kind == CadEntityKind::Arc) d.Line(100, "AcDbArc").Real(50, e.startAngle).Real(51, e.endAngle);
            break;
        case CadEntityKind::Text:
            EntityStart(d, e, "TEXT", "AcDbText", handle);
            TextBody(d, e, e.text, 1);
            // The marker is repeated because DXF puts the vertical justification, 73, in a second
            // AcDbText part.
            d.Line(100, "AcDbText");
            if (e.vJust != 0) d.Line(73, e.vJust);
            break;
        case CadEntityKind::Face3d: {
            EntityStart(d, e, "3DFACE", "AcDbFace", handle);
            // The corners go under 10 to 13 and all four are required, so a three-cornered face
            // has to repeat one.
            for (int i = 0; i < 4; ++i) {
                const CadVertex& v = e.vertices.at(static_cast<std::size_t>(i));
                d.Point(10 + i, {v.x, v.y, v.z});
            }
            break;
        }
        case CadEntityKind::AttributeDefinition: {
            const CadAttribute& a = e.attributes.at(0);
            CadEntityData body = e;
            // Position, height and rotation come from the attribute, while style, justification
            // and alignment point stay those of the entity.
            body.point = a.point, body.height = a.height, body.rotation = a.rotation;
            EntityStart(d, e, "ATTDEF", "AcDbText", handle);
            TextBody(d, body, a.text, 1);
            d.Line(100, "AcDbAttributeDefinition").Text(3, a.prompt, kName).Text(2, a.tag, kName).Line(70, 0);
            break;
        }
        case CadEntityKind::Insert: {
            EntityStart(d, e, "INSERT", "AcDbBlockReference", handle);
            // 66 announces ATTRIB records ended by a SEQEND, so it must depend on the same test as
            // the SEQEND below.
            if (!e.attributes.empty()) d.Line(66, 1);
            d.Text(2, e.blockName, kName)
                .Point(10, e.point)
                .Real(41, e.scale.x)
                .Real(42, e.scale.y)
                .Real(43, e.scale.z);
            d.Real(50, e.rotation);
            // Placed before the attributes: after the first ATTRIB the data would belong to that
            // record and not to the INSERT.
            XData(d, e);
            for (const CadAttribute& a : e.attributes) {
                CadEntityData body = e;
                // With both justifications 0, TextBody leaves out the alignment point, so the
                // attribute starts at its own point.
                body.point = a.point, body.height = a.height, body.rotation = a.rotation, body.hJust = 0,
                body.vJust = 0;
                // Attributes take the handles after the INSERT: from 60 with two attributes,
                // INSERT is 60, the ATTRIBs 61 and 62, and SEQEND 63.
                d.Line(0, "ATTRIB").Line(5, Hex(handle++)).Line(100, "AcDbEntity").Line(8, DxfLayerName(e.layer));
                d.Line(100, "AcDbText");
                TextBody(d, body, a.text, 1);
                d.Line(100, "AcDbAttribute").Text(2, a.tag, kName).Line(70, 0);
            }
            if (!e.attributes.empty())
                d.Line(0, "SEQEND").Line(5, Hex(handle++)).Line(100, "AcDbEntity").Line(8, DxfLayerName(e.layer));
            return;
        }
    }
    XData(d, e);
}

}  // namespace vialtrix
