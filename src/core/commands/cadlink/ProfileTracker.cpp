/*
 * Follows the mouse over the drawn profile in two halves: CAD events refresh a stored view and
 * base point, and the timer tick converts the cursor from that stored state. A start locates the
 * reference profile, reads the view and subscribes to the active document's events; a stop removes
 * the subscriptions. Event handlers and tick share one ProfileTracker, which also holds the texts
 * to show. While the reference texts are not numbers, the values that need the profile's frame
 * keep their last reading and the drawing coordinates still update.
 */
#include "core/commands/cadlink/ProfileTracker.h"

#include <cmath>
#include <exception>
#include <optional>
#include <variant>

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/common/NumberText.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

const std::string kNone = "***";

std::string Fixed(long double value, int decimals) { return FormatFixed(value, 15, decimals); }

// The reference profile's frame, or nothing while its texts are not numbers.
std::optional<ProfileFrame> FrameOf(const Project& project) {
    try {
        return ReferenceProfileFrame(project);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The application is held weakly, so one that has already gone is skipped and its sink numbers are
// simply dropped. Calling this with nothing attached does nothing.
void Detach(ProfileTracker& t) {
    if (const auto app = t.application.lock())
        for (int sink : t.documentSinks) app->Disconnect(sink);
    t.documentSinks.clear();
    t.application.reset();
}

// Used inside event handlers: a CadError is dropped here so that it does not travel back into the
// event source. Whatever was read before the failure stays in the tracker.
void Refresh(ProfileTracker& t, const Project& project, CadDocument& document) {
    try {
        RefreshTrackerView(t, project, document);
    } catch (const CadError&) {
    }
}

// docv1: the document's events while the tracker runs.
void AttachToDocument(ProfileTracker& t, const Project& project, const std::shared_ptr<CadApplication>& app,
                      CadDocument& document) {
    // The handlers keep plain pointers to the tracker, the project and the document, so all three
    // must outlive the subscription. Stop the tracking before any of them is destroyed.
    ProfileTracker* tracker = &t;
    const Project* p = &project;
    CadDocument* doc = &document;
    auto on = [&](CadEventKind kind, std::function<void(const CadEvent&)> handler) {
        // Events come from the whole application; the comparison keeps those of other open
        // drawings from moving this tracker's view or base.
        t.documentSinks.push_back(app->Connect(kind, [doc, handler](const CadEvent& event) {
            if (event.document == doc) handler(event);
        }));
    };
    on(CadEventKind::BeginCommand, [tracker](const CadEvent& e) {
        if (e.text == "PLINE" || e.text == "LINE") tracker->TrackerBaseSet = true;
    });
    // The end of any command clears the flag, not just that of the LINE or PLINE that set it.
    on(CadEventKind::EndCommand, [tracker, p, doc](const CadEvent& e) {
        if (e.text == "ZOOM" || e.text == "PAN") Refresh(*tracker, *p, *doc);
        tracker->TrackerBaseSet = false;
    });
    for (CadEventKind kind : {CadEventKind::WindowMovedOrResized, CadEventKind::WindowChanged})
        on(kind, [tracker, p, doc](const CadEvent&) { Refresh(*tracker, *p, *doc); });
    // A modified object can move LASTPOINT without changing the view, so only the base point is
    // read again.
    on(CadEventKind::ObjectModified, [tracker, p, doc](const CadEvent&) {
        try {
            tracker->TrackerLastPoint = std::get<CadPoint>(doc->GetVariable("LASTPOINT"));
            SetTrackerBase(*tracker, *p);
        } catch (const CadError&) {
        }
    });
    t.application = app;
}

}  // namespace

bool StartProfileTracking(ProfileTracker& tracker, Project& project, Ui& ui) {
    // Stopping first makes a restart possible without connecting each handler twice.
    StopProfileTracking(tracker);
    try {
        LocateReferenceProfile(project, ui, 0);
        if (!project.PerfilReferenciaLocalizado || !project.AcadParams.App) return false;
        const std::shared_ptr<CadApplication> app = project.AcadParams.App;
        CadDocument& document = app->ActiveDocument();
        // The view is read before the events are attached, so the first tick already has a view to
        // convert with.
        RefreshTrackerView(tracker, project, document);
        AttachToDocument(tracker, project, app, document);
    } catch (const std::exception&) {
        Detach(tracker);
        return false;
    }
    tracker.running = true;
    return true;
}

void StopProfileTracking(ProfileTracker& tracker) {
    tracker.running = false;
    Detach(tracker);
}

void RefreshTrackerView(ProfileTracker& tracker, const Project& project, CadDocument& document) {
    tracker.TrackerLastPoint = std::get<CadPoint>(document.GetVariable("LASTPOINT"));
    tracker.view = ReadTrackerView(document);
    SetTrackerBase(tracker, project);
}

void SetTrackerBase(ProfileTracker& tracker, const Project& project) {
    const CadPoint& last = tracker.TrackerLastPoint;
    // Without a frame the base texts keep their old values while the base coordinates below still
    // move.
    if (const auto frame = FrameOf(project)) {
        tracker.lpp = Fixed(frame->Progressiva(last.x), 3);
        tracker.lpc = Fixed(frame->Elevation(last.y), 3);
    }
    tracker.TrackerBaseX = last.x;
    tracker.TrackerBaseY = last.y;
}

void TrackerTick(ProfileTracker& t, const Project& project, const TrackerScreen& screen, const TrackerMargins& margins,
                 bool nearestInPlan) {
    const std::optional<CadPoint> cursor =
        CursorOverWindow(screen) ? TrackerCursorPoint(screen, margins, t.view) : std::nullopt;
    // Off the window only the two status panels change; the other texts and the station row keep
    // their last reading.
    if (!cursor) {
        t.sb0 = t.sb1 = kNone;
        return;
    }
    t.TrackerCursorX = cursor->x;
    t.TrackerCursorY = cursor->y;
    const std::optional<ProfileFrame> frame = FrameOf(project);
    const StringGrid& est = project.estgrid;
    if (nearestInPlan)
        t.stationRow = NearestStationRowToPoint(est, cursor->x, cursor->y);
    else if (frame)
        t.stationRow = NearestStationRow(est, frame->Progressiva(cursor->x));
    // Row 0 means no station was found, and the label and description shown before then stay.
    if (t.stationRow > 0) {
        t.eprox = est.Cell(est::kLabel, t.stationRow);
        t.edesc = est.Cell(est::kDescription, t.stationRow);
    }
    if (frame) {
        try {
            t.edprog = Fixed(frame->Progressiva(cursor->x), 3);
            t.edcota = Fixed(frame->Elevation(cursor->y), 3);
            // The progressiva is read back from its text, so the station label and the grade agree
            // with the three decimals shown.
            const long double progressiva = StrToFloatDot(t.edprog);
            const long double interval = StrToFloatDot(Trim(project.settings.incremento));
            // Written as a negation so that a NaN is refused too. The throw is caught below:
            // progressiva and elevation are already updated by then, while station, grade and
            // distance keep their earlier texts.
            if (!(interval > 0)) throw ConversionError("Distância entre estacas inválida.");
            t.edestaca = FormatStationLabel(progressiva, interval, project.settings.rgNotacaoEstaca);
            if (t.TrackerBaseSet) {
                t.edrampa = Fixed(
                    GradePercent(StrToFloatDot(t.lpp), StrToFloatDot(t.lpc), progressiva, StrToFloatDot(t.edcota)), 2);
                // The distance is measured between drawing points, so its vertical part carries
                // the exaggeration, whereas the grade above uses true elevations.
                t.eddist = Fixed(Distance2D(cursor->y, cursor->x, t.TrackerBaseY, t.TrackerBaseX), 3);
            } else {
                t.edrampa = t.eddist = kNone;
            }
        } catch (const ConversionError&) {
        }
    }
    t.sb0 = Fixed(cursor->x, 3);
    t.sb1 = Fixed(cursor->y, 3);
}

bool TrackerMessage(ProfileTracker& tracker, int dwData, const std::string& text) {
    const std::string shown = text.empty() ? "0" : text;
    if (dwData == 0) tracker.sb0 = shown;
    if (dwData == 1) tracker.sb1 = shown;
    return dwData == 3;
}

}  // namespace vialtrix
