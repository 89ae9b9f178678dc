// The layers of src/ as src/Layers.txt names them, the same file the build makes
// its libraries from: every source belongs to one layer, and includes only its
// own layer's files and those of the layers below it. Only the window and the
// program above it use Qt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/SourceIncludes.h"

namespace vialtrix {
namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(VIALTRIX_SOURCE_DIR) / "src";

struct Layers {
    std::vector<std::string> order;  // lowest first, as the file names them
    std::map<std::string, std::set<std::string>> below;
    std::map<std::string, std::string> entries;  // source folder -> layer

    // The layer of the longest folder that holds `source` (relative to src/).
    std::string Of(const std::string& source) const {
        std::string layer;
        std::size_t best = 0;
        for (const auto& [entry, owner] : entries) {
            if (source.rfind(entry, 0) == 0 && entry.size() > best) best = entry.size(), layer = owner;
        }
        return layer;
    }

    bool MayInclude(const std::string& from, const std::string& to) const {
        return from == to || below.at(from).count(to) > 0;
    }
};

Layers ReadLayers(std::istream& in) {
    Layers layers;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields(1);
        for (char c : line) {
            if (c == '|')
                fields.emplace_back();
            else
                fields.back().push_back(c);
        }
        EXPECT_EQ(fields.size(), 3u) << line;
        if (fields.size() != 3) continue;
        std::istringstream name(fields[0]), below(fields[1]), sources(fields[2]);
        std::string layer, word;
        name >> layer;
        if (layers.below.count(layer) == 0) layers.order.push_back(layer);
        auto& under = layers.below[layer];
        while (below >> word) under.insert(word);
        while (sources >> word) {
            EXPECT_EQ(word.back(), '/') << word << ": a layer names folders only";
            EXPECT_TRUE(layers.entries.emplace(word, layer).second) << word << " is named twice";
        }
    }
    return layers;
}

// The sources of src/, relative to it.
std::vector<std::string> Sources() {
    std::vector<std::string> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceRoot)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            sources.push_back(std::filesystem::relative(entry.path(), kSourceRoot).generic_string());
    }
    return sources;
}

Layers SourceLayers() {
    std::ifstream in(kSourceRoot / "Layers.txt");
    EXPECT_TRUE(in) << "src/Layers.txt";
    return ReadLayers(in);
}

// Each layer stands only on layers named before it, so the layers make no cycle.
TEST(Layering, EachLayerStandsOnLayersBelowIt) {
    const Layers layers = SourceLayers();
    ASSERT_FALSE(layers.order.empty());
    std::set<std::string> seen;
    for (const auto& layer : layers.order) {
        for (const auto& under : layers.below.at(layer))
            EXPECT_TRUE(seen.count(under)) << layer << " stands on " << under << ", which is not below it";
        seen.insert(layer);
    }
}

// Every source of src/ belongs to a layer and includes nothing above it; only the
// window and the program include Qt.
TEST(Layering, EverySourceIncludesOnlyItsLayerAndThoseBelow) {
    const Layers layers = SourceLayers();
    std::vector<std::string> faults;
    const std::vector<std::string> sources = Sources();
    for (const auto& file : sources) {
        const std::string layer = layers.Of(file);
        if (layer.empty()) {
            faults.push_back(file + " belongs to no layer");
            continue;
        }
        const bool qt = layers.MayInclude(layer, "ui");
        for (const auto& include : IncludesIn(kSourceRoot / file)) {
            if (include.angled) {
                if (!qt && IsQtHeader(include)) faults.push_back(file + " (" + layer + ") -> <" + include.target + ">");
                continue;
            }
            // A file beside its includer, or generated, is not one of the layers' sources.
            if (!std::filesystem::exists(kSourceRoot / include.target)) continue;
            const std::string to = layers.Of(include.target);
            if (!layers.MayInclude(layer, to))
                faults.push_back(file + " (" + layer + ") -> " + include.target + " (" + to + ")");
        }
    }
    EXPECT_GT(sources.size(), 100u);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

std::string FolderOf(const std::string& source) { return source.substr(0, source.rfind('/') + 1); }

// The folders that include each other, as "a/ <-> b/" with a before b.
std::set<std::string> MutualFolders() {
    std::set<std::pair<std::string, std::string>> includes;
    for (const auto& file : Sources())
        for (const auto& include : IncludesIn(kSourceRoot / file))
            if (!include.angled && std::filesystem::exists(kSourceRoot / include.target))
                includes.emplace(FolderOf(file), FolderOf(include.target));
    std::set<std::string> mutual;
    for (const auto& [from, to] : includes)
        if (from < to && includes.count({to, from})) mutual.insert(from + " <-> " + to);
    return mutual;
}

// No two folders include each other, so each folder stands on those it includes.
// A pair that has to for a time is named in the list with its reason, and leaves
// the list when it no longer includes both ways.
TEST(Layering, NoTwoFoldersIncludeEachOther) {
    const std::set<std::string> allowed = {};
    const std::set<std::string> mutual = MutualFolders();
    std::vector<std::string> faults;
    std::set_difference(mutual.begin(), mutual.end(), allowed.begin(), allowed.end(), std::back_inserter(faults));
    for (const auto& pair : allowed)
        if (!mutual.count(pair)) faults.push_back(pair + " no longer include each other: leave it out of the list");
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The longest folder decides, and a layer reaches only what it names below it.
TEST(Layering, LayerOfASourceAndWhatItMayInclude) {
    std::istringstream text(
        "# comment\n"
        "low  |          | a/b/\n"
        "mid  | low      | m/\n"
        "high | low mid  | a/\n");
    const Layers layers = ReadLayers(text);
    EXPECT_EQ(layers.order, (std::vector<std::string>{"low", "mid", "high"}));
    const struct {
        const char* source;
        const char* layer;
    } cases[] = {
        {"a/b/Kernel.h", "low"}, {"a/b/c/Kernel.cpp", "low"}, {"a/bb/Other.cpp", "high"},
        {"a/Other.cpp", "high"}, {"m/x/Y.h", "mid"},          {"z/Z.h", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(layers.Of(c.source), c.layer) << c.source;
    EXPECT_TRUE(layers.MayInclude("high", "low"));
    EXPECT_TRUE(layers.MayInclude("mid", "mid"));
    EXPECT_FALSE(layers.MayInclude("low", "mid"));
    EXPECT_FALSE(layers.MayInclude("mid", "high"));
}

}  // namespace
}  // namespace vialtrix
