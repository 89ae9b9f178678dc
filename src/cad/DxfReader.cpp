/*
 * Turns a DXF drawing, held whole in memory or read from disk in pieces, into layers, styles,
 * blocks and entities. GroupReader cuts the input into code and value lines; Parser gathers the
 * groups from one code 0 to the next into record_, and its methods take what they need from that
 * record before Advance replaces it. The values are views into the reader's pieces, so they are
 * decoded into strings before they are stored. The text encoding is learned from the HEADER
 * section and applies to what is decoded after it. A malformed group or an unclosed section ends
 * the read with a DxfReadError.
 */
#include "cad/DxfReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/common/FileIO.h"
#include "core/common/PhysicalRange.h"
#include "core/common/TextCodec.h"

namespace vialtrix {

namespace {

// The value is a view into the reader's bytes, not a copy, and must not be kept past the record it
// came with. Messages about a value name line + 1, because it stands below its code.
struct Group {
    int code = 0;
    std::string_view value;
    std::size_t line = 0;  // of the code, from 1
};

// Numbers need this before from_chars, which accepts no leading blank, while DXF pads codes ("
// 0") and reals (" 1.5E+0000"). Entity texts are not trimmed, since their blanks are content.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The group lines of a file, from bytes held whole or from a file read a piece at a
// time. The lines read stay valid until LetGoReadLines, however many pieces came in
// since: a new piece starts with the unread end of the one before, which is kept.
class GroupReader {
public:
    // source_ stays null here, so Refill reports the end at once. The bytes belong to the caller
    // and must outlive the parse.
    GroupReader(std::string_view bytes, const std::string& fileName) : bytes_(bytes), file_(fileName) {}
    // A piece size of 0 is raised to 1, or the first piece would have no room to read into.
    GroupReader(FileReader& source, std::size_t pieceBytes, const std::string& fileName)
        : file_(fileName), source_(&source), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {}

    bool AtEnd() { return pos_ >= bytes_.size() && !Refill(); }
    Group Next() {
        Group g;
        g.line = line_ + 1;
        const std::string_view code = Trim(NextLine());
        const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), g.code);
        // The number has to fill the whole line: "10a" stops the scan before the end and is
        // refused, as is an empty line.
        if (code.empty() || ec != std::errc() || end != code.data() + code.size())
            Fail(g.line, "código de grupo inválido \"" + std::string(code) + "\"");
        g.value = NextLine();
        // NextLine has already taken one CR off; this drops a second, so a line ended CR CR LF
        // gives the same value.
        if (!g.value.empty() && g.value.back() == '\r') g.value.remove_suffix(1);
        return g;
    }
    [[noreturn]] void Fail(std::size_t line, const std::string& what) const {
        throw DxfReadError("Arquivo " + file_ + ", linha " + std::to_string(line) + ": " + what + ".");
    }
    std::size_t Line() const { return line_; }

    // The lines read before the current piece are no longer viewed: their pieces are
    // kept for the next ones to come.
    void LetGoReadLines() {
        for (std::vector<char>& piece : read_) spare_.push_back(std::move(piece));
        read_.clear();
    }

private:
    std::string_view NextLine() {
        std::size_t end = bytes_.find('\n', pos_);
        while (end == std::string_view::npos && Refill()) end = bytes_.find('\n', pos_);
        // Reached when a code is the last line of the file and no value follows it.
        if (pos_ >= bytes_.size()) Fail(line_ + 1, "o arquivo termina antes do fim");
        if (end == std::string_view::npos) end = bytes_.size();
        std::string_view line = bytes_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // A last line without LF puts pos_ one past the end. Refill subtracts pos_ from the size,
        // an unsigned difference that would wrap round without this.
        if (pos_ > bytes_.size()) pos_ = bytes_.size();
        ++line_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    // The unread bytes followed by the file's next piece, in a piece of their own (a
    // line longer than a piece makes a larger one); false at the end of the file.
    bool Refill() {
        if (!source_) return false;
        const std::size_t unread = bytes_.size() - pos_;
        // Twice the unread length leaves room for new bytes even when one line fills the piece.
        // With pieces of 100 bytes and 80 unread, the new piece has 160 bytes, 80 of them to be
        // read.
        std::vector<char> piece = SparePiece(std::max(pieceBytes_, 2 * unread));
        std::copy(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes_.end(), piece.begin());
        const std::size_t read = source_->Read(piece.data() + unread, piece.size() - unread);
        // bytes_ and pos_ are still untouched here, so NextLine can return the unread tail as the
        // last line. Clearing source_ stops further reads.
        if (read == 0) {
            source_ = nullptr;
            return false;
        }
        // Moving a vector leaves its buffer in place, so views into the old piece stay valid while
        // it waits in read_. The first call has no old piece to keep.
        if (!current_.empty()) read_.push_back(std::move(current_));
        current_ = std::move(piece);
        bytes_ = std::string_view(current_.data(), unread + read);
        pos_ = 0;
        return true;
    }
    std::vector<char> SparePiece(std::size_t size) {
        std::vector<char> piece;
        if (!spare_.empty()) {
            piece = std::move(spare_.back());
            spare_.pop_back();
        }
        // A spare that is already larger keeps its size, so the piece made for a long line goes on
        // serving later reads.
        piece.resize(std::max(size, piece.size()));
        return piece;
    }

    std::string_view bytes_;
    std::string file_;
    std::size_t pos_ = 0;
    std::size_t line_ = 0;
    FileReader* source_ = nullptr;
    std::size_t pieceBytes_ = 0;
    std::vector<char> current_;
    std::vector<std::vector<char>> read_, spare_;
};

// The groups of one record: from its "0" group up to the next.
struct Record {
    std::string_view name;
    std::size_t line = 0;
    std::vector<Group> groups;
};

// Between calls record_ holds the current record complete, and pending_ the "0" group that opens
// the next one, which had to be read to find where this one ends. After EOF pending_ is empty and
// Advance must not be called again.
class Parser {
public:
    Parser(GroupReader in, const DxfEntitySink* take = nullptr) : in_(std::move(in)), take_(take) {}

    DxfDrawing Run() {
        Advance();
        while (true) {
            // drawing_ is a member, so without the move the return would copy the whole drawing.
            if (Name() == "EOF") return std::move(drawing_);
            if (Name() != "SECTION") in_.Fail(record_.line, "esperado SECTION, encontrado " + std::string(Name()));
            const std::string section = Text(2);
            // Must come before Advance, which would replace the SECTION record that holds the
            // variables.
            if (section == "HEADER") HeaderVariables();
            Advance();
            if (section == "HEADER")
                SkipTo("ENDSEC");
            else if (section == "TABLES")
                Tables();
            else if (section == "BLOCKS")
                Blocks();
            else if (section == "ENTITIES" && take_)
                EachEntity("ENDSEC", *take_);
            else if (section == "ENTITIES")
                Entities(drawing_.entities, "ENDSEC");
            else
                SkipTo("ENDSEC");
            // SkipTo also stops at EOF, and Tables and Blocks return at the first record they
            // don't know; those cases are refused here.
            if (Name() != "ENDSEC") in_.Fail(record_.line, "seção " + section + " sem ENDSEC");
            Advance();
        }
    }

private:
    // Reads the next record into record_; the file must go on to "0 EOF". What the
    // record before held is no longer viewed.
    void Advance() {
        // The pending group outlives this call: its value was the last line read, so it lies in
        // the current piece, not in those let go.
        in_.LetGoReadLines();
        if (!pending_) pending_ = ReadGroup();
        // Can fail only for the first group of the file, since later pending groups are stored
        // because their code is 0.
        if (pending_->code != 0) in_.Fail(pending_->line, "esperado o grupo 0");
        record_ = Record{pending_->value, pending_->line, {}};
        pending_.reset();
        // EOF takes no groups, so nothing after it is read.
        if (record_.name == "EOF") return;
        while (true) {
            Group g = ReadGroup();
            if (g.code == 0) {
                pending_ = g;
                return;
            }
            record_.groups.push_back(g);
        }
    }
    Group ReadGroup() {
        if (in_.AtEnd()) in_.Fail(in_.Line() + 1, "o arquivo termina antes do fim (sem EOF)");
        return in_.Next();
    }
    std::string_view Name() const { return record_.name; }

    // The first group with the code wins. Records that repeat a code, such as the vertices of
    // LWPOLYLINE, have to walk the groups themselves.
    const Group* Find(int code) const {
        for (const Group& g : record_.groups)
            if (g.code == code) return &g;
        return nullptr;
    }
    std::string Text(int code, const std::string& fallback = "") const {
        const Group* g = Find(code);
        return g ? Decode(g->value) : fallback;
    }
    // A text value in the drawing's own encoding.
    std::string Decode(std::string_view value) const { return utf8_ ? DxfUtf8ToUtf8(value) : DxfCp1252ToUtf8(value); }
    // A group's value as a finite number.
    double Finite(const Group& g) const {
        const std::string_view v = Trim(g.value);
        double x = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
        // The isfinite test is needed because from_chars reads "inf" and "nan" as valid numbers.
        if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(x))
            in_.Fail(g.line + 1, "número inválido \"" + std::string(v) + "\"");
        return x;
    }
    // A real group: coordinates, heights, radii, scales, angles and bulges alike lie
    // within the coordinate range; beyond it no drawing of a road lies, and the
    // geometry loses its precision.
    double Number(const Group& g) const {
        const double x = Finite(g);
        if (!WithinCoordinateLimit(x)) in_.Fail(g.line + 1, BeyondCoordinateLimitText(std::string(Trim(g.value))));
        return x;
    }
    double Number(int code, double fallback = 0) const {
        const Group* g = Find(code);
        return g ? Number(*g) : fallback;
    }
    int Integer(int code, int fallback = 0) const {
        const Group* g = Find(code);
        if (!g) return fallback;
        // Read as a real, so "7.0" is accepted as 7 and a fraction is cut off. The limit is tested
        // before the cast, which is undefined outside the range of int; it also excludes
        // -2147483648, whose absolute value in Tables would overflow.
        const double x = Finite(*g);
        // Integer groups hold 16- or 32-bit values; beyond that the file is damaged.
        if (std::fabs(x) > 2147483647.0)
            in_.Fail(g->line + 1, "número inválido \"" + std::string(Trim(g->value)) + "\"");
        return static_cast<int>(x);
    }
    CadPoint Point(int code) const { return {Number(code), Number(code + 10), Number(code + 20)}; }

    void SkipTo(std::string_view end) {
        while (Name() != end && Name() != "EOF") Advance();
    }

    // The header variables are "9" groups of the SECTION record itself. Drawings of
    // release 2007 (AC1021) and later hold their text in UTF-8, older ones in the
    // code page they name (Windows-1252 unless it says UTF-8).
    void HeaderVariables() {
        const auto& groups = record_.groups;
        for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
            if (groups[i].code != 9) continue;
            const std::string_view value = Trim(groups[i + 1].value);
            // With equal length and the same prefix, comparing text orders the releases: "AC1015"
            // is below "AC1021", "AC1032" above it.
            if (groups[i].value == "$ACADVER" && value.size() == 6 && value.substr(0, 2) == "AC" && value >= "AC1021")
                utf8_ = true;
            if (groups[i].value == "$DWGCODEPAGE") {
                std::string page(value);
                for (char& c : page) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                if (page == "UTF-8" || page == "UTF8") utf8_ = true;
            }
        }
        // A second pass, because the layer and style names can be decoded only when utf8_ is
        // settled, and $DWGCODEPAGE may come after them.
        for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
            if (groups[i].code != 9) continue;
            const std::string_view name = groups[i].value;
            if (name == "$CLAYER") drawing_.activeLayer = Decode(groups[i + 1].value);
            if (name == "$TEXTSTYLE") drawing_.activeTextStyle = Decode(groups[i + 1].value);
            if (name == "$TEXTSIZE") drawing_.textSize = Number(groups[i + 1]);
        }
    }

    void Tables() {
        while (Name() == "TABLE") {
            const std::string table = Text(2);
            Advance();
            while (Name() != "ENDTAB") {
                if (Name() == "EOF" || Name() == "ENDSEC") in_.Fail(record_.line, "tabela " + table + " sem ENDTAB");
                // DXF stores the colour of a layer that is switched off as a negative number, so
                // -3 is kept as 3. A missing colour gives 7.
                if (Name() == "LAYER") drawing_.layers.push_back({Text(2), std::abs(Integer(62, 7))});
                if (Name() == "STYLE" && !Text(2).empty())
                    drawing_.textStyles.push_back({Text(2), Number(40), Text(3, "txt")});
                if (Name() == "APPID") drawing_.applications.push_back(Text(2));
                Advance();
            }
            Advance();
        }
    }

    void Blocks() {
        while (Name() == "BLOCK") {
            // Name and base point belong to the BLOCK record, so they are taken before Advance
            // goes on to the block's entities.
            CadBlock block{Text(2), Point(10), {}};
            Advance();
            Entities(block.entities, "ENDBLK");
            if (Name() != "ENDBLK") in_.Fail(record_.line, "bloco " + block.name + " sem ENDBLK");
            Advance();
            // Unnamed and "*" blocks are parsed in full before being dropped, so a bad number
            // inside one still refuses the file.
            if (!block.name.empty() && block.name[0] != '*') drawing_.blocks.push_back(std::move(block));
        }
    }

    void Common(CadEntityData& e) const {
        e.layer = Text(8, "0");
        e.color = Integer(62, 256);
        // Extended data keeps its file order and stays text, even for numeric codes; such values
        // are not checked as numbers.
        for (const Group& g : record_.groups)
            if (g.code >= 1000) e.xdata.push_back({g.code, Decode(g.value)});
    }

    void TextFields(CadEntityData& e) const {
        e.point = Point(10);
        // Without a second point the text aligns on its insertion point, not on the origin.
        e.alignPoint = Find(11) ? Point(11) : e.point;
        e.height = Number(40);
        e.text = Text(1);
        e.rotation = Number(50);
        e.style = Text(7, "Standard");
        e.hJust = Integer(72);
        e.vJust = Integer(73);
    }

    CadAttribute Attribute() const { return {Text(2), Text(1), Text(3), Point(10), Number(40), Number(50)}; }

    void LwPolyline(CadEntityData& e) const {
        e.kind = CadEntityKind::LwPolyline;
        e.closed = (Integer(70) & 1) != 0;
        const double elevation = Number(38);
        // Group order carries the meaning: each 10 opens a vertex, and the 20 and 42 after it fill
        // that vertex. The groups 10=1, 20=2, 42=0.5, 10=4, 20=6 give (1, 2) with bulge 0.5 and
        // (4, 6) with bulge 0. Before the first 10 there is no vertex to fill.
        for (const Group& g : record_.groups) {
            if (g.code == 10) e.vertices.push_back({Number(g), 0, elevation, 0});
            if (e.vertices.empty()) continue;
            if (g.code == 20) e.vertices.back().y = Number(g);
            if (g.code == 42) e.vertices.back().bulge = Number(g);
        }
    }

    // POLYLINE with its VERTEX records up to SEQEND; a 2D one (no flag 8) becomes
    // a lightweight polyline with its elevation.
    void Polyline(CadEntityData& e) {
        // Bits of group 70: 1 closes the line, 8 makes it 3D, so 9 is a closed 3D polyline. They
        // are read before Advance leaves the POLYLINE record.
        const int flags = Integer(70);
        e.kind = (flags & 8) ? CadEntityKind::Polyline3d : CadEntityKind::LwPolyline;
        e.closed = (flags & 1) != 0;
        // Kept so that a missing SEQEND is reported at the POLYLINE that lacks it, not where the
        // reading stopped.
        const std::size_t line = record_.line;
        Advance();
        while (Name() == "VERTEX") {
            e.vertices.push_back({Number(10), Number(20), Number(30), Number(42)});
            Advance();
        }
        if (Name() != "SEQEND") in_.Fail(line, "POLYLINE sem SEQEND");
    }

    void Insert(CadEntityData& e) {
        e.kind = CadEntityKind::Insert;
        e.blockName = Text(2);
        e.point = Point(10);
        e.scale = {Number(41, 1), Number(42, 1), Number(43, 1)};
        e.rotation = Number(50);
        // Only 66 = 1 announces ATTRIB records. Otherwise record_ stays on the INSERT, and the
        // caller's Advance moves to the next entity.
        if (Integer(66) != 1) return;
        const std::size_t line = record_.line;
        Advance();
        while (Name() == "ATTRIB") {
            e.attributes.push_back(Attribute());
            Advance();
        }
        if (Name() != "SEQEND") in_.Fail(line, "INSERT sem SEQEND");
    }

    // One entity from record_; false for a kind not kept. Leaves record_ on its last record.
    bool Entity(CadEntityData& e) {
        // Runs while record_ is still the entity's own; Polyline and Insert move on to their
        // sub-records, whose layers and extended data are not taken.
        Common(e);
        // A view that goes stale once Polyline or Insert advances, so it must not be read after
        // those calls.
        const std::string_view name = Name();
        if (name == "LWPOLYLINE") {
            LwPolyline(e);
        } else if (name == "POLYLINE") {
            Polyline(e);
        } else if (name == "LINE") {
            e.kind = CadEntityKind::Line;
            const CadPoint a = Point(10), b = Point(11);
            e.vertices = {{a.x, a.y, a.z, 0}, {b.x, b.y, b.z, 0}};
        } else if (name == "CIRCLE" || name == "ARC") {
            e.kind = name == "ARC" ? CadEntityKind::Arc : CadEntityKind::Circle;
            e.point = Point(10);
            e.radius = Number(40);
            e.startAngle = Number(50);
            e.endAngle = Number(51);
        } else if (name == "TEXT") {
            e.kind = CadEntityKind::Text;
            TextFields(e);
        } else if (name == "3DFACE") {
            e.kind = CadEntityKind::Face3d;
            // Corner i uses codes 10 + i, 20 + i and 30 + i: the third corner is 12, 22, 32. A
            // missing coordinate reads as 0.
            for (int i = 0; i < 4; ++i) {
                const CadPoint p = Point(10 + i);
                e.vertices.push_back({p.x, p.y, p.z, 0});
            }
        } else if (name == "ATTDEF") {
            e.kind = CadEntityKind::AttributeDefinition;
            TextFields(e);
            e.attributes = {Attribute()};
        } else if (name == "INSERT") {
            Insert(e);
        } else {
            return false;
        }
        return true;
    }

    template <class Take>
    void EachEntity(std::string_view end, const Take& take) {
        while (Name() != end) {
            // Within a block, ENDSEC before ENDBLK is an error too; without this test the loop
            // would run on into the next section.
            if (Name() == "EOF" || (end != "ENDSEC" && Name() == "ENDSEC"))
                in_.Fail(record_.line, "seção sem " + std::string(end));
            CadEntityData e;
            // The entity is passed as an lvalue that is not used again, so the receiver may move
            // its contents out. If a later record is refused, the entities already handed over
            // stay with the receiver.
            if (Entity(e)) take(e);
            Advance();
        }
    }
    void Entities(std::vector<CadEntityData>& out, std::string_view end) {
        EachEntity(end, [&](CadEntityData& e) { out.push_back(std::move(e)); });
    }

    GroupReader in_;
    // Null means the model-space entities are kept in drawing_. Block entities are kept there in
    // either case.
    const DxfEntitySink* take_;
    Record record_;
    std::optional<Group> pending_;
    DxfDrawing drawing_;
    bool utf8_ = false;  // the drawing's text is UTF-8
};

}  // namespace

DxfDrawing ReadDxf(std::string_view bytes, const std::string& fileName) {
    return Parser(GroupReader(bytes, fileName)).Run();
}

DxfDrawing ReadDxf(std::string_view bytes, const std::string& fileName, const DxfEntitySink& take) {
    return Parser(GroupReader(bytes, fileName), &take).Run();
}

DxfDrawing ReadDxfFile(const std::string& path, const DxfEntitySink* take, std::size_t pieceBytes) {
    // Must outlive the parser, which holds only a pointer to it.
    FileReader file(path);
    return Parser(GroupReader(file, pieceBytes, path), take).Run();
}

}  // namespace vialtrix
