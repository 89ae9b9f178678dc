/*
 * Carries a drawing into the CAD program through a DXF file in the program folder. StartDxfFile
 * opens the file and writes its head, the drawing command adds its entities, and
 * FinishDxfAndImport writes the tail, closes the file and imports it. The major version kept in
 * the transfer file chooses head, tail and import handling, so both ends follow the same format.
 * Above version 14 head and tail are copied from templates; otherwise they are short texts held
 * here.
 */
#include "core/commands/cadlink/DxfTransfer.h"

#include <filesystem>

#include "core/commands/cadlink/CadLink.h"
#include "core/common/FileIO.h"
#include "core/common/Ui.h"
#include "core/common/ProgramFolder.h"
#include "core/project/Project.h"

namespace vialtrix {

const std::vector<std::string>& DrawingApplicationNames() {
    static const std::vector<std::string> names{"ACAD",
                                                "FORMATO",
                                                "ALINHAMENTOHZMERIVOX",
                                                "ALINHAMENTOVTMERIVOX",
                                                "ALINHAMENTOPIHMERIVOX",
                                                "DESENHOESTAQ",
                                                "PERFILALINMERIVOX",
                                                "PIVALINMERIVOX",
                                                "ESTAQVERT",
                                                "PERFILCVMERIVOX",
                                                "PERFILCAT1MERIVOX",
                                                "PERFILCAT2MERIVOX",
                                                "PERFILCAT3MERIVOX",
                                                "FUROSDESONDAGEM"};
    return names;
}

// These tables are written by hand and not read from the template, so a layer or style changed in
// one has to be changed in the other.
DxfHeadTables TransferTemplateTables() {
    DxfHeadTables t;
    t.layers = {{"0", 7}, {"TRIANGULACAO", 8}, {"CURVAS_AUXILIARES", 9}, {"CURVAS_MESTRAS", 5}, {"GREIDE", 1}};
    t.textStyles = {CadTextStyle{"Standard", 0, "txt"}};
    t.applications = DrawingApplicationNames();
    return t;
}

std::string DxfTransferPath() { return ProgramFile("sec.dxf"); }
std::string DxfHeadTemplatePath() { return ProgramFile("des_proj_ini.dxp"); }
std::string DxfTailTemplatePath() { return ProgramFile("des_proj_fim.dxp"); }

// The result is built in memory and written once, so a template that cannot be read adds nothing
// to the transfer. The FileError is turned into the DxfWriteError that the header promises.
void CopyDxfTemplate(DxfTransferFile& target, const std::string& templatePath) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(templatePath);
    } catch (const FileError& e) {
        throw DxfWriteError(e.what());
    }
    std::string out;
    out.reserve(bytes.size() + 16);
    std::size_t pos = 0;
    // One line of the template without its line end; "" past the end.
    const auto next = [&](bool& more) {
        more = pos < bytes.size();
        if (!more) return std::string();
        std::size_t end = bytes.find('\n', pos);
        // A last line without a line end runs to the end of the bytes; pos then passes the size
        // and ends the loop.
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        // Templates with LF or CRLF line ends both come out with CRLF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = end + 1;
        return line;
    };
    bool more = true;
    while (pos < bytes.size()) {
        std::string line = next(more);
        // The lines "$HANDSEED", "  5", "1A3" come out as "$HANDSEED", "  5", "ffffff": the two
        // lines after the name are read and dropped. The line after them is fetched here and
        // written by the common append below.
        if (line == "$HANDSEED") {
            out += "$HANDSEED\r\n";
            next(more);
            out += "  5\r\n";
            next(more);
            out += "ffffff\r\n";
            line = next(more);
        }
        out += line + "\r\n";
    }
    target.Write(out);
}

namespace {

// DXF pairs of group code and value: a HEADER section holding only the release, then the start of
// ENTITIES. That section stays open for the drawing command's entities and is closed by the ENDSEC
// that FinishDxfAndImport writes.
const char* const kR12Head[] = {"  0",    "SECTION", "  2",    "HEADER", "  9",     "$ACADVER", "  1",
                                "AC1009", "  0",     "ENDSEC", "  0",    "SECTION", "  2",      "ENTITIES"};

}  // namespace

// project.DxfFile must already exist. The version is tested after Open, which receives it from the
// attached CAD program.
void StartDxfFile(Project& project) {
    DxfTransferFile& file = *project.DxfFile;
    file.Open(DxfTransferPath(), project.AcadParams.MajorVersion);
    if (file.MajorVersion > 14) {
        CopyDxfTemplate(file, DxfHeadTemplatePath());
        return;
    }
    std::string head;
    for (const char* line : kR12Head) head.append(line).append("\r\n");
    file.Write(head);
}

namespace {

// Restores what the finish changes around the import, on every way out: the
// application-events sink, the active text style and the height of "STANDARD".
class ImportGuard {
public:
    // Construction changes nothing; the destructor undoes only what DetachSink and ZeroTextHeight
    // recorded.
    explicit ImportGuard(Project& project) : project_(project) {}
    ImportGuard(const ImportGuard&) = delete;
    ImportGuard& operator=(const ImportGuard&) = delete;
    ~ImportGuard() {
        // An exception leaving a destructor would end the program, so a CadError from the text
        // style is swallowed here. The sink is connected again outside the try, so a failure with
        // the style cannot leave it detached.
        try {
            if (standard_) {
                standard_->height = standardHeight_;
                document_->SetActiveTextStyle(activeStyle_);
            }
        } catch (const CadError&) {
        }
        if (sinkDetached_) ConnectCadApplicationEvents(project_);
    }
    void DetachSink() {
        DisconnectCadApplicationEvents(project_);
        sinkDetached_ = true;
    }
    // Makes "STANDARD" (any case) active with height 0 while the active style has a
    // fixed height, so the imported texts keep their own heights.
    void ZeroTextHeight(CadApplication& app, CadDocument& document) {
        CadTextStyle& active = document.ActiveTextStyle();
        // Height 0 means the style fixes no height, so there is nothing to change or restore.
        if (active.height == 0) return;
        CadNamedTable<CadTextStyle>& styles = document.TextStyles();
        for (int i = 0; i < styles.Count(); ++i) {
            CadTextStyle& style = styles.Item(i);
            if (CadUpper(style.name) != "STANDARD") continue;
            // The old values are recorded before the first change, so the destructor can restore
            // them even when one of the following calls throws.
            document_ = &document;
            activeStyle_ = active.name;
            standard_ = &style;
            standardHeight_ = style.height;
            document.SetActiveTextStyle(style.name);
            style.height = 0;
            app.Update();
            return;
        }
    }

private:
    Project& project_;
    bool sinkDetached_ = false;
    CadDocument* document_ = nullptr;
    std::string activeStyle_;
    CadTextStyle* standard_ = nullptr;
    double standardHeight_ = 0;
};

}  // namespace

void FinishDxfAndImport(Project& project, Ui& ui) {
    DxfTransferFile& file = *project.DxfFile;
    const CadPoint origin = MakeCadPoint(0, 0, 0);
    // Taken from the transfer and not from the attached program, so the tail matches the head that
    // was written.
    const int version = file.MajorVersion;
    if (version > 14)
        CopyDxfTemplate(file, DxfTailTemplatePath());
    else
        file.Write("  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    ui.SetStatusText(0, "Finalizando desenho ...");
    file.Close();
    // This shared pointer keeps the application object alive to the end of the function, whatever
    // happens to project.AcadParams.App while messages are processed.
    const std::shared_ptr<CadApplication> app = project.AcadParams.App;
    if (!app) throw CadError("Nenhum programa CAD conectado.");
    // Messages processed here deliver no CAD event: a handler could start a transfer.
    auto hold = app->HoldEvents();
    // Declared after the hold and therefore destroyed before it: style and sink are restored while
    // events are still held.
    ImportGuard guard(project);
    CadDocument& document = app->ActiveDocument();
    if (version > 14) guard.DetachSink();
    if (version > 17) guard.ZeroTextHeight(*app, document);
    ui.ProcessEvents();
    // The stand-in imports at once: nothing to wait for before or after.
    document.Import(file.Path(), origin, 1);
    if (version > 14) {
        app->Update();
        std::error_code ec;
        // The error code overload does not throw, so a file that cannot be deleted does not make a
        // finished import fail.
        std::filesystem::remove(file.Path(), ec);
    }
}

}  // namespace vialtrix
