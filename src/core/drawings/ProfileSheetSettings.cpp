/*
 * Turns the project's text settings into one ProfileSheetSettings, which ProfileSheetWriter then
 * reads while it draws. Fields are filled in a fixed order because later ones use earlier ones:
 * the scale H enters the exaggeration, the text heights, the sheet gap and the PIV offset, and the
 * station interval and notation are needed to read the first station. A setting that cannot be
 * used ends the reading with an exception, so no half-filled result is returned.
 */
#include "core/drawings/ProfileSheetSettings.h"

#include "core/common/NumberText.h"
#include "core/drawings/SheetFormat.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/project/Project.h"

namespace vialtrix {

namespace {

long double NumberSetting(const std::string& text, const char* setting) {
    return ReadNumberSetting(text, setting, false);
}

// The 24 layers of the command in their order, each only when ticked.
std::vector<DrawingLayer> CommandLayers(const Settings& s) {
    // Each row ends with the names of its two settings as text, which must be kept in step with
    // the members before them. The last three rows share the tick ppgse, so those layers come
    // together or not at all.
    return ReadTickedLayers({
        {s.ppdp, s.ppldp, s.ppcdp, "ppldp", "ppcdp"},
        {s.ppcv, s.pplcv, s.ppccv, "pplcv", "ppccv"},
        {s.pp1c, s.ppl1c, s.ppc1c, "ppl1c", "ppc1c"},
        {s.pp2c, s.ppl2c, s.ppc2c, "ppl2c", "ppc2c"},
        {s.pp3c, s.ppl3c, s.ppc3c, "ppl3c", "ppc3c"},
        {s.ppdg, s.ppldg, s.ppcdg, "ppldg", "ppcdg"},
        {s.ppdm, s.ppldm, s.ppcdm, "ppldm", "ppcdm"},
        {s.ppdq, s.ppldq, s.ppcdq, "ppldq", "ppcdq"},
        {s.ppdesf, s.pplfor, s.ppcfor, "pplfor", "ppcfor"},
        {s.pppiv, s.pplpiv, s.ppcpiv, "pplpiv", "ppcpiv"},
        {s.ttde, s.ttlde, s.ttcde, "ttlde", "ttcde"},
        {s.ttdr, s.ttldr, s.ttcdr, "ttldr", "ttcdr"},
        {s.ttdb, s.ttldb, s.ttcdb, "ttldb", "ttcdb"},
        {s.ttdo, s.ttldo, s.ttcdo, "ttldo", "ttcdo"},
        {s.ttdp, s.ttldp, s.ttcdp, "ttldp", "ttcdp"},
        {s.ttds, s.ttlds, s.ttcds, "ttlds", "ttcds"},
        {s.ttct, s.ttlct, s.ttcct, "ttlct", "ttcct"},
        {s.ttdn, s.ttldn, s.ttcdn, "ttldn", "ttcdn"},
        {s.ttdm, s.ttldm, s.ttcdm, "ttldm", "ttcdm"},
        {s.ttest, s.ttlest, s.ttcest, "ttlest", "ttcest"},
        {s.dbp, s.ppdbl, s.ppdbc, "ppdbl", "ppdbc"},
        {s.ppgse, s.pplgse_ei, s.ppcgse_ei, "pplgse_ei", "ppcgse_ei"},
        {s.ppgse, s.pplgse_bd, s.ppcgse_bi, "pplgse_bd", "ppcgse_bi"},
        {s.ppgse, s.pplgse_be, s.ppcgse_be, "pplgse_be", "ppcgse_be"},
    });
}

}  // namespace

ProfileSheetSettings ReadProfileSheetSettings(const Project& project) {
    const Settings& s = project.settings;
    ProfileSheetSettings c;
    // The scale is kept twice: as typed for the sheet frame, and below as the number H.
    c.scaleText = s.dehp;
    c.formatName = s.cbfp;
    c.H = ReadPositiveSetting(s.dehp, "dehp (Escala Horizontal)");
    c.V = ReadPositiveSetting(s.devp, "devp (Escala Vertical)");
    // With H = 2000 and V = 200, E is 10: one metre of elevation is drawn 10 units high, against
    // one unit for a metre of road.
    c.E = c.H / c.V;
    c.TH = ReadTextHeightSetting(s.atq, "atq (Tamanho do Texto do Quadro)", c.H);
    c.TG = ReadTextHeightSetting(s.ttm, "ttm (Tamanho do Texto das Cotas da Malha)", c.H);
    c.TP = ReadTextHeightSetting(s.ppttpiv, "ppttpiv (Tam. Texto dos PIV's)", c.H);
    c.L = ReadPositiveSetting(s.ppctp, "ppctp (Comprimento Total)");
    c.A = ReadPositiveSetting(s.ppatp, "ppatp (Altura Total)");
    // Hundredths of H: a setting of 2 at H = 2000 gives 40 drawing units.
    c.gap = NumberSetting(s.ppef, "ppef (Esp. entre Formatos)") / 100 * c.H;
    // The grid loops advance by multiples of these steps, so a step of zero would never end them.
    c.gridDistance = ReadPositiveSetting(s.ppld, "ppld (Linha das distâncias)");
    c.gridElevation = ReadPositiveSetting(s.pplc, "pplc (Linhas das Cotas)");
    c.labelElevation = ReadPositiveSetting(s.pptc, "pptc (Texto das cotas)");
    c.stationStep = ReadPositiveSetting(s.ppiest, "ppiest (Intervalo do Estaqueamento)");
    c.pivOffset = NumberSetting(s.ppfpi, "ppfpi (Afast. PIV)") * c.H / 100;
    const std::optional<long double> interval = StationInterval(s);
    if (!interval) throw DrawingInputError("A distância entre estacas (incremento) não é um número positivo.");
    c.interval = *interval;
    c.notation = s.rgNotacaoEstaca;
    try {
        // Any failure to read the label becomes a DrawingInputError that quotes the text.
        c.P0 = ParseStationLabel(s.estinicio, c.interval, c.notation);
    } catch (const std::exception&) {
        throw DrawingInputError("A estaca inicial (estinicio) não é uma estaca: \"" + s.estinicio + "\".");
    }
    // Filled by position in the member order of ProfileBands; as all are bools, a swapped pair
    // would still compile.
    c.bands = {s.ppcg, s.ppct, s.pppg, s.ppdec, s.ppest, s.rghv == 1};
    c.superelevationStrip = s.ppgse;
    c.grid = s.ppdm, c.ground = s.ppdp, c.gradeLine = s.ppdg;
    // Same order as geologyLayers below: one index picks both the tick and its layer.
    c.geology = {s.ppcv, s.pp1c, s.pp2c, s.pp3c};
    c.table = s.ppdq, c.notable = s.ppen, c.pivs = s.pppiv, c.curveData = s.ppdc, c.culverts = s.dbp;
    c.formats = s.ppdesf, c.paperSpace = s.rgspacep == 1;
    c.layers = CommandLayers(s);
    // The lines of the profile take their layer names even when not ticked (the
    // import makes a layer it does not know).
    const auto name = [](const std::string& text) { return DrawingLayer{Trim(text), 7}; };
    c.tableLayer = name(s.ppldq), c.gridLayer = name(s.ppldm), c.groundLayer = name(s.ppldp);
    c.gradeLayer = name(s.ppldg), c.pivLayer = name(s.pplpiv), c.formatLayer = name(s.pplfor);
    c.culvertLayer = name(s.ppdbl);
    c.geologyLayers = {name(s.pplcv), name(s.ppl1c), name(s.ppl2c), name(s.ppl3c)};
    // block40 is inserted for a culvert's first mark, block60 for its second.
    c.block40 = Trim(s.ppdbb4), c.block60 = Trim(s.ppdbb6);
    return c;
}

}  // namespace vialtrix
