#pragma once
// A test with a temporary folder of its own: a program folder ("home", made the
// program's through VIALTRIX_HOME) and a folder for project files ("obras").
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/common/ProgramFolder.h"
#include "core/common/TestUi.h"

namespace vialtrix::test {

struct ProjectFolderTest : ::testing::Test {
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("vialtrix-prj-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "home");
        std::filesystem::create_directories(root / "obras");
        ::setenv("VIALTRIX_HOME", (root / "home").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("VIALTRIX_HOME");
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(),
                                      ec);  // opening moves into a project's folder
        std::filesystem::remove_all(root, ec);
    }
    // The program folder as shipped: default configuration, templates, pictures.
    static void SeedShippedProgramFolder() { SeedProgramFolder(std::string(VIALTRIX_SOURCE_DIR) + "/data"); }
    std::filesystem::path Home() const { return root / "home"; }
    std::string Obra(const std::string& name) const { return (root / "obras" / name).string(); }
    // A file of the program folder, and one written there with these bytes.
    std::string PathOf(const std::string& name) const { return (Home() / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        return PathOf(name);
    }

    std::filesystem::path root;
    TestUi ui;
};

}  // namespace vialtrix::test
