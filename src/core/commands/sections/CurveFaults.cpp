/*
 * Gathers the curves that share a fault text under one entry. Adding looks the text up among the
 * faults already held, and the message is put together from them only on request.
 */
#include "core/commands/sections/CurveFaults.h"

#include <algorithm>

namespace vialtrix {

void CurveFaults::Add(const std::string& fault, const std::string& curve, const std::string& station) {
    auto same = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& f) { return f.text == fault; });
    // insert may move the vector's elements, so the iterator is taken anew from its result.
    if (same == faults_.end()) same = faults_.insert(faults_.end(), Fault{fault, {}});
    same->curves.push_back(curve + " - Estaca:" + station);
}

std::string CurveFaults::Text() const {
    std::string text;
    for (const Fault& fault : faults_) {
        text += (text.empty() ? "" : "\r") + fault.text;
        for (const std::string& curve : fault.curves) text += "\r   " + curve;
    }
    return text;
}

}  // namespace vialtrix
