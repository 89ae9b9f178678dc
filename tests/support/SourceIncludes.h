#pragma once
// The #include lines of a source file: what each names and whether in angle
// brackets (a system or library header) or in quotes.
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace vialtrix {

struct SourceInclude {
    bool angled = false;
    std::string target;
};

inline std::vector<SourceInclude> IncludesIn(const std::filesystem::path& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^">]+)[">])re");
    std::vector<SourceInclude> found;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, include)) found.push_back({m[1] == "<", m[2]});
    return found;
}

// Qt's headers: <QWidget>, <QtCore/...>, <qglobal.h>.
inline bool IsQtHeader(const SourceInclude& include) {
    return include.angled && (include.target.rfind("Q", 0) == 0 || include.target.rfind("qt", 0) == 0);
}

}  // namespace vialtrix
