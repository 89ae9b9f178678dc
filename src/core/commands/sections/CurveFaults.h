#pragma once
// The faults a superelevation or widening run finds curve by curve, told once each:
// a template refused for every curve of a road is one fault with the list of its
// curves, not the same message once per curve.
#include <string>
#include <vector>

namespace vialtrix {

class CurveFaults {
public:
    // `fault` says what is wrong ("Seção tipo não definida.", the reader's reason for
    // refusing a template); `curve` names the curve ("Curva 8 (9)"), `station` the
    // label of the station the curve starts at.
    void Add(const std::string& fault, const std::string& curve, const std::string& station);
    bool Empty() const { return faults_.empty(); }
    // Each fault on a line of its own, in the order first found, followed by a line
    // per curve it concerns ("   Curva 8 (9) - Estaca:36+12.000"); lines ended by "\r"
    // as the boxes of the program take them, no break after the last.
    std::string Text() const;

private:
    struct Fault {
        std::string text;
        std::vector<std::string> curves;
    };
    std::vector<Fault> faults_;
};

}  // namespace vialtrix
