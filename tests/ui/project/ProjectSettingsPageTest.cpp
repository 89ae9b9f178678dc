#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/common/TestUi.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/sections/Volumes.h"
#include "core/project/SettingBounds.h"
#include "core/project/DesignCriteria.h"
#include "core/tables/StationColumns.h"
#include "ui/project/ProjectSettingsPage.h"
#include "support/DeleteKey.h"
#include "support/ProjectFolderTest.h"

using namespace vialtrix;

namespace {

class SettingsPageTest : public ::testing::Test {
protected:
    SettingsPageTest() : page(project, ui) {}

    template <class T>
    T* child(const char* name) {
        T* w = page.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void clickRadio(const char* group, int item) {
        child<QGroupBox>(group)->findChildren<QRadioButton*>().at(item)->click();
    }

    Project project;
    TestUi ui;
    vialtrix::ui::ProjectSettingsPage page;
};

TEST_F(SettingsPageTest, ShowsTheSettings) {
    EXPECT_EQ(child<QLineEdit>("fatempolcv")->text(), "1.30");
    // the stored "C:\merivox\Tipolar" is shown as the folder the templates are read from
    EXPECT_EQ(child<QLineEdit>("esectipo")->text().toStdString(), ProgramFolder() + "Tipolar");
    EXPECT_EQ(project.settings.esectipo, "C:\\merivox\\Tipolar");  // and kept so in the files
    EXPECT_TRUE(child<QCheckBox>("nccv")->isChecked());
    EXPECT_TRUE(child<QGroupBox>("groupclasse")->findChildren<QRadioButton*>().at(0)->isChecked());
    EXPECT_FALSE(child<QLineEdit>("editraiomin")->isEnabled());
}

TEST_F(SettingsPageTest, ClassAndReliefFillTheCriteria) {
    clickRadio("groupclasse", 5);
    clickRadio("grouprelevo", 2);
    EXPECT_EQ(project.settings.groupclasse, 5);
    EXPECT_EQ(child<QLineEdit>("editvelocdiret")->text(), "30.00");
    EXPECT_EQ(child<QLineEdit>("editrampamax")->text(), "10.00");
    EXPECT_EQ(child<QLineEdit>("editlarguratotaldapistapadrao")->text(), "5.00");
    EXPECT_FALSE(project.ProjetoSalvo);
}

// A value beyond its setting's range stays in the field only; leaving the field says
// the range and brings back the text on entry. A value within it is taken as typed.
TEST_F(SettingsPageTest, ValuesBeyondTheirRangeAreRefusedWhenTheFieldIsLeft) {
    const struct {
        const char* name;
        std::string Settings::*field;
        const char* beyond;
        const char* message;
        const char* within;
    } cases[] = {
        {"fatempolcv", &Settings::fatempolcv, "1e308",
         "Fator de Empolamento Geral: o valor 1e308 está fora do intervalo aceito (maior que 0 e até 10).", "1.25"},
        {"fatempol2c", &Settings::fatempol2c, "-1e308",
         "Fator de Empolamento da 2ª Categoria: o valor -1e308 está fora", "0.9"},
        {"Edit31", &Settings::Edit31, "-2147483649",
         "Largura da Seção à Direita: o valor -2147483649 está fora do intervalo aceito (de 0.01 a 1000 m).", "35"},
        {"Edit32", &Settings::Edit32, "0", "Largura da Seção à Esquerda: o valor 0 está fora", "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* edit = child<QLineEdit>(c.name);
        const QString onEntry = edit->text();
        ui.errors.clear();
        edit->selectAll();
        edit->insert(QString::fromUtf8(c.beyond));  // as typed: textEdited
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.beyond));
        EXPECT_EQ(QString::fromStdString(project.settings.*c.field), onEntry);
        emit edit->editingFinished();
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_NE(ui.errors[0].text.find(c.message), std::string::npos) << ui.errors[0].text;
        EXPECT_EQ(edit->text(), onEntry);

        edit->selectAll();
        edit->insert(c.within);
        emit edit->editingFinished();
        EXPECT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(project.settings.*c.field, c.within);
    }
}

// "Definir Gabarito" empties the vehicle's fields: the designer may leave them empty
// while filling them in, but no other page opens until they are filled, and a message
// says which fields keep the page.
TEST_F(SettingsPageTest, UserVehicleIsTypedAndMustBeCompleteToLeaveItsPage) {
    QTabWidget* tabs = page.pages();
    tabs->setCurrentIndex(kPageSuperElevacao);
    clickRadio("radiogabarito", 2);
    auto* width = child<QLineEdit>("editlargurafisica");
    EXPECT_TRUE(width->isEnabled());
    EXPECT_EQ(width->text(), "");
    tabs->setCurrentIndex(kPageVolume);
    EXPECT_EQ(tabs->currentIndex(), kPageSuperElevacao);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Configurações");
    EXPECT_EQ(ui.questions[0].text,
              "O gabarito do veículo (\"Definir Gabarito\") está incompleto: preencha Largura Física do Veículo (L), "
              "Distância entre eixos (E) e Balanço direito do veículo (F) antes de abrir outra página.");

    // A field typed and emptied again is left as it was entered, without a message.
    width->selectAll();
    width->insert("2.5");  // as typed: textEdited
    width->selectAll();
    width->del();
    emit width->editingFinished();
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(project.settings.editlargurafisica, "");

    child<QLineEdit>("editlargurafisica")->insert("2.5");
    tabs->setCurrentIndex(kPageGeral);
    EXPECT_EQ(tabs->currentIndex(), kPageSuperElevacao);
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_NE(ui.questions[1].text.find("preencha Distância entre eixos (E) e Balanço direito do veículo (F) antes"),
              std::string::npos)
        << ui.questions[1].text;

    for (const char* name : {"editdistanciaeixo", "editbalancodireito"}) {
        child<QLineEdit>(name)->setFocus();
        child<QLineEdit>(name)->insert("2.5");  // as typed: textEdited
    }
    EXPECT_EQ(project.settings.editdistanciaeixo, "2.5");
    tabs->setCurrentIndex(kPageVolume);
    EXPECT_EQ(tabs->currentIndex(), kPageVolume);
    EXPECT_EQ(ui.questions.size(), 2u);

    clickRadio("radiogabarito", 0);
    EXPECT_FALSE(width->isEnabled());
    EXPECT_EQ(width->text(), "2.60");
}

// The Delete key empties a settings field as Backspace does: the whole text when it is
// selected, else the character after the cursor.
TEST_F(SettingsPageTest, DeleteKeyEditsTheNumberFields) {
    auto* left = child<QLineEdit>("Edit32");  // "Largura da Seção à Esquerda"
    left->selectAll();
    left->insert("25.5");  // as typed: textEdited
    left->setCursorPosition(2);
    test::ClickDelete(left);
    EXPECT_EQ(left->text(), "255");
    EXPECT_EQ(project.settings.Edit32, "255");
    left->selectAll();
    test::ClickDelete(left);
    EXPECT_EQ(left->text(), "");
    EXPECT_EQ(project.settings.Edit32, "255");  // an emptied needed setting waits for the field to be left
    emit left->editingFinished();
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].text, "Largura da Seção à Esquerda: o campo não pode ficar vazio (de 0.01 a 1000 m).");
}

TEST_F(SettingsPageTest, InterpolationBoxesExcludeEachOther) {
    QStringList changed;
    QObject::connect(&page, &vialtrix::ui::ProjectSettingsPage::controlChanged,
                     [&changed](const QString& name) { changed << name; });
    child<QCheckBox>("nmdt")->click();
    EXPECT_TRUE(project.estgrid.Column(est::kGround).editable);
    child<QCheckBox>("cbinter")->click();
    EXPECT_FALSE(child<QCheckBox>("nmdt")->isChecked());
    EXPECT_FALSE(project.settings.nmdt);
    EXPECT_EQ(changed, QStringList({"nmdt", "cbinter"}));
}

TEST_F(SettingsPageTest, SaveButtonWritesTheChosenFileAndShowsIt) {
    // A name of this process's own: other test runs may share the temporary folder.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vialtrix-page-save-" + std::to_string(::getpid()))).string();
    std::filesystem::remove(path + ".cfp");
    ui.fileChoices = {path};
    child<QPushButton>("Button8")->click();
    EXPECT_TRUE(FileExists(path + ".cfp"));
    EXPECT_EQ(child<QLabel>("labelconfiguracao")->text().toStdString(), path + ".cfp");
    std::filesystem::remove(path + ".cfp");
}

// Every field the designer can type into, emptied and left: it is refused as a value
// out of range is, the text on entry comes back, and the project saved and opened
// again holds that value, which the calculations take.
struct EmptiedField {
    const char* name;
    std::string Settings::*field;
    const char* message;
};

class EmptiedSettingTest : public test::ProjectFolderTest, public ::testing::WithParamInterface<EmptiedField> {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        page = std::make_unique<vialtrix::ui::ProjectSettingsPage>(project, ui);
    }
    QLineEdit* edit(const char* name) { return page->findChild<QLineEdit*>(name); }
    static void Type(QLineEdit* e, const QString& text) {
        e->selectAll();
        if (text.isEmpty())
            e->del();  // as typed: textEdited
        else
            e->insert(text);
    }

    Project project;
    std::unique_ptr<vialtrix::ui::ProjectSettingsPage> page;
};

TEST_P(EmptiedSettingTest, IsRefusedWhenLeftAndNeverSaved) {
    const EmptiedField& c = GetParam();
    // The vehicle's fields are typed only for a vehicle of the designer's own.
    if (c.field == &Settings::editlargurafisica || c.field == &Settings::editdistanciaeixo ||
        c.field == &Settings::editbalancodireito) {
        page->findChild<QGroupBox*>("radiogabarito")->findChildren<QRadioButton*>().at(2)->click();
        for (const char* name : {"editlargurafisica", "editdistanciaeixo", "editbalancodireito"}) {
            Type(edit(name), "2.5");
            emit edit(name)->editingFinished();
        }
    }
    QLineEdit* e = edit(c.name);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isEnabled());
    const QString onEntry = e->text();
    const std::string kept = project.settings.*c.field;
    ui.errors.clear();
    for (const QString& emptied : {QString(), QString("  "), QString("***")}) {
        SCOPED_TRACE(emptied.toStdString());
        Type(e, emptied);
        EXPECT_EQ(project.settings.*c.field, kept);  // not even while the field is being typed
        emit e->editingFinished();
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(ui.errors[0].text, c.message);
        EXPECT_EQ(e->text(), onEntry);
        ui.errors.clear();
    }

    project.ArquivoProjeto = Obra("Campo.prj");
    ASSERT_TRUE(WriteProjectFile(project, ui));
    Project reopened;
    reopened.ArquivoProjeto = project.ArquivoProjeto;
    ASSERT_TRUE(ReadProjectFile(reopened, ui));
    const std::string& read = reopened.settings.*c.field;
    if (c.field == &Settings::esectipo)
        EXPECT_EQ(read, kept);
    else  // saved with its decimals
        EXPECT_EQ(StrToFloatDot(read), StrToFloatDot(kept)) << read;
    EXPECT_EQ(LeftSettingProblem(c.field, reopened.settings.*c.field), std::nullopt);
    if (c.field == &Settings::fatempolcv) {  // the volumes take it (and stop only for want of stations)
        CalculateVolumes(reopened, ui);
        for (const std::string& line : ui.Log().Lines()) EXPECT_EQ(line.find("Empolamento"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SettingsPage, EmptiedSettingTest,
    ::testing::Values(
        EmptiedField{"esectipo", &Settings::esectipo, "Diretório das Secoes Tipo: o campo não pode ficar vazio."},
        EmptiedField{"Edit31", &Settings::Edit31,
                     "Largura da Seção à Direita: o campo não pode ficar vazio (de 0.01 a 1000 m)."},
        EmptiedField{"Edit32", &Settings::Edit32,
                     "Largura da Seção à Esquerda: o campo não pode ficar vazio (de 0.01 a 1000 m)."},
        EmptiedField{"editlargurafisica", &Settings::editlargurafisica,
                     "Largura Física do Veículo (L): o campo não pode ficar vazio (de 0 a 50 m)."},
        EmptiedField{"editdistanciaeixo", &Settings::editdistanciaeixo,
                     "Distância entre eixos (E): o campo não pode ficar vazio (de 0 a 50 m)."},
        EmptiedField{"editbalancodireito", &Settings::editbalancodireito,
                     "Balanço direito do veículo (F): o campo não pode ficar vazio (de 0 a 50 m)."},
        EmptiedField{"fatempolcv", &Settings::fatempolcv,
                     "Fator de Empolamento Geral: o campo não pode ficar vazio (maior que 0 e até 10)."},
        EmptiedField{"fatempol1c", &Settings::fatempol1c,
                     "Fator de Empolamento da 1ª Categoria: o campo não pode ficar vazio (maior que 0 e até 10)."},
        EmptiedField{"fatempol2c", &Settings::fatempol2c,
                     "Fator de Empolamento da 2ª Categoria: o campo não pode ficar vazio (maior que 0 e até 10)."},
        EmptiedField{"fatempol3c", &Settings::fatempol3c,
                     "Fator de Empolamento da 3ª Categoria: o campo não pode ficar vazio (maior que 0 e até 10)."}),
    [](const ::testing::TestParamInfo<EmptiedField>& info) { return std::string(info.param.name); });

}  // namespace
