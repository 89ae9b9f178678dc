// The terrain model file: "Modelo Digital V-2" read and written, the older bare
// triangle list converted. Files of millions of triangles are read in large blocks
// and their numbers converted with std::from_chars.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/common/FileIO.h"
#include "core/common/TextCodec.h"
#include "core/common/Ui.h"
#include "core/common/PhysicalRange.h"
#include "core/geometry/terrain/TerrainModel.h"

namespace vialtrix {

namespace {

constexpr const char* kV2Header = "Modelo Digital V-2";
constexpr size_t kModelRealWidth = 23;
constexpr size_t kBlockSize = 1 << 20;
constexpr size_t kMaxToken = 128;
constexpr size_t kMaxLine = 1 << 16;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A real in StrToFloatDot's grammar ([sign] digits [. digits] or . digits, then an
// optional exponent; finite), converted in place: a model file holds millions.
// std::from_chars reads that grammar less the '+' sign, and beyond it only "inf" and
// "nan", which are not finite.
bool ParseReal(std::string_view s, double& value) {
    if (s.starts_with('+')) {  // from_chars takes no '+'; a second sign is no number
        s.remove_prefix(1);
        if (s.starts_with('+') || s.starts_with('-')) return false;
    }
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(value);
}

bool ParseInteger(std::string_view s, std::int32_t& value) {
    if (!s.empty() && s[0] == '+' && s.size() > 1 && s[1] != '-') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Reads a file in large blocks: blank-separated numbers or whole lines, counting
// lines for messages and reporting the share read as progress. The buffer is as
// large as a block or the file, whichever is smaller, and room for a whole line;
// only the bytes read into it are written.
class BlockReader {
public:
    BlockReader(const std::string& path, Ui& ui) : path_(path), ui_(ui) {
        file_ = std::fopen(path.c_str(), "rb");
        if (!file_) throw FileError("Não foi possível abrir o arquivo " + path);
        if (std::fseek(file_, 0, SEEK_END) == 0) size_ = std::max<long>(std::ftell(file_), 0);
        capacity_ = static_cast<size_t>(std::min<std::uint64_t>(size_, kBlockSize)) + kMaxLine;
        try {
            buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
        } catch (...) {
            std::fclose(file_);
            throw;
        }
        Rewind();
    }
    ~BlockReader() { std::fclose(file_); }
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;

    std::uint64_t Size() const { return size_; }

    void Rewind() {
        std::rewind(file_);
        begin_ = end_ = 0;
        offset_ = 0;
        eof_ = false;
        line_ = itemLine_ = 1;
        reported_ = -1;
    }

    // The next blank-separated item, empty at the end of the file.
    std::string_view Token() {
        for (;;) {
            itemLine_ = line_;
            if (begin_ == end_ && !Fill()) return {};
            const char c = buffer_[begin_];
            if (!IsBlank(c)) break;
            if (c == '\n') ++line_;
            ++begin_;
        }
        if (end_ - begin_ < kMaxToken) Fill();
        itemLine_ = line_;
        size_t i = begin_;
        while (i < end_ && i - begin_ < kMaxToken && !IsBlank(buffer_[i])) ++i;
        std::string_view token(buffer_.get() + begin_, i - begin_);
        begin_ = i;
        return token;
    }

    // Passes over the rest of the current line and its line end.
    void SkipLine() {
        for (;;) {
            if (begin_ == end_ && !Fill()) return;
            const char* nl = static_cast<const char*>(std::memchr(buffer_.get() + begin_, '\n', end_ - begin_));
            if (nl) {
                begin_ = static_cast<size_t>(nl - buffer_.get()) + 1;
                ++line_;
                return;
            }
            begin_ = end_;
        }
    }

    // The next line without its line end (cut at kMaxLine); false at the end of the file.
    bool Line(std::string_view& line) {
        itemLine_ = line_;
        if (begin_ == end_ && !Fill()) return false;
        const char* nl = FindLineEnd();
        if (nl) {
            line = std::string_view(buffer_.get() + begin_, static_cast<size_t>(nl - (buffer_.get() + begin_)));
            begin_ = static_cast<size_t>(nl - buffer_.get()) + 1;
            ++line_;
        } else {
            // The last line without a line end, or an over-long one: kept apart, as
            // passing over its rest refills the buffer.
            held_.assign(buffer_.get() + begin_, std::min(end_ - begin_, kMaxLine));
            begin_ += held_.size();
            SkipLine();
            line = held_;
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    }

    // The line of the last item read.
    int ItemLine() const { return itemLine_; }

private:
    // Keeps the unread bytes and appends the next block; false when nothing is left.
    bool Fill() {
        if (eof_) return begin_ < end_;
        std::copy(buffer_.get() + begin_, buffer_.get() + end_, buffer_.get());
        end_ -= begin_;
        begin_ = 0;
        const size_t n = std::fread(buffer_.get() + end_, 1, capacity_ - end_, file_);
        if (std::ferror(file_)) throw FileError("Erro ao ler o arquivo " + path_);
        if (n == 0) eof_ = true;
        offset_ += n;
        end_ += n;
        ReportProgress();
        return begin_ < end_;
    }

    const char* FindLineEnd() {
        for (;;) {
            const void* nl = std::memchr(buffer_.get() + begin_, '\n', end_ - begin_);
            if (nl || eof_ || end_ - begin_ >= kMaxLine) return static_cast<const char*>(nl);
            Fill();
        }
    }

    void ReportProgress() {
        if (size_ == 0) return;
        const int percent = static_cast<int>(std::min<std::uint64_t>(offset_ * 100 / size_, 100));
        if (percent == reported_) return;
        reported_ = percent;
        ui_.SetProgress(percent, 100);
        ui_.ProcessEvents();
    }

    std::string path_;
    Ui& ui_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;
    size_t begin_ = 0, end_ = 0;
    std::uint64_t size_ = 0, offset_ = 0;
    bool eof_ = false;
    int line_ = 1, itemLine_ = 1;
    int reported_ = -1;
    std::string held_;
};

// Builds the messages of a file that cannot be read.
class FileFault {
public:
    FileFault(const std::string& path, const BlockReader& reader) : path_(path), reader_(reader) {}

    [[noreturn]] void Raise(const std::string& what) const {
        throw TerrainModelError("Erro no arquivo do modelo digital \"" + path_ + "\", linha " +
                                std::to_string(reader_.ItemLine()) + ": " + what + ".");
    }
    [[noreturn]] void EndOfFile() const { Raise("o arquivo termina antes do esperado"); }
    [[noreturn]] void BadNumber(std::string_view text) const {
        constexpr size_t kShown = 40;
        const std::string shown = Cp1252ToUtf8(text.substr(0, kShown)) + (text.size() > kShown ? "..." : "");
        Raise("valor numérico inválido \"" + shown + "\"");
    }

private:
    const std::string& path_;
    const BlockReader& reader_;
};

// ---------------------------------------------------------------- V-2

double ReadReal(BlockReader& r, const FileFault& fault) {
    const std::string_view t = r.Token();
    double v = 0;
    if (t.empty()) fault.EndOfFile();
    if (!ParseReal(t, v)) fault.BadNumber(t);
    return v;
}

// A coordinate or elevation of the model: a number, and within a range that no survey
// leaves (beyond it the spatial index and the section crossings lose all precision).
double CheckedCoordinate(double value, const FileFault& fault) {
    if (!(std::fabs(value) <= kCoordinateLimit))
        fault.Raise("coordenada fora do intervalo aceito (até 1e9 m em valor absoluto)");
    return value;
}

double ReadCoordinate(BlockReader& r, const FileFault& fault) { return CheckedCoordinate(ReadReal(r, fault), fault); }

std::int32_t ReadInteger(BlockReader& r, const FileFault& fault) {
    const std::string_view t = r.Token();
    std::int32_t v = 0;
    if (t.empty()) fault.EndOfFile();
    if (!ParseInteger(t, v)) fault.BadNumber(t);
    return v;
}

// A count, written as a real and truncated; it must fit the file and the arrays.
std::int32_t ReadCount(BlockReader& r, const FileFault& fault) {
    const double v = std::trunc(ReadReal(r, fault));
    if (v < 0 || v > 1.9e9) fault.Raise("quantidade inválida");
    return static_cast<std::int32_t>(v);
}

// Slots for n items: a tenth more, never fewer than n + 1.
std::int32_t CapacityFor(std::int32_t n) {
    return std::max(static_cast<std::int32_t>(1.1L * static_cast<long double>(n)), n + 1);
}

void CheckIndex(std::int32_t value, std::int32_t low, std::int32_t count, const char* kind, std::int32_t t,
                const FileFault& fault) {
    if (value >= low && value <= count) return;
    fault.Raise("o triângulo " + std::to_string(t) + " indica " + kind + " " + std::to_string(value) +
                ", que não existe (o modelo tem " + std::to_string(count) + ")");
}

void ReadTriangle(BlockReader& r, const FileFault& fault, TDelaunay& m, std::int32_t t) {
    TinTriangle& tr = m.Triangles[t];
    const std::int32_t nv = m.VertexEnd - 1, nt = m.TriangleEnd - 1;
    for (auto field : kTriangleVertex) {
        tr.*field = ReadInteger(r, fault);
        CheckIndex(tr.*field, 1, nv, "o vértice", t, fault);
    }
    for (auto field : kTriangleNeighbour) {
        tr.*field = ReadInteger(r, fault);
        if (tr.*field != -1) CheckIndex(tr.*field, 1, nt, "o vizinho", t, fault);
    }
    r.SkipLine();
}

std::unique_ptr<TDelaunay> ReadV2(BlockReader& r, const FileFault& fault) {
    const std::int32_t nv = ReadCount(r, fault);
    const std::int32_t nt = ReadCount(r, fault);
    r.SkipLine();
    // Every vertex takes at least 6 bytes, every triangle 12.
    if (6.0 * nv + 12.0 * nt > static_cast<double>(r.Size()))
        fault.Raise("o arquivo é menor do que as quantidades de vértices e triângulos indicam");
    auto m = std::make_unique<TDelaunay>(CapacityFor(nv), CapacityFor(nt));
    m->VertexEnd = nv + 1;
    m->TriangleEnd = nt + 1;
    for (std::int32_t i = 1; i <= nv; ++i) {
        TinVertex& v = m->Vertices[i];
        v.X = ReadCoordinate(r, fault);
        v.Y = ReadCoordinate(r, fault);
        v.Z = ReadCoordinate(r, fault);
        r.SkipLine();
    }
    for (std::int32_t t = 1; t <= nt; ++t) ReadTriangle(r, fault, *m, t);
    return m;
}

// ---------------------------------------------------------------- old triangle list

double LineReal(BlockReader& r, const FileFault& fault) {
    std::string_view line;
    if (!r.Line(line)) fault.EndOfFile();
    double v = 0;
    if (!ParseReal(TrimBlanks(line), v)) fault.BadNumber(line);
    return v;
}

// After the last point of a list only blank lines may follow, and one line "FIM".
// Anything else means the file is not a whole triangle list (a V-2 model that lost
// its header line, a count that was changed): it is refused as it stands.
void CheckListEnd(BlockReader& r, const FileFault& fault, size_t triangles, bool endRead) {
    std::string_view line;
    while (r.Line(line)) {
        const std::string_view item = TrimBlanks(line);
        if (item.empty()) continue;
        if (item == "FIM" && !endRead) {
            endRead = true;
            continue;
        }
        fault.Raise("há dados além dos " + std::to_string(triangles) +
                    " triângulos que a linha 1 anuncia; o arquivo não é um modelo digital \"" + kV2Header +
                    "\" nem uma lista de triângulos completa");
    }
}

// The points of the list, three per triangle, up to 3 × the count or a line "FIM";
// the list must fill the whole file.
std::vector<TinVertex> ReadOldPoints(BlockReader& r, const FileFault& fault) {
    std::string_view first;
    if (!r.Line(first)) fault.EndOfFile();
    double count = 0;
    if (!ParseReal(TrimBlanks(first), count))
        fault.Raise(std::string("o arquivo não é um modelo digital: a primeira linha não é \"") + kV2Header +
                    "\" nem o número de triângulos de uma lista");
    count = std::nearbyint(count);
    if (count < 0 || count > 6e8) fault.Raise("quantidade de triângulos inválida");
    const auto wanted = static_cast<size_t>(3 * count);
    std::vector<TinVertex> points;
    points.reserve(std::min<size_t>(wanted, r.Size() / 6 + 1));
    std::string_view line;
    bool endRead = false;
    while (points.size() < wanted) {
        if (!r.Line(line)) fault.EndOfFile();
        if (TrimBlanks(line) == "FIM") {
            endRead = true;
            break;
        }
        TinVertex p;
        if (!ParseReal(TrimBlanks(line), p.X)) fault.BadNumber(line);
        CheckedCoordinate(p.X, fault);
        p.Y = CheckedCoordinate(LineReal(r, fault), fault);
        p.Z = CheckedCoordinate(LineReal(r, fault), fault);
        points.push_back(p);
    }
    CheckListEnd(r, fault, static_cast<size_t>(count), endRead);
    return points;
}

// The representatives of equal points in cells of twice the tolerance: a point
// within the tolerance of another lies in the same or an adjacent cell.
class CellTable {
public:
    static constexpr double kCell = 2e-4;

    // Room for about `expected` cells before the table grows.
    explicit CellTable(size_t expected) : slots_(std::bit_ceil(std::max<size_t>(2 * expected, 1 << 12))) {}

    static std::int64_t CellOf(double v) {
        const double c = std::floor(v / kCell);
        constexpr double kLimit = 4.0e18;
        return static_cast<std::int64_t>(std::clamp(c, -kLimit, kLimit));
    }
    // The cells whose points may lie within the tolerance of v, along one axis.
    static std::pair<std::int64_t, std::int64_t> CellRange(double v) {
        const std::int64_t c = CellOf(v);
        const double f = v / kCell - static_cast<double>(c);
        return {c - (f < 0.6 ? 1 : 0), c + (f > 0.4 ? 1 : 0)};
    }

    // Asks the processor to fetch the slots of the cells near v, soon wanted.
    void Prefetch(const TinVertex& v) const {
        const auto [x0, x1] = CellRange(v.X);
        const auto [y0, y1] = CellRange(v.Y);
        for (std::int64_t cx = x0; cx <= x1; ++cx)
            for (std::int64_t cy = y0; cy <= y1; ++cy) __builtin_prefetch(&slots_[Hash(cx, cy) & (slots_.size() - 1)]);
    }

    // The first representative of a cell (chained through `next`), -1 when none.
    std::int32_t Head(std::int64_t cx, std::int64_t cy) const { return slots_[Find(cx, cy)].head; }

    void Add(std::int64_t cx, std::int64_t cy, std::int32_t point, std::vector<std::int32_t>& next) {
        if (2 * (used_ + 1) > slots_.size()) Grow();
        Slot& s = slots_[Find(cx, cy)];
        if (s.head < 0) {
            s.cx = cx, s.cy = cy;
            ++used_;
        }
        next[point] = s.head;
        s.head = point;
    }

private:
    struct Slot {
        std::int64_t cx = 0, cy = 0;
        std::int32_t head = -1;
    };

    static std::uint64_t Hash(std::int64_t cx, std::int64_t cy) {
        std::uint64_t z = static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(cy);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Find(std::int64_t cx, std::int64_t cy) const {
        const size_t mask = slots_.size() - 1;
        size_t i = Hash(cx, cy) & mask;
        while (slots_[i].head >= 0 && (slots_[i].cx != cx || slots_[i].cy != cy)) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.head >= 0) slots_[Find(s.cx, s.cy)] = s;
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

bool EqualPoints(const TinVertex& a, const TinVertex& b) {
    constexpr long double kTolerance = 0.0001L;
    return std::fabs(static_cast<long double>(a.X) - b.X) < kTolerance &&
           std::fabs(static_cast<long double>(a.Y) - b.Y) < kTolerance &&
           std::fabs(static_cast<long double>(a.Z) - b.Z) < kTolerance;
}

}  // namespace

std::vector<std::int32_t> MergeEqualPoints(const std::vector<TinVertex>& points, std::vector<TinVertex>& vertices) {
    std::vector<std::int32_t> vertexOf(points.size()), next(points.size(), -1);
    CellTable cells(points.size() / 4);  // a vertex is usually shared by about six triangles
    vertices.clear();
    vertices.reserve(points.size() / 4);
    constexpr size_t kAhead = 12;  // the cell lookups miss the cache: fetch them early
    for (size_t k = 0; k < points.size(); ++k) {
        if (k + kAhead < points.size()) cells.Prefetch(points[k + kAhead]);
        const TinVertex& p = points[k];
        const auto [x0, x1] = CellTable::CellRange(p.X);
        const auto [y0, y1] = CellTable::CellRange(p.Y);
        std::int32_t first = -1;
        for (std::int64_t cx = x0; cx <= x1; ++cx)
            for (std::int64_t cy = y0; cy <= y1; ++cy)
                for (std::int32_t j = cells.Head(cx, cy); j >= 0; j = next[j])
                    if ((first < 0 || j < first) && EqualPoints(points[j], p)) first = j;
        if (first >= 0) {
            vertexOf[k] = vertexOf[first];
            continue;
        }
        vertices.push_back(p);
        vertexOf[k] = static_cast<std::int32_t>(vertices.size());
        cells.Add(CellTable::CellOf(p.X), CellTable::CellOf(p.Y), static_cast<std::int32_t>(k), next);
    }
    return vertexOf;
}

namespace {

std::unique_ptr<TDelaunay> ModelFromPoints(const std::vector<TinVertex>& points) {
    std::vector<TinVertex> distinct;
    const std::vector<std::int32_t> vertexOf = MergeEqualPoints(points, distinct);
    const auto m = static_cast<std::int32_t>(distinct.size());
    // A list cut short by "FIM" keeps the whole triangles read.
    const auto nt = static_cast<std::int32_t>(points.size() / 3);
    auto model = std::make_unique<TDelaunay>(CapacityFor(m), CapacityFor(nt));
    std::copy(distinct.begin(), distinct.end(), model->Vertices.begin() + 1);
    model->VertexEnd = m + 1;
    for (std::int32_t t = 1; t <= nt; ++t) {
        TinTriangle& tr = model->Triangles[t];
        for (int k = 0; k < 3; ++k) tr.*kTriangleVertex[k] = vertexOf[static_cast<size_t>(3 * (t - 1) + k)];
    }
    model->TriangleEnd = nt + 1;
    return model;
}

void Organize(TDelaunay& model, Ui& ui) {
    ui.SetStatusText(0, "Organizando Modelo Digital ...");
    model.ProgressBar = &ui;
    ui.SetProgress(0, 100);
    const std::int32_t nt = model.TriangleEnd - 1;
    model.SortTriangles(1, nt);
    model.FindNeighbours(1, nt);
    ui.SetProgress(-1, 0);
    model.ProgressBar = nullptr;
}

// The designer is asked before the file is rewritten; a model not rewritten serves
// this session as it was read and is converted again at its next load.
bool ConversionAgreed(const std::string& path, size_t triangles, Ui& ui) {
    return ui.Ask("Modelo Digital",
                  "O arquivo " + path + " é uma lista de triângulos no formato antigo (" + std::to_string(triangles) +
                      " triângulos).\nDeseja convertê-lo para o formato \"" + kV2Header +
                      "\"? O arquivo será substituído pela versão convertida.",
                  Buttons::YesNo, MessageIcon::Question) == Answer::Yes;
}

std::unique_ptr<TDelaunay> ConvertOldList(BlockReader& r, const FileFault& fault, const std::string& path, Ui& ui) {
    r.Rewind();
    const std::vector<TinVertex> points = ReadOldPoints(r, fault);
    const bool rewrite = ConversionAgreed(path, points.size() / 3, ui);
    auto model = ModelFromPoints(points);
    Organize(*model, ui);
    if (rewrite) {
        ui.SetStatusText(0, "Salvando Modelo Digital ...");
        WriteTerrainModel(path, *model);
    }
    return model;
}

// The file's real: the value expanded to 18 significant digits (exact for a
// double), rounded half away from zero to 15.
char* PutModelReal(char* out, double value) {
    if (!std::isfinite(value)) throw std::domain_error("valor não finito no modelo digital");
    char buf[32];  // "d.ddddddddddddddddde±xx": digit i >= 1 at buf[i + 1], 'e' at 19
    const char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17).ptr;
    char digits[15];
    digits[0] = buf[0];
    std::copy_n(buf + 2, 14, digits + 1);
    int exponent = 0;
    for (const char* e = buf + 21; e < end; ++e) exponent = exponent * 10 + (*e - '0');
    if (buf[20] == '-') exponent = -exponent;
    if (buf[16] >= '5') {  // the 16th significant digit
        int i = 14;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    if (value == 0) exponent = 0;
    *out++ = value < 0 ? '-' : ' ';
    *out++ = digits[0];
    *out++ = '.';
    out = std::copy_n(digits + 1, 14, out);
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    for (int div = 1000, e = std::abs(exponent); div > 0; div /= 10) *out++ = static_cast<char>('0' + e / div % 10);
    return out;
}

// Lines gathered in a block that goes to the file when nearly full; only the bytes
// of the lines are written into it.
class BlockWriter {
public:
    explicit BlockWriter(AtomicFileWriter& file)
        : file_(file), block_(std::make_unique_for_overwrite<char[]>(kBlockSize)) {}

    void Line(std::string_view text) { End(std::copy(text.begin(), text.end(), Room())); }
    void Integer(std::int32_t v) {
        char* p = Room();
        End(std::to_chars(p, p + 11, v).ptr);
    }
    void Real(double v) { End(PutModelReal(Room(), v)); }
    void Flush() {
        file_.Write(std::string_view(block_.get(), used_));
        used_ = 0;
    }

private:
    char* Room() {
        if (kBlockSize - used_ < kMaxToken) Flush();
        return block_.get() + used_;
    }
    void End(char* p) {
        *p++ = '\r';
        *p++ = '\n';
        used_ = static_cast<size_t>(p - block_.get());
    }

    AtomicFileWriter& file_;
    std::unique_ptr<char[]> block_;
    size_t used_ = 0;
};

}  // namespace

std::string FormatModelReal(double value) {
    char text[kModelRealWidth];
    return std::string(text, PutModelReal(text, value));
}

void WriteTerrainModel(const std::string& path, const TDelaunay& model) {
    AtomicFileWriter file(path);
    BlockWriter out(file);
    out.Line(kV2Header);
    out.Integer(model.VertexCount());
    out.Integer(model.TriangleCount());
    for (std::int32_t i = 1; i < model.VertexEnd; ++i) {
        const TinVertex& v = model.Vertices[i];
        for (double c : {v.X, v.Y, v.Z}) out.Real(c);
    }
    for (std::int32_t t = 1; t < model.TriangleEnd; ++t) {
        const TinTriangle& tr = model.Triangles[t];
        for (auto field : kTriangleVertex) out.Integer(tr.*field);
        for (auto field : kTriangleNeighbour) out.Integer(tr.*field);
    }
    out.Flush();
    file.Commit();
}

std::unique_ptr<TDelaunay> ReadTerrainModel(const std::string& path, Ui& ui) {
    BlockReader reader(path, ui);
    const FileFault fault(path, reader);
    std::string_view header;
    const bool v2 = reader.Line(header) && header == kV2Header;
    auto model = v2 ? ReadV2(reader, fault) : ConvertOldList(reader, fault, path, ui);
    ui.SetProgress(-1, 0);
    model->FileName = path;
    return model;
}

}  // namespace vialtrix
