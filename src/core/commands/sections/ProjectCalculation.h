#pragma once
// "Calcular Projeto": the design section of every station from its template and
// its ground section, then the volumes; the second axis of the template placed at
// every station; the commands that start the calculation.
#include <string>

#include "core/commands/sections/StationAdaptation.h"

namespace vialtrix {

struct Project;
class Ui;

// Reads every template the stations name, once each, before a calculation changes
// anything; the template in force stays. False, after logging the abort, for a
// template of an older version or one whose platform lacks its left edge, axis or
// right edge; a template file that the reader refuses throws its TemplateFileError,
// which names the file read, the line and the reason. A missing file is left to the
// calculation, which stops at the station that names it.
bool StationTemplatesUsable(Project& project, Ui& ui);

// Builds the design sections of all stations (SecoesProjeto), then the volumes when
// "Volume" is ticked; the templates are checked first (StationTemplatesUsable). False
// when a check stopped it: the process log holds the reason and "------> Cálculo do
// Projeto Abortado. <------"; the stations before the failing one keep their new
// sections. A widening to run again with an incomplete design vehicle stops it
// before anything changes.
bool CalculateProject(Project& project, Ui& ui);

// The second axis (platform point of code 9) of the template in force, placed at
// every station into columns 22 and 23; columns emptied without a second axis.
void CalculateOffsetAxisCoords(Project& project);

// After a command emptied the volumes because its stations changed (`heldVolumes`: the
// table held volumes before it; `why`: what changed): the process log says they were
// emptied and why ("Análise do Processo"). Nothing when the table holds volumes again
// or held none.
void ReportEmptiedVolumes(const Project& project, Ui& ui, bool heldVolumes, const std::string& why);
// The same, but with "Projeto" and "Volume" ticked among the automatic processes (and
// the first station naming a template) the project is calculated again, and with it
// the volumes; a calculation that stops logs its own reason.
void RecalculateEmptiedVolumes(Project& project, Ui& ui, bool heldVolumes, const std::string& why);

// "Calcular Projeto": the volumes emptied, the calculation, the second axis, the end
// of the process. A template that cannot be used or an incomplete design vehicle stops
// it before anything changes.
void bcalcprojClick(Project& project, Ui& ui);
// "Calcular Volume": as above; the volumes computed once.
void SpeedButton4Click(Project& project, Ui& ui);
// "Calcular Volume de Sarjeta Separado" changed.
void cbvsargClick(Project& project, Ui& ui);
// "Volume Baseado em Distância Inclinada" changed (the box holds its new state).
void checkvolumeinclinadoClick(Project& project, Ui& ui);

// Walks the stations in order and brings each station's template into force: a
// template name reads its file, an empty cell or "Obra de Arte" keeps the template
// read last (as read, before any change for a curve). The template in force is then
// adapted to the station's place in a curve (AdaptationAt, Adapt); with a Ui the
// status bar follows it and a platform that cannot be widened is logged.
class StationTemplateWalk {
public:
    explicit StationTemplateWalk(Project& project, Ui* ui = nullptr);
    enum class Result { Ok, Missing, Outdated, NoFirstTemplate };
    Result Step(int row);
    bool Structure() const { return structure_; }            // the station belongs to a structure
    const std::string& StoredPath() const { return path_; }  // of the template read last
    // The station lies in a curve's superelevation run without its crossfall row.
    bool CrossfallRowMissing() const { return last_.crossfallRowMissing; }

private:
    Project& project_;
    Ui* ui_;
    CurveRuns runs_;  // the curves' superelevation runs, read once
    bool structure_ = false;
    std::string path_;
    bool adapted_ = false;       // the template in force was changed for a curve
    StationAdaptation last_;     // the adaptation it was changed by
    AdaptationOutcome outcome_;  // and what that did
};

}  // namespace vialtrix
