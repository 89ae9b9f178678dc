#pragma once
// Handlers that commands of one layer call and a layer above them fills once at
// start-up: the drawings an edit brings up to date, the curve commands and the
// project's save that the CAD program's events run. One set per type of handlers, held for the whole run.
#include <optional>
#include <stdexcept>

namespace vialtrix {

namespace detail {
template <class Handlers>
std::optional<Handlers>& HandlerSlot() {
    static std::optional<Handlers> handlers;
    return handlers;
}
}  // namespace detail

template <class Handlers>
void InstallHandlers(const Handlers& handlers) {
    detail::HandlerSlot<Handlers>() = handlers;
}

// The handlers installed. Asking before the program installed them throws
// std::logic_error(`missing`): the command that asked fails as any failing
// command does, its process reported, never a call through an empty handler.
template <class Handlers>
const Handlers& InstalledHandlers(const char* missing) {
    const std::optional<Handlers>& handlers = detail::HandlerSlot<Handlers>();
    if (!handlers) throw std::logic_error(missing);
    return *handlers;
}

}  // namespace vialtrix
