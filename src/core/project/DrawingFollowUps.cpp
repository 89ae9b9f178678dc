#include "core/project/DrawingFollowUps.h"

#include <optional>
#include <stdexcept>

namespace vialtrix {

namespace {

std::optional<DrawingFollowUps>& Installed() {
    static std::optional<DrawingFollowUps> drawings;
    return drawings;
}

}  // namespace

void SetDrawingFollowUps(const DrawingFollowUps& drawings) { Installed() = drawings; }

const DrawingFollowUps& FollowUpDrawings() {
    if (!Installed()) throw std::logic_error("The drawings were not handed to the commands at start-up.");
    return *Installed();
}

}  // namespace vialtrix
