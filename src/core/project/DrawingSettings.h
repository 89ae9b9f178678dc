#pragma once
// The drawing settings: the controls of the "Desenhos" pages (and two tick boxes
// of the general settings page) that every drawing command reads. One table holds
// each control's name, its page, its place in the drawing configuration file
// (.cfd), its initial value and its caption; Settings declares its fields from
// it, the .cfd reader and writer walk it, and the "Desenhos" pages are built
// from it.
//
//   TEXT (name, page, line, column, width, initial text, caption)
//   FLAG (name, page, line, column, initially ticked, caption)          2 columns: digit and blank
//   RADIO(name, page, line, column, width, initial item, caption, item 0, item 1)
//
// Line 0 marks a setting of the pages that the file does not hold (it keeps its
// value when a file is loaded). A colour field's caption is "Cor": the pages show
// it beside the layer before it.

namespace vialtrix {

enum class DrawingPage { Perfil, Planta, Desenhar, Secoes, Auxiliares, Geral };

// clang-format off
#define VIALTRIX_DRAWING_SETTINGS(TEXT, FLAG, RADIO)                                                          \
    TEXT(ppatp, Desenhar, 2, 1, 15, "20", "Altura Total (m)")                                                 \
    TEXT(ppctp, Desenhar, 2, 16, 15, "700", "Comprimento Total (m)")                                          \
    FLAG(ppdp, Perfil, 3, 1, true, "Desenhar Primitivo")                                                      \
    FLAG(ppdg, Perfil, 3, 3, true, "Desenhar greide")                                                         \
    FLAG(pppiv, Perfil, 3, 5, true, "Desenhar PIV's")                                                         \
    FLAG(ppdc, Perfil, 3, 7, true, "Dados das Curvas ")                                                       \
    FLAG(ppen, Perfil, 3, 9, true, "Estacas Notáveis")                                                        \
    FLAG(ppdm, Perfil, 3, 11, true, "Desenhar Malha")                                                         \
    FLAG(ppdq, Perfil, 3, 13, true, "Desenhar Quadro")                                                        \
    FLAG(ppest, Perfil, 3, 15, true, "Estaqueamento")                                                         \
    FLAG(ppdec, Perfil, 3, 17, true, "Declividades")                                                          \
    FLAG(ppct, Perfil, 3, 19, false, "Cota do Terreno")                                                       \
    FLAG(pppg, Perfil, 3, 21, false, "Distância entre Estacas")                                               \
    FLAG(ppcg, Perfil, 3, 23, false, "Cota do Greide")                                                        \
    RADIO(rghv, Perfil, 3, 25, 2, 0, "Quadro", "Horiz", "Vert")                                               \
    FLAG(ppgse, Perfil, 3, 27, false, "Gráfico da S. Elevação")                                               \
    FLAG(ppcv, Perfil, 3, 29, true, "Desenhar Cam. Vegetal")                                                  \
    FLAG(pp1c, Perfil, 3, 31, true, "Desenhar 1ª Categoria")                                                  \
    FLAG(pp2c, Perfil, 3, 33, true, "Desenhar 2ª Categoria")                                                  \
    FLAG(pp3c, Perfil, 3, 35, true, "Desenhar 3ª Categoria")                                                  \
    TEXT(ppldp, Perfil, 4, 1, 30, "Perfil_Primitivo", "Layer do Primitivo")                                   \
    TEXT(ppcdp, Perfil, 4, 31, 5, "1", "Cor")                                                                 \
    TEXT(ppldg, Perfil, 5, 1, 30, "Perfil_Greide", "Layer do Greide")                                         \
    TEXT(ppcdg, Perfil, 5, 31, 5, "7", "Cor")                                                                 \
    TEXT(pplpiv, Perfil, 6, 1, 30, "Perfil_PIV", "Layer dos PIV's")                                           \
    TEXT(ppcpiv, Perfil, 6, 31, 5, "6", "Cor")                                                                \
    TEXT(ppldm, Perfil, 7, 1, 30, "Perfil_Malha", "Layer da Malha")                                           \
    TEXT(ppcdm, Perfil, 7, 31, 5, "252", "Cor")                                                               \
    TEXT(ppldq, Perfil, 8, 1, 30, "Perfil_Quadro", "Layer do Quadro")                                         \
    TEXT(ppcdq, Perfil, 8, 31, 5, "5", "Cor")                                                                 \
    TEXT(pplcv, Perfil, 0, 0, 30, "Perfil_Camada_Vegetal", "Layer da Cam. Vegetal")                           \
    TEXT(ppccv, Perfil, 0, 0, 5, "90", "Cor")                                                                 \
    TEXT(ppl1c, Perfil, 0, 0, 30, "Perfil_Categoria1", "Layer da 1ª Categoria")                               \
    TEXT(ppc1c, Perfil, 0, 0, 5, "120", "Cor")                                                                \
    TEXT(ppl2c, Perfil, 0, 0, 30, "Perfil_Categoria2", "Layer da 2ª Categoria")                               \
    TEXT(ppc2c, Perfil, 0, 0, 5, "30", "Cor")                                                                 \
    TEXT(ppl3c, Perfil, 0, 0, 30, "Perfil_Categoria3", "Layer da 3ª Categoria")                               \
    TEXT(ppc3c, Perfil, 0, 0, 5, "10", "Cor")                                                                 \
    TEXT(ppfpi, Perfil, 9, 1, 5, "1", "Afast. PIV (cm)")                                                      \
    TEXT(pplc, Perfil, 9, 6, 5, "1", "Malha: Linhas das Cotas (m)")                                           \
    TEXT(ppld, Perfil, 9, 11, 5, "10", "Malha: Linha das distâncias (m)")                                     \
    TEXT(pptc, Perfil, 9, 16, 5, "5", "Malha: Texto das cotas (m)")                                           \
    TEXT(ppiest, Perfil, 9, 21, 5, "1", "Quadro: Intervalo do Estaqueamento")                                 \
    TEXT(ppttpiv, Perfil, 10, 1, 10, "1.0 mm", "Tam. Texto dos PIV's")                                        \
    TEXT(ppttdc, Perfil, 10, 11, 10, "1.0 mm", "Tam. Texto dos Dados das Curvas")                             \
    TEXT(pptten, Perfil, 10, 21, 10, "1.0 mm", "Tam. Texto das Estacas Notáveis")                             \
    TEXT(ttm, Perfil, 10, 31, 10, "1.5 mm", "Tam. Texto das Cotas da Malha")                                  \
    TEXT(atq, Perfil, 10, 41, 10, "1.5 mm", "Tam. Texto do Quadro")                                           \
    TEXT(pplgse_ei, Perfil, 11, 1, 30, "Perfil_SupElev_EI", "S. Elevação: Layer do Eixo")                     \
    TEXT(ppcgse_ei, Perfil, 11, 31, 5, "7", "Cor")                                                            \
    TEXT(pplgse_bd, Perfil, 12, 1, 30, "Perfil_SupElev_BD", "S. Elevação: Layer da Borda Direita")            \
    TEXT(ppcgse_bi, Perfil, 12, 31, 5, "1", "Cor")                                                            \
    TEXT(pplgse_be, Perfil, 13, 1, 30, "Perfil_SupElev_BE", "S. Elevação: Layer da Borda Esquerda")           \
    TEXT(ppcgse_be, Perfil, 13, 31, 5, "6", "Cor")                                                            \
    FLAG(ttde, Planta, 14, 1, true, "Desenhar Eixo")                                                          \
    FLAG(ttdr, Planta, 14, 3, true, "Desenhar Revest.")                                                       \
    FLAG(ttdb, Planta, 14, 5, true, "Desenhar Bordo")                                                         \
    FLAG(ttdo, Planta, 14, 7, true, "Desenhar Offset")                                                        \
    FLAG(ttds, Planta, 14, 9, false, "Desenhar Seções ")                                                      \
    FLAG(ttdp, Planta, 14, 11, true, "Desenhar PIH's")                                                        \
    FLAG(ttdc, Planta, 14, 13, true, "Dados das Curvas ")                                                     \
    FLAG(ttest, Planta, 14, 15, true, "Estaqueamento")                                                        \
    FLAG(tten, Planta, 14, 17, true, "Estacas Notáveis")                                                      \
    FLAG(ttdm, Planta, 14, 19, true, "Desenhar Malha")                                                        \
    FLAG(ttdn, Planta, 14, 21, true, "Desenhar Norte")                                                        \
    FLAG(ttct, Planta, 14, 23, true, "Conv.Talude")                                                           \
    TEXT(ttlde, Planta, 15, 1, 30, "Planta_Eixo", "Layer do Eixo")                                            \
    TEXT(ttcde, Planta, 15, 31, 5, "1", "Cor")                                                                \
    TEXT(ttldr, Planta, 16, 1, 30, "Planta_Revestimento", "Layer do Revestimento")                            \
    TEXT(ttcdr, Planta, 16, 31, 5, "2", "Cor")                                                                \
    TEXT(ttldb, Planta, 17, 1, 30, "Planta_Bordo", "Layer do Bordo")                                          \
    TEXT(ttcdb, Planta, 17, 31, 5, "3", "Cor")                                                                \
    TEXT(ttldo, Planta, 18, 1, 30, "Planta_Offset", "Layer do Offset")                                        \
    TEXT(ttcdo, Planta, 18, 31, 5, "4", "Cor")                                                                \
    TEXT(ttlds, Planta, 19, 1, 30, "Planta_Secoes", "Layer das Seções")                                       \
    TEXT(ttcds, Planta, 19, 31, 5, "5", "Cor")                                                                \
    TEXT(ttldp, Planta, 20, 1, 30, "Planta_Pihs", "Layer dos PIH's")                                          \
    TEXT(ttcdp, Planta, 20, 31, 5, "6", "Cor")                                                                \
    TEXT(ttlest, Planta, 21, 1, 30, "Planta_Estaqueamento", "Layer do Estaqueamento")                         \
    TEXT(ttcest, Planta, 21, 31, 5, "10", "Cor")                                                              \
    TEXT(ttldm, Planta, 22, 1, 30, "Planta_Malha", "Layer da Malha")                                          \
    TEXT(ttcdm, Planta, 22, 31, 5, "11", "Cor")                                                               \
    TEXT(ttldn, Planta, 23, 1, 30, "Planta_Norte", "Layer do Norte")                                          \
    TEXT(ttcdn, Planta, 23, 31, 5, "12", "Cor")                                                               \
    TEXT(ttbn, Planta, 23, 36, 30, "Bloco_Norte", "Bloco Norte")                                              \
    TEXT(ttlct, Planta, 24, 1, 30, "Planta_Conv_Talude", "Layer da Conv. Talude")                             \
    TEXT(ttcct, Planta, 24, 31, 5, "7", "Cor")                                                                \
    TEXT(tm, Planta, 25, 1, 5, "2", "Tamanho das Margens (Superior e Inferior) (cm)")                         \
    TEXT(ttafpi, Planta, 25, 6, 5, "2", "Afast. PIH (cm)")                                                    \
    TEXT(ttie, Planta, 25, 11, 5, "1", "Intervalo do Estaqueamento")                                          \
    TEXT(ttim, Planta, 25, 16, 5, "100", "Intervalo da Malha (m)")                                            \
    TEXT(ttdmct, Planta, 25, 21, 5, "0.5", "Conv. Talude: Dmin")                                              \
    TEXT(ttttpi, Planta, 26, 1, 10, "1.0 mm", "Tam. Texto dos PIH's")                                         \
    TEXT(ttttdc, Planta, 26, 11, 10, "1.0 mm", "Tam. Texto dos Dados das Curvas")                             \
    TEXT(ttttest, Planta, 26, 21, 10, "1.0 mm", "Tamanho do Texto do estaqueamento")                          \
    TEXT(dehp, Desenhar, 27, 1, 10, "2000", "Escala 1/ Horizontal:")                                          \
    TEXT(devp, Desenhar, 27, 11, 10, "200", "Escala 1/ Vertical:")                                            \
    TEXT(dcbbp, Desenhar, 27, 21, 10, "2.0 mm", "Tamanho do Texto")                                           \
    TEXT(cbfp, Desenhar, 27, 31, 10, "A3", "Formato")                                                         \
    TEXT(ppef, Desenhar, 27, 41, 10, "10", "Esp. entre Formatos (cm)")                                        \
    FLAG(ppdesf, Desenhar, 28, 1, true, "Desenhar Formatos")                                                  \
    RADIO(rgspacep, Desenhar, 28, 3, 1, 0, "Local do Formato", "Model Space", "Paper Space")                  \
    TEXT(pplfor, Desenhar, 29, 1, 30, "Formato", "Layer dos Formatos")                                        \
    TEXT(ppcfor, Desenhar, 29, 31, 5, "7", "Cor")                                                             \
    FLAG(dbp, Desenhar, 30, 1, false, "Desenhar Bueiros no perfil")                                           \
    TEXT(ppdbl, Desenhar, 30, 3, 30, "Perfil_Bueiro", "Layer dos Bueiros")                                    \
    TEXT(ppdbc, Desenhar, 30, 33, 5, "4", "Cor")                                                              \
    TEXT(ppdbb4, Desenhar, 30, 38, 30, "Bloco_Bueiro40", "Bloco 040")                                         \
    TEXT(ppdbb6, Desenhar, 30, 68, 30, "Bloco_Bueiro60", "Bloco 060")                                         \
    TEXT(deh, Secoes, 31, 1, 10, "200", "Escala 1/ Horizontal:")                                              \
    TEXT(dev, Secoes, 31, 11, 10, "200", "Escala 1/ Vertical:")                                               \
    TEXT(dcbb, Secoes, 31, 21, 10, "1.0 mm", "Tamanho do Texto")                                              \
    TEXT(cbf, Secoes, 31, 31, 10, "A3", "Formato")                                                            \
    FLAG(dpri, Secoes, 32, 1, true, "Primitivo")                                                              \
    FLAG(dpro, Secoes, 32, 3, true, "Projeto")                                                                \
    FLAG(dcv, Secoes, 32, 5, false, "C.Vegetal")                                                              \
    FLAG(drev, Secoes, 32, 7, true, "Revest.")                                                                \
    FLAG(dqua, Secoes, 32, 9, true, "Quadro")                                                                 \
    FLAG(dgra, Secoes, 32, 11, true, "Malha")                                                                 \
    FLAG(dfor, Secoes, 32, 13, true, "Formatos")                                                              \
    FLAG(cbav, Secoes, 32, 15, false, "Indicar Áreas de Corte e Aterro")                                      \
    RADIO(rgspace, Secoes, 32, 17, 2, 0, "Local do Formato", "Model Space", "Paper Space")                    \
    FLAG(d1categ, Secoes, 32, 19, false, "1ª Categoria")                                                      \
    FLAG(d2categ, Secoes, 32, 21, false, "2ª Categoria")                                                      \
    FLAG(d3categ, Secoes, 32, 23, false, "3ª Categoria")                                                      \
    FLAG(checkelevplat, Secoes, 0, 0, false, "Indicar Elevação da Plataforma")                                \
    TEXT(Edit41, Secoes, 33, 1, 30, "Secao_Primitivo", "Layer do Primitivo")                                  \
    TEXT(edit44, Secoes, 33, 31, 5, "1", "Cor")                                                               \
    TEXT(Edit49, Secoes, 34, 1, 30, "Secao_Projeto", "Layer do Projeto")                                      \
    TEXT(edit50, Secoes, 34, 31, 5, "7", "Cor")                                                               \
    TEXT(Edit51, Secoes, 35, 1, 30, "Secao_CVegetal", "Layer da C.Vegetal")                                   \
    TEXT(edit52, Secoes, 35, 31, 5, "3", "Cor")                                                               \
    TEXT(Edit55, Secoes, 36, 1, 30, "Secao_Revestimento", "Layer do Revestimento")                            \
    TEXT(edit56, Secoes, 36, 31, 5, "6", "Cor")                                                               \
    TEXT(Edit42, Secoes, 37, 1, 30, "Secao_Quadro", "Layer do Quadro")                                        \
    TEXT(edit45, Secoes, 37, 31, 5, "5", "Cor")                                                               \
    TEXT(Edit43, Secoes, 38, 1, 30, "Secao_Malha", "Layer da Malha")                                          \
    TEXT(edit46, Secoes, 38, 31, 5, "252", "Cor")                                                             \
    TEXT(Edit47, Secoes, 39, 1, 30, "Formato", "Layer dos Formatos")                                          \
    TEXT(edit48, Secoes, 39, 31, 5, "7", "Cor")                                                               \
    TEXT(edit53, Secoes, 40, 1, 5, "1", "Malha: Cotas (m)")                                                   \
    TEXT(edit54, Secoes, 40, 6, 5, "1", "Malha: Distancia (m)")                                               \
    TEXT(dpap, Secoes, 40, 11, 5, "2", "Distância do Primitivo após Projeto (m)")                             \
    TEXT(eeh, Secoes, 40, 16, 5, "7", "Espaçamento Horizontal entre Eixos (cm)")                              \
    TEXT(eev, Secoes, 40, 21, 5, "1", "Espaçamento Vertical entre Seções (cm)")                               \
    TEXT(eeef, Secoes, 40, 26, 5, "10", "Espaçamento entre Formatos (cm)")                                    \
    TEXT(Edit5, Auxiliares, 41, 1, 30, "PIHs", "Layer dos PIHs")                                              \
    TEXT(Edit8, Auxiliares, 41, 31, 5, "1", "Cor")                                                            \
    TEXT(Edit7, Auxiliares, 42, 1, 30, "Estaqueamento", "Layer do Estaqueamento")                             \
    TEXT(Edit10, Auxiliares, 42, 31, 5, "3", "Cor")                                                           \
    TEXT(Edit11, Auxiliares, 43, 1, 30, "Alinhamento", "Layer do Alinhamento")                                \
    TEXT(Edit12, Auxiliares, 43, 31, 5, "4", "Cor")                                                           \
    TEXT(Edit27, Auxiliares, 44, 1, 30, "Seções_na_planimetria", "Seções Planim")                             \
    TEXT(Edit28, Auxiliares, 44, 31, 5, "22", "Cor")                                                          \
    RADIO(rgsp, Auxiliares, 0, 0, 1, 0, "Seções na Planimetria", "Primitivo", "Projeto")                      \
    TEXT(Edit13, Auxiliares, 45, 1, 30, "Perfil", "Layer do Perfil")                                          \
    TEXT(Edit14, Auxiliares, 45, 31, 5, "5", "Cor")                                                           \
    TEXT(Edit22, Auxiliares, 46, 1, 30, "Perfil_Elevado", "Layer do Perfil Elevado")                          \
    TEXT(Edit23, Auxiliares, 46, 31, 5, "21", "Cor")                                                          \
    TEXT(Edit18, Auxiliares, 47, 1, 30, "PIVs", "Layer dos PIVs")                                             \
    TEXT(Edit19, Auxiliares, 47, 31, 5, "6", "Cor")                                                           \
    TEXT(Edit16, Auxiliares, 48, 1, 30, "Greide", "Layer do Greide")                                          \
    TEXT(Edit17, Auxiliares, 48, 31, 5, "20", "Cor")                                                          \
    TEXT(Edit25, Auxiliares, 49, 1, 30, "Grade", "Layer da Malha do Perfil")                                  \
    TEXT(Edit26, Auxiliares, 49, 31, 5, "253", "Cor")                                                         \
    TEXT(eid, Auxiliares, 50, 1, 5, "10", "Intervalo Dist.")                                                  \
    TEXT(eic, Auxiliares, 50, 6, 5, "1", "Intervalo Cotas")                                                   \
    TEXT(Edit29, Auxiliares, 50, 11, 5, "1.50", "Altura do Observador")                                       \
    TEXT(Edit30, Auxiliares, 50, 16, 5, "1.00", "Altura do Alvo")                                             \
    TEXT(Edit33, Auxiliares, 51, 1, 30, "Plataforma_3D", "Layer Plataforma")                                  \
    TEXT(Edit34, Auxiliares, 51, 31, 5, "32", "Cor")                                                          \
    TEXT(Edit35, Auxiliares, 52, 1, 30, "Sargeta_3D", "Layer Sargeta")                                        \
    TEXT(Edit36, Auxiliares, 52, 31, 5, "132", "Cor")                                                         \
    TEXT(Edit37, Auxiliares, 53, 1, 30, "Talude_3D", "Layer Talude")                                          \
    TEXT(Edit38, Auxiliares, 53, 31, 5, "82", "Cor")                                                          \
    TEXT(Edit39, Auxiliares, 54, 1, 30, "Pavimento_3D", "Layer Pavimento")                                    \
    TEXT(Edit40, Auxiliares, 54, 31, 5, "252", "Cor")                                                         \
    TEXT(editsecaocateg1, Secoes, 55, 1, 30, "Secao_Categoria1", "Layer da 1ª Categoria")                     \
    TEXT(aecorcateg1, Secoes, 55, 31, 5, "130", "Cor")                                                        \
    TEXT(editsecaocateg2, Secoes, 56, 1, 30, "Secao_Categoria2", "Layer da 2ª Categoria")                     \
    TEXT(aecorcateg2, Secoes, 56, 31, 5, "30", "Cor")                                                         \
    TEXT(editsecaocateg3, Secoes, 57, 1, 30, "Secao_Categoria3", "Layer da 3ª Categoria")                     \
    TEXT(aecorcateg3, Secoes, 57, 31, 5, "10", "Cor")                                                         \
    FLAG(destaq, Geral, 58, 1, true, "Desenhar Estaqueamento ao desenhar traçado")                            \
    FLAG(destaqgr, Geral, 58, 3, true, "Desenhar Estaqueamento ao desenhar greide")
// clang-format on

}  // namespace vialtrix
