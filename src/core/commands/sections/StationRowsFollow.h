#pragma once
// The tables of one row per station (the crossfalls gridelevacao and the widths
// gridlargura) kept in step with the stations table after its rows changed.
namespace vialtrix {

struct Project;
class Ui;

// After stations were inserted, removed or merged (the key points of the grade placed
// again, a project read): each filled per-station table holds one row for every
// station and no more, in station order. A row stays with the station of its
// progressiva, values and all; a station without one gets its template's crossfalls
// and widths, and in a curve the values the curve's superelevation diagram and
// widening give at its progressiva. Where the diagrams are not at hand (a project
// just opened) and a new station lies in a curve's run, the superelevation is worked
// out again (its refusals in the box "Erro Calculo Super Elevação"). A table never
// filled (its title row and one empty row) stays so.
void FollowStationRows(Project& project, Ui& ui);

// The per-station tables of a project just read put in step with its stations without
// working anything out: each row stays with the station of its progressiva, as read;
// a station without one (rows saved out of step) gets an empty row, not its own: the
// project calculation refuses such a station in a curve rather than build its section
// level, and nothing is written for it until its curve is calculated again.
void PutStationRowsInStep(Project& project);

}  // namespace vialtrix
