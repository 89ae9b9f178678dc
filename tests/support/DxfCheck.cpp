/*
 * Checks drawings by handing them to outside programs through the shell and returning what those
 * print as text. The Python checks differ in script and options but share one runner, which merges
 * error output into the report, so a script that crashes shows its traceback there.
 * SheetLayoutPassed reads a verdict from the last line of such a report. The LibreCAD check
 * instead judges by the size of the PDF left on disk.
 */
#include "support/DxfCheck.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace vialtrix::test {

namespace {

// Exit status is dropped, so callers can judge only by the text. Lines longer than the buffer
// arrive in pieces and are joined again by the appending.
std::string Run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // A failed start is returned as ordinary report text; the deleter is not called on a null
    // pipe.
    if (!pipe) return "popen failed";
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out;
}

}  // namespace

// The first line of the result holds the counts, summed over the recovery pass and a second audit
// of the loaded document; at most five messages follow. Trailing newlines are stripped so that a
// test can compare the text directly.
std::string EzdxfAudit(const std::string& dxfPath) {
    // Debian's own python3 sees python3-ezdxf.
    const std::string script =
        "import sys\n"
        "from ezdxf import recover\n"
        "doc, a = recover.readfile(sys.argv[1])\n"
        "b = doc.audit()\n"
        "msgs = [e.message for e in list(a.errors) + list(a.fixes) + list(b.errors) + list(b.fixes)]\n"
        "print('errors %d fixes %d entities %d' % (len(a.errors) + len(b.errors), len(a.fixes) + len(b.fixes), "
        "len(doc.modelspace())))\n"
        "for m in msgs[:5]: print(m)\n";
    // The script is written beside the drawing, so that folder must be writable; it is removed
    // again after the run.
    const std::string scriptPath = dxfPath + ".audit.py";
    if (FILE* f = std::fopen(scriptPath.c_str(), "w")) {
        std::fputs(script.c_str(), f);
        std::fclose(f);
    }
    std::string out = Run("/usr/bin/python3 '" + scriptPath + "' '" + dxfPath + "' 2>&1");
    std::filesystem::remove(scriptPath);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

namespace {

// The options are appended as they stand, so each must bring its own leading space. Paths stand in
// single quotes and may hold spaces, but no single quote.
std::string RunLayoutCheck(const std::string& dxfPath, const std::string& folder, const std::string& options) {
    const std::filesystem::path script =
        std::filesystem::path(VIALTRIX_SOURCE_DIR) / "tests" / "scripts" / "sheet_layout_check.py";
    return Run("/usr/bin/python3 '" + script.string() + "' '" + dxfPath + "' '" + folder + "'" + options + " 2>&1");
}

std::string BackgroundOption(const std::string& layer) {
    return layer.empty() ? "" : " --background-layer '" + layer + "'";
}

}  // namespace

// The strict check is the default: textsApart and linesClearOfTexts add an option only when false,
// to relax it, whereas sections adds one when true.
std::string SheetLayoutReport(const std::string& dxfPath, const std::string& folder, bool sections, bool textsApart,
                              bool linesClearOfTexts, const std::string& backgroundLayer) {
    return RunLayoutCheck(dxfPath, folder,
                          std::string(sections ? " --sections" : "") + (textsApart ? "" : " --texts-may-overlap") +
                              (linesClearOfTexts ? "" : " --lines-may-cross") + BackgroundOption(backgroundLayer));
}

std::string SheetLayoutFaults(const std::string& dxfPath, const std::string& folder,
                              const std::string& backgroundLayer) {
    return RunLayoutCheck(dxfPath, folder, " --every-fault" + BackgroundOption(backgroundLayer));
}

std::string TextLayoutReport(const std::string& dxfPath, const std::string& folder) {
    return RunLayoutCheck(dxfPath, folder, " --without-sheets");
}

std::string ProfileSheetReport(const std::string& dxfPath, const std::string& roadJson) {
    const std::filesystem::path script =
        std::filesystem::path(VIALTRIX_SOURCE_DIR) / "tests" / "scripts" / "profile_sheet_check.py";
    return Run("/usr/bin/python3 '" + script.string() + "' '" + dxfPath + "' '" + roadJson + "' 2>&1");
}

namespace {

// The arguments go in unquoted because the callers quote each value themselves; the first word,
// plan or alignment, selects the mode.
std::string RunStationLabelsCheck(const std::string& arguments) {
    const std::filesystem::path script =
        std::filesystem::path(VIALTRIX_SOURCE_DIR) / "tests" / "scripts" / "station_labels_check.py";
    return Run("/usr/bin/python3 '" + script.string() + "' " + arguments + " 2>&1");
}

}  // namespace

std::string PlanStationNumbersReport(const std::string& dxfPath, const std::string& layer,
                                     const std::string& wholeStations) {
    return RunStationLabelsCheck("plan '" + dxfPath + "' '" + layer + "' '" + wholeStations + "'");
}

std::string AlignmentStationLabelsReport(const std::string& dxfPath, const std::string& layer) {
    return RunStationLabelsCheck("alignment '" + dxfPath + "' '" + layer + "'");
}

// For "a\nok 3\n" the end moves back to 6, the newline is found at 1 and the comparison starts at
// 2, which passes. An empty report fails, as does a last line of "ok" without the space.
bool SheetLayoutPassed(const std::string& report) {
    std::size_t end = report.size();
    while (end > 0 && report[end - 1] == '\n') --end;
    const std::size_t last = report.rfind('\n', end == 0 ? 0 : end - 1);
    return report.compare(last == std::string::npos ? 0 : last + 1, 3, "ok ") == 0;
}

// Returns -1 when LibreCAD is not installed, so a test can tell that from 0, which means no PDF
// could be measured.
long LibreCadPdfSize(const std::string& dxfPath) {
    if (!std::filesystem::exists("/usr/bin/librecad")) return -1;
    const std::filesystem::path pdf = std::filesystem::path(dxfPath).replace_extension(".pdf");
    // A PDF left from an earlier run would otherwise be measured as the result of this one.
    std::filesystem::remove(pdf);
    const std::filesystem::path folder = std::filesystem::path(dxfPath).parent_path();
    Run("cd '" + folder.string() + "' && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp librecad dxf2pdf -a '" +
        std::filesystem::path(dxfPath).filename().string() + "' 2>&1");
    std::error_code ec;
    const auto size = std::filesystem::file_size(pdf, ec);
    return ec ? 0 : static_cast<long>(size);
}

}  // namespace vialtrix::test
