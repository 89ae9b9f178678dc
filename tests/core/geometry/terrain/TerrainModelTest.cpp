// The terrain model file (V-2 and the older triangle list), the merge of equal
// points, the neighbour search and the line query.
#include "core/geometry/terrain/TerrainModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/common/FileIO.h"
#include "core/common/TestUi.h"
#include "core/common/TextCodec.h"
#include "core/project/Project.h"
#include "core/commands/sections/TerrainCommands.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

class TerrainFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vialtrix-terrain-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Read(const std::string& path) { return ReadFileBytes(path); }

    fs::path dir_;
    TestUi ui;
};

// Lines joined with CRLF, each ended by one.
std::string Crlf(std::initializer_list<std::string> lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// An old triangle list: the count, then X, Y, Z of three points per triangle.
std::string OldList(const std::vector<TinVertex>& points, int count) {
    std::ostringstream s;
    s.precision(17);
    s << count << "\r\n";
    for (const auto& p : points) s << p.X << "\r\n" << p.Y << "\r\n" << p.Z << "\r\n";
    return s.str();
}

struct Tri {
    std::int32_t v[3];
    std::int32_t n[3];
    bool operator==(const Tri&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Tri& t) {
        return o << "(" << t.v[0] << " " << t.v[1] << " " << t.v[2] << " | " << t.n[0] << " " << t.n[1] << " " << t.n[2]
                 << ")";
    }
};

std::vector<Tri> TrianglesOf(const TDelaunay& m) {
    std::vector<Tri> out;
    for (std::int32_t t = 1; t < m.TriangleEnd; ++t) {
        const TinTriangle& r = m.Triangles[t];
        out.push_back({{r.Vertex1, r.Vertex2, r.Vertex3}, {r.Neighbour1, r.Neighbour2, r.Neighbour3}});
    }
    return out;
}

// ---------------------------------------------------------------- reals

TEST(ModelReal, ExponentFormOf23Characters) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1500.25, " 1.50025000000000E+0003"},
        {0.0, " 0.00000000000000E+0000"},
        {-0.001, "-1.00000000000000E-0003"},
        {0.5, " 5.00000000000000E-0001"},
        // 18 digits 123456789012345678: the 16th digit 6 rounds the 15th up.
        {123456789012345678.0, " 1.23456789012346E+0017"},
        // 9.99999999999999822...: rounding carries into a new leading digit.
        {9.999999999999999, " 1.00000000000000E+0001"},
        {7654321.123456789, " 7.65432112345679E+0006"},
        {1e-300, " 1.00000000000000E-0300"},
        {-1.7976931348623157e308, "-1.79769313486232E+0308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatModelReal(c.value), c.text) << c.value;
        EXPECT_EQ(FormatModelReal(c.value).size(), 23u);
    }
    EXPECT_THROW(FormatModelReal(std::nan("")), std::domain_error);
}

// ---------------------------------------------------------------- conversion and V-2 text

// The square (0,0), (10,0), (10,10), (0,10) as two triangles, points repeated.
const std::vector<TinVertex> kSquarePoints = {
    {0, 0, 10}, {10, 0, 11},  {10, 10, 12},  // triangle 1
    {0, 0, 10}, {10, 10, 12}, {0, 10, 13},   // triangle 2
};

TEST_F(TerrainFiles, OldListOfASquareIsConvertedAndRewrittenAsV2) {
    const std::string path = Write("square.mdt", OldList(kSquarePoints, 2));
    auto m = ReadTerrainModel(path, ui);
    // Vertices in reading order of the distinct points: 1 (0,0) 2 (10,0) 3 (10,10) 4 (0,10).
    // Triangle 1 (1,2,3) keeps its order (no X is smaller than an earlier one);
    // triangle 2 (1,3,4) becomes (1,4,3). Both keys are 0: the quicksort swaps the
    // pair (pivot = key of triangle 1, neither index stops short), so (1,4,3) comes
    // first. They share edge 3-1, the third edge of each.
    ASSERT_EQ(m->VertexCount(), 4);
    EXPECT_EQ(TrianglesOf(*m), (std::vector<Tri>{{{1, 4, 3}, {-1, -1, 2}}, {{1, 2, 3}, {-1, -1, 1}}}));
    const std::string expected = Crlf({"Modelo Digital V-2",
                                       "4",
                                       "2",
                                       " 0.00000000000000E+0000",
                                       " 0.00000000000000E+0000",
                                       " 1.00000000000000E+0001",
                                       " 1.00000000000000E+0001",
                                       " 0.00000000000000E+0000",
                                       " 1.10000000000000E+0001",
                                       " 1.00000000000000E+0001",
                                       " 1.00000000000000E+0001",
                                       " 1.20000000000000E+0001",
                                       " 0.00000000000000E+0000",
                                       " 1.00000000000000E+0001",
                                       " 1.30000000000000E+0001",
                                       "1",
                                       "4",
                                       "3",
                                       "-1",
                                       "-1",
                                       "2",
                                       "1",
                                       "2",
                                       "3",
                                       "-1",
                                       "-1",
                                       "1"});
    EXPECT_EQ(Read(path), expected);
    EXPECT_EQ(ui.statusHistory,
              (std::vector<std::string>{"Organizando Modelo Digital ...", "Salvando Modelo Digital ..."}));
    EXPECT_EQ(ui.progress, -1);  // hidden again

    // The rewritten file reads back as V-2 without change.
    auto again = ReadTerrainModel(path, ui);
    EXPECT_EQ(TrianglesOf(*again), TrianglesOf(*m));
    EXPECT_EQ(again->Vertices[4].Z, 13.0);
    EXPECT_EQ(Read(path), expected);
}

TEST_F(TerrainFiles, OldListOfOneTriangle) {
    const std::string path = Write("one.mdt", OldList({{5, 1, 0}, {1, 2, 0}, {3, 3, 0}}, 1));
    auto m = ReadTerrainModel(path, ui);
    ASSERT_EQ(m->VertexCount(), 3);
    // Vertex 2 has the smallest X, then 3, then 1.
    EXPECT_EQ(TrianglesOf(*m), (std::vector<Tri>{{{2, 3, 1}, {-1, -1, -1}}}));
    const std::vector<std::string> lines = DecodeLines(Read(path));
    EXPECT_EQ(lines.size(), 2u + 1 + 9 + 6);
    EXPECT_EQ(lines[1], "3");
    EXPECT_EQ(lines[2], "1");
}

TEST_F(TerrainFiles, OldListEndingEarlyKeepsTheWholeTrianglesRead) {
    // Announces 3 triangles, holds one and a half, then "FIM".
    std::string text = OldList({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {5, 5, 1}, {6, 5, 1}}, 3) + "FIM\r\n";
    const std::string path = Write("short.mdt", text);
    auto m = ReadTerrainModel(path, ui);
    EXPECT_EQ(m->TriangleCount(), 1);
    EXPECT_EQ(m->VertexCount(), 5);
    EXPECT_EQ(DecodeLines(Read(path))[2], "1");
}

TEST(MergeEqualPoints, ToleranceIsStrictInEveryCoordinate) {
    struct Case {
        TinVertex b;
        bool merged;
    } cases[] = {
        {{100.00005, 200.00005, 50.00005}, true},  // half the tolerance in X, Y and Z
        {{100.0001, 200, 50}, false},              // the tolerance in X
        {{100, 200.0001, 50}, false},
        {{100, 200, 50.0001}, false},
        {{99.99991, 199.99991, 49.99991}, true},
    };
    for (const auto& c : cases) {
        std::vector<TinVertex> vertices;
        const auto of = MergeEqualPoints({{100, 200, 50}, c.b}, vertices);
        EXPECT_EQ(of[1] == of[0], c.merged) << c.b.X << " " << c.b.Y << " " << c.b.Z;
        EXPECT_EQ(vertices.size(), c.merged ? 1u : 2u);
    }
}

TEST(MergeEqualPoints, TakesTheFirstDistinctPointWithinTolerance) {
    std::vector<TinVertex> vertices;
    // Point 2 is near 0 and nearer to 1: it takes 0, the first.
    EXPECT_EQ(MergeEqualPoints({{0, 0, 0}, {0.00015, 0, 0}, {0.00008, 0, 0}}, vertices),
              (std::vector<std::int32_t>{1, 2, 1}));
    // Point 2 is near 1 only, and 1 is a duplicate of 0: 2 becomes a vertex.
    EXPECT_EQ(MergeEqualPoints({{0, 0, 0}, {0.00008, 0, 0}, {0.00016, 0, 0}}, vertices),
              (std::vector<std::int32_t>{1, 1, 2}));
    EXPECT_EQ(vertices.size(), 2u);
    EXPECT_EQ(vertices[1].X, 0.00016);
}

// ---------------------------------------------------------------- V-2 reading

TEST_F(TerrainFiles, V2ReaderAcceptsCountsOnOneLineAndExtraTokens) {
    const std::string canonical =
        Crlf({"Modelo Digital V-2", "3", "1", " 1.0E+0000", " 2.0E+0000", " 3.0E+0000", "4", "5", "6", "7", "8",
              " 1.50025000000000E+0003", "1", "2", "3", "-1", "-1", "-1"});
    const std::string variants[] = {
        canonical,
        Crlf({"Modelo Digital V-2", "3 1", "1 2 3", "4 5 6", "7\t8 1500.25", "1 2 3 -1 -1 -1"}),
        // Extra tokens after the counts, after Z and after the last neighbour are skipped.
        Crlf({"Modelo Digital V-2", "3.9 1 remark", "1 2 3 x", "4 5 6 9 9", "7 8 +1.50025e3", "1 2 3 -1 -1 -1 junk 7"}),
        // LF only, no line end at the end.
        "Modelo Digital V-2\n3\n1\n1\n2\n3\n4\n5\n6\n7\n8\n1500.2500\n1\n2\n3\n-1\n-1\n-1",
    };
    const std::string reference = Write("ref.mdt", canonical);
    const auto expected = ReadTerrainModel(reference, ui);
    ASSERT_EQ(expected->VertexCount(), 3);
    EXPECT_EQ(expected->Vertices[3].Z, 1500.25);
    for (const auto& v : variants) {
        const std::string path = Write("v.mdt", v);
        const auto m = ReadTerrainModel(path, ui);
        EXPECT_EQ(m->VertexCount(), 3);
        EXPECT_EQ(m->TriangleEnd, 2);
        EXPECT_EQ(TrianglesOf(*m), TrianglesOf(*expected));
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(m->Vertices[i].X, expected->Vertices[i].X);
            EXPECT_EQ(m->Vertices[i].Z, expected->Vertices[i].Z);
        }
        EXPECT_EQ(Read(path), v);  // a V-2 file is never rewritten
        EXPECT_GE(m->VertexCapacity, 4);
        EXPECT_GE(m->TriangleCapacity, 2);
    }
}

TEST_F(TerrainFiles, BadFilesAreRefusedNamingTheLineAndLeftUnchanged) {
    const std::string v2 = "Modelo Digital V-2\r\n";
    struct Case {
        std::string text;
        std::string where;  // the line named in the message
    } cases[] = {
        {v2 + "3\r\n1\r\n1\r\n2\r\nabc\r\n", "linha 6"},
        {v2 + "3\r\n1\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n1\r\n2\r\n4\r\n-1\r\n-1\r\n-1\r\n", "linha 15"},
        {v2 + "3 1\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n1 2 3 0 -1 -1\r\n", "linha 6"},     // neighbour 0
        {v2 + "3 1\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n1 2 3 -1 2 -1\r\n", "linha 6"},     // neighbour 2 of 1
        {v2 + "3 1\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n0 2 3 -1 -1 -1\r\n", "linha 6"},    // vertex 0
        {v2 + "3 1\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n1 2 3.0 -1 -1 -1\r\n", "linha 6"},  // not an integer
        {v2 + "3 1\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n1 2 3 -1\r\n", "linha 7"},          // ends early
        {v2 + "-3 1\r\n", "linha 2"},
        {v2 + "300000 100000\r\n1 2 3\r\n", "linha 2"},  // counts beyond the file's size
        {v2 + "3 1\r\n1 nan 3\r\n", "linha 3"},
        {v2 + "3 1\r\n1 1e999 3\r\n", "linha 3"},
        // Coordinates no survey gives would scramble the spatial index.
        {v2 + "3 1\r\n1 2 3\r\n1e300 5 6\r\n", "linha 4: coordenada fora do intervalo"},
        {v2 + "3 1\r\n1 2 3\r\n4 5 6\r\n7 8 -1.000001e9\r\n", "linha 5: coordenada fora"},
        {"1\r\n0\r\n0\r\n0\r\n1\r\n2e9\r\n", "linha 6: coordenada fora"},
        {"2\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n1,5\r\n", "linha 8"},              // old list, comma
        {"1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n", "linha 8: o arquivo termina"},  // no FIM, too few points
        {"1\r\n0\r\nFIM\r\n", "linha 3"},                                       // "FIM" where Y is expected
        {"-2\r\n", "linha 1"},
        {"1\r\n0\r\n\r\n0\r\n", "linha 3: valor numérico inválido \"\""},  // an empty line
        {"", "linha 1"},
    };
    for (const auto& c : cases) {
        const std::string path = Write("bad.mdt", c.text);
        try {
            ReadTerrainModel(path, ui);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const TerrainModelError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what() << " / " << c.where;
            EXPECT_NE(std::string(e.what()).find("bad.mdt"), std::string::npos);
        }
        EXPECT_EQ(Read(path), c.text);
    }
}

// A real of the file: [sign] digits [. digits] or . digits, then an optional exponent,
// finite. Taken as the X of the first vertex (line 3).
TEST_F(TerrainFiles, RealsOfTheFileFollowOneGrammar) {
    const struct {
        const char* text;
        double value;  // NAN: refused
    } cases[] = {
        {"+1.5", 1.5}, {"-.5", -0.5},      {"1.", 1.0},    {"+1E+3", 1000.0}, {"2.5e-1", 0.25},
        {"007", 7.0},  {"+-1", NAN},       {"++1", NAN},   {"-+1", NAN},      {"--1", NAN},
        {"inf", NAN},  {"-INFINITY", NAN}, {"nan", NAN},   {"+nan", NAN},     {"0x10", NAN},
        {"1e", NAN},   {"1.5e+", NAN},     {".", NAN},     {"-", NAN},        {"+", NAN},
        {"1,5", NAN},  {"1e999", NAN},     {"1.5.2", NAN}, {"e5", NAN},       {"1e5.5", NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = Write("real.mdt", Crlf({"Modelo Digital V-2", "3 1", std::string(c.text) + " 2 3",
                                                         "4 5 6", "7 8 9", "1 2 3 -1 -1 -1"}));
        if (std::isnan(c.value)) {
            try {
                ReadTerrainModel(path, ui);
                ADD_FAILURE() << "accepted";
            } catch (const TerrainModelError& e) {
                EXPECT_NE(
                    std::string(e.what()).find("linha 3: valor numérico inválido \"" + std::string(c.text) + "\""),
                    std::string::npos)
                    << e.what();
            }
        } else {
            EXPECT_EQ(ReadTerrainModel(path, ui)->Vertices[1].X, c.value);
        }
    }
}

// A list is converted only when it fills its file: the example's model that lost its
// header line (its first line is then the vertex count, 253310), or whose header was
// replaced by "3", is neither form. Both are refused with a message naming the line
// after the announced triangles, the file stays as it was and nothing is asked.
TEST_F(TerrainFiles, ExampleModelThatIsNeitherFormIsRefusedUntouched) {
    const std::string example = Read(std::string(VIALTRIX_SOURCE_DIR) + "/examples/BR-Exemplo.mdt");
    const std::string header = "Modelo Digital V-2\r\n";
    ASSERT_TRUE(example.starts_with(header));
    const std::string body = example.substr(header.size());
    struct Case {
        const char* what;
        std::string bytes;
        const char* where;
    };
    // Without the header, 253310 triangles take 3 × 3 × 253310 = 2279790 lines after
    // line 1; line 2279792 holds more. With "3", 27 lines follow it; line 29 is more.
    const std::vector<Case> cases{
        {"header line deleted", body, "linha 2279792: há dados além dos 253310 triângulos"},
        {"header replaced by 3", "3\r\n" + body, "linha 29: há dados além dos 3 triângulos"},
        {"points after FIM", OldList(kSquarePoints, 2) + "FIM\r\n1\r\n", "linha 21"},
        {"another header", "Modelo Digital V-3\r\n" + body, "linha 1: o arquivo não é um modelo digital"},
    };
    for (const Case& c : cases) {
        const std::string path = Write("BR-Exemplo.mdt", c.bytes);
        Project p;
        p.ArquivoProjeto = (dir_ / "BR-Exemplo.prj").string();
        p.settings.Edit15 = "BR-Exemplo.mdt";
        TestUi loading;
        EXPECT_EQ(LoadTerrainModel(p, loading), nullptr) << c.what;
        ASSERT_EQ(loading.errors.size(), 1u) << c.what;
        EXPECT_NE(loading.errors[0].text.find(c.where), std::string::npos) << loading.errors[0].text;
        EXPECT_TRUE(loading.questions.empty()) << c.what;
        EXPECT_TRUE(Read(path) == c.bytes) << c.what;
    }
}

// A whole list (blank lines and one "FIM" may follow its points) is rewritten as V-2
// only after the designer agrees; refused, the model serves as read and the file
// stays the list it was.
TEST_F(TerrainFiles, OldListIsRewrittenOnlyWhenTheDesignerAgrees) {
    const std::string list = OldList(kSquarePoints, 2) + "FIM\r\n\r\n";
    const std::string path = Write("square.mdt", list);
    ui.answers = {Answer::No};
    auto kept = ReadTerrainModel(path, ui);
    EXPECT_EQ(kept->TriangleCount(), 2);
    EXPECT_EQ(kept->VertexCount(), 4);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_NE(ui.questions[0].text.find("(2 triângulos)"), std::string::npos) << ui.questions[0].text;
    EXPECT_EQ(Read(path), list);

    ui.answers = {Answer::Yes};
    auto converted = ReadTerrainModel(path, ui);
    EXPECT_EQ(TrianglesOf(*converted), TrianglesOf(*kept));
    EXPECT_TRUE(Read(path).starts_with("Modelo Digital V-2\r\n4\r\n2\r\n"));
    EXPECT_EQ(ui.questions.size(), 2u);
}

// ---------------------------------------------------------------- loading through the project

TEST_F(TerrainFiles, LoadTerrainModelResolvesTheFileAndReportsFailures) {
    Project p;
    p.ArquivoProjeto = (dir_ / "road.prj").string();
    p.settings.Edit15 = "ground.mdt";
    EXPECT_EQ(LoadTerrainModel(p, ui), nullptr);  // missing: no message
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(ui.status[0], "Abrindo Arquivo do Modelo Digital ...");

    Write("ground.mdt", OldList(kSquarePoints, 2));
    TDelaunay* m = LoadTerrainModel(p, ui);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(p.ModeloDigital.get(), m);
    EXPECT_EQ(m->TriangleCount(), 2);
    EXPECT_EQ(EnsureTerrainModel(p, ui), m);  // same file: kept

    // A full path names another file: the model in memory is dropped.
    const std::string other = Write("bad.mdt", "Modelo Digital V-2\r\n1 0\r\n1 x 3\r\n");
    p.settings.Edit15 = other;
    EXPECT_EQ(EnsureTerrainModel(p, ui), nullptr);
    EXPECT_EQ(p.ModeloDigital, nullptr);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].text.find("linha 3"), std::string::npos);
    EXPECT_EQ(ui.progress, -1);
}

// ---------------------------------------------------------------- equivalence with the plain procedures

// The merge as a comparison of every point with every earlier distinct one.
std::vector<std::int32_t> PlainMerge(const std::vector<TinVertex>& pts, std::vector<TinVertex>& vertices) {
    std::vector<std::int32_t> dupOf(pts.size(), -1), vertexOf(pts.size());
    vertices.clear();
    for (size_t k = 0; k < pts.size(); ++k) {
        size_t j = 0;
        for (; j <= k; ++j) {
            if (dupOf[j] >= 0) continue;
            const long double dx = std::fabs((long double)pts[j].X - pts[k].X);
            const long double dy = std::fabs((long double)pts[j].Y - pts[k].Y);
            const long double dz = std::fabs((long double)pts[j].Z - pts[k].Z);
            if (dx < 0.0001L && dy < 0.0001L && dz < 0.0001L) break;
        }
        if (j != k) {
            dupOf[k] = static_cast<std::int32_t>(j);
            vertexOf[k] = vertexOf[j];
        } else {
            vertices.push_back(pts[k]);
            vertexOf[k] = static_cast<std::int32_t>(vertices.size());
        }
    }
    return vertexOf;
}

// The neighbour search as the X-window scan over the sorted triangles.
void PlainNeighbours(TDelaunay& m, int first, int last) {
    auto& T = m.Triangles;
    auto open = [&](int t) { return T[t].Neighbour1 == -1 || T[t].Neighbour2 == -1 || T[t].Neighbour3 == -1; };
    auto edge = [&](int t, int k, int end) { return T[t].*kTriangleVertex[(k + end) % 3]; };
    for (int t = first; t <= last; ++t) T[t].Neighbour1 = T[t].Neighbour2 = T[t].Neighbour3 = -1;
    for (int a = first; a <= last; ++a) {
        if (!open(a) || T[a].Skip) continue;
        for (int b = a + 1; b <= last && m.VertexOf(T[b], 0).X <= m.VertexOf(T[a], 2).X && open(a); ++b) {
            if (T[b].Skip || !open(b)) continue;
            for (int k = 0; k < 3; ++k) {
                if (T[a].*kTriangleNeighbour[k] != -1) continue;
                for (int e = 0; e < 3; ++e) {
                    const bool same = (edge(a, k, 0) == edge(b, e, 0) && edge(a, k, 1) == edge(b, e, 1)) ||
                                      (edge(a, k, 0) == edge(b, e, 1) && edge(a, k, 1) == edge(b, e, 0));
                    if (same) {
                        T[a].*kTriangleNeighbour[k] = b;
                        T[b].*kTriangleNeighbour[e] = a;
                    }
                }
            }
        }
    }
}

// A vertex of the model (X Este, Y Norte) as a plan point.
PlanPoint PlanOf(const TinVertex& v) { return {v.Y, v.X}; }

// The line query as a scan of every edge of every triangle.
TriangleList PlainTrianglesOnLine(const PlanPoint& A, const PlanPoint& B, const TDelaunay& m) {
    TriangleList list;
    for (int t = 1; t < m.TriangleEnd; ++t)
        for (int k = 0; k < 3; ++k) {
            const PlanPoint p = PlanOf(m.VertexOf(m.Triangles[t], k));
            const PlanPoint q = PlanOf(m.VertexOf(m.Triangles[t], (k + 1) % 3));
            if (SegmentCrossing(A, B, p, q)) list.push_back(t);
        }
    return list;
}

// A jittered grid of 32 × 32 cells, two triangles each with a random diagonal,
// listed in random order with their points in random order. Some points are
// repeated with a shift below the tolerance, some triangles twice, and a few
// degenerate ones repeat a point of a real edge, shifted so that it merges.
std::vector<TinVertex> RandomTinPoints(std::mt19937& rng) {
    std::uniform_real_distribution<double> jitter(-0.3, 0.3), unit(0, 1);
    const int nx = 32, ny = 32;
    std::vector<TinVertex> grid;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            grid.push_back({500000.0 + 2.0 * i + (i % nx ? jitter(rng) : 0),
                            7400000.0 + 1.5 * j + (j % ny ? jitter(rng) : 0), 800 + 5 * unit(rng)});
    auto at = [&](int i, int j) { return grid[static_cast<size_t>(j * (nx + 1) + i)]; };
    std::vector<std::array<TinVertex, 3>> tris;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            if (unit(rng) < 0.5) {
                tris.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
                tris.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
            } else {
                tris.push_back({at(i, j), at(i + 1, j), at(i, j + 1)});
                tris.push_back({at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
            }
        }
    for (int d = 0; d < 20; ++d) tris.push_back(tris[static_cast<size_t>(rng() % tris.size())]);
    for (int d = 0; d < 30; ++d) {  // (p, q, p): both of its long edges match a real edge p-q
        const auto& t = tris[static_cast<size_t>(rng() % tris.size())];
        TinVertex p = t[0];
        p.X += 0.00004;
        tris.push_back({t[0], t[1], p});
    }
    std::shuffle(tris.begin(), tris.end(), rng);
    std::vector<TinVertex> pts;
    for (auto& t : tris) {
        std::shuffle(t.begin(), t.end(), rng);
        for (TinVertex p : t) {
            if (unit(rng) < 0.2) p.Y += 0.00003;  // same vertex, written a little off
            pts.push_back(p);
        }
    }
    return pts;
}

class TerrainEquivalence : public TerrainFiles {};

TEST_F(TerrainEquivalence, ConversionEqualsThePlainProcedures) {
    std::mt19937 rng(20240611);
    const std::vector<TinVertex> pts = RandomTinPoints(rng);
    const int nt = static_cast<int>(pts.size() / 3);

    std::vector<TinVertex> fastVertices, plainVertices;
    const auto fastOf = MergeEqualPoints(pts, fastVertices);
    const auto plainOf = PlainMerge(pts, plainVertices);
    ASSERT_EQ(fastOf, plainOf);
    ASSERT_EQ(fastVertices.size(), plainVertices.size());
    EXPECT_LT(plainVertices.size(), pts.size() / 4);

    // The converted model against the plain neighbour scan over the same sorted triangles.
    const std::string path = Write("tin.mdt", OldList(pts, nt));
    auto m = ReadTerrainModel(path, ui);
    ASSERT_EQ(m->TriangleCount(), nt);
    for (int t = 2; t <= nt; ++t) ASSERT_LE(m->VertexOf(m->Triangles[t - 1], 0).X, m->VertexOf(m->Triangles[t], 0).X);
    const std::vector<Tri> fast = TrianglesOf(*m);
    PlainNeighbours(*m, 1, nt);
    EXPECT_EQ(fast, TrianglesOf(*m));
    const auto interior = std::count_if(fast.begin(), fast.end(),
                                        [](const Tri& t) { return t.n[0] != -1 && t.n[1] != -1 && t.n[2] != -1; });
    EXPECT_GT(interior, nt / 2);

    // Line query against the plain scan: random segments of many lengths, segments
    // along grid lines and through vertices, and segments ending at a vertex.
    std::uniform_real_distribution<double> ux(499990, 500075), uy(7399990, 7400058), len(0, 80), az(0, 2 * M_PI);
    TriangleList list;
    int nonEmpty = 0;
    for (int i = 0; i < 700; ++i) {
        PlanPoint a, b;
        if (i % 5 == 0) {  // from a vertex, or from within 0.001 m of it
            const TinVertex& v = m->Vertices[1 + rng() % static_cast<unsigned>(m->VertexCount())];
            a.E = v.X + (i % 2 ? 0.0007 : 0), a.N = v.Y - (i % 2 ? 0.0009 : 0);
        } else {
            a.E = ux(rng), a.N = uy(rng);
        }
        const double d = i % 7 == 0 ? 0.5 : len(rng), t = i % 11 == 0 ? M_PI / 2 : az(rng);
        b.E = a.E + d * std::sin(t), b.N = a.N + d * std::cos(t);
        TrianglesOnLine(a, b, list, *m);
        ASSERT_EQ(list, PlainTrianglesOnLine(a, b, *m)) << "segment " << i;
        nonEmpty += !list.empty();
    }
    EXPECT_GT(nonEmpty, 450);
}

// A model large enough for its index to be packed as several trees: a jittered
// grid of 200 × 200 cells, two triangles each (80,000 triangles, four of them
// without vertices). The line query
// must list exactly what a scan of every edge finds, for segments of every length,
// most of them crossing from one tree's stretch of the model into another's.
TEST(TerrainIndex, LargeModelLineQueriesEqualTheScan) {
    constexpr int n = 200;
    std::mt19937 rng(20261213);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    TDelaunay m((n + 1) * (n + 1) + 1, 2 * n * n + 1);
    auto vertex = [](int i, int j) { return 1 + j * (n + 1) + i; };
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) m.Vertices[vertex(i, j)] = {2.0 * i + jitter(rng), 2.0 * j + jitter(rng), 800};
    m.VertexEnd = (n + 1) * (n + 1) + 1;
    int t = 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            m.Triangles[t++] = {vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1)};
            m.Triangles[t++] = {vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1)};
        }
    m.TriangleEnd = t;
    // A few triangles without their vertices, scattered: the index leaves them out.
    for (int k : {4000, 4001, 41234, 2 * n * n}) m.Triangles[k].Vertex1 = 0;
    auto scan = [&](const PlanPoint& a, const PlanPoint& b) {
        TriangleList list;
        for (int k = 1; k < m.TriangleEnd; ++k)
            for (int e = 0; e < 3 && m.Triangles[k].Vertex1 > 0; ++e) {
                const TinVertex &p = m.VertexOf(m.Triangles[k], e), &q = m.VertexOf(m.Triangles[k], (e + 1) % 3);
                if (SegmentCrossing(a, b, PlanOf(p), PlanOf(q))) list.push_back(k);
            }
        return list;
    };
    std::uniform_real_distribution<double> at(-5, 2 * n + 5), len(0, 2 * n), az(0, 2 * M_PI);
    TriangleList list;
    for (int i = 0; i < 40; ++i) {
        const long double e = at(rng), n = at(rng);
        const PlanPoint a{n, e};
        const double d = i < 5 ? 1.5 : len(rng), w = az(rng);
        const PlanPoint b{a.N + d * std::cos(w), a.E + d * std::sin(w)};
        TrianglesOnLine(a, b, list, m);
        ASSERT_EQ(list, scan(a, b)) << "segment " << i;
    }
}

// ---------------------------------------------------------------- line query by hand

TEST_F(TerrainFiles, TrianglesOnLineOnTheSquare) {
    auto m = ReadTerrainModel(Write("square.mdt", OldList(kSquarePoints, 2)), ui);
    // Triangle 1 is (0,0) (0,10) (10,10), above the diagonal; triangle 2 below it.
    struct Case {
        double ax, ay, bx, by;
        TriangleList expected;
    } cases[] = {
        {2, 5, 8, 5, {1, 2}},                      // crosses the diagonal only, ends inside both
        {-1, 5, 11, 5, {1, 1, 2, 2}},              // through both: two edges each
        {1, 5, 2, 6, {}},                          // inside triangle 1
        {20, 20, 30, 25, {}},                      // outside the model
        {-0.0008, -0.0008, -5, -5, {1, 1, 2, 2}},  // ends within 0.001 m of the corner (0,0)
        {-0.002, -0.002, -5, -5, {}},
        {std::nan(""), 5, 8, 5, {}},  // a broken segment crosses nothing
    };
    TriangleList list{99};
    for (const auto& c : cases) {
        TrianglesOnLine({c.ay, c.ax}, {c.by, c.bx}, list, *m);
        EXPECT_EQ(list, c.expected) << c.ax << "," << c.ay << " " << c.bx << "," << c.by;
    }
    TDelaunay empty(1, 0);
    TrianglesOnLine({0, 0}, {0, 10}, list, empty);
    EXPECT_TRUE(list.empty());
}

TEST_F(TerrainFiles, NeighbourSearchMatchesEdgesInEitherDirection) {
    // A fan of three triangles round (0,0); the edge lists run both ways.
    auto m = std::make_unique<TDelaunay>(6, 5);
    const TinVertex v[] = {{}, {0, 0, 0}, {4, -3, 0}, {5, 1, 0}, {3, 4, 0}, {-2, 3, 0}};
    std::copy(std::begin(v), std::end(v), m->Vertices.begin());
    m->VertexEnd = 6;
    m->Triangles[1] = {1, 2, 3};
    m->Triangles[2] = {4, 3, 1};
    m->Triangles[3] = {5, 4, 1};
    m->TriangleEnd = 4;
    m->SortTriangles(1, 3);
    // Ordered by X: (1,2,3) -> 1 2 3 [0,4,5]; (4,3,1) -> 1 4 3 [0,3,5]; (5,4,1) -> 5 1 4 [-2,0,3].
    // Keys 0, 0, -2, pivot 0 (the middle): the first pass swaps triangles 1 and 3
    // and stops on 2, giving (5,1,4), (1,4,3), (1,2,3). Edge 1-4 joins the first
    // two, edge 3-1 the last two.
    m->FindNeighbours(1, 3);
    EXPECT_EQ(TrianglesOf(*m),
              (std::vector<Tri>{{{5, 1, 4}, {-1, 2, -1}}, {{1, 4, 3}, {1, -1, 3}}, {{1, 2, 3}, {-1, -1, 2}}}));
}

}  // namespace
}  // namespace vialtrix
