// Writes the program folder's sheet formats and culvert symbols:
//   formatos.cfg                     the set in use: "Padrao"
//   formatos/Padrao/padroes.cfg      paper sizes A0-A4 and "Especial", in metres of paper
//   formatos/Padrao/<format>.dxf     border and title block with its eleven attributes,
//                                    drawn in millimetres of paper (inserted at H / 1000)
//   simbolos/Bloco_Bueiro40.dxf,     culvert symbols, drawn in centimetres of paper
//   simbolos/Bloco_Bueiro60.dxf      (inserted at 0.01 × H)
//   simbolos/Bloco_Norte.dxf         north arrow of the plan sheets, centimetres of paper,
//                                    pointing up the drawing (inserted at 0.01 × H, turned)
//
//     build/tools/synthetic/make_sheet_formats [folder]     (default: data/ of the source tree)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "cad/CadModel.h"
#include "core/common/FileIO.h"
#include "core/drawings/SheetFormat.h"

namespace {

using namespace vialtrix;

struct Paper {
    const char* name;
    double width, height;  // mm
};
// ISO 216 sheets, landscape; the sixth line is a long A3 for road strips.
const Paper kPapers[] = {{"A0", 1189, 841}, {"A1", 841, 594}, {"A2", 594, 420},
                         {"A3", 420, 297},  {"A4", 297, 210}, {"Especial", 630, 297}};

class Drawing {
public:
    Drawing() : document_(app_.Documents().Add()) {}
    void Rectangle(double x0, double y0, double x1, double y1) {
        Polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true);
    }
    void Polyline(const std::vector<std::pair<double, double>>& points, bool closed) {
        CadEntityData e;
        for (const auto& [x, y] : points) e.vertices.push_back({x, y, 0, 0});
        e.closed = closed;
        document_.AddEntity(std::move(e));
    }
    void Line(double x0, double y0, double x1, double y1) { Polyline({{x0, y0}, {x1, y1}}, false); }
    void Text(const std::string& text, double x, double y, double height) {
        CadEntityData e;
        e.kind = CadEntityKind::Text;
        e.text = text;
        e.point = {x, y, 0};
        e.height = height;
        document_.AddEntity(std::move(e));
    }
    void Circle(double x, double y, double radius) {
        CadEntityData e;
        e.kind = CadEntityKind::Circle;
        e.point = {x, y, 0};
        e.radius = radius;
        document_.AddEntity(std::move(e));
    }
    void Attribute(const std::string& tag, const std::string& prompt, double x, double y, double height) {
        CadEntityData e;
        e.kind = CadEntityKind::AttributeDefinition;
        e.attributes.push_back({tag, "", prompt, {x, y, 0}, height, 0});
        document_.AddEntity(std::move(e));
    }
    void Save(const std::string& path) const { WriteFileAtomically(path, document_.DxfText()); }

private:
    CadApplication app_;
    CadDocument& document_;
};

double Mm(long double metres) { return static_cast<double>(metres * 1000); }

// One cell of the title block: its caption at the top left, its attribute below.
void Cell(Drawing& d, double x, double y, double w, double h, const char* caption, const char* tag, const char* prompt,
          double valueHeight) {
    d.Rectangle(x, y, x + w, y + h);
    d.Text(caption, x + 1, y + h - 2.8, 1.8);
    d.Attribute(tag, prompt, x + 2, y + 1.8, valueHeight);
}

// One row of the title block: cells of the given shares of the width.
struct TitleCell {
    double share;
    const char *caption, *tag, *prompt;
};
void TitleRow(Drawing& d, double x, double y, double width, double height, double valueHeight,
              std::initializer_list<TitleCell> cells) {
    for (const TitleCell& c : cells) {
        Cell(d, x, y, c.share * width, height, c.caption, c.tag, c.prompt, valueHeight);
        x += c.share * width;
    }
}

// Border and title block: the strip across the foot of the inner border that the
// sheets keep clear (ShippedSheetAreas), in two rows of cells.
void WriteFormat(const Paper& p, const std::string& path) {
    Drawing d;
    d.Rectangle(0, 0, p.width, p.height);  // trimmed sheet
    const SheetPaperAreas a = ShippedSheetAreas(p.width / 1000, p.height / 1000);
    const double left = Mm(a.borderLeft), right = Mm(a.borderRight), bottom = Mm(a.borderBottom);
    d.Rectangle(left, bottom, right, Mm(a.borderTop));
    const double w = right - left, row = (Mm(a.titleTop) - bottom) / 2;
    TitleRow(d, left, bottom + row, w, row, 3.5,
             {{0.4, "CONTEÚDO", "$CONTEUDO", "Conteúdo"},
              {0.3, "CLIENTE", "$CLIENTE", "Cliente"},
              {0.3, "OBRA", "$OBRA", "Obra"}});
    TitleRow(d, left, bottom, w, row, 2.5,
             {{0.14, "MUNICÍPIO", "$MUNICIPIO", "Município"},
              {0.14, "LOCAL", "$LOCAL", "Local"},
              {0.14, "TRECHO", "$TRECHO", "Trecho"},
              {0.1, "EXTENSÃO", "$EXTENSAO", "Extensão"},
              {0.08, "DATA", "$MESANO", "Mês/Ano"},
              {0.2, "ARQUIVO", "$ARQUIVO", "Arquivo"},
              {0.1, "ESCALA 1:", "$ESCALA", "Escala"},
              {0.1, "FOLHA", "$FOLHA", "Folha"}});
    d.Save(path);
}

// A pipe culvert of diameter `diameter` cm seen along its axis, standing on its
// bed line, above the insertion point. No text: the profile writes each culvert's
// own description from the culvert report beside it.
void WriteCulvert(double diameter, const std::string& path) {
    Drawing d;
    const double r = diameter / 2;
    d.Line(-r - 0.2, 0, r + 0.2, 0);
    d.Circle(0, r, r);
    d.Circle(0, r, r * 0.8);
    d.Save(path);
}

// A north arrow 2.4 cm long about the insertion point, its tip to the drawing's
// north, an "N" above the tip; the block is turned to real north on the sheet.
void WriteNorthArrow(const std::string& path) {
    Drawing d;
    d.Polyline({{0, 1.2}, {-0.5, -1.2}, {0, -0.6}, {0.5, -1.2}}, true);
    d.Line(0, 1.2, 0, -0.6);
    d.Circle(0, 0, 0.15);
    d.Text("N", -0.25, 1.45, 0.7);
    d.Save(path);
}

// One line of padroes.cfg: the width in characters 17-21, the height in 29-33.
std::string SizeLine(const Paper& p) {
    char line[64];
    std::snprintf(line, sizeof line, "%-3.3sLargura (m): %5.3f Alt.: %5.3f  %s", p.name, p.width / 1000,
                  p.height / 1000, p.name);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : std::string(VIALTRIX_SOURCE_DIR) + "/data";
    try {
        const std::string set = folder + "/formatos/Padrao";
        std::filesystem::create_directories(set);
        std::filesystem::create_directories(folder + "/simbolos");
        WriteTextLines(folder + "/formatos.cfg", {"Padrao"});
        std::vector<std::string> sizes;
        for (const Paper& p : kPapers) {
            sizes.push_back(SizeLine(p));
            WriteFormat(p, set + "/" + p.name + ".dxf");
        }
        WriteTextLines(set + "/padroes.cfg", sizes);
        WriteCulvert(0.8, folder + "/simbolos/Bloco_Bueiro40.dxf");
        WriteCulvert(1.2, folder + "/simbolos/Bloco_Bueiro60.dxf");
        WriteNorthArrow(folder + "/simbolos/Bloco_Norte.dxf");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%s/formatos.cfg, formatos/Padrao, simbolos\n", folder.c_str());
    return 0;
}
