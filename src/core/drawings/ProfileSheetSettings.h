#pragma once
// The settings of "Desenhar Planta e Perfil", read and checked once before the
// drawing: scales and exaggeration, text heights, the sheets' stretch of road, the
// ticked bands and parts, and the layers the profile draws on.
#include <array>
#include <string>
#include <vector>

#include "core/drawings/DrawingFrame.h"
#include "core/drawings/ProfileSheetLayout.h"

namespace vialtrix {

struct Project;

struct ProfileSheetSettings {
    long double H = 0, V = 0, E = 1;
    long double TH = 0, TG = 0, TP = 0;  // band, elevation-label and PIV text heights
    long double P0 = 0, L = 0, A = 0, gap = 0;
    long double gridDistance = 0, gridElevation = 0, labelElevation = 0, stationStep = 0, pivOffset = 0;
    long double interval = 20;
    int notation = 0;
    ProfileBands bands;
    bool superelevationStrip = false, grid = false, ground = false, gradeLine = false;
    bool table = false, notable = false, pivs = false, curveData = false, culverts = false;
    bool formats = false, paperSpace = false;
    std::array<bool, 4> geology{};
    DrawingLayer tableLayer, gridLayer, groundLayer, gradeLayer, pivLayer, formatLayer, culvertLayer;
    std::array<DrawingLayer, 4> geologyLayers;
    std::vector<DrawingLayer> layers;  // the ticked layers of the command, in order
    std::string scaleText, formatName, block40, block60;
};

// The command's settings from the project; a DrawingInputError names the first
// setting that is not what the drawing needs.
ProfileSheetSettings ReadProfileSheetSettings(const Project& project);

}  // namespace vialtrix
