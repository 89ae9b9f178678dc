/*
 * Checks, line by line, the text that the DXF entity writers put into a transfer file. The first
 * tests compare DxfReal, the number format, with fixed strings and with a printf reference over a
 * repeatable random sequence. The others share a fixture that holds a path and a DxfTransferFile:
 * a test opens the file for a drawing version, calls writers, then has Written close it and hand
 * back its lines. A writer needs an open transfer, and opening the same path again starts an empty
 * file whose handles count from the beginning. The version given to Open decides which records,
 * handles and subclass markers are expected.
 */
#include "core/drawings/DxfEntityWriters.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

#include "core/common/FileIO.h"

namespace vialtrix {
namespace {

// A number and the exact text expected for it; a value without a minus has a blank in the sign's
// place.
struct RealCase {
    long double value;
    const char* text;
};
class DxfRealTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(DxfRealTest, TwentyThreeCharactersFifteenSignificantDigits) {
    EXPECT_EQ(DxfReal(GetParam().value).View(), GetParam().text);
    // The width is fixed: sign or blank, one digit, the point, 14 decimals, E, the exponent's sign
    // and four exponent digits, 1 + 1 + 1 + 14 + 1 + 1 + 4 = 23.
    EXPECT_EQ(DxfReal(GetParam().value).size, 23u);
}

// The cases include a carry that raises the exponent (9.999999999999999 becomes 1.0 at E+0001) and
// a negative zero that loses its minus. Of the two ties, 1000000000000005 has 0 as its 15th digit
// and stays, while 1000000000000015 has 1 there and goes up to 2. The value 1e4000 needs a long
// double whose exponent range is wider than that of double.
INSTANTIATE_TEST_SUITE_P(
    Cases, DxfRealTest,
    ::testing::Values(RealCase{1.5L, " 1.50000000000000E+0000"}, RealCase{-0.25L, "-2.50000000000000E-0001"},
                      // 16 nines round up at the 15th digit
                      RealCase{9.999999999999999L, " 1.00000000000000E+0001"},
                      RealCase{0.0L, " 0.00000000000000E+0000"}, RealCase{-0.0L, " 0.00000000000000E+0000"},
                      RealCase{7350123.456L, " 7.35012345600000E+0006"}, RealCase{1e-300L, " 1.00000000000000E-0300"},
                      // ties at the 16th digit go to the even 15th
                      RealCase{1000000000000005.0L, " 1.00000000000000E+0015"},
                      RealCase{1000000000000015.0L, " 1.00000000000002E+0015"},
                      RealCase{-0.0005L, "-5.00000000000000E-0004"}, RealCase{1e4000L, " 1.00000000000000E+4000"}));

// The text printf gave the drawings before the digits were worked out on integers.
std::string DxfRealByPrintf(long double value) {
    // Negative zero compares equal to 0, so the assignment removes its sign; printf would
    // otherwise print a minus.
    if (value == 0) value = 0;
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.14Le", value);
    const std::string text = digits;
    const std::size_t e = text.find('e');
    // printf gives the exponent at least two digits and the drawings use four, so it is parsed and
    // written again: -0.0005 prints as -5.00000000000000e-04, the exponent is -4 and the tail
    // becomes E-0004.
    const int exponent = std::stoi(text.substr(e + 1));
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string mantissa = text.substr(0, e);
    // The blank keeps positive and negative numbers equally wide.
    if (mantissa[0] != '-') mantissa.insert(mantissa.begin(), ' ');
    return mantissa + tail;
}

// Coordinates, offsets, bulges and heights as the drawings write them, and random
// values over the whole range: the same text as printf gave, character for character.
TEST(DxfReal, SameTextAsPrintfGave) {
    // The fixed seed gives the same generator sequence on each run, so a mismatch can be
    // reproduced.
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> decade(-8, 12);
    for (int i = 0; i < 200000; ++i) {
        // From 0 to 999999.999999 in steps of a millionth, the size and precision of a plan
        // coordinate.
        const long double coordinate = static_cast<long double>(random() % 1000000000000ULL) / 1000000.0L;
        // The exponent is drawn evenly from -8 to 12, so small offsets are tried as often as large
        // coordinates; the last factor picks the sign.
        const long double wide = std::pow(10.0L, static_cast<long double>(decade(random))) * (random() % 2 ? 1 : -1);
        // Rounding to three decimals turns a value under 0.0005 into zero, and a negative one into
        // negative zero, so the sign rule for zero is tested here too. The last form carries the
        // rounding error of a double, as values that pass through one do.
        for (long double x : {coordinate, -coordinate, std::round(wide * 1000) / 1000, wide,
                              static_cast<long double>(static_cast<double>(wide))})
            ASSERT_EQ(DxfReal(x).View(), DxfRealByPrintf(x)) << static_cast<double>(x);
    }
}

TEST(DxfReal, NonFiniteIsRefused) {
    // The constructor itself throws, so a caller never holds text for a value without digits.
    EXPECT_THROW(DxfReal(std::numeric_limits<long double>::quiet_NaN()), DxfWriteError);
    EXPECT_THROW(DxfReal(std::numeric_limits<long double>::infinity()), DxfWriteError);
}

// A transfer file in a temporary folder whose lines the test reads back.
struct DxfWriterTest : ::testing::Test {
    // The test's name is part of the file name, so the tests of this fixture do not write over
    // each other's files. It can be read here because gtest builds the fixture anew for each test,
    // when the current test is already known.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("vialtrix-dxf-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dxf"))
                           .string();
    DxfTransferFile file;

    // Removing a path that does not exist is no error, which the test that never opens the file
    // relies on.
    void TearDown() override { std::filesystem::remove(path); }
    // Ends the transfer before reading it, so the lines are those of a finished file; a test that
    // goes on writing must call Open again.
    std::vector<std::string> Written() {
        file.Close();
        std::vector<std::string> lines = ReadTextLines(path);
        return lines;
    }
    // Builds a vertex in one expression; without z and bulge it lies at height 0 and starts a
    // straight segment.
    static tPt P(long double x, long double y, long double z = 0, long double bulge = 0) {
        tPt p;
        p.X = x, p.Y = y, p.Z = z, p.Bulge = bulge;
        return p;
    }
};

using Lines = std::vector<std::string>;

// The handle goes up by two with each record, through the vertices to SEQEND: 186A1, 186A3, 186A5,
// 186A7. SEQEND names the polyline's own handle, 186A1, under 330. The application data follows
// the polyline's header and precedes the first VERTEX, and is not repeated on the vertices.
TEST_F(DxfWriterTest, PolylineOfVersion20TakesHandlesFrom186A1) {
    file.Open(path, 20);
    WriteDxfPolyline(file, {P(1.5, 2), P(3, 4, 5, -0.25)}, "Alinhamento", {"ALINHAMENTOHZMERIVOX", "/a/E.prj"});
    // The header's point is the short text 0.00, not a DxfReal; WrittenVertices tells the header
    // from a real vertex by that text.
    const Lines expected{"  0",  "POLYLINE",
                         "  5",  "186A1",
                         "100",  "AcDbEntity",
                         "  8",  "Alinhamento",
                         "100",  "AcDb3dPolyline",
                         "  66", "     1",
                         "  10", "0.00",
                         "  20", "0.00",
                         "  30", "0.00",
                         "  70", "     0",
                         "1001", "ALINHAMENTOHZMERIVOX",
                         "1000", "/a/E.prj",
                         "  0",  "VERTEX",
                         "  5",  "186A3",
                         "100",  "AcDbEntity",
                         "  8",  "Alinhamento",
                         "100",  "AcDbVertex",
                         "100",  "AcDb3dPolylineVertex",
                         "  10", " 1.50000000000000E+0000",
                         "  20", " 2.00000000000000E+0000",
                         "  30", " 0.00000000000000E+0000",
                         "  42", " 0.00000000000000E+0000",
                         "  0",  "VERTEX",
                         "  5",  "186A5",
                         "100",  "AcDbEntity",
                         "  8",  "Alinhamento",
                         "100",  "AcDbVertex",
                         "100",  "AcDb3dPolylineVertex",
                         "  10", " 3.00000000000000E+0000",
                         "  20", " 4.00000000000000E+0000",
                         "  30", " 5.00000000000000E+0000",
                         "  42", "-2.50000000000000E-0001",
                         "  0",  "SEQEND",
                         "  5",  "186A7",
                         "330",  "186A1",
                         "100",  "AcDbEntity",
                         "  8",  "Alinhamento"};
    EXPECT_EQ(Written(), expected);
}

// Up to version 14 every polyline is a release-12 POLYLINE without handles or
// subclass markers (version 13 too); texts keep their handle.
TEST_F(DxfWriterTest, Version14WritesRelease12Polylines) {
    for (int version : {13, 14}) {
        file.Open(path, version);
        // A name of blanks counts as no application, like the empty one below, so neither record
        // ends with a 1001 group.
        WriteDxfLwPolyline(file, {P(0, 0)}, "L", {"  "});
        WriteDxfText(file, "A", "L", "Standard", P(1, 2), 2.5, 0, 0, 0, {""});
        // The polyline uses up no handle, so the text after it still gets the first one, 186A1. On
        // the second pass the same handle shows that opening the file again restarts the count.
        const Lines expected{"  0",  "POLYLINE",
                             "  8",  "L",
                             "  66", "     1",
                             "  10", "0.00",
                             "  20", "0.00",
                             "  30", "0.00",
                             "  70", "     0",
                             "  0",  "VERTEX",
                             "  8",  "L",
                             "  10", " 0.00000000000000E+0000",
                             "  20", " 0.00000000000000E+0000",
                             "  30", " 0.00000000000000E+0000",
                             "  42", " 0.00000000000000E+0000",
                             "  0",  "SEQEND",
                             "  0",  "TEXT",
                             "  5",  "186A1",
                             "  8",  "L",
                             "  10", " 1.00000000000000E+0000",
                             "  20", " 2.00000000000000E+0000",
                             "  30", "0.00",
                             " 40",  " 2.50000000000000E+0000",
                             "  1",  "A",
                             " 50",  " 0.00000000000000E+0000",
                             "  7",  "Standard"};
        EXPECT_EQ(Written(), expected) << version;
    }
}

TEST_F(DxfWriterTest, LightweightPolylineOfManyVertices) {
    file.Open(path, 18);
    std::vector<tPt> points;
    // The points lie one unit apart, far over the millimetre under which vertices are merged, so
    // all 37 must come out.
    for (int i = 0; i < 37; ++i) points.push_back(P(i, 1));
    WriteDxfLwPolyline(file, points, "L", {"DESENHOESTAQ"});
    // An empty list still writes an entity, with its own handle and a vertex count of 0.
    WriteDxfLwPolyline(file, {}, "L", {"DESENHOESTAQ"});
    const Lines lines = Written();
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 16),
              (Lines{"  0", "LWPOLYLINE", "  5", "186A1", "100", "AcDbEntity", "  8", "L", "100", "AcDbPolyline",
                     "  90", "37", "  70", "0", "  43", "0.00"}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  42"), 37);
    // The header takes 16 lines and each vertex 6 (the pairs 10, 20 and 42, with no height), so
    // the application data starts at 16 + 37 · 6 = 238.
    EXPECT_EQ(lines[16 + 37 * 6], "1001");
    EXPECT_EQ(lines[16 + 37 * 6 + 1], "DESENHOESTAQ");
    EXPECT_EQ(lines[16 + 37 * 6 + 2], "  0");  // the application name alone: no "1000"
    EXPECT_EQ(lines[16 + 37 * 6 + 5], "186A3");
    EXPECT_EQ(lines[16 + 37 * 6 + 13], "0");
}

struct TextCase {
    int hJust, vJust;
    Lines tail;  // from " 40"
};

TEST_F(DxfWriterTest, TextJustifications) {
    file.Open(path, 20);
    // With a horizontal justification of 1 the given point (10, 20) goes to groups 11 and 21, and
    // groups 10 and 20 hold a point moved by 1 both ways, (11, 21). The second text has no
    // justification: its point goes to 10 and 20, and groups 72, 11, 21 and 31 are left out.
    WriteDxfText(file, "Est 10", "E", "ROMANS", P(10, 20), 2, 90, 1, 0, {"DESENHOESTAQ", "/a/E.prj"});
    WriteDxfText(file, "X", "E", "ROMANS", P(10, 20), 2, 0, 0, 0, {""});
    const Lines expected{"  0",  "TEXT",
                         "  5",  "186A1",
                         "100",  "AcDbEntity",
                         "  8",  "E",
                         "100",  "AcDbText",
                         "  10", " 1.10000000000000E+0001",
                         "  20", " 2.10000000000000E+0001",
                         "  30", "0.00",
                         " 40",  " 2.00000000000000E+0000",
                         "  1",  "Est 10",
                         " 50",  " 9.00000000000000E+0001",
                         "  7",  "ROMANS",
                         " 72",  "1",
                         "  11", " 1.00000000000000E+0001",
                         "  21", " 2.00000000000000E+0001",
                         "  31", "0.00",
                         "100",  "AcDbText",
                         "1001", "DESENHOESTAQ",
                         "1000", "/a/E.prj",
                         "  0",  "TEXT",
                         "  5",  "186A3",
                         "100",  "AcDbEntity",
                         "  8",  "E",
                         "100",  "AcDbText",
                         "  10", " 1.00000000000000E+0001",
                         "  20", " 2.00000000000000E+0001",
                         "  30", "0.00",
                         " 40",  " 2.00000000000000E+0000",
                         "  1",  "X",
                         " 50",  " 0.00000000000000E+0000",
                         "  7",  "ROMANS",
                         "100",  "AcDbText"};
    EXPECT_EQ(Written(), expected);
}

TEST_F(DxfWriterTest, FaceCircleAndSheetFrame) {
    file.Open(path, 21);
    // The corners have heights 1 to 4, so a corner written out of order would show in the Z
    // values.
    WriteDxf3DFace(file, P(0, 0, 1), P(1, 0, 2), P(1, 1, 3), P(0, 1, 4), "T", {"FACES"});
    WriteDxfCircle(file, "C", P(5, 5), 0.5);
    // A 100 × 50 sheet at (0, 0): box from x 80 to 100, up to y 0.12 · 50 = 6.
    WriteDxfSheetFrame(file, "1000", "Formato", 0, 0, 2, 7, 100, 50);
    const Lines lines = Written();
    const Lines face{"  0", "3DFACE", "  5", "186A1", "100", "AcDbEntity", "  8", "T", "100", "AcDbFace", "  10"};
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 11), face);
    // Ten lines come before the corners, and each corner takes six, so the fourth starts at 10 + 3
    // · 6 = 28 and its Z pair stands at 32 and 33. The application data takes 34 and 35, and the
    // circle begins at 36.
    EXPECT_EQ(lines[32], "  33");
    EXPECT_EQ(lines[33], " 4.00000000000000E+0000");
    EXPECT_EQ(lines[35], "FACES");
    const Lines circle{"  0",  "CIRCLE",
                       "  5",  "186A3",
                       "100",  "AcDbEntity",
                       "  8",  "C",
                       "100",  "AcDbCircle",
                       "  10", " 5.00000000000000E+0000",
                       "  20", " 5.00000000000000E+0000",
                       "  30", "0.00",
                       " 40",  " 5.00000000000000E-0001"};
    EXPECT_EQ(Lines(lines.begin() + 36, lines.begin() + 54), circle);
    const Lines frameHead{"  0",     "LWPOLYLINE", "  5",          "186A5", "330", "2",    "100", "AcDbEntity", "  8",
                          "Formato", "100",        "AcDbPolyline", "  90",  "9",   "  70", "0",   "  43",       "0.00"};
    EXPECT_EQ(Lines(lines.begin() + 54, lines.begin() + 72), frameHead);
    // A vertex of the frame takes four lines, X and Y without a bulge, so the fourth begins 3 · 4
    // lines after the 18-line header that starts at 54.
    EXPECT_EQ(lines[72 + 3 * 4 + 1], " 8.00000000000000E+0001");  // vertex 4: X 80
    EXPECT_EQ(lines[72 + 3 * 4 + 3], " 6.00000000000000E+0000");  // Y 6
    // The name passed first to the writer, "1000", ends the data as a value; the "1000" before it
    // is the group code.
    EXPECT_EQ(Lines(lines.end() - 8, lines.end()),
              (Lines{"1001", "FORMATO", "1000", "2", "1000", "7", "1000", "1000"}));
}

// Values that cannot stand in a DXF line refuse the record; nothing of it is written.
TEST_F(DxfWriterTest, UnwritableValuesAreRefused) {
    file.Open(path, 20);
    const auto nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_THROW(WriteDxfLwPolyline(file, {P(nan, 0)}, "L", {""}), DxfWriteError);
    EXPECT_THROW(WriteDxfLwPolyline(file, {P(0, 0)}, "", {""}), DxfWriteError);
    EXPECT_THROW(WriteDxfLwPolyline(file, {P(0, 0)}, "A/B", {""}), DxfWriteError);
    EXPECT_THROW(WriteDxfText(file, "a\nb", "L", "S", P(0, 0), 1, 0, 0, 0, {""}), DxfWriteError);
    // An extended data string in DXF holds at most 255 bytes, so 256 is the first length refused.
    EXPECT_THROW(WriteDxfLwPolyline(file, {P(0, 0)}, "L", {"APP", std::string(256, 'x')}), DxfWriteError);
    // An empty list is refused, whereas a list with one empty string, as in the text below, means
    // no application data.
    EXPECT_THROW(WriteDxfLwPolyline(file, {P(0, 0)}, "L", {}), DxfWriteError);
    WriteDxfText(file, "Ω ≥ é", "L", "S", P(0, 0), 1, 0, 0, 0, {""});
    const Lines lines = Written();
    // The first handle is still free as well: the refused records used none.
    EXPECT_EQ(lines[3], "186A1");  // nothing before the text was written
    // The characters Ω and ≥ become \U+ escapes with four hexadecimal digits, while é is written
    // as it is.
    EXPECT_EQ(lines[19], "\\U+03A9 \\U+2265 é");
}

// The vertices (x y z bulge) that follow each "  10" of the file.
std::vector<std::array<long double, 4>> WrittenVertices(const Lines& lines) {
    // Fits files that hold polylines alone: after X and Y it expects an optional height and then
    // the bulge, and it does not check the bulge's group code. A circle or a text also has a "
    // 10" group and would be misread.
    std::vector<std::array<long double, 4>> vertices;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // A vertex at X 0 is not skipped, since its text is the long form of DxfReal and not 0.00.
        if (lines[i] != "  10" || lines[i + 1] == "0.00") continue;
        std::array<long double, 4> v{std::stold(lines[i + 1]), std::stold(lines[i + 3]), 0, 0};
        std::size_t j = i + 4;
        // Lightweight vertices carry no height, so Z stays 0 and the bulge is read two lines
        // earlier.
        if (lines[j] == "  30") v[2] = std::stold(lines[j + 1]), j += 2;
        v[3] = std::stold(lines[j + 1]);
        vertices.push_back(v);
    }
    return vertices;
}

// Every polyline writer: a bulge under 1e-8 in magnitude is a straight segment
// (a CAD program plots 2.5e-10 on a 1 mm chord as a circle kilometres across), a
// vertex under a millimetre from the one kept before it is merged into it and the
// segment leaving it starts at the kept vertex, the last vertex stays where it is.
// A vertical step of a 3-D polyline is a segment; in plan it is not.
TEST_F(DxfWriterTest, PolylinesCarryOnlyPlottableSegments) {
    const std::vector<tPt> input{P(0, 0, 0, 2.5e-10),   P(10, 0, 0, 0.5),  P(10.0005, 0, 0, 0.25),
                                 P(20, 0, 0, -7.5e-10), P(20, 0, 1, 1e-8), P(30, 0, 1, -9.9e-9),
                                 P(30.0004, 0, 1, 0.3)};
    using V = std::vector<std::array<long double, 4>>;
    // (10.0005, 0) merges into (10, 0), which takes its bulge 0.25; (20, 0, 1) lies on
    // (20, 0, 0) in plan and merges there, passing on its bulge 1e-8; the last vertex
    // (30.0004, 0) takes the place of (30, 0) and keeps that one's straight segment.
    const V plan{{0, 0, 0, 0}, {10, 0, 0, 0.25}, {20, 0, 0, 1e-8}, {30.0004L, 0, 0, 0}};
    // In space (20, 0, 1) is a whole unit above (20, 0, 0), so both stay: the lower one's -7.5e-10
    // becomes 0 and the upper one keeps 1e-8, which is at the limit and not under it. The 0.3 of
    // the last vertex is lost, as no segment leaves it.
    const V space{{0, 0, 0, 0}, {10, 0, 0, 0.25}, {20, 0, 0, 0}, {20, 0, 1, 1e-8}, {30.0004L, 0, 1, 0}};
    struct Case {
        int version;
        // Both polyline writers have this signature, so one loop can run either of them.
        void (*write)(DxfTransferFile&, const std::vector<tPt>&, const std::string&, const std::vector<std::string>&);
        V expected;
    };
    // Version 12 must give the same vertices as version 20: the clean-up does not depend on the
    // record layout.
    for (const Case& c :
         {Case{20, WriteDxfLwPolyline, plan}, Case{20, WriteDxfPolyline, space}, Case{12, WriteDxfPolyline, space}}) {
        file.Open(path, c.version);
        c.write(file, input, "L", {""});
        const V written = WrittenVertices(Written());
        // Stops here on a wrong count, as the loop below indexes both lists by the written size.
        ASSERT_EQ(written.size(), c.expected.size()) << c.version;
        for (std::size_t i = 0; i < written.size(); ++i)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(written[i][k], c.expected[i][k], 1e-12) << c.version << " " << i;
    }
    file.Open(path, 20);  // a polyline shorter than a millimetre keeps both ends
    // The points are 0.0002 apart and would merge by the rule above, but that would leave one
    // vertex and no segment.
    WriteDxfLwPolyline(file, {P(5, 5, 0, 0.5), P(5, 5.0002)}, "L", {""});
    EXPECT_EQ(WrittenVertices(Written()).size(), 2u);
}

// The fixture's file has not been opened here, so the writer has to refuse the call instead of
// dropping the circle silently.
TEST_F(DxfWriterTest, WriterWithoutTransferIsAnError) {
    EXPECT_THROW(WriteDxfCircle(file, "C", P(0, 0), 1), DxfWriteError);
}

}  // namespace
}  // namespace vialtrix
