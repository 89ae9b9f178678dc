/*
 * Describes, as fixed data, which entries the panels show for each curve type in the table; no
 * widgets are created here. CurvePanelLayoutAt looks up a combo index in the table of Layouts(),
 * which is built on the first request with the help of KeyPointLabels, KeyPoint and Centre. A
 * layout has two halves, each a title with its groups, and a group lists entries by name, caption
 * and kind. The names are plain strings, so code that finds controls by them, as IsTangentField
 * does, depends on their exact spelling.
 */
#include "ui/geometry/horizontal/CurvePanelLayouts.h"

#include <map>
#include <string>

#include "core/project/HorizontalCurveTab.h"

namespace vialtrix::ui {

namespace {

using K = PanelEntryKind;

// A key point's group: its station, Norte and Este labels, captioned or showing
// their own "Norte: " texts. The station's text always names itself ("Estaca: ").
PanelGroup KeyPointLabels(const std::string& title, const std::string& station, const std::string& north,
                          const std::string& east, bool captioned) {
    // The order is station, north, east, and all three are labels, so a key point is shown and not
    // typed. The flag changes the captions of north and east only. Names are passed one by one for
    // points that do not follow the prefix pattern, such as "lbestpc" or "lbpcestrev1", where
    // "est" stands inside the name.
    return {title,
            {{station, "", K::Label},
             {north, captioned ? "Norte" : "", K::Label},
             {east, captioned ? "Este" : "", K::Label}}};
}

// The same with the labels named after one prefix ("lbts" -> "lbtsest", "lbtsn", "lbtse").
PanelGroup KeyPoint(const std::string& title, const std::string& prefix, bool captioned) {
    // The suffixes are joined to the prefix without a separator, so "lbcompts" gives
    // "lbcomptsest", "lbcomptsn" and "lbcomptse". A prefix may therefore already end in similar
    // letters: "lbeest" becomes "lbeestest" for the station. Changing a suffix here would rename
    // these labels in every layout that uses KeyPoint.
    return KeyPointLabels(title, prefix + "est", prefix + "n", prefix + "e", captioned);
}

// A centre shown in two edits that cannot be typed into.
PanelGroup Centre(const std::string& title, const std::string& north, const std::string& east) {
    // Both coordinates are ShownEdit entries, unlike those of key points, which are labels. The
    // first name is the north one; swapping the arguments would put each coordinate under the
    // other's caption.
    return {title, {{north, "Norte:", K::ShownEdit}, {east, "Este:", K::ShownEdit}}};
}

// The keys are combo indices: 1 to 10 and kOvalPanels, which must differ from those ten because a
// map keeps only the first of two entries with equal keys. In each entry the first title and
// groups make one half and the second pair the other. Entries of kind Edit stand only in the first
// half; the second holds labels and ShownEdit entries. Centres may be split between the halves:
// layout 4 has centres 1 and 2 in the first and centre 3 in the second. The oval layout has no
// Edit entry at all.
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
        {3,
         {"Curva Composta 2 Centros",
          {{"",
            {{"AlignEditr1ccc2", "Raio 1 - R1(m)", K::Edit},
             {"AlignEditr2ccc2", "Raio 2 - R2(m)", K::Edit},
             {"AlignEditd1ccc2", "Deflexão 1 (º)", K::Edit},
             {"AlignEditd2ccc2", "Deflexão 2 (º)", K::Edit},
             {"AlignEditdtccc2", "Deflex. Total (º)", K::ShownEdit},
             {"AlignEditt1ccc2", "Tang.1 - T1 (m)", K::Edit},
             {"AlignEditt2ccc2", "Tang.2 - T2 (m)", K::Edit}}},
           Centre("Centro 1", "centro1norte", "centro1este"),
           Centre("Centro 2", "centro2norte", "centro2este")},
          "Curva Composta 2 Centros",
          {KeyPointLabels("PC", "lbestpc", "lbnpc", "lbepc", false),
           KeyPointLabels("PCC", "lbestpcc", "lbnpcc", "lbepcc", false),
           KeyPointLabels("PT", "lbestpt", "lbnpt", "lbept", false)}}},
        {4,
         {"Curva Composta 3 Centros",
          {{"",
            {{"aedtccc3", "Deflexão Total:", K::ShownEdit},
             {"aed1ccc3", "Deflexão 1:", K::Edit},
             {"aed2ccc3", "Deflexão 2:", K::Edit},
             {"aed3ccc3", "Deflexão 3:", K::Edit},
             {"aer1ccc3", "Raio 1:", K::Edit},
             {"aer2ccc3", "Raio 2:", K::Edit},
             {"aer3ccc3", "Raio 3:", K::Edit},
             {"Label332", "Tangente 1:", K::Label},
             {"Label333", "Tangente 2:", K::Label}}},
           Centre("Centro 1", "aec1n", "aec1e"),
           Centre("Centro 2", "aec2n", "aec2e")},
          "Curva Composta 3 Centros",
          {Centre("Centro 3", "aec3n", "aec3e"), KeyPoint("PC", "lbpc", false), KeyPoint("PCC1", "lbpcc1", false),
           KeyPoint("PCC2", "lbpcc2", false), KeyPoint("PT", "lbpt", false)}}},
        {5,
         {"(acesso-tipo DERSA/SP) Composta - 3 Centros ",
          {{"",
            {{"editc3afast", "Afastamento", K::Edit},
             {"editc3raio1", "Raio 1", K::Edit},
             {"editc3raio2", "Raio 2", K::Edit},
             {"editc3raio3", "Raio 3", K::ShownEdit},
             {"Label328", "Deflexão 1", K::Label},
             {"Label329", "Deflexão 2", K::Label},
             {"Label330", "Deflexão 3", K::Label},
             {"Label331", "Tangente", K::Label}}},
           Centre("Centro 1", "editcen1n", "editcen1e"),
           Centre("Centro 2", "editcen2n", "editcen2e")},
          "(acesso-tipo DERSA/SP) Composta - 3 Centros ",
          {Centre("Centro 3", "editcen3n", "editcen3e"), KeyPointLabels("PC", "lbpc3est", "lbpc3n", "lbpc3e", false),
           KeyPointLabels("PCC1", "lbpcc13est", "lbpcc13n", "lbpcc13e", false),
           KeyPointLabels("PCC2", "lbpcc23est", "lbpcc23n", "lbpcc23e", false),
           KeyPointLabels("PT", "lbpt3est", "lbpt3n", "lbpt3e", false)}}},
        {6,
         {"Curva Reversa",
          {{"1ª Curva",
            {{"aeraiorev1", "Raio:", K::Edit},
             {"aetangrev1", "Tangente:", K::Edit},
             {"aeafastrev1", "Afastamento:", K::Edit},
             {"aemeiarev1", "Meia Ordenana:", K::Edit},
             {"aedesenrev1", "Desenvolv.:", K::Edit}}},
           {"2ª Curva",
            {{"aeraiorev2", "Raio:", K::ShownEdit},
             {"aetangrev2", "Tangente:", K::ShownEdit},
             {"aeafastrev2", "Afastamento:", K::ShownEdit},
             {"aemeiarev2", "Meia Ordenada:", K::ShownEdit},
             {"aedesenrev2", "Desenvolv.:", K::ShownEdit}}},
           Centre("Centro 1", "aecen1n", "aecen1e")},
          "Curva Reversa",
          {Centre("Centro 2", "aecen2n", "aecen2e"),
           KeyPointLabels("PC", "lbpcestrev1", "lbpcnrev1", "lbpcerev1", false),
           KeyPointLabels("PT = PC", "lbptpcest", "lbptpcn", "lbptpce", false),
           KeyPointLabels("PT", "lbptestrev2", "lbptnrev2", "lbpterev2", false)}}},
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
        {kOvalPanels,
         {"Curva Clotóide Oval",
          {{"",
            {{"editovtang", "Tang. Entrada", K::ShownEdit},
             {"editovparament", "Espiral Entrada", K::ShownEdit},
             {"editovraio1", "Raio Circular 1", K::ShownEdit},
             {"editovparam", "Clotóide", K::ShownEdit},
             {"editovraio2", "Raio Circular 2", K::ShownEdit},
             {"editovparamsai", "Espiral Saída", K::ShownEdit}}},
           Centre("Centro Circular 1", "ovcen1n", "ovcen1e"),
           Centre("Centro Circular 2", "ovcen2n", "ovcen2e")},
          "Curva Clotóide Oval",
          {KeyPoint("TS", "lbovts", false), KeyPoint("SC", "lbovsc", false), KeyPoint("CO", "lbovco", false),
           KeyPoint("OC", "lbovoc", false), KeyPoint("CS", "lbovcs", false), KeyPoint("ST", "lbovst", false)}}},
    };
    // The table is a static local, built once and constant from then on, so this reference stays
    // valid after the call, and so do pointers to its entries.
    return layouts;
}

}  // namespace

// Gives a pointer into the shared table, which the caller must not delete. An index without an
// entry gives nullptr, so the result has to be tested before use. Index 3, for example, gives the
// layout with two centres and the key points PC, PCC and PT.
const CurvePanelLayout* CurvePanelLayoutAt(int comboIndex) {
    const auto& layouts = Layouts();
    // find() is used because operator[] would need a table that can change, and would add an empty
    // layout for an unknown index.
    const auto it = layouts.find(comboIndex);
    return it == layouts.end() ? nullptr : &it->second;
}

// The whole name must match, so in the table this picks only the two tangent edits of layout 1.
// Tangents of other layouts, such as "stangsai", "edittinvtangent" or "aetangrev1", give false
// although their names contain similar text. Renaming the entries "tangent" or "tangsai" in the
// table means changing this test as well.
bool IsTangentField(const std::string& name) { return name == "tangent" || name == "tangsai"; }

}  // namespace vialtrix::ui
