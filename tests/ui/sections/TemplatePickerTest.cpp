// The template picker lists the template folder and previews the template chosen.
#include <gtest/gtest.h>

#include <QListWidget>
#include <filesystem>

#include "core/common/FileIO.h"
#include "core/common/TestUi.h"
#include "ui/sections/TemplatePicker.h"

namespace vialtrix::ui {
namespace {

namespace fs = std::filesystem;

TEST(TemplatePicker, ListsAndReadsTheTemplates) {
    const fs::path folder = fs::temp_directory_path() / ("vialtrix-picker-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    WriteFileAtomically((folder / "B.tpo").string(),
                        "! Secao Tipo Versao 3.0\r\n& Pista de teste\r\n# PLATAFORMA      7.000\r\n"
                        "* -3.500         0.000           BORDO           -2\r\n"
                        "* 3.500          0.000           BORDO           2\r\n"
                        "# TALUDE_ATERRO_E\r\n# TALUDE_ATERRO_D\r\n# TALUDE_CORTE_ES\r\n# TALUDE_CORTE_DI\r\n"
                        "# SARGETA_ESQUERD\r\n# SARGETA_DIREITA\r\n");
    WriteFileAtomically((folder / "A.tpo").string(), "! Secao Tipo Versao 2.0\r\n");
    TestUi ui;
    TSectipo picker(folder.string(), ui);
    EXPECT_EQ(picker.Names(), (QStringList{"A", "B"}));
    EXPECT_FALSE(picker.Select("A"));
    EXPECT_TRUE(picker.Select("B"));
    EXPECT_EQ(picker.Shown().SecaoTipoXMin, -3.5L);
    EXPECT_FALSE(picker.Chosen().has_value());
    fs::remove_all(folder);

    TSectipo empty(folder.string(), ui);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "ARQUIVO NÃO ENCONTRADO");
}

TEST(TemplatePicker, PreviewScale) {
    // 400 × 215 image (200 px of drawing), offsets -10 .. 10, heights 0 .. 1.5:
    // sV = 200 / 2 = 100 px/m at exaggeration 1 would need 2 m × 1 ≥ 200 × 20 / 400 = 10:
    // no, so sH = 400 / 20 = 20 and sV = 20 × 1; the axis in the middle (column 200).
    const TemplatePreviewScale s = PreviewScale(400, 215, -10, 10, 0, 1.5, 1);
    ASSERT_TRUE(s.drawable);
    EXPECT_EQ(s.sH, 20);
    EXPECT_EQ(s.sV, 20);
    EXPECT_EQ(s.originX, 200);
    // Base elevation 0 - (200 / 20 - 1.5) / 2 = -4.25.
    EXPECT_EQ(s.baseElevation, -4.25L);
    EXPECT_FALSE(PreviewScale(400, 215, -10, 10, 0, 101, 1).drawable);
}

}  // namespace
}  // namespace vialtrix::ui
