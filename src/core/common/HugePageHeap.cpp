#include "core/common/HugePageHeap.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vialtrix {

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePageHeap = "glibc.malloc.hugetlb=1";
constexpr const char* kTopPad = "glibc.malloc.top_pad=67108864";

}  // namespace

std::optional<std::string> HugePageTunables(const char* current) {
    if (current == nullptr || *current == '\0') return std::string(kHugePageHeap) + ":" + kTopPad;
    if (std::strstr(current, "glibc.malloc.hugetlb=") != nullptr) return std::nullopt;
    // A top pad the user set holds.
    const bool userPad = std::strstr(current, "glibc.malloc.top_pad=") != nullptr;
    return std::string(current) + ":" + kHugePageHeap + (userPad ? "" : std::string(":") + kTopPad);
}

void RestartWithHugePageHeap(char** argv) {
    const char* current = std::getenv(kTunables);
    const auto wanted = HugePageTunables(current);
    if (!wanted) return;
    const std::string before = current ? current : "";
    if (setenv(kTunables, wanted->c_str(), 1) != 0) return;
    // The executable's own path rather than /proc/self/exe, which would name the process "exe".
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (!error) execv(program.c_str(), argv);
    // Not replaced: run on, and leave the programs this one starts the environment it had.
    if (current)
        setenv(kTunables, before.c_str(), 1);
    else
        unsetenv(kTunables);
}

}  // namespace vialtrix
