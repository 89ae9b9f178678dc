#pragma once
// The open project in three parts: what its files save (the tables, the per-station
// arrays, the other arrays, the data fields and the settings), the main window's
// state over it (the file open, the rows and tab being edited, the flags of an edit
// in course, the enabled states shown) and the session with the CAD program.
//
// Add a field in the part and section it belongs to. A new per-station array also
// goes into ForEachStationArray, so inserting or removing a station moves it.
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "cad/CadHandles.h"
#include "core/common/StringGrid.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/geometry/alignment/Alignment.h"
#include "core/geometry/profile/Profile.h"
#include "core/project/CadConnection.h"
#include "core/project/HorizontalCurveTab.h"
#include "core/project/MetreStationing.h"
#include "core/project/RecentProjects.h"
#include "core/project/Settings.h"
#include "core/project/SheetState.h"
#include "core/sections/GeologicalProfile.h"
#include "core/sections/Secao.h"
#include "core/sections/SuperelevationDiagram.h"
#include "core/sections/Template.h"
#include "core/sections/TemplateFileCache.h"
#include "core/tables/VolumeColumns.h"

namespace vialtrix {

struct TDelaunay;  // the terrain model

// Draw buttons that follow the tables (UpdateDrawButtons).
struct DrawButtonStates {
    bool bdespih = false;        // "Desenhar PIHs"
    bool bdespiv = false;        // "Desenhar PIVs"
    bool bdestracado = false;    // "Desenhar Traçado"
    bool bdestracado3d = false;  // "Desenhar Traçado 3D"
    bool zper = false;           // "Mostrar no Perfil"
    bool bdesgreide2 = false;    // "Desenhar Greide"
    bool operator==(const DrawButtonStates&) const = default;
};

// One station equation point: from here the stations take a new numbering.
struct TIgualdade {
    std::string EstacaAntiga;    // label in the numbering of the stationing
    std::string EstacaAtual;     // label it takes in the new numbering
    std::string Situacao = "n";  // "n" not yet applied, "v" applied
    bool operator==(const TIgualdade&) const = default;
};

// A "Seção Tipo" cell of the stations table (a template name or "Obra de Arte")
// and where it stands: metres along the road from the first station.
struct TemplateAssignment {
    long double distance = 0;
    std::string label;  // the station it stood at
    std::string cell;
};

// The designer's template assignments as entered, and as the last re-stationing
// placed them. While the table still holds the placed ones, the next re-stationing
// places the entered ones again: an assignment that found no station in one
// stationing finds its own in the next.
struct EnteredTemplates {
    std::vector<TemplateAssignment> entered;
    std::vector<TemplateAssignment> placed;
};

// What the project's files save, and the records computed from it.
struct ProjectData {
    ProjectData();

    // ---- Tables (row 0 holds the titles) ----
    StringGrid pihgrid;       // PIHs, 21 columns; curve type and parameters in hidden 10-17
    StringGrid estgrid;       // stations, 24 columns; its row is the index of every per-station array
    StringGrid getc;          // hidden work table of computed alignment points, 10 columns
    StringGrid pivgrid;       // PIVs, 7 columns; the vertical curve in cells 10-13 beyond them
    StringGrid volgrid;       // volumes, 32 columns + a pair per fixed-area group
    StringGrid veggrid;       // vertices of the area without topsoil
    StringGrid sgnivelgeo;    // boreholes
    StringGrid segrid;        // superelevation per curve
    StringGrid gridelevacao;  // superelevation (crossfall) per station
    StringGrid slgrid;        // widening per curve
    StringGrid gridlargura;   // widths per station
    StringGrid estf;          // stations inserted by the designer ("Inserir Estacas")

    // ---- Per-station arrays ----
    // Element r of the section arrays belongs to station row r (element 0 unused).
    std::vector<TSecao> SecoesPrimitivo;
    std::vector<TSecao> SecoesCamadaVegetal;
    std::vector<TSecao> SecoesPrimeiraCategoria;
    std::vector<TSecao> SecoesSegundaCategoria;
    std::vector<TSecao> SecoesTerceiraCategoria;
    std::vector<TSecao> SecoesProjeto;
    // The six section arrays, in the order of their files: the one list that every
    // pass over them (renaming, inserting, clearing, swapping out) takes.
    static constexpr std::array<std::vector<TSecao> ProjectData::*, 6> kSectionArrays{
        &ProjectData::SecoesPrimitivo,         &ProjectData::SecoesCamadaVegetal,
        &ProjectData::SecoesPrimeiraCategoria, &ProjectData::SecoesSegundaCategoria,
        &ProjectData::SecoesTerceiraCategoria, &ProjectData::SecoesProjeto};
    // Element r - 1 belongs to station row r.
    std::vector<TPerfilGeologico> PerfisGeologicos;
    std::vector<TEstaqueamentoMetro> MetreStationing;
    // The path elements between the stations, read from `estgrid` on the first
    // ask after it changed; never saved.
    const Alignment& alignment() const { return stationsAlignment.Of(estgrid); }
    mutable StationsAlignment stationsAlignment;
    // The grade's tangents and vertical curves, read from `pivgrid` on the first ask
    // after it changed (ConversionError when a cell is not a number); never saved.
    const Profile& profile() const { return pivsProfile.Of(pivgrid); }
    mutable PivsProfile pivsProfile;

    // Calls f(array, offset) for every per-station array; element row + offset of
    // an array belongs to station row `row`.
    template <class F>
    void ForEachStationArray(F&& f) {
        for (std::vector<TSecao> ProjectData::*sections : kSectionArrays) f(this->*sections, 0);
        f(PerfisGeologicos, -1);
        f(MetreStationing, -1);
    }

    // Calls f(array) for each of the six section arrays, in the order of their files.
    template <class F>
    void ForEachSectionArray(F&& f) {
        for (std::vector<TSecao> ProjectData::*sections : kSectionArrays) f(this->*sections);
    }

    // ---- Other arrays ----
    // Tangent lengths taken by each curve: entries 2r - 4 (back) and 2r - 3 (forward) for table row r.
    std::vector<long double> TangentesPIH;
    std::vector<long double> TangentesPIV;
    // The alignment's spiral curves, in pihgrid order.
    std::vector<TMatrizPtsEspiral> SpiralCurves;
    // Station equations in pairs: entry 2k opens a renumbered stretch, 2k + 1 closes it.
    std::vector<TIgualdade> Igualdades;
    // The superelevation diagram of every curve: entry r - 1 for segrid row r.
    std::vector<TElevacao> Elevacoes;
    std::shared_ptr<TDelaunay> ModeloDigital;  // the terrain model in force; empty when none
    TemplateState templateState;               // the template in force, its saved copy and the fixed-area groups
    TemplateFileCache templateFiles;           // lines of the template files read
    // Second axis of the template in force (code 9 on the platform): set by the
    // template check and by CalculateOffsetAxisCoords.
    bool HasSecondAxis = false;
    bool SecondAxisOnLeft = false;
    long double SecondAxisDistance = 0;    // main axis to second axis
    long double SecondAxisLeftWidth = 0;   // second axis to the point of code -5
    long double SecondAxisRightWidth = 0;  // second axis to the point of code 5

    // ---- Project data fields ("Dados do Projeto"); the terrain model file is settings.Edit15 ----
    std::string Edit1;   // "Cliente"
    std::string Edit2;   // "Obra"
    std::string Edit3;   // "Município"
    std::string Edit4;   // "Trecho"
    std::string Edit57;  // "Local"
    std::string Edit59;  // file name of the linked CAD drawing

    bool SuperElevacaoCalculada = false;
    bool SuperLarguraCalculada = false;

    // ---- Settings ----
    Settings settings;
};

// The main window's state over the open project.
struct WindowState {
    std::string ArquivoProjeto;      // full path of the current project file
    bool ProjetoSalvo = true;        // no unsaved change
    bool CarregandoProjeto = false;  // a project file is being read
    std::string NomeEmpresa;         // company name printed in report headers
    int NumMonitores = 1;
    bool EditandoNiveisGeologicos = false;  // the boreholes table has the focus
    bool SuperElevacaoCalculadaNaSessao = false;
    bool TangenteEditada = false;
    int LinhaPIHAtual = 0;                  // pihgrid row being edited
    HorizontalCurveTab horizontalCurveTab;  // the "Curvas Horizontais" tab
    int LinhaPIVAtual = 0;                  // pivgrid row being edited
    bool InterpolacaoPendente = false;
    EnteredTemplates enteredTemplates;  // kept from one re-stationing to the next
    RecentProjectsMenu recentProjects;  // the recent-projects entries of the file menu

    // ---- Enabled states shown by the window ----
    bool ProjectTabsEnabled = false;  // EnableProjectTabs
    DrawButtonStates drawButtons;     // UpdateDrawButtons; all off after ClearProject
};

// The session with the CAD program and what the drawing commands keep between runs.
struct CadSession {
    CadSession();

    tAcadParams AcadParams;
    CadEventSinks EventSinks;
    // The DXF transfer of the drawing command running: one for the program (made by
    // the constructor), shared by the staging copies of a project being read.
    std::shared_ptr<DxfTransferFile> DxfFile;
    // The sheet size, scales and text height the sheet commands keep between runs.
    SheetState sheets;
    // The active text style of the CAD drawing, read by the drawings that write texts.
    std::string CadTextStyleName;
    // `CadEntity`: the PIH or PIV polyline last drawn, picked or reported modified.
    CadEntityPtr LinkedCadEntity;
    bool SalvandoPeloCad = false;
    // The reference profile in the CAD drawing, once PerfilReferenciaLocalizado:
    // a progressiva p and elevation z lie at X = p + OrigemX - ProgressivaInicial,
    // Y = (z - CotaInicial) * Deformacao + OrigemY. The three values stay texts.
    bool PerfilReferenciaLocalizado = false;
    long double PerfilReferenciaOrigemX = 0;
    long double PerfilReferenciaOrigemY = 0;
    std::string PerfilReferenciaDeformacao = "10";
    std::string PerfilReferenciaCotaInicial;
    std::string PerfilReferenciaProgressivaInicial;
};

struct Project : ProjectData, WindowState, CadSession {};

}  // namespace vialtrix
