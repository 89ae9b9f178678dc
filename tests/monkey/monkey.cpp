// Random input for the whole program: the main window on a copy of the example
// project, the stand-in CAD program in its window, and a seeded sequence of clicks,
// key presses, typed values and menu commands over every window, page, table and
// dialog, with message boxes and file dialogs answered at random.
//
//   monkey --seed S --events N
//
// Each event is written to the standard output as it is sent ("<number> <what>"), so
// that a watcher outside sees the last events of a run that crashed or hung. The run
// fails (exit 3) when one of the project's files changes on disk while no save command
// wrote it, and (exit 5) when a box tells of a fault of the program itself. The same
// seed and event count send the same events again.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractPrintDialog>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/commands/cadlink/CadLink.h"
#include "core/common/FileIO.h"
#include "core/common/ProgramFolder.h"
#include "core/common/TestUi.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/drawings/DrawingServices.h"
#include "ui/app/GuardedApplication.h"
#include "ui/app/MainWindow.h"
#include "ui/app/SmallWindows.h"
#include "ui/cad/CadView.h"
#include "ui/cad/CadWindow.h"
#include "ui/cad/QtCadClock.h"

namespace fs = std::filesystem;

namespace vialtrix::monkey {

namespace {

// Values typed into fields and cells: ordinary ones and the extremes.
const char* const kValues[] = {"1e20",   "1e-4",         "-0",     "1e308",   "nan",  "0",       "-1",       "1",
                               "450",    "500",          "0.0001", "0.01",    "1e14", "",        "abc",      "1,5",
                               "-1e308", "20",           "100",    "1000000", "12+5", "0+0.000", "-45.3020", "2.5",
                               "inf",    "999999999999", "1e9",    "7",       "-0.5", "3.14159"};

// Single keys pressed.
const Qt::Key kKeys[] = {
    Qt::Key_0,      Qt::Key_1,     Qt::Key_5,      Qt::Key_9,    Qt::Key_A,       Qt::Key_E,        Qt::Key_X,
    Qt::Key_Comma,  Qt::Key_Minus, Qt::Key_Period, Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Return,   Qt::Key_Enter,
    Qt::Key_Escape, Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left, Qt::Key_Right,   Qt::Key_Delete,   Qt::Key_Backspace,
    Qt::Key_F2,     Qt::Key_Space, Qt::Key_Home,   Qt::Key_End,  Qt::Key_PageUp,  Qt::Key_PageDown, Qt::Key_Insert};

QString Brief(QString text) {
    text.replace('\n', ' ');
    text.remove('&');
    return text.size() > 40 ? text.left(40) + "..." : text;
}

// A widget as the event log names it: its class, its name or text, and its window.
std::string Describe(const QWidget* w) {
    if (!w) return "(nenhum)";
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    if (text.isEmpty()) text = w->objectName();
    if (text.isEmpty() && !w->toolTip().isEmpty()) text = w->toolTip();
    QString out = w->metaObject()->className();
    if (!text.isEmpty()) out += " '" + Brief(text) + "'";
    const QWidget* top = w->window();
    if (top && top != w) out += " em '" + Brief(top->windowTitle()) + "'";
    return out.toStdString();
}

// Takes the addresses that the program would open in another program (the help
// file, a web page) and opens nothing.
class UrlSink : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) {
        std::printf("(endereço não aberto: %s)\n", url.toString().toStdString().c_str());
        std::fflush(stdout);
    }
};

bool Shown(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0; }

// Box texts that no input can cause, only a fault of the program: a selection set
// is deleted by the program alone, so a command that finds its own set deleted has
// met another command's drawing in its middle.
const char* const kFaultBoxes[] = {R"(^O conjunto de seleção .+ foi apagado\.$)"};

// Fails the run (exit 5) when a box with one of those texts shows, whatever event or
// replay opened it.
class FaultBoxWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        const auto* box = qobject_cast<const QMessageBox*>(watched);
        if (!box) return false;
        for (const char* pattern : kFaultBoxes) {
            if (!QRegularExpression(QString::fromUtf8(pattern)).match(box->text()).hasMatch()) continue;
            std::printf("FALHA: a caixa '%s' diz de uma falha do programa\n", box->text().toStdString().c_str());
            std::fflush(stdout);
            std::_Exit(5);
        }
        return false;
    }
};

// A file's state on disk; a rename over it changes its inode.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {true, static_cast<std::uintmax_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(st.st_ino)};
}

bool IsProjectFile(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".prj" || ext == ".scc" || ext == ".mdt" || ext == ".ali";
}

// ---- Events as recorded -----------------------------------------------------------------
//
// Every event sent is also written to the run's event file, one line each: its kind,
// the widget it goes to and its values, separated by tabs. A widget is named by its
// window (class, object name, title) and the path down to it (class, object name and
// place among the siblings of that class and name, in creation order): the same in
// another run of the same program. `--replay FILE` sends a file's events again, each
// when its widget is there, whatever the timing made the random choices do.

constexpr char kFieldSeparator = '\t';
constexpr char kPartSeparator = '\x1f';
constexpr char kStepSeparator = '\x1e';

// The run's own folder, which window titles and recent-project entries name: written
// as kFolderMark in the event file, so that a replay in another folder finds them.
std::string& RunFolder() {
    static std::string folder;
    return folder;
}
constexpr const char* kFolderMark = "%PASTA%";

// A text as one field of an event line.
std::string Clean(const QString& text) {
    std::string out = text.toStdString();
    for (char& c : out)
        if (c == kFieldSeparator || c == kPartSeparator || c == kStepSeparator || c == '\n' || c == '\r') c = ' ';
    const std::string& folder = RunFolder();
    for (size_t at = folder.empty() ? std::string::npos : out.find(folder); at != std::string::npos;
         at = out.find(folder, at + 1))
        out.replace(at, folder.size(), kFolderMark);
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (true) {
        const size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next - at));
        if (next == std::string::npos) return parts;
        at = next + 1;
    }
}

struct Event {
    std::string kind;
    std::string target;  // WidgetPath of the widget it goes to; "" for none
    std::vector<std::string> values;

    std::string Line() const {
        std::string line = kind + kFieldSeparator + target;
        for (const std::string& v : values) line += kFieldSeparator + v;
        return line;
    }
    static Event Parse(const std::string& line) {
        std::vector<std::string> fields = Split(line, kFieldSeparator);
        Event e;
        e.kind = fields[0];
        if (fields.size() > 1) e.target = fields[1];
        if (fields.size() > 2) e.values.assign(fields.begin() + 2, fields.end());
        return e;
    }
    int Int(size_t i) const { return i < values.size() ? std::atoi(values[i].c_str()) : 0; }
    QString Text(size_t i) const { return i < values.size() ? QString::fromStdString(values[i]) : QString(); }
};

std::string WindowKey(const QWidget* top) {
    return std::string(top->metaObject()->className()) + kPartSeparator + Clean(top->objectName()) + kPartSeparator +
           Clean(top->windowTitle());
}

bool SameStep(const QWidget* a, const QWidget* b) {
    return std::strcmp(a->metaObject()->className(), b->metaObject()->className()) == 0 &&
           a->objectName() == b->objectName();
}

std::string WidgetPath(const QWidget* w) {
    if (!w) return {};
    std::vector<std::string> steps;
    const QWidget* top = w->window();
    for (const QWidget* at = w; at && at != top; at = at->parentWidget()) {
        int place = 0;
        for (QObject* o : at->parentWidget()->children()) {
            auto* sibling = qobject_cast<QWidget*>(o);
            if (sibling == at) break;
            if (sibling && SameStep(sibling, at)) ++place;
        }
        steps.push_back(std::string(at->metaObject()->className()) + kPartSeparator + Clean(at->objectName()) +
                        kPartSeparator + std::to_string(place));
    }
    std::string path = WindowKey(top);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) path += kStepSeparator + *it;
    return path;
}

// The widget a path names now, or nullptr. Of two windows alike, the one that waits
// for an answer (a box, a menu) is taken first.
QWidget* FindWidget(const std::string& path) {
    const std::vector<std::string> steps = Split(path, kStepSeparator);
    QWidget* at = nullptr;
    for (QWidget* top : {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
        if (top && top->isVisible() && WindowKey(top) == steps[0]) at = top;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!at && top->isVisible() && WindowKey(top) == steps[0]) at = top;
    for (size_t i = 1; at && i < steps.size(); ++i) {
        const std::vector<std::string> parts = Split(steps[i], kPartSeparator);
        if (parts.size() != 3) return nullptr;
        int place = std::atoi(parts[2].c_str());
        QWidget* next = nullptr;
        for (QObject* o : at->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            if (!child || parts[0] != child->metaObject()->className() || parts[1] != Clean(child->objectName()))
                continue;
            if (place-- == 0) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return at;
}

class Monkey : public QObject {
public:
    Monkey(std::uint64_t seed, long events, fs::path folder, fs::path eventFile, ui::TAlinMerivox& window,
           ui::CadWindow& cad, std::shared_ptr<CadApplication> cadProgram, ui::QtCadClock& clock,
           ui::Tcarregando& loading)
        : rng_(seed),
          saveRng_(seed ^ 0x5A17E5A17E5A17E5ULL),
          events_(events),
          folder_(std::move(folder)),
          eventFile_(std::fopen(eventFile.c_str(), "w")),
          window_(window),
          cad_(cad),
          cadProgram_(std::move(cadProgram)),
          clock_(clock),
          loading_(loading) {
        // Every write of the project shows the loading window with "Salvando ...": a save.
        loading.installEventFilter(this);
        // A prompt in the CAD window's status bar: a pick or a tool waits for input there.
        connect(cad.View(), &ui::CadView::promptChanged, this, [this](const QString& prompt) { cadPrompt_ = prompt; });
    }
    ~Monkey() override {
        if (eventFile_) std::fclose(eventFile_);
    }

    // The events of an earlier run's event file, sent instead of random ones.
    void Replay(std::vector<Event> events) {
        replay_ = std::move(events);
        events_ = static_cast<long>(replay_.size());
    }

    void Start() {
        Baseline();
        Schedule();
    }
    int Result() const { return result_; }

protected:
    // Every write of the project shows the loading window with "Salvando ...": a save,
    // whatever command runs it ("Salvar", a recent project's entry, the CAD program's
    // save of the linked drawing). A save may come while the window shows another
    // status (a save within an opening): its repaint says it then. The save lasts
    // until the window goes; a box that it opens meanwhile runs events, and its files
    // are taken as they are only once it has ended.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &loading_) return false;
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Paint) && !saving_ &&
            loading_.StatusLine().startsWith("Salvando")) {
            saving_ = true;
            ++saves_;
        } else if (type == QEvent::Hide) {
            saving_ = false;
        }
        return false;
    }

private:
    // ---- The sequence ----------------------------------------------------------------

    void Schedule() {
        QTimer::singleShot(0, this, [this] { Tick(); });
    }

    // One event. The next one is scheduled first, so that a box or a pick that this
    // event opens (a nested event loop) gets its answer from the next ones.
    void Tick() {
        if (finished_) return;
        // After the last event the run only closes what is open: no need to spin.
        if (sent_ >= events_)
            QTimer::singleShot(kClosingTickMs, this, [this] { Tick(); });
        else
            Schedule();
        // The CAD program's queued events are delivered here, before each event, and
        // not only when its window's timer finds them: a replay sees the same state.
        // Not while the program is busy with a tool or a pick, or a call waits on it.
        if (cadPrompt_.isEmpty() && !clock_.Waiting()) cad_.Poll();
        ++depth_;
        if (sent_ >= events_)
            Close();
        else if (!replay_.empty())
            ReplayStep();
        else
            Step();
        --depth_;
        CheckFiles();
    }

    // Sends one event, its text written first, then its line in the event file.
    void Send(const std::string& what, const Event& event) {
        ++sent_;
        // The nesting: events sent while a box, a pick or a wait of an earlier one runs.
        std::printf("%ld %s%s\n", sent_, what.c_str(),
                    depth_ > 1
                        ? (" [nível " + std::to_string(depth_) + (clock_.Waiting() ? ", CAD ocupado]" : "]")).c_str()
                        : "");
        std::fflush(stdout);
        if (eventFile_) {
            std::fprintf(eventFile_, "%s\n", event.Line().c_str());
            std::fflush(eventFile_);
        }
        Perform(event);
    }

    // The next event of the file, once the widget it goes to is there: a box or a
    // window that an earlier event opens may come a little later than it did.
    void ReplayStep() {
        const Event& event = replay_[static_cast<size_t>(sent_)];
        if (!event.target.empty() && !FindWidget(event.target)) {
            if (!waiting_.isValid()) waiting_.start();
            if (waiting_.elapsed() < kReplayWaitMs) return;
            ++sent_;
            std::printf("%ld (não enviado: %s não está na tela)\n", sent_, event.target.c_str());
            std::fflush(stdout);
            waiting_.invalidate();
            return;
        }
        waiting_.invalidate();
        Send(event.kind + " " + Describe(FindWidget(event.target)) + " " +
                 Clean(QString::fromStdString(event.Line().substr(event.kind.size()))),
             event);
    }

    std::uint64_t Pick(std::uint64_t n) { return n == 0 ? 0 : rng_() % n; }
    bool Chance(int percent) { return static_cast<int>(Pick(100)) < percent; }
    template <typename T>
    T PickOf(const std::vector<T>& items) {
        return items[Pick(items.size())];
    }

    void Step() {
        // A closed window comes back: the program goes on after "Sair" or a close.
        if (!window_.isVisible()) return Send("mostra a janela principal", {"mostra-principal", {}, {}});
        if (!cad_.isVisible() && Chance(20)) return Send("mostra a janela do CAD", {"mostra-cad", {}, {}});
        // While a call waits for a busy CAD program only the CAD window takes input,
        // as for a person: what is sent elsewhere is dropped, and nothing is chosen
        // or answered there by a direct call.
        const bool waiting = clock_.Waiting();
        QWidget* popup = QApplication::activePopupWidget();
        if (popup && (!waiting || ui::BelongsToCadWindow(popup))) return InPopup(popup);
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (!waiting || ui::BelongsToCadWindow(modal))) {
            // Deep in boxes opened from boxes: close the innermost.
            if (depth_ > 6) return Dismiss(modal);
            return InModal(modal);
        }
        // Now and then, with nothing waiting for an answer: the project saved, and the
        // saved files opened again (its own dice, so that the other events stay as
        // they were for a seed).
        if (!waiting && cadPrompt_.isEmpty() && depth_ == 1 && saveRng_() % 100 < kSaveReopenPercent)
            return Send("salva e reabre o projeto", {"salva-reabre", {}, {}});
        // A pick of the program holds the other windows' input too; a direct call
        // there would start a second command in the middle of the one that picks.
        const bool picking = cad_.View()->PickWaiting();
        if (waiting || picking || (!cadPrompt_.isEmpty() && Chance(70))) return InWindow(&cad_);
        std::vector<QWidget*> tops = TopWindows();
        InWindow(PickOf(tops));
    }

    // The visible windows in a fixed order: the main window, the CAD window, then the
    // others by class and title.
    std::vector<QWidget*> TopWindows() {
        std::vector<QWidget*> others;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window_ && w != &cad_ && Shown(w) && !qobject_cast<QMenu*>(w)) others.push_back(w);
        std::sort(others.begin(), others.end(), [](QWidget* a, QWidget* b) {
            return std::make_tuple(QString(a->metaObject()->className()), a->windowTitle(), a->objectName()) <
                   std::make_tuple(QString(b->metaObject()->className()), b->windowTitle(), b->objectName());
        });
        std::vector<QWidget*> tops{&window_};
        if (cad_.isVisible()) tops.push_back(&cad_);
        tops.insert(tops.end(), others.begin(), others.end());
        return tops;
    }

    // ---- Windows -------------------------------------------------------------------

    void InWindow(QWidget* top) {
        const int roll = static_cast<int>(Pick(100));
        if (top == &cad_ && roll < 35) return InCadView();
        if (roll < 12) return MenuCommand(top);
        if (roll < 22) return PressKey(FocusIn(top));
        if (roll < 40) return TypeValue(top);
        if (roll < 55) return InTable(top);
        if (roll < 63) return ChooseTab(top);
        ClickSomething(top);
    }

    QWidget* FocusIn(QWidget* top) {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == top ? focus : top;
    }

    // Widgets of a window that take a click, in creation order.
    std::vector<QWidget*> Clickable(QWidget* top) {
        std::vector<QWidget*> out;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (!Shown(w) || w->window() != top) continue;
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QSlider*>(w) ||
                qobject_cast<QScrollBar*>(w) || qobject_cast<QHeaderView*>(w) || qobject_cast<ui::CadView*>(w) ||
                (w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget()) &&
                 w == qobject_cast<QAbstractItemView*>(w->parentWidget())->viewport()))
                out.push_back(w);
        }
        return out;
    }

    QPoint Inside(const QWidget* w) {
        return {static_cast<int>(Pick(static_cast<std::uint64_t>(std::max(1, w->width())))),
                static_cast<int>(Pick(static_cast<std::uint64_t>(std::max(1, w->height()))))};
    }

    void Click(QWidget* w, QPoint at, const char* how) {
        const std::string what = std::string(how) + " em " + Describe(w) + " (" + std::to_string(at.x()) + "," +
                                 std::to_string(at.y()) + ")";
        Send(what, {"clique", WidgetPath(w), {how, std::to_string(at.x()), std::to_string(at.y())}});
    }

    const char* ClickKind() {
        const int roll = static_cast<int>(Pick(100));
        return roll < 80 ? "clique" : roll < 90 ? "clique direito" : "clique duplo";
    }

    void ClickSomething(QWidget* top) {
        std::vector<QWidget*> targets = Clickable(top);
        if (targets.empty()) return PressKey(top);
        QWidget* w = PickOf(targets);
        Click(w, Inside(w), ClickKind());
    }

    void PressKey(QWidget* w) {
        const Qt::Key key = kKeys[Pick(std::size(kKeys))];
        const Qt::KeyboardModifiers mods = Chance(5)   ? Qt::ControlModifier
                                           : Chance(5) ? Qt::ShiftModifier
                                                       : Qt::NoModifier;
        Send("tecla " + QKeySequence(key | mods).toString().toStdString() + " em " + Describe(w),
             {"tecla", WidgetPath(w), {std::to_string(key), std::to_string(mods.toInt())}});
    }

    // Types a value into a field of the window and leaves it by Tab, Enter or not at all.
    void TypeValue(QWidget* top) {
        std::vector<QWidget*> fields;
        for (QWidget* w : top->findChildren<QWidget*>())
            if (Shown(w) && w->window() == top &&
                (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w)))
                fields.push_back(w);
        if (fields.empty()) return ClickSomething(top);
        QWidget* field = PickOf(fields);
        // A spin box's line edit is typed into through the spin box.
        if (qobject_cast<QAbstractSpinBox*>(field->parentWidget())) field = field->parentWidget();
        TypeInto(field);
    }

    void TypeInto(QWidget* field) {
        const QString value = QString::fromUtf8(kValues[Pick(std::size(kValues))]);
        const int leave = static_cast<int>(Pick(4));  // Tab, Enter, Escape, stay
        static const char* const kLeave[] = {"Tab", "Enter", "Esc", "fica"};
        Send("digita '" + value.toStdString() + "' + " + kLeave[leave] + " em " + Describe(field),
             {"digita", WidgetPath(field), {Clean(value), std::to_string(leave)}});
    }

    // A cell of a table, list or tree: clicked, or edited with a value.
    void InTable(QWidget* top) {
        std::vector<QAbstractItemView*> views;
        for (QAbstractItemView* v : top->findChildren<QAbstractItemView*>())
            if (Shown(v) && v->window() == top && v->model()) views.push_back(v);
        if (views.empty()) return ClickSomething(top);
        QAbstractItemView* view = PickOf(views);
        QAbstractItemModel* model = view->model();
        const int rows = model->rowCount(), cols = model->columnCount();
        if (rows == 0 || cols == 0) return Click(view->viewport(), Inside(view->viewport()), ClickKind());
        const QModelIndex index = model->index(static_cast<int>(Pick(static_cast<std::uint64_t>(rows))),
                                               static_cast<int>(Pick(static_cast<std::uint64_t>(cols))));
        view->scrollTo(index);
        const QRect cell = view->visualRect(index);
        if (!cell.isValid() || !view->viewport()->rect().contains(cell.center()))
            return Click(view->viewport(), Inside(view->viewport()), ClickKind());
        const std::string where = " na célula " + std::to_string(index.row()) + "," + std::to_string(index.column());
        const int roll = static_cast<int>(Pick(100));
        if (roll < 50) return Click(view->viewport(), cell.center(), ClickKind());
        const QString value = QString::fromUtf8(kValues[Pick(std::size(kValues))]);
        const bool enter = Chance(70);
        Send("edita '" + value.toStdString() + "'" + (enter ? " + Enter" : " + Tab") + where + " de " + Describe(view),
             {"edita",
              WidgetPath(view),
              {std::to_string(index.row()), std::to_string(index.column()), Clean(value), enter ? "1" : "0"}});
    }

    void ChooseTab(QWidget* top) {
        std::vector<QTabBar*> bars;
        for (QTabBar* b : top->findChildren<QTabBar*>())
            if (Shown(b) && b->window() == top && b->count() > 0) bars.push_back(b);
        if (bars.empty()) return ClickSomething(top);
        QTabBar* bar = PickOf(bars);
        const int tab = static_cast<int>(Pick(static_cast<std::uint64_t>(bar->count())));
        const QRect r = bar->tabRect(tab);
        if (!r.isValid()) return ClickSomething(top);
        Send("aba '" + Brief(bar->tabText(tab)).toStdString() + "' de " + Describe(bar),
             {"clique", WidgetPath(bar), {"clique", std::to_string(r.center().x()), std::to_string(r.center().y())}});
    }

    // Every command of the window's menus and tool bars that can be chosen now.
    static void CollectActions(QMenu* menu, std::vector<std::pair<std::string, QAction*>>& out,
                               const std::string& path) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
            const std::string name = path + " > " + Brief(a->text()).toStdString();
            if (a->menu())
                CollectActions(a->menu(), out, name);
            else
                out.emplace_back(name, a);
        }
    }

    static std::vector<std::pair<std::string, QAction*>> Commands(QWidget* top) {
        std::vector<std::pair<std::string, QAction*>> actions;
        for (QMenuBar* bar : top->findChildren<QMenuBar*>())
            if (bar->window() == top)
                for (QAction* a : bar->actions())
                    if (a->menu() && a->isVisible() && a->isEnabled())
                        CollectActions(a->menu(), actions, Brief(a->text()).toStdString());
        for (QToolBar* bar : top->findChildren<QToolBar*>())
            if (Shown(bar) && bar->window() == top)
                for (QAction* a : bar->actions())
                    if (!a->isSeparator() && a->isVisible() && a->isEnabled() && !a->menu())
                        actions.emplace_back("barra > " + Brief(a->text()).toStdString(), a);
        return actions;
    }

    void MenuCommand(QWidget* top) {
        std::vector<std::pair<std::string, QAction*>> actions = Commands(top);
        if (actions.empty()) return ClickSomething(top);
        auto [name, action] = PickOf(actions);
        Send("menu " + name, {"menu", WidgetPath(top), {Clean(QString::fromStdString(name))}});
    }

    // The CAD window's drawing: clicks (picks, grips, polyline vertices), a right
    // click that ends a pick, a wheel turn, a drag, Enter or Escape.
    void InCadView() {
        ui::CadView* view = cad_.View();
        if (!Shown(view)) return ClickSomething(&cad_);
        const int roll = static_cast<int>(Pick(100));
        if (roll < 45) return Click(view, Inside(view), "clique");
        if (roll < 60) return Click(view, Inside(view), "clique direito");
        if (roll < 72) {
            const QPoint at = Inside(view);
            const int delta = Chance(50) ? 120 : -120;
            return Send(
                "roda " + std::to_string(delta) + " em " + Describe(view),
                {"roda", WidgetPath(view), {std::to_string(at.x()), std::to_string(at.y()), std::to_string(delta)}});
        }
        if (roll < 82) {
            const QPoint from = Inside(view), to = Inside(view);
            const Qt::MouseButton button = Chance(50) ? Qt::LeftButton : Qt::MiddleButton;
            return Send("arrasta em " + Describe(view),
                        {"arrasta",
                         WidgetPath(view),
                         {std::to_string(from.x()), std::to_string(from.y()), std::to_string(to.x()),
                          std::to_string(to.y()), std::to_string(button)}});
        }
        const Qt::Key key = Chance(50) ? Qt::Key_Return : Qt::Key_Escape;
        Send(std::string("tecla ") + (key == Qt::Key_Return ? "Enter" : "Esc") + " em " + Describe(view),
             {"tecla", WidgetPath(view), {std::to_string(key), "0"}});
    }

    // ---- Boxes, dialogs and menus that wait for an answer ------------------------------

    void InPopup(QWidget* popup) {
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            std::vector<QAction*> items;
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->isVisible() && a->isEnabled()) items.push_back(a);
            if (!items.empty() && Chance(80)) {
                QAction* a = PickOf(items);
                return Send("escolhe '" + Brief(a->text()).toStdString() + "' em " + Describe(menu),
                            {"escolhe", WidgetPath(menu), {Clean(a->text())}});
            }
        }
        if (Chance(60)) {
            const Qt::Key key = Chance(50) ? Qt::Key_Escape : Chance(50) ? Qt::Key_Return : Qt::Key_Down;
            return Send("tecla " + QKeySequence(key).toString().toStdString() + " em " + Describe(popup),
                        {"tecla", WidgetPath(popup), {std::to_string(key), "0"}});
        }
        Click(popup, Inside(popup), "clique");
    }

    void InModal(QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) return AnswerBox(box);
        if (auto* files = qobject_cast<QFileDialog*>(modal)) return AnswerFiles(files);
        // Printing goes to no printer.
        if (qobject_cast<QAbstractPrintDialog*>(modal) || qobject_cast<QPageSetupDialog*>(modal)) return Dismiss(modal);
        if (Chance(12)) {
            if (Chance(50)) return Dismiss(modal);
            return Send("Enter em " + Describe(modal),
                        {"tecla", WidgetPath(modal), {std::to_string(Qt::Key_Return), "0"}});
        }
        InWindow(modal);
    }

    void AnswerBox(QMessageBox* box) {
        const QList<QAbstractButton*> buttons = box->buttons();
        if (buttons.isEmpty() || Chance(10)) return Dismiss(box);
        QAbstractButton* button = buttons[static_cast<qsizetype>(Pick(static_cast<std::uint64_t>(buttons.size())))];
        const QPoint centre = button->rect().center();
        Send("responde '" + Brief(button->text()).toStdString() + "' a '" + Brief(box->text()).toStdString() + "'",
             {"clique", WidgetPath(button), {"clique", std::to_string(centre.x()), std::to_string(centre.y())}});
    }

    // A file dialog is answered from here only, never clicked through, so that no file
    // outside the run's folder is chosen: an existing file of the folder that its filter
    // shows, a new name with the filter's extension, a name that is not there, or cancel.
    void AnswerFiles(QFileDialog* dialog) {
        const int roll = static_cast<int>(Pick(100));
        if (roll < 20) return Dismiss(dialog);
        QStringList patterns;
        const QString filter = dialog->selectedNameFilter();
        const qsizetype open = filter.indexOf('('), close = filter.lastIndexOf(')');
        if (open >= 0 && close > open) patterns = filter.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts);
        if (patterns.isEmpty()) patterns << "*";
        QString name;
        if (dialog->acceptMode() == QFileDialog::AcceptSave) {
            QString ext = patterns.first();
            ext = ext.startsWith("*.") ? ext.mid(1) : QString();
            if (ext.contains('*')) ext.clear();
            name = QString::fromStdString("macaco-" + std::to_string(sent_ + 1)) + ext;
        } else {
            QStringList found =
                QDir(QString::fromStdString(folder_.string())).entryList(patterns, QDir::Files, QDir::Name);
            if (found.isEmpty() || roll < 30)
                name = "nao-existe.prj";
            else
                name = found[static_cast<qsizetype>(Pick(static_cast<std::uint64_t>(found.size())))];
        }
        Send("escolhe o arquivo " + (folder_ / name.toStdString()).string() + " em '" +
                 Brief(dialog->windowTitle()).toStdString() + "'",
             {"arquivo", WidgetPath(dialog), {Clean(name)}});
    }

    // Esc; a print dialog is closed by its reject, as it would print otherwise.
    void Dismiss(QWidget* modal) {
        Send("fecha '" + Brief(modal->windowTitle()).toStdString() + "' (" + modal->metaObject()->className() + ")",
             {"fecha", WidgetPath(modal), {}});
    }

    // ---- Sending an event ---------------------------------------------------------------

    void Perform(const Event& e) {
        if (e.kind == "mostra-principal") return window_.show();
        if (e.kind == "mostra-cad") return cad_.show();
        if (e.kind == "salva-reabre") return SaveAndReopen();
        QPointer<QWidget> target(FindWidget(e.target));
        if (!target) return;
        if (e.kind == "clique") {
            const QPoint at(e.Int(1), e.Int(2));
            if (e.values[0] == "clique direito")
                QTest::mouseClick(target, Qt::RightButton, {}, at);
            else if (e.values[0] == "clique duplo")
                QTest::mouseDClick(target, Qt::LeftButton, {}, at);
            else
                QTest::mouseClick(target, Qt::LeftButton, {}, at);
        } else if (e.kind == "tecla") {
            QTest::keyClick(target, static_cast<Qt::Key>(e.Int(0)), Qt::KeyboardModifiers::fromInt(e.Int(1)));
        } else if (e.kind == "digita") {
            target->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            if (target) QTest::keyClicks(target, e.Text(0));
            if (!target) return;
            const int leave = e.Int(1);
            if (leave == 0) QTest::keyClick(target, Qt::Key_Tab);
            if (leave == 1) QTest::keyClick(target, Qt::Key_Return);
            if (leave == 2) QTest::keyClick(target, Qt::Key_Escape);
        } else if (e.kind == "edita") {
            EditCell(qobject_cast<QAbstractItemView*>(target.data()), e);
        } else if (e.kind == "menu") {
            for (const auto& [name, action] : Commands(target))
                if (Clean(QString::fromStdString(name)) == e.values[0]) return action->trigger();
        } else if (e.kind == "roda") {
            const QPoint at(e.Int(0), e.Int(1));
            QWheelEvent wheel(at, target->mapToGlobal(at), {}, {0, e.Int(2)}, Qt::NoButton, {}, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(target, &wheel);
        } else if (e.kind == "arrasta") {
            const QPoint from(e.Int(0), e.Int(1)), to(e.Int(2), e.Int(3));
            const auto button = static_cast<Qt::MouseButton>(e.Int(4));
            QTest::mousePress(target, button, {}, from);
            if (target) QTest::mouseMove(target, to);
            if (target) QTest::mouseRelease(target, button, {}, to);
        } else if (e.kind == "escolhe") {
            auto* menu = qobject_cast<QMenu*>(target.data());
            for (QAction* a : menu ? menu->actions() : QList<QAction*>())
                if (Clean(a->text()) == e.values[0] && a->isEnabled())
                    return QTest::mouseClick(target, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        } else if (e.kind == "arquivo") {
            auto* dialog = qobject_cast<QFileDialog*>(target.data());
            if (!dialog) return;
            dialog->setDirectory(QString::fromStdString(folder_.string()));
            dialog->selectFile(e.Text(0));
            static_cast<QDialog*>(dialog)->accept();
        } else if (e.kind == "fecha") {
            // Print and file dialogs are rejected: Escape could print or choose.
            auto* dialog = qobject_cast<QDialog*>(target.data());
            if (dialog && (qobject_cast<QAbstractPrintDialog*>(dialog) || qobject_cast<QPageSetupDialog*>(dialog) ||
                           qobject_cast<QFileDialog*>(dialog)))
                dialog->reject();
            else
                QTest::keyClick(target, Qt::Key_Escape);
        }
    }

    void EditCell(QAbstractItemView* view, const Event& e) {
        if (!view || !view->model()) return;
        const QModelIndex index = view->model()->index(e.Int(0), e.Int(1));
        if (!index.isValid()) return;
        view->scrollTo(index);
        const QRect cell = view->visualRect(index);
        QPointer<QAbstractItemView> target(view);
        QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, cell.center());
        if (!target) return;
        QTest::keyClick(target, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        if (!editor) return;
        QPointer<QWidget> field(editor);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (field) QTest::keyClicks(field, e.Text(2));
        if (field) QTest::keyClick(field, e.values[3] == "1" ? Qt::Key_Return : Qt::Key_Tab);
    }

    // "Salvar" as the menu runs it; when the project was saved, its files are read
    // again as "Abrir" reads them, apart from the window (with no CAD program, so that
    // the reading links nothing in the drawing to a project that then goes), and the
    // run fails when they do not open. Then the window opens them again itself.
    void SaveAndReopen() {
        Project& p = window_.project();
        const std::string path = p.ArquivoProjeto;
        if (path.empty() || !p.ProjectTabsEnabled) return;
        const std::uint64_t savesBefore = saves_;
        for (const auto& [name, action] : Commands(&window_))
            if (name == "Arquivo > Salvar") action->trigger();
        if (saves_ == savesBefore || !p.ProjetoSalvo || p.ArquivoProjeto != path) return;
        TestUi quiet;
        Project reopened;
        RunningCadPrograms().Clear();
        const bool opens = OpenProject(reopened, quiet, path);
        RunningCadPrograms().Register("AutoCAD.Application", cadProgram_);
        if (!opens) {
            std::string why;
            for (const TestUi::Box& box : quiet.errors)
                if (!box.caption.starts_with("Erro: AutoCAD")) why += " " + box.text;
            std::printf("FALHA: o projeto salvo %s não abre:%s\n", path.c_str(), why.c_str());
            std::fflush(stdout);
            std::_Exit(4);
        }
        window_.OpenProjectMessage(QString::fromStdString(path), 0);
    }

    // After the last event: close what waits for an answer, then end the event loop.
    // What cannot be closed in kCloseWaitMs (a loop that no window or key here ends)
    // ends the run all the same, with its result.
    void Close() {
        if (!closing_.isValid()) closing_.start();
        if (closing_.elapsed() > kCloseWaitMs) return End();
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                QAbstractButton* b = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
                if (b) return b->click();
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal)) return dialog->reject();
            modal->close();
            return;
        }
        if (!cadPrompt_.isEmpty()) return QTest::keyClick(cad_.View(), Qt::Key_Escape);
        if (clock_.Waiting()) return;  // ends by itself
        if (depth_ > 1) return CloseOtherWindows();  // a loop of an earlier event, ended when it returns
        End();
    }

    // The windows besides the main and CAD windows are closed: a loop of an earlier
    // event waits on one of them, or on a key or click there.
    void CloseOtherWindows() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window_ && w != &cad_ && w != &loading_ && w->isVisible()) w->close();
        if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Escape);
    }

    void End() {
        finished_ = true;
        CheckFiles();
        std::printf("fim: %ld eventos\n", sent_);
        std::fflush(stdout);
        // Inside a loop that did not end, the run ends here: its result is known.
        if (depth_ > 1) std::_Exit(result_);
        QApplication::exit(result_);
    }

    // ---- The project's files on disk ---------------------------------------------------

    void Baseline() {
        stamps_.clear();
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.is_regular_file() && IsProjectFile(entry.path())) stamps_[entry.path()] = StampOf(entry.path());
        savesSeen_ = saves_;
    }

    // A file of the project that changed or went while no save command ran fails the run.
    void CheckFiles() {
        if (saving_) return;
        if (saves_ != savesSeen_) return Baseline();
        for (const auto& [path, stamp] : stamps_) {
            if (StampOf(path) == stamp) continue;
            std::printf("FALHA: o arquivo %s mudou no disco sem um comando de salvar\n", path.c_str());
            std::fflush(stdout);
            result_ = 3;
            finished_ = true;
            std::fflush(stdout);
            std::_Exit(3);
        }
        // New project files (an export, a "Salvar Como") are watched from now on.
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.is_regular_file() && IsProjectFile(entry.path()) && !stamps_.count(entry.path()))
                stamps_[entry.path()] = StampOf(entry.path());
    }

    // The percentage of events, with nothing waiting for an answer, that save the project
    // and open it again.
    static constexpr std::uint64_t kSaveReopenPercent = 1;
    // How long a replayed event waits for its widget to be on the screen.
    static constexpr qint64 kReplayWaitMs = 3000;
    // After the last event: between two tries to close what is open, and how long
    // the tries go on.
    static constexpr int kClosingTickMs = 20;
    static constexpr qint64 kCloseWaitMs = 5000;

    std::mt19937_64 rng_;
    std::mt19937_64 saveRng_;
    long events_;
    long sent_ = 0;
    int depth_ = 0;
    bool finished_ = false;
    int result_ = 0;
    fs::path folder_;
    std::FILE* eventFile_;
    std::vector<Event> replay_;
    QElapsedTimer waiting_;
    QElapsedTimer closing_;  // since the first try to close, after the last event
    ui::TAlinMerivox& window_;
    ui::CadWindow& cad_;
    std::shared_ptr<CadApplication> cadProgram_;
    ui::QtCadClock& clock_;
    std::map<fs::path, FileStamp> stamps_;
    ui::Tcarregando& loading_;
    std::uint64_t saves_ = 0;      // saves begun
    bool saving_ = false;          // a save has begun and not ended
    std::uint64_t savesSeen_ = 0;  // saves begun when the files were last taken as they are
    QString cadPrompt_;
};

void CopyExample(const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(fs::path(VIALTRIX_SOURCE_DIR) / "examples"))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
}

int Usage() {
    std::fprintf(stderr, "uso: monkey --seed S --events N | monkey --replay ARQUIVO\n");
    return 2;
}

// The events of an event file, one a line.
std::vector<Event> ReadEvents(const std::string& path) {
    std::vector<Event> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(Event::Parse(line));
    return events;
}

}  // namespace

int Run(int argc, char** argv) {
    std::uint64_t seed = 1;
    long events = 1000;
    std::string replay;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (option == "--events")
            events = std::strtol(argv[i + 1], nullptr, 10);
        else if (option == "--replay")
            replay = argv[i + 1];
        else
            return Usage();
    }
    if (argc % 2 == 0 || events <= 0) return Usage();
    std::vector<Event> replayed;
    if (!replay.empty()) {
        replayed = ReadEvents(replay);
        if (replayed.empty()) return Usage();
    }

    // Everything the run writes stays in a folder of its own: the program folder, the
    // copy of the example and the home folder (the file dialogs' history).
    std::string pattern = (fs::temp_directory_path() / "vialtrix-macaco-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 2;
    const fs::path root = pattern;
    const fs::path folder = root / "obra";
    fs::create_directories(root / "home");
    CopyExample(folder);
    ::setenv("VIALTRIX_HOME", (root / "home").c_str(), 1);
    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    RunFolder() = root.string();
    const fs::path eventFile = root / "eventos.txt";
    if (replay.empty())
        std::printf("semente %llu, %ld eventos, pasta %s\n", static_cast<unsigned long long>(seed), events,
                    root.c_str());
    else
        std::printf("eventos de %s (%zu), pasta %s\n", replay.c_str(), replayed.size(), root.c_str());
    std::printf("arquivo de eventos %s\n", eventFile.c_str());
    std::fflush(stdout);

    ui::GuardedApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    app.setApplicationName("Vialtrix Sistema Merivox");
    QApplication::setQuitOnLastWindowClosed(false);
    SeedProgramFolder(std::string(VIALTRIX_SOURCE_DIR) + "/data");
    InstallFollowUps();
    // The help file and any address open nothing outside the program.
    UrlSink sink;
    for (const char* scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(scheme, &sink, "open");
    FaultBoxWatch faultBoxes;
    app.installEventFilter(&faultBoxes);

    ui::QtCadClock cadClock;
    auto cadProgram = RegisterStandInCad();
    cadProgram->SetClock(cadClock);
    ui::CadWindow cadWindow(cadProgram);
    cadWindow.show();

    const std::string project = (folder / "BR-Exemplo.prj").string();
    ::chdir(folder.c_str());
    ui::Tcarregando loading;
    ui::TAlinMerivox window;
    Monkey monkey(seed, events, folder, eventFile, window, cadWindow, cadProgram, cadClock, loading);
    if (!replayed.empty()) monkey.Replay(std::move(replayed));
    window.SetCommandLine({project});
    window.SetLoadingWindow(&loading);
    window.SetCadWindow(&cadWindow);
    window.show();

    monkey.Start();
    const int result = QApplication::exec();
    return result;
}

}  // namespace vialtrix::monkey

int main(int argc, char** argv) { return vialtrix::monkey::Run(argc, argv); }

#include "monkey.moc"
