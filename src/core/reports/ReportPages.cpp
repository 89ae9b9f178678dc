/*
 * Lays a report out as text boxes and rules, one page after another. LayOutReport opens the first
 * page, then hands the entries and after them the totals to a PageWriter, which keeps a running
 * height and starts a further page when the next entry would reach into the footer's room. Opening
 * a page draws its header, column titles and footer at once, so entries only fill the space
 * between.
 */
#include "core/reports/ReportPages.h"

namespace vialtrix {

namespace {

// Heights of the bands, mm.
constexpr double kHeaderLine = 5;
constexpr double kTitleHeight = 7;
constexpr double kInformationLine = 4.5;
constexpr double kFooterHeight = 8;
constexpr double kTextPoints = 9;
// Room kept at the right end of the first header line for "Data: dd/mm/yyyy", and
// of the footer for "SISTEMA MERIVOX".
constexpr double kDateRoom = 32;
constexpr double kSystemRoom = 32;

class PageWriter {
public:
    PageWriter(const ReportContent& c, ReportDocument& doc) : c_(c), doc_(doc) {
        left_ = c.margins.left;
        width_ = doc.pageWidth - c.margins.left - c.margins.right;
        // On A4 with 10 mm margins, entries may reach 297 - 10 - 8 = 279 mm; the footer's first
        // rule then lies at 280.
        bottom_ = doc.pageHeight - c.margins.bottom - kFooterHeight;
    }

    void NewPage() {
        // The page must exist before anything is drawn, as Text and Rule append to the last page.
        // The footer is placed from bottom_ and not from y_, so drawing it leaves the position of
        // the first entry untouched.
        AddPage(doc_);
        y_ = c_.margins.top;
        PageHeader();
        ColumnHeader();
        Footer();
    }

    // Places an entry, on a new page when it does not fit (unless the page holds no entry yet).
    void Entry(const ReportEntry& e) {
        double height = 0;
        for (const ReportLine& line : e.lines) height += Layout(line.layout).height;
        // The whole entry is measured beforehand so that its lines stay together. One that ends
        // exactly at bottom_ still fits: 5 mm starting at 274 reaches 279.
        if (y_ + height > bottom_ && !pageEmpty_) NewPage();
        for (const ReportLine& line : e.lines) {
            const ReportLineLayout& layout = Layout(line.layout);
            double x = left_;
            for (size_t i = 0; i < layout.columns.size(); ++i) {
                const ReportColumn& col = layout.columns[i];
                // A missing or empty cell adds no text, but x still moves on, so the cells after
                // it stay in their own columns.
                if (i < line.cells.size() && !line.cells[i].empty())
                    Text(line.cells[i], x, y_, col.width, layout.height, col.align, kTextPoints, false);
                x += col.width;
            }
            y_ += layout.height;
        }
        Rule(y_);
        pageEmpty_ = false;
    }

private:
    // An index outside the layouts gives a layout without columns but with the default height of 5
    // mm, so such a line prints as a blank one. It is static because a reference to it is
    // returned.
    const ReportLineLayout& Layout(int index) const {
        static const ReportLineLayout kNone;
        return index >= 0 && index < static_cast<int>(c_.layouts.size()) ? c_.layouts[static_cast<size_t>(index)]
                                                                         : kNone;
    }

    ReportPage& Page() { return doc_.pages.back(); }

    void Text(std::string text, double x, double y, double w, double h, ReportAlign align, double points, bool bold) {
        Page().texts.push_back({std::move(text), x, y, w, h, align, points, bold});
    }
    void Rule(double y) { Page().rules.push_back({left_, y, left_ + width_, y}); }

    void PageHeader() {
        // The company has the line but for the date at its right end.
        Text(c_.company, left_, y_, width_ - kDateRoom, kHeaderLine, ReportAlign::Left, 10, true);
        Text(c_.date, left_, y_, width_, kHeaderLine, ReportAlign::Right, kTextPoints, false);
        // The page is already in the document here, so the count is its own number, starting at 1.
        Text("Folha: " + std::to_string(doc_.pages.size()), left_, y_ + kHeaderLine, width_, kHeaderLine,
             ReportAlign::Right, kTextPoints, false);
        y_ += 2 * kHeaderLine + 1;
        Rule(y_);
        Text(c_.title, left_, y_ + 0.5, width_, kTitleHeight, ReportAlign::Center, 12, true);
        y_ += kTitleHeight + 1;
        Rule(y_);
        y_ += 1;
        for (const std::string& line : c_.informationLines) {
            Text(line, left_, y_, width_, kInformationLine, ReportAlign::Left, kTextPoints, false);
            y_ += kInformationLine;
        }
        y_ += 1.5;
    }

    void ColumnHeader() {
        if (c_.headerLayouts.empty()) return;
        Rule(y_);
        if (!c_.groups.empty()) {
            const ReportLineLayout& first = Layout(c_.headerLayouts.front());
            for (const ReportColumnGroup& g : c_.groups) {
                double x = left_, w = 0;
                // Columns before the group push x to the right, those inside it add to w. With
                // widths 20, 15, 15 and a group of two from column 1, the title starts at left_ +
                // 20 and is 30 wide.
                for (int i = 0; i < g.firstColumn + g.columnCount && i < static_cast<int>(first.columns.size()); ++i)
                    (i < g.firstColumn ? x : w) += first.columns[static_cast<size_t>(i)].width;
                Text(g.title, x, y_, w, kHeaderLine, ReportAlign::Center, kTextPoints, true);
            }
            y_ += kHeaderLine;
        }
        for (int index : c_.headerLayouts) {
            const ReportLineLayout& layout = Layout(index);
            double x = left_;
            for (const ReportColumn& col : layout.columns) {
                Text(col.title, x, y_, col.width, layout.height, ReportAlign::Center, kTextPoints, true);
                x += col.width;
            }
            y_ += layout.height;
        }
        Rule(y_);
        pageEmpty_ = true;
    }

    void Footer() {
        const double top = bottom_ + 1;
        Rule(top);
        Rule(top + 0.6);
        Text(c_.footerCompany, left_, top + 1.5, width_ - kSystemRoom, kHeaderLine, ReportAlign::Left, 8, false);
        Text(kReportFooterSystem, left_, top + 1.5, width_, kHeaderLine, ReportAlign::Right, 8, true);
    }

    const ReportContent& c_;
    ReportDocument& doc_;
    double left_ = 0, width_ = 0, bottom_ = 0, y_ = 0;
    bool pageEmpty_ = true;
};

}  // namespace

ReportPage& AddPage(ReportDocument& document) {
    // Both sizes are read before emplace_back, since afterwards back() is the new, empty page. The
    // returned reference holds only until the next page is added, which may move the pages in
    // memory.
    const size_t texts = document.pages.empty() ? 0 : document.pages.back().texts.size();
    const size_t rules = document.pages.empty() ? 0 : document.pages.back().rules.size();
    ReportPage& page = document.pages.emplace_back();
    page.texts.reserve(texts);
    page.rules.reserve(rules);
    return page;
}

ReportDocument LayOutReport(const ReportContent& content) {
    ReportDocument doc;
    PageWriter writer(content, doc);
    writer.NewPage();
    for (const ReportEntry& e : content.entries) writer.Entry(e);
    for (const ReportEntry& e : content.totals) writer.Entry(e);
    return doc;
}

}  // namespace vialtrix
