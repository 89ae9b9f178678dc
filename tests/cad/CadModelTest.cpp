/*
 * Pins down how the CAD model behaves: named tables, entity coordinates and extended data,
 * selection sets, queued events, picks, the revision counter and the retrying of calls to a busy
 * program. Changes queue events, and DeliverQueuedEvents hands them to the connected sinks and
 * returns how many it delivered, so the event tests make a change, deliver and compare counts. The
 * busy tests swap in a manual clock, which lets them check exact waiting times without real delay.
 */
#include "cad/CadModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace vialtrix {
namespace {

// Built anew for each test, so each starts with one fresh drawing. app must stay declared before
// doc, which is initialised from it.
struct CadModelTest : ::testing::Test {
    std::shared_ptr<CadApplication> app = std::make_shared<CadApplication>();
    CadDocument& doc = app->Documents().Add();

    // Two vertices, the second with a bulge of 0.5 that the coordinate test looks for later. The
    // extended data goes in with the entity and does not pass through SetXData.
    CadEntityPtr Polyline(const std::string& layer, std::vector<CadXDatum> xdata) {
        CadEntityData data;
        data.layer = layer;
        data.vertices = {{0, 0, 0, 0}, {10, 0, 0, 0.5}};
        data.xdata = std::move(xdata);
        return doc.ModelSpace().Add(data);
    }
};

// The registry is shared between calls, so the Revoke is also what keeps this application from
// staying registered for later tests.
TEST_F(CadModelTest, RegistryAnswersOnlyTheRegisteredIdentifier) {
    RunningCadPrograms().Register("AutoCAD.Application", app);
    EXPECT_EQ(RunningCadPrograms().GetActiveObject("AutoCAD.Application"), app);
    EXPECT_EQ(RunningCadPrograms().GetActiveObject("BricscadApp.AcadApplication"), nullptr);
    RunningCadPrograms().Revoke("AutoCAD.Application");
    EXPECT_EQ(RunningCadPrograms().GetActiveObject("AutoCAD.Application"), nullptr);
}

// A lookup with nothing open throws, as it has no document to refer to. The new drawing has a name
// at once, but its full name is empty.
TEST_F(CadModelTest, NoOpenDrawingFailsUntilOneIsAdded) {
    CadApplication empty;
    EXPECT_THROW(empty.ActiveDocument(), CadError);
    CadDocument& made = empty.Documents().Add();
    EXPECT_EQ(&empty.ActiveDocument(), &made);
    EXPECT_EQ(made.Name(), "Drawing1.dwg");
    EXPECT_EQ(made.FullName(), "");
}

TEST_F(CadModelTest, NamedTablesIgnoreCaseAndKeepTheFirstSpelling) {
    doc.Layers().Add("Alinhamento").color = 4;
    // Adding a name that exists returns the existing entry, so the colour set through the first
    // call is seen here and the count does not grow.
    CadLayer& again = doc.Layers().Add("ALINHAMENTO");
    EXPECT_EQ(again.name, "Alinhamento");
    EXPECT_EQ(again.color, 4);
    EXPECT_EQ(doc.Layers().Count(), 2);  // "0" and this one
    EXPECT_NE(doc.TextStyles().Find("STANDARD"), nullptr);
    // An unknown style or variable throws, so a caller cannot mistake a missing name for a default
    // value.
    EXPECT_THROW(doc.SetActiveTextStyle("Nenhum"), CadError);
    EXPECT_THROW(doc.GetVariable("NOPE"), CadError);
    EXPECT_EQ(std::get<double>(doc.GetVariable("textsize")), 2.5);
}

TEST_F(CadModelTest, LightweightCoordinatesAreTwoPerVertexAndKeepBulges) {
    CadEntityPtr p = Polyline("0", {});
    EXPECT_EQ(p->Coordinates(), (std::vector<double>{0, 0, 10, 0}));
    // Six numbers make three vertices. Index 1 keeps its bulge of 0.5 although its position
    // changes, and the added index 2 starts with bulge 0. Three numbers leave half a pair over and
    // throw.
    p->SetCoordinates({1, 2, 3, 4, 5, 6});
    ASSERT_EQ(p->Data().vertices.size(), 3u);
    EXPECT_EQ(p->Data().vertices[1].bulge, 0.5);
    EXPECT_EQ(p->Data().vertices[2], (CadVertex{5, 6, 0, 0}));
    EXPECT_THROW(p->SetCoordinates({1, 2, 3}), CadError);
}

TEST_F(CadModelTest, ExtendedDataIsReadAndReplacedPerApplication) {
    doc.RegisteredApplications().Add("PIVALINMERIVOX");
    CadEntityPtr p = Polyline("0", {{1001, "ACAD"}, {1000, "x"}, {1001, "PIVALINMERIVOX"}, {1000, "/a/E.prj"}});
    std::vector<int> types;
    std::vector<std::string> values;
    // A 1001 entry opens an application's group, which runs to the next 1001. Of the four entries
    // given, this call returns the last two, the application's name among them.
    p->GetXData("pivalinmerivox", types, values);
    EXPECT_EQ(types, (std::vector<int>{1001, 1000}));
    EXPECT_EQ(values[1], "/a/E.prj");
    // Replaces the group of the application named in the first entry. The two ACAD entries must
    // still be there afterwards.
    p->SetXData({1001, 1000, 1000}, {"PIVALINMERIVOX", "/b/F.prj", "10"});
    p->GetXData("PIVALINMERIVOX", types, values);
    EXPECT_EQ(values, (std::vector<std::string>{"PIVALINMERIVOX", "/b/F.prj", "10"}));
    p->GetXData("ACAD", types, values);
    EXPECT_EQ(values.size(), 2u);
    // An application without data empties both output vectors, so results of the previous call do
    // not linger in them.
    p->GetXData("OUTRA", types, values);
    EXPECT_TRUE(values.empty());
    // Writing demands a registered name, which is why the test registers its own at the start.
    EXPECT_THROW(p->SetXData({1001}, {"NAOREGISTRADA"}), CadError);
}

TEST_F(CadModelTest, SelectionFiltersByApplicationAndLayerAndErases) {
    CadEntityPtr a = Polyline("PIHs", {{1001, "ALINHAMENTOPIHMERIVOX"}, {1000, "/a/E.prj"}});
    CadEntityPtr b = Polyline("pihs", {});
    CadEntityPtr c = Polyline("Outra", {{1001, "DESENHOESTAQ"}});
    auto set = doc.SelectionSets().Add("TEMP");
    // Set names ignore case too, but unlike a layer, a second set of the same name is refused and
    // not returned.
    EXPECT_THROW(doc.SelectionSets().Add("temp"), CadError);
    // The last two lists are read in pairs, filter code and wanted value: 1001 compares the
    // application name, 8 the layer.
    set->Select(5, {}, {}, {1001}, {"ALINHAMENTOPIHMERIVOX"});
    EXPECT_EQ(set->Count(), 1);
    EXPECT_EQ(set->Item(0), a);
    set->Clear();
    // Both "PIHs" and "pihs" match "PIHS", while "Outra" does not.
    set->Select(5, {}, {}, {8}, {"PIHS"});
    EXPECT_EQ(set->Count(), 2);
    // Erase removes the selected entities from the drawing, leaving one of three. The set itself
    // lasts until Delete, after which its handle throws.
    set->Erase();
    EXPECT_EQ(doc.ModelSpace().Count(), 1);
    EXPECT_EQ(doc.ModelSpace().Item(0), c);
    // A member of an erased entity is an automation error.
    EXPECT_THROW(a->Coordinates(), CadError);
    EXPECT_THROW(b->Erase(), CadError);
    set->Delete();
    EXPECT_EQ(doc.SelectionSets().Count(), 0);
    EXPECT_THROW(set->Count(), CadError);
}

TEST_F(CadModelTest, EventsWaitWhileHeldAndReachOnlyTheSinksConnectedWhenRaised) {
    CadEntityPtr p = Polyline("0", {});
    CadEntityPtr other = Polyline("0", {});
    int heard = 0;
    p->SetCoordinates({0, 0, 1, 1});  // no sink yet: nothing queued
    // Passing p ties the sink to that entity, so changes of the other polyline do not reach it.
    const int sink = app->Connect(
        CadEventKind::Modified,
        [&](const CadEvent& e) {
            EXPECT_EQ(e.entity, p);
            ++heard;
        },
        p);
    {
        // While the hold lives, delivery returns 0 and the event stays queued. Leaving the block
        // releases it, and just the change of p is then delivered.
        auto hold = app->HoldEvents();
        p->SetCoordinates({0, 0, 2, 2});
        other->SetCoordinates({0, 0, 2, 2});
        EXPECT_EQ(app->DeliverQueuedEvents(), 0);
    }
    EXPECT_EQ(app->DeliverQueuedEvents(), 1);
    EXPECT_EQ(heard, 1);
    // Made while the sink is still connected, but the sink is gone by the time of delivery, so
    // nothing arrives. A disconnected callback may thus let go of what it captured.
    p->SetClosed(true);
    app->Disconnect(sink);
    EXPECT_EQ(app->DeliverQueuedEvents(), 0);
}

TEST_F(CadModelTest, PicksComeFromTheProviderAndACancelIsAnError) {
    auto picks = std::make_shared<ScriptedPickProvider>();
    picks->points = {{5, 6, 0}};
    app->SetPickProvider(picks);
    EXPECT_EQ(doc.Utility().GetPoint("Ponto: "), (CadPoint{5, 6, 0}));
    EXPECT_EQ(std::get<CadPoint>(doc.GetVariable("LASTPOINT")), (CadPoint{5, 6, 0}));
    // The script held one point, so the second pick finds none and fails as a cancel does. Its
    // prompt is recorded all the same, which makes two.
    EXPECT_THROW(doc.Utility().GetPoint("Ponto: "), CadError);
    EXPECT_EQ(picks->prompts.size(), 2u);
}

// While a person picks, the CAD window's timer still delivers what is queued; a
// reaction then (one that draws deletes every selection set first) would delete the
// "TEMP" set that the waiting command picks into. The reaction waits for the pick.
TEST_F(CadModelTest, AReactionWaitsUntilThePickIsDone) {
    // Tries to deliver events from inside a pick, as the window's timer would, and adds up the
    // results. The total must stay 0.
    struct DeliveringPicks : CadPickProvider {
        CadApplication* app = nullptr;
        CadEntityPtr entity;
        int delivered = 0;
        std::optional<CadPoint> GetPoint(CadDocument&, const std::string&) override {
            delivered += app->DeliverQueuedEvents();
            return CadPoint{1, 2, 0};
        }
        std::optional<std::vector<CadEntityPtr>> SelectOnScreen(CadDocument&) override {
            delivered += app->DeliverQueuedEvents();
            return std::vector<CadEntityPtr>{entity};
        }
    };
    auto picks = std::make_shared<DeliveringPicks>();
    picks->app = app.get();
    picks->entity = Polyline("0", {});
    app->SetPickProvider(picks);
    int reactions = 0;
    app->Connect(CadEventKind::ObjectModified, [&](const CadEvent&) {
        ++reactions;
        // Goes from the last index to the first, because a deletion would shift the sets that are
        // still to be visited.
        for (int i = doc.SelectionSets().Count() - 1; i >= 0; --i) doc.SelectionSets().Item(i)->Delete();
    });
    picks->entity->SetCoordinates({0, 0, 3, 3});
    auto set = doc.SelectionSets().Add("TEMP");
    set->SelectOnScreen();
    // Had the reaction run during the pick, "TEMP" would be deleted by now and Count would throw.
    ASSERT_EQ(set->Count(), 1);
    EXPECT_EQ(set->Item(0), picks->entity);
    picks->entity->SetCoordinates({0, 0, 4, 4});
    EXPECT_EQ(doc.Utility().GetPoint("Ponto: "), (CadPoint{1, 2, 0}));
    EXPECT_EQ(picks->delivered, 0);
    EXPECT_EQ(reactions, 0);
    // The two changes, one made before each pick, are still queued and arrive together now: they
    // were delayed, not lost.
    EXPECT_EQ(app->DeliverQueuedEvents(), 2);
    EXPECT_EQ(reactions, 2);
}

TEST_F(CadModelTest, InsertedBlockCarriesItsAttributeDefinitions) {
    CadBlock& block = doc.Blocks().Add("NORTE");
    block.basePoint = {1, 1, 0};
    CadEntityData def;
    def.kind = CadEntityKind::AttributeDefinition;
    def.attributes = {{"$ESCALA", "1:1000", "Escala", {3, 1, 0}, 2, 0}};
    block.entities.push_back(def);
    // The block is found despite the different case. It must be defined first; an unknown name
    // throws, as the last line checks.
    CadEntityPtr insert = doc.ModelSpace().InsertBlock({10, 20, 0}, "norte", 2, 2, 2, 90);
    auto attributes = insert->GetAttributes();
    ASSERT_EQ(attributes.size(), 1u);
    // (3 − 1) · 2 = 4 along X, turned 90°: (10, 24).
    EXPECT_NEAR(attributes[0].point.x, 10, 1e-12);
    EXPECT_NEAR(attributes[0].point.y, 24, 1e-12);
    // The definition's height of 2 times the block scale of 2.
    EXPECT_EQ(attributes[0].height, 4);
    insert->SetAttributeText(0, "1:2000");
    EXPECT_EQ(insert->GetAttributes()[0].text, "1:2000");
    EXPECT_THROW(doc.ModelSpace().InsertBlock({}, "NADA", 1, 1, 1, 0), CadError);
}

// Every change of the drawing raises its revision, whichever way it comes (the CAD
// window paints again from that); reads leave it.
TEST_F(CadModelTest, EveryChangeOfTheDrawingRaisesItsRevision) {
    CadEntityPtr line = Polyline("Eixo", {});
    // This second drawing exists to be saved, which gives the import step a file to read. doc is
    // then made active again for the changes.
    CadDocument& other = app->Documents().Add();
    other.AddEntity(CadEntityData{});
    const std::string file = (std::filesystem::path(::testing::TempDir()) / "revisao.dxf").string();
    other.SaveAs(file);
    doc.Activate();
    CadEntityData plain;
    plain.vertices = {{0, 0, 0, 0}, {5, 5, 0, 0}};
    // The steps share one drawing and their order counts: "MARCO" must be defined before it is
    // inserted, and the line must exist until the step that erases it. The last step needs
    // entities left over to erase.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"import", [&] { doc.Import(file, {}, 1); }},
        {"entity read", [&] { doc.ModelSpace().AddPlain(plain); }},
        {"entity added", [&] { doc.ModelSpace().Add(plain); }},
        {"block defined", [&] { doc.Blocks().Add("MARCO"); }},
        {"block inserted",
         [&] {
             doc.ModelSpace().InsertBlock({1, 1, 0}, "MARCO", 1, 1, 1, 0);
         }},
        {"vertices moved",
         [&] {
             line->SetCoordinates({0, 0, 20, 0});
         }},
        {"grip undone", [&] { line->Replace(line->Data()); }},
        {"layer colour", [&] { doc.Layers().Find("EIXO")->color = 3; }},
        {"layer added", [&] { doc.Layers().Add("Cotas"); }},
        {"text style height", [&] { doc.TextStyles().Item(0).height = 2; }},
        {"erased", [&] { line->Erase(); }},
        {"erased by selection",
         [&] {
             auto set = doc.SelectionSets().Add("TEMP");
             set->Select(5, {}, {}, {}, {});
             set->Erase();
         }},
    };
    for (const auto& [what, change] : changes) {
        const std::uint64_t before = doc.Revision();
        change();
        // Asks for a greater number and not for exactly one more, since one step may raise the
        // revision several times.
        EXPECT_GT(doc.Revision(), before) << what;
    }
    // The layer is looked up through LayerTable() here, whereas the changes above go through
    // Layers().
    const std::uint64_t before = doc.Revision();
    (void)doc.ModelSpace().Count();
    (void)doc.LayerTable().Find("Eixo");
    (void)doc.GetVariable("VIEWSIZE");
    (void)doc.DxfText();
    EXPECT_EQ(doc.Revision(), before);
}

// Names of layers, blocks, styles and applications match whatever the case of
// any letter, accented ones too.
TEST_F(CadModelTest, NamesMatchWithoutRegardToCaseOfAccentedLetters) {
    doc.Layers().Add("Seções_na_planimetria").color = 22;
    EXPECT_EQ(doc.Layers().Add("SEÇÕES_NA_PLANIMETRIA").color, 22);
    EXPECT_EQ(doc.Layers().Count(), 2);  // "0" and this one
    doc.Blocks().Add("Seção");
    EXPECT_NE(doc.Blocks().Find("SEÇÃO"), nullptr);
    EXPECT_EQ(doc.Blocks().Find("SEÇAO"), nullptr);  // without the tilde: another name
    doc.RegisteredApplications().Add("SEÇÕES");
    // The first two spellings differ just in case and share the existing layer. The third lacks
    // the cedilla and the tilde, so it gets a layer of its own.
    Polyline("SEÇÕES_NA_PLANIMETRIA", {{1001, "seções"}});
    Polyline("Seções_na_planimetria", {});
    Polyline("Secoes_na_planimetria", {});
    auto set = doc.SelectionSets().Add("TEMP");
    set->Select(5, {}, {}, {8}, {"seções_NA_planimetria"});
    EXPECT_EQ(set->Count(), 2);
    set->Clear();
    // Application names in extended data follow the same rule: "seções" is found as "Seções",
    // though "SEÇÕES" was registered.
    set->Select(5, {}, {}, {1001}, {"Seções"});
    EXPECT_EQ(set->Count(), 1);
    // "0", "Seções_na_planimetria" and "Secoes_na_planimetria", in the saved drawing too.
    EXPECT_EQ(doc.LayerTable().Count(), 3);
    const std::string dxf = doc.DxfText();
    int records = 0;
    // Searching again from at + 1 steps past the match just counted, which would otherwise be
    // found without end.
    for (std::size_t at = dxf.find("AcDbLayerTableRecord"); at != std::string::npos;
         at = dxf.find("AcDbLayerTableRecord", at + 1))
        ++records;
    EXPECT_EQ(records, 3);
}

// The message filter retries a retry-later rejection every 99 ms while less than
// 7,500 ms have passed: the 76th retry at 76 · 99 = 7,524 ms is past the limit.
TEST(CadMessageFilter, RetryRule) {
    // The arguments are the milliseconds passed and the kind of rejection; the result is the wait
    // before the next try, or −1 to give up. The limit itself is already too late, and a plain
    // rejection is not retried even at 0.
    EXPECT_EQ(RetryRejectedCall(0, kServerCallRetryLater), 99);
    EXPECT_EQ(RetryRejectedCall(7499, kServerCallRetryLater), 99);
    EXPECT_EQ(RetryRejectedCall(7500, kServerCallRetryLater), -1);
    EXPECT_EQ(RetryRejectedCall(0, kServerCallRejected), -1);
}

TEST(CadMessageFilter, AlwaysBusyFailsAfter76RetriesAt7524Ms) {
    CadApplication app;
    ManualCadClock clock;
    app.SetClock(clock);
    app.Documents().Add();
    app.SetBusy(true);
    // The 76th wait begins at 75 · 99 = 7,425, still under the limit. The rejection that follows
    // it at 7,524 ends the call with an error.
    EXPECT_THROW(app.ActiveDocument(), CadError);
    EXPECT_EQ(clock.now, 7524);
    EXPECT_EQ(app.Rejections(), 77);  // the first call and 76 retries
}

// Busy for 3,000 ms: the first retry at or past 3,000 is the 31st, 31 · 99 = 3,069.
TEST(CadMessageFilter, BusyFor3000MsSucceedsAt3069Ms) {
    CadApplication app;
    ManualCadClock clock;
    app.SetClock(clock);
    app.Documents().Add();
    // The 30th retry comes at 30 · 99 = 2,970, when the program is still busy, so one more wait is
    // needed.
    app.SetBusyFor(3000);
    EXPECT_NO_THROW(app.ActiveDocument());
    EXPECT_EQ(clock.now, 3069);
}

// A reaction to an event the busy CAD program raised reads from it at once (the
// program is calling then); the same read from outside waits for the program.
TEST(CadMessageFilter, AReactionBeingDeliveredIsAnsweredWhileBusy) {
    CadApplication app;
    ManualCadClock clock;
    app.SetClock(clock);
    CadDocument& doc = app.Documents().Add();
    // Starts at 0, so the 100 checked below proves that the reaction ran and got its answer.
    double viewSize = 0;
    app.Connect(CadEventKind::ObjectModified,
                [&](const CadEvent& e) { viewSize = std::get<double>(e.document->GetVariable("VIEWSIZE")); });
    app.SetBusy(true);
    app.Raise(CadEvent{CadEventKind::ObjectModified, {}, nullptr, &doc});
    EXPECT_EQ(app.DeliverQueuedEvents(), 1);
    EXPECT_EQ(viewSize, 100.0);
    // The clock has not moved, so the read inside the reaction was answered without a retry.
    EXPECT_EQ(clock.now, 0);
    // The same read outside a delivery is rejected until the retries run out, since nothing ends
    // the busy state.
    EXPECT_THROW(doc.GetVariable("VIEWSIZE"), CadError);
}

}  // namespace
}  // namespace vialtrix
