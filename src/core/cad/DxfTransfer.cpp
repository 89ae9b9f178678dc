/*
 * Starts the DXF file that carries drawings to the CAD program. StartDxfFile opens it first,
 * because the version the opened file then holds decides its head: above 14 a template copied by
 * CopyDxfTemplate, otherwise a short fixed header.
 */
#include "core/cad/DxfTransfer.h"

#include "core/common/FileIO.h"
#include "core/common/ProgramFolder.h"
#include "core/project/Project.h"

namespace vialtrix {

std::string DxfTransferPath() { return ProgramFile("sec.dxf"); }
std::string DxfHeadTemplatePath() { return ProgramFile("des_proj_ini.dxp"); }
std::string DxfTailTemplatePath() { return ProgramFile("des_proj_fim.dxp"); }

// Rewrites the template line by line with CR LF ends, whether its own lines end in LF or CR LF. A
// template that cannot be read surfaces as DxfWriteError, so callers meet one kind of failure.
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
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = end + 1;
        return line;
    };
    bool more = true;
    while (pos < bytes.size()) {
        std::string line = next(more);
        // The handle seed must lie above the handles in use, so the template's group code and
        // value are read past and a high seed takes their place. The line after them is then
        // written as usual.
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

const char* const kR12Head[] = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  0",
                                 "ENDSEC",   "  0",       "SECTION", "  2",   "ENTITIES"};

}  // namespace

void StartDxfFile(Project& project) {
    DxfTransferFile& file = *project.DxfFile;
    file.Open(DxfTransferPath(), project.AcadParams.MajorVersion);
    if (file.MajorVersion > 14) {
        CopyDxfTemplate(file, DxfHeadTemplatePath());
        return;
    }
    std::string head;
    // The head ends inside an open ENTITIES section, so entities can follow it directly.
    for (const char* line : kR12Head) head.append(line).append("\r\n");
    file.Write(head);
}

}  // namespace vialtrix
