#pragma once
// The reference profile: the ground-profile polyline of this project in the CAD
// drawing, whose first vertex is the first station's ground point, and the frame
// that maps (progressiva, elevation) to drawing coordinates with it.
#include <functional>
#include <string>

namespace vialtrix {

struct Project;
class Ui;

inline constexpr const char* kProfileApplication = "PERFILALINMERIVOX";

// The frame of the drawn profile: X = p + OrigemX − P1, Y = (z − Z1) · E + OrigemY.
struct ProfileFrame {
    long double OrigemX = 0;
    long double OrigemY = 0;
    long double P1 = 0;  // progressiva at the first vertex
    long double Z1 = 0;  // elevation at the first vertex
    long double E = 10;  // vertical exaggeration
    long double X(long double progressiva) const { return progressiva + (OrigemX - P1); }
    long double Y(long double elevation) const { return (elevation - Z1) * E + OrigemY; }
    long double Progressiva(long double x) const { return P1 + (x - OrigemX); }
    long double Elevation(long double y) const { return Z1 + (y - OrigemY) / E; }
};

// The frame of the located reference profile; texts that are not numbers, or an
// exaggeration of 0, throw DrawingInputError.
ProfileFrame ReferenceProfileFrame(const Project& project);

// The texts of the "Dados do Perfil" dialog.
struct ProfileData {
    std::string ProgressivaInicial;  // Edit1
    std::string CotaInicial;         // Edit2
    std::string Deformacao = "10";   // Edit3
};
// Why the dialog cannot take the texts ("" when it can): each must be a number,
// the exaggeration not 0.
std::string ProfileDataProblem(const ProfileData& data);

// The dialog that describes a picked polyline that was not yet a profile of the
// system: shown with the first station's texts, it returns what the user typed
// (checked with ProfileDataProblem). The window installs its own; none shown
// throws a CadError.
using ProfileDataDialog = std::function<ProfileData(const ProfileData& initial)>;
void SetProfileDataDialog(ProfileDataDialog dialog);

// Finds this project's profile in the drawing by its extended data (the last one
// found wins). Mode 1 only searches; any other mode then lets the user pick the
// profile when none was found, describing a polyline that is not one with the
// "Dados do Perfil" dialog (it then carries the profile's extended data). A
// reference whose texts are incomplete is never marked as found. "Mostrar no
// Perfil" follows the result.
void LocateReferenceProfile(Project& project, Ui& ui, int mode);

}  // namespace vialtrix
