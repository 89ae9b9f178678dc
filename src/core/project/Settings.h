#pragma once
// The project settings: one field per setting control of the main window, under
// the control's name. An edit is its text, a tick box a bool, a radio group its
// item index. Assigning a field runs nothing; the setters of ProjectConfig.h set
// an edit or a radio group as a user would, running its handler.
#include <string>

#include "core/project/DrawingSettings.h"

namespace vialtrix {

struct Settings {
    // "Dados do Projeto": the terrain model file (also carried by the .cfp file).
    std::string Edit15;

    // "Configurações" / "Geral".
    std::string esectipo = "C:\\merivox\\Tipolar";  // folder of the template files (stored form)
    std::string Edit31 = "20";                      // section width right of the axis (m)
    std::string Edit32 = "20";                      // section width left of the axis (m)
    int rgNotacaoEstaca = 0;                        // 0 "Estacas", 1 "Kilometragem"
    bool cbSalvarCad = false;                       // "Salvar CAD/Projeto Automaticamente"
    // "destaq" and "destaqgr" of this page are drawing settings (below).
    bool checkSink = false;  // "Desativar Reação ao AutoCAD"

    // "Dados da Rodovia": class 0-5 ("Classe 0" ... "Classe 4-B"), relief 0-2
    // ("Plano", "Ondulado", "Montanhoso"), and the design criteria that follow
    // from them (read-only fields, written by ApplyDesignCriteria).
    int groupclasse = 0;
    int grouprelevo = 0;
    std::string editvelocdiret;                 // design speed (km/h)
    std::string editraiomin;                    // minimum radius (m)
    std::string editrampamax;                   // maximum grade (%)
    std::string editkminconvexa;                // minimum K, crest curves
    std::string editkminconcava;                // minimum K, sag curves
    std::string editsuperelevperc;              // maximum superelevation (%)
    std::string editlarguratotaldapistapadrao;  // total carriageway width (m)
    int SuperElevacaoMaxima = 0;                // maximum superelevation of the class (%)

    // "Processos Automáticos / Mensagens".
    bool estbox = false;              // "Estaqueamento"
    bool Greidebox = false;           // "Greide"
    bool projbox = true;              // "Projeto"
    bool volbox = true;               // "Volume"
    bool autobox = true;              // "Atualizar Desenho Automaticamente"
    bool checkelevacao = false;       // "Super Elevação"
    bool checklargura = false;        // "Super Largura"
    bool checkperfgeo = true;         // "Perfil Geológico"
    bool cbinter = false;             // "Interpolar Estaqueamento e Seções Transversais Automaticamente"
    bool nmdt = false;                // "Não Interpolar Nada (Usar Levantamento Convencional)"
    bool redperfil = false;           // "Redesenhar Perfil ao Modificar Traçado"
    bool checkextenc = true;          // "Extender/Encolher Final do Projeto Vertical"
    bool checkraiominimo = false;     // "Verificar Raio Mínimo"
    bool checkcomptransicao = false;  // "Verificar Comprimento de Transição"
    bool checkrampamaxima = false;    // "Verificar Rampa Máxima"
    bool checkcompminimocv = false;   // "Verificar Comprimento Mínimo da Curva Vertical"

    // "Cálculo de Super Elevação e Super Largura".
    int radiogabarito = 0;           // 0 "Veículos CO", 1 "Veículos SR", 2 "Definir Gabarito"
    std::string editlargurafisica;   // vehicle width L (m)
    std::string editdistanciaeixo;   // wheelbase E (m)
    std::string editbalancodireito;  // front overhang F (m)
    int groupsimetriasl = 0;         // 0 "Distribuição Simétrica", 1 "Distribuição Assimétrica"

    // "Cálculo de Volume".
    bool cbvsarg = false;               // "Calcular Volume de Sarjeta Separado"
    bool nccv = true;                   // "Calcular Camadas Geológicas"
    bool checkvolumeinclinado = false;  // "Volume Baseado em Distância Inclinada"
    std::string fatempolcv = "1.30";    // swell factor, general
    std::string fatempol1c = "1.30";    // swell factor, first category
    std::string fatempol2c = "1.30";    // swell factor, second category
    std::string fatempol3c = "1.30";    // swell factor, third category

    // Below the settings pages: the configuration file last read or written.
    std::string labelconfiguracao;

    // Settings on other pages.
    std::string incremento = "20";  // station interval (m), "Distância entre Estacas"
    std::string estinicio = "0";    // label of the first station, "Estaca Inicial"
    std::string Edit20 = "100";     // "Zoom no Traçado"
    std::string Edit21 = "50";      // "Zoom no Perfil"
    std::string zmh = "15";         // "Zoom Mínimo", horizontal curves page
    std::string zmv = "15";         // "Zoom Mínimo", vertical curves page
    std::string acv = "0";          // "Altura da Camada Vegetal"

    // The "Desenhos" pages (and "destaq", "destaqgr" above): see DrawingSettings.h.
#define VIALTRIX_TEXT_FIELD(name, page, line, column, width, initial, caption) std::string name = initial;
#define VIALTRIX_FLAG_FIELD(name, page, line, column, initial, caption) bool name = initial;
#define VIALTRIX_RADIO_FIELD(name, page, line, column, width, initial, caption, item0, item1) int name = initial;
    VIALTRIX_DRAWING_SETTINGS(VIALTRIX_TEXT_FIELD, VIALTRIX_FLAG_FIELD, VIALTRIX_RADIO_FIELD)
#undef VIALTRIX_TEXT_FIELD
#undef VIALTRIX_FLAG_FIELD
#undef VIALTRIX_RADIO_FIELD

    bool operator==(const Settings&) const = default;
};

}  // namespace vialtrix
