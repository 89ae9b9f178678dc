#pragma once
// Starting and finishing the DXF transfer file of a drawing command, and its
// import into the CAD program's active drawing.
#include <string>
#include <vector>

#include "cad/DxfDocument.h"
#include "cad/DxfWriters.h"

namespace vialtrix {

struct Project;
class Ui;

std::string DxfTransferPath();      // sec.dxf of the program folder
std::string DxfHeadTemplatePath();  // des_proj_ini.dxp
std::string DxfTailTemplatePath();  // des_proj_fim.dxp

// The application names every drawn entity may carry in its extended data.
const std::vector<std::string>& DrawingApplicationNames();

// The tables the transfer head template holds: layers "0", "TRIANGULACAO",
// "CURVAS_AUXILIARES", "CURVAS_MESTRAS", "GREIDE", the style "Standard" and the
// drawing application names.
DxfHeadTables TransferTemplateTables();

// Appends a template to the transfer; the two lines after a "$HANDSEED" line
// become "  5" and "ffffff". Throws DxfWriteError when it cannot be read.
void CopyDxfTemplate(DxfTransferFile& target, const std::string& templatePath);

// Starts a transfer at the attached CAD program's major version: the release-12
// head up to version 14, the head template above it.
void StartDxfFile(Project& project);

// Ends the transfer and imports it into the active drawing (see the .cpp for the
// text style and event handling around the import). Errors reach the caller.
void FinishDxfAndImport(Project& project, Ui& ui);

}  // namespace vialtrix
