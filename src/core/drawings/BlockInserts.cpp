#include "core/drawings/BlockInserts.h"

#include <algorithm>
#include <exception>

#include "cad/CadModel.h"
#include "core/drawings/SheetFormat.h"

namespace vialtrix {

namespace {

// The height at which `text` ends inside the title block's cell that holds the
// attribute definition (the smallest closed outline of the block around its point),
// 1 mm short of the cell's right side: its own height when it fits, less when the
// text is longer than the cell. Block units (mm of paper).
double HeightInItsCell(const CadBlock& block, const CadAttribute& definition, const std::string& text) {
    const int n = TextCharacters(text);
    if (n == 0 || definition.rotation != 0) return definition.height;
    double right = 0, smallest = -1;
    for (const CadEntityData& e : block.entities) {
        if (!e.closed || e.vertices.size() < 3) continue;
        double x0 = e.vertices[0].x, x1 = x0, y0 = e.vertices[0].y, y1 = y0;
        for (const auto& v : e.vertices)
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        const CadPoint& p = definition.point;
        if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
        const double area = (x1 - x0) * (y1 - y0);
        if (smallest < 0 || area < smallest) smallest = area, right = x1;
    }
    const double room = right - 1 - definition.point.x;
    if (smallest < 0 || room <= 0 || n * definition.height <= room) return definition.height;
    return room / n;
}

void FillAttributes(CadDocument& document, CadEntity& block, const BlockInsert& insert) {
    const std::vector<CadAttribute> attributes = block.GetAttributes();
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const std::string tag = CadUpper(attributes[i].tag);
        for (const auto& [name, text] : insert.attributes)
            if (tag == name) block.SetAttributeText(i, text);
    }
    // A project text longer than its cell (a long client or road name) is
    // written smaller, so that it neither runs into the next cell nor off the sheet.
    const CadBlock* definition = document.Blocks().Find(block.Data().blockName);
    if (!definition) return;
    CadEntityData fitted = block.Data();
    bool changed = false;
    std::size_t i = 0;
    for (const CadEntityData& e : definition->entities) {
        if (e.kind != CadEntityKind::AttributeDefinition || e.attributes.empty()) continue;
        if (i >= fitted.attributes.size()) break;
        CadAttribute& a = fitted.attributes[i++];
        const double height = HeightInItsCell(*definition, e.attributes.front(), a.text) * insert.scale;
        if (height < a.height) a.height = height, changed = true;
    }
    if (changed) block.Replace(std::move(fitted));
}

}  // namespace

bool PlaceBlock(CadDocument& document, int majorVersion, const BlockInsert& insert) {
    // A layer the CAD program refuses (it is busy) stops the placing: the error
    // reaches the command, which reports it.
    if (insert.layer) document.SetActiveLayer(*insert.layer);
    if (!insert.attributes.empty() && majorVersion < 14) return false;
    try {
        const double s = insert.scale;
        const CadEntityPtr block = document.ModelSpace().InsertBlock(insert.point, insert.block, s, s,
                                                                     majorVersion <= 14 ? 1.0 : s, insert.rotation);
        if (!insert.attributes.empty()) FillAttributes(document, *block, insert);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vialtrix
