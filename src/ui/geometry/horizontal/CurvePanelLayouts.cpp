#include "ui/geometry/horizontal/CurvePanelLayouts.h"

#include <map>
#include <string>

namespace vialtrix::ui {

namespace {

using K = PanelEntryKind;

// A key point's group: its station, Norte and Este labels ("lbts" -> "lbtsest",
// "lbtsn", "lbtse"), captioned or showing their own "Norte: " texts.
PanelGroup KeyPoint(const std::string& title, const std::string& prefix, bool captioned) {
    return {title,
            {{prefix + "est", captioned ? "Estaca" : "", K::Label},
             {prefix + "n", captioned ? "Norte" : "", K::Label},
             {prefix + "e", captioned ? "Este" : "", K::Label}}};
}

const std::map<int, CurvePanelLayout>& Layouts() {
    static const std::map<int, CurvePanelLayout> layouts = {
        {1,
         {"Curva de Transição",
          {{"",
            {{"re1", "Espiral Entrada", K::Edit},
             {"re2", "Espiral Saída", K::Edit},
             {"rc", "Raio Circular", K::Edit},
             {"rafast", "Afastamento", K::Edit},
             {"tangent", "Tang. Entrada", K::Edit},
             {"tangsai", "Tang. Saída", K::Edit},
             {"lacl", "Ângulo Central Circular:", K::Label},
             {"desencirc", "Desenvolvimento Circular:", K::Label}}}},
          "Curva de Transição",
          {{"", {{"lsminimo", "", K::Label}, {"lsmaximo", "", K::Label}}},
           KeyPoint("TS Entrada", "lbcompts", true),
           KeyPoint("SC", "lbcompsc", true),
           KeyPoint("CS", "lbcompcs", true),
           KeyPoint("ST Saída", "lbcompst", true)}}},
        {2,
         {"Curva de Transição Inversa",
          {{"",
            {{"edittinvraio", "Raio Circular", K::Edit},
             {"edittinvent", "Espiral Entrada", K::Edit},
             {"edittinvsai", "Espiral Saída", K::Edit},
             {"edittinvtangent", "Tang. Entrada", K::ShownEdit},
             {"edittinvtangsai", "Tang. Saída", K::ShownEdit}}}},
          "Curva de Transição Inversa",
          {KeyPoint("TS", "lbinvts", false), KeyPoint("SC", "lbinvsc", false), KeyPoint("CS", "lbinvcs", false),
           KeyPoint("ST", "lbinvst", false)}}},
        {7,
         {"Curva Espiral-Espiral",
          {{"",
            {{"aeespent", "Espiral Entrada", K::Edit},
             {"lbtang1", "", K::Label},
             {"aeespsai", "Espiral Saída", K::Edit},
             {"lbtang2", "", K::Label}}}},
          "Curva Espiral-Espiral",
          {KeyPoint("TS", "lbeets", false), KeyPoint("SS", "lbeess", false), KeyPoint("ST", "lbeest", false)}}},
        {8,
         {"Espiral de Entrada",
          {{"", {{"editcompespent", "Comprimento da Espiral:", K::Edit}}}},
          "Espiral de Entrada",
          {KeyPoint("TS", "lbtsespent", false), KeyPoint("ST", "lbstespent", false)}}},
        {9,
         {"Espiral de Saída",
          {{"", {{"editcompespsai", "Comprimento da Espiral:", K::Edit}}}},
          "Espiral de Saída",
          {KeyPoint("TS", "lbtses", false), KeyPoint("ST", "lbstes", false)}}},
        {10,
         {"Curva de Circular Espiral",
          {{"",
            {{"sre2", "Espiral Saída", K::Edit},
             {"src", "Raio Circular", K::Edit},
             {"srafast", "Afastamento", K::Edit},
             {"stangsai", "Tang. Saída", K::ShownEdit},
             {"slacl", "Ângulo Central Circular:", K::Label},
             {"sdesencirc", "Desenvolvimento Circular:", K::Label}}}},
          "Curva Circular Espiral",
          {{"SC", {{"lbscscn", "Norte", K::Label}, {"lbscsce", "Este", K::Label}}},
           KeyPoint("CS", "lbsccs", true),
           KeyPoint("ST Saída", "lbscst", true)}}},
    };
    return layouts;
}

}  // namespace

const CurvePanelLayout* CurvePanelLayoutAt(int comboIndex) {
    const auto& layouts = Layouts();
    const auto it = layouts.find(comboIndex);
    return it == layouts.end() ? nullptr : &it->second;
}

bool IsTangentField(const std::string& name) { return name == "tangent" || name == "tangsai"; }

}  // namespace vialtrix::ui
