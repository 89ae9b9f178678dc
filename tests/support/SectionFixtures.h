#pragma once
// Hand-made templates, sections and small projects for the design and volume tests.
#include <string>
#include <utility>
#include <vector>

#include "core/project/Project.h"
#include "core/sections/Secao.h"
#include "core/sections/Template.h"

namespace vialtrix::test {

// A symmetric template: a flat platform of half-width `half` at grade (codes -2, 0, 2
// and edges labelled), cut slopes of `cutRun` horizontal per 1 vertical, fill
// slopes of `fillRun` per 1, each 60 m high; no drains.
std::vector<TSegs> SymmetricTemplate(long double half, long double cutRun, long double fillRun);

// A surface section through (offset, elevation) points of a station on an
// east-running axis: the section line runs south, Este = eixoEste and
// Norte = eixoNorte - offset.
TSecao LineSection(const std::vector<std::pair<long double, long double>>& points, const std::string& name = "0",
                   long double eixoEste = 0, long double eixoNorte = 0);

// The text of a template file of the symmetric template above, with optional
// fixed-area groups (name, area) and a second axis point of code 9 at `secondAxis`
// when it is not 0.
std::string SymmetricTpoText(long double half, long double cutRun, long double fillRun,
                             const std::vector<std::pair<std::string, long double>>& groups = {},
                             long double secondAxis = 0);

// A project of `n` stations 20 m apart on an east-running axis: labels 0, 1, ...,
// progressivas, coordinates, section azimuth 180, grade `grade`, flat ground at
// `ground` from -50 to 50, template `templateName` on the first station, and the
// template folder `folder`.
Project StraightProject(int n, long double grade, long double ground, const std::string& templateName,
                        const std::string& folder);

}  // namespace vialtrix::test
