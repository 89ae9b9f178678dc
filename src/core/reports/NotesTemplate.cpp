/*
 * Reads a report layout from a line-based text, fills it with data records and lays the result out
 * in pages, which can also be turned into plain text. ParseReportTemplate checks the text and
 * yields a page size and four bands of items; RenderReportTemplate gives that and the data to a
 * TemplatePageWriter, which places the bands down each page; ReportDocumentText arranges the
 * placed texts in character columns. Item positions are relative to the left margin and to the top
 * of their band, and become page positions only when a band is drawn.
 */
#include "core/reports/NotesTemplate.h"

#include <algorithm>
#include <cmath>

#include "core/common/NumberText.h"
#include "core/common/TextCodec.h"

namespace vialtrix {

namespace {

// The blank-separated words of a template line; a quoted word may hold blanks and
// "" for a quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words) {
    // Fails only on a quote that is never closed. The carriage return counts as a blank, so lines
    // ending in CR LF read the same. A quote opens a quoted word only at the start of a word; "a
    // ""b"" c" gives the one word a "b" c, and a bare "" gives an empty word, which is how an item
    // states an empty text.
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            for (;; ++i) {
                if (i >= line.size()) return false;
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        word += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                word += line[i];
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Takes values from −10000 to 10000; on failure `value` keeps what it had.
bool Number(const std::string& word, double& value) {
    long double v = 0;
    if (!TryStrToFloatDot(word, v) || v < -10000 || v > 10000) return false;
    value = static_cast<double>(v);
    return true;
}

struct ItemSyntax {
    const char* keyword;
    TemplateItemKind kind;
    size_t words;  // after the keyword, at least
};
// The counts cover x, y, width and height, then alignment, points and bold, then the item's own
// words: one text, or a pipeline and a field. A rule has only the first four.
constexpr ItemSyntax kItems[] = {
    {"TEXTO", TemplateItemKind::Text, 8},       {"CAMPO", TemplateItemKind::Field, 9},
    {"MEMO", TemplateItemKind::Memo, 9},        {"DATA", TemplateItemKind::Date, 8},
    {"FOLHA", TemplateItemKind::PageNumber, 8}, {"LINHA", TemplateItemKind::Rule, 4},
};

// An item from its words after the keyword; false when one is wrong.
bool ParseItem(const ItemSyntax& syntax, const std::vector<std::string>& w, TemplateItem& item) {
    item.kind = syntax.kind;
    // The word count is tested first, so the indexes below exist for the item's kind.
    if (w.size() < syntax.words + 1 || !Number(w[1], item.x) || !Number(w[2], item.y) || !Number(w[3], item.width) ||
        !Number(w[4], item.height))
        return false;
    if (item.kind == TemplateItemKind::Rule) return w.size() == 5;
    const std::string& align = w[5];
    // E, C and D stand for left, centre and right.
    if (align != "E" && align != "C" && align != "D") return false;
    item.align = align == "E" ? ReportAlign::Left : align == "C" ? ReportAlign::Center : ReportAlign::Right;
    if (!Number(w[6], item.points) || item.points <= 0 || (w[7] != "0" && w[7] != "1")) return false;
    item.bold = w[7] == "1";
    // A field or memo may end with one more word, its number format; the other kinds take no extra
    // words.
    if (item.kind == TemplateItemKind::Field || item.kind == TemplateItemKind::Memo) {
        item.pipeline = w[8];
        item.field = w[9];
        if (w.size() > 10) item.format = w[10];
        return w.size() <= 11;
    }
    item.text = w[8];
    return w.size() == 9;
}

}  // namespace

// Stops at the first fault and puts its line number and reason in `error`; faults of the text as a
// whole carry no line number. On success `error` is not touched.
std::optional<ReportTemplate> ParseReportTemplate(std::string_view text, std::string& error) {
    ReportTemplate t;
    TemplateBand* band = nullptr;
    bool signature = false;
    int number = 0;
    size_t start = 0;
    // The test admits start == size, so an empty text still counts as one empty line and reaches
    // the signature check after the loop. The last line needs no newline: its end is then the size
    // of the text, and the next start lies beyond it.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        std::vector<std::string> w;
        const auto fail = [&](const char* what) {
            error = "linha " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        if (!SplitWords(line, w)) return fail("aspas sem fechamento");
        // Blank lines and comments are skipped but still counted. If the first word is an empty
        // quoted one, its character 0 is the terminating null, so the test holds there too.
        if (w.empty() || w[0][0] == '#') continue;
        // The first line that is neither blank nor a comment must be the signature; no other line
        // is read before it.
        if (!signature) {
            if (w.size() != 3 || w[0] != "MODELO" || w[1] != "VIALTRIX" || w[2] != "1")
                return fail("o arquivo não é um modelo de relatório (\"MODELO VIALTRIX 1\")");
            signature = true;
        } else if (w[0] == "PAGINA") {
            // The values are width, height, then the left, top, right and bottom margins. A page
            // of 210 by 297 with margins 20, 10, 10, 10 leaves 180 by 277; less than 10 either way
            // is refused.
            double m[6];
            for (size_t i = 0; i < 6; ++i)
                if (w.size() != 7 || !Number(w[i + 1], m[i]) || m[i] < 0) return fail("PAGINA com valores inválidos");
            // The bands read so far are carried over, so PAGINA may also follow them. `band`
            // points into `t` itself and remains valid after the assignment.
            t = {m[0], m[1], {m[2], m[3], m[4], m[5]}, t.header, t.titles, t.detail, t.footer};
            if (t.pageWidth - m[2] - m[4] < 10 || t.pageHeight - m[3] - m[5] < 10)
                return fail("página menor que as margens");
        } else if (w[0] == "BANDA") {
            // Naming a band again replaces its height and adds further items to those it has. The
            // items that follow go to this band until the next BANDA.
            double height = 0;
            if (w.size() != 3 || !Number(w[2], height) || height < 0) return fail("BANDA com valores inválidos");
            band = w[1] == "CABECALHO" ? &t.header
                   : w[1] == "TITULOS" ? &t.titles
                   : w[1] == "DETALHE" ? &t.detail
                   : w[1] == "RODAPE"  ? &t.footer
                                       : nullptr;
            if (!band) return fail("banda desconhecida");
            band->height = height;
        } else {
            const auto syntax = std::find_if(std::begin(kItems), std::end(kItems),
                                             [&](const ItemSyntax& s) { return w[0] == s.keyword; });
            if (syntax == std::end(kItems)) return fail("item desconhecido");
            if (!band) return fail("item fora de uma banda");
            TemplateItem item;
            if (!ParseItem(*syntax, w, item)) return fail("item com valores inválidos");
            band->items.push_back(std::move(item));
        }
    }
    if (!signature) {
        error = "arquivo vazio";
        return std::nullopt;
    }
    // Checked at the end, since page and bands may come in either order. The detail counts as at
    // least 1 mm high, so that even a zero-height detail band has some room between titles and
    // footer: bands of 30, 10 and 12 need 53.
    const double room = t.pageHeight - t.margins.top - t.margins.bottom;
    if (t.header.height + t.titles.height + t.footer.height + std::max(t.detail.height, 1.0) > room) {
        error = "as bandas não cabem na página";
        return std::nullopt;
    }
    return t;
}

// Only the zeros straight after the point, the semicolon and a minus sign in the format have an
// effect. By "0.00;-0.00", −1.5 takes the second section, has two decimals and prints as -1.50.
std::string FormatDisplayNumber(long double value, std::string_view format) {
    const size_t semicolon = format.find(';');
    const std::string_view positive = format.substr(0, semicolon);
    const std::string_view section =
        value < 0 && semicolon != std::string_view::npos ? format.substr(semicolon + 1) : positive;
    const size_t point = section.find('.');
    int decimals = 0;
    if (point != std::string_view::npos)
        while (point + 1 + decimals < section.size() && section[point + 1 + decimals] == '0') ++decimals;
    const long double magnitude = std::fabs(value);
    // Without decimals the value is rounded here first, halves away from zero: 2.5 becomes 3.
    const std::string digits =
        decimals == 0 ? FormatRealField(std::round(magnitude), 30, 0, 0) : FormatRealField(magnitude, 30, 0, decimals);
    // A negative value that rounds to zero loses its sign: −0.004 with two decimals prints as
    // 0.00.
    if (value >= 0 || digits.find_first_not_of("0.") == std::string::npos) return digits;
    // The negative section carries its own sign; without one the minus is added.
    return semicolon != std::string_view::npos && section.find('-') == std::string_view::npos ? digits : "-" + digits;
}

namespace {

// Lays out one document, from a single call of Render, which moves the result out. `y_` is the top
// of the band being drawn; Band only reads it, while NewPage and Detail move it. The template,
// data and date are held by reference and must outlive the writer.
class TemplatePageWriter {
public:
    TemplatePageWriter(const ReportTemplate& t, const TemplateData& d, const std::string& date)
        : t_(t), d_(d), date_(date) {
        left_ = t.margins.left;
        // The top of the footer, which is also the lowest point the details may reach.
        detailBottom_ = t.pageHeight - t.margins.bottom - t.footer.height;
    }

    ReportDocument Render() {
        doc_.pageWidth = t_.pageWidth;
        doc_.pageHeight = t_.pageHeight;
        // The first page is made before any record, so data without details still gives a page
        // with header, titles and footer.
        NewPage();
        for (const TemplateRecord& record : d_.details) Detail(record);
        // "n de m" once the pages are counted.
        const std::string total = std::to_string(doc_.pages.size());
        // Of three pages, the text "2" becomes "2 de 3". The places were noted as indexes because
        // the vectors grow while pages are added, which would leave pointers dangling.
        for (auto [page, text] : pageNumbers_) doc_.pages[page].texts[text].text += " de " + total;
        return std::move(doc_);
    }

private:
    // Header, titles and footer are drawn without a detail record, so their fields of the detail
    // pipeline come out blank. The footer is drawn right away at its fixed place; `y_` is then put
    // back below the titles, where the details start.
    void NewPage() {
        AddPage(doc_);
        y_ = t_.margins.top;
        Band(t_.header, nullptr);
        y_ += t_.header.height;
        Band(t_.titles, nullptr);
        y_ += t_.titles.height;
        const double footerTop = detailBottom_;
        const double keep = y_;
        y_ = footerTop;
        Band(t_.footer, nullptr);
        y_ = keep;
    }

    // Lines are parted by carriage returns, the same rule by which Band splits them; the two must
    // agree or the height reserved would not fit the text. An empty memo counts as one line.
    static int MemoLines(const std::string& text) {
        return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\r'));
    }

    // The detail band, grown by its memos' extra lines, on a new page when it does not fit.
    void Detail(const TemplateRecord& record) {
        // The tallest memo decides, not their sum: three lines of an item 4 mm high add 8, so a 5
        // mm band takes 13.
        double grow = 0;
        for (const TemplateItem& item : t_.detail.items)
            if (item.kind == TemplateItemKind::Memo)
                grow = std::max(grow, (MemoLines(Value(item, &record)) - 1) * item.height);
        const double height = t_.detail.height + grow;
        // The small tolerance keeps a band that ends exactly at the footer on its page despite
        // rounding. The second test stops a record too tall for any page from asking for a new one
        // when its page is still empty.
        if (y_ + height > detailBottom_ + 1e-9 && y_ > firstDetailY()) NewPage();
        Band(t_.detail, &record);
        y_ += height;
    }

    // Adds the same terms in the same order as NewPage, so on a fresh page it equals `y_` exactly.
    double firstDetailY() const { return t_.margins.top + t_.header.height + t_.titles.height; }

    // The detail pipeline's name is looked at first, then the single records. An unknown pipeline,
    // a missing field or a field without a value gives an empty text; a value that does not read
    // as a number ignores the format and prints as it is.
    std::string Value(const TemplateItem& item, const TemplateRecord* detail) const {
        const TemplateRecord* record = nullptr;
        if (item.pipeline == d_.detailPipeline)
            record = detail;
        else if (const auto it = d_.single.find(item.pipeline); it != d_.single.end())
            record = &it->second;
        if (!record) return {};
        const auto it = record->find(item.field);
        if (it == record->end() || !it->second) return {};
        long double v = 0;
        if (!item.format.empty() && TryStrToFloatDot(*it->second, v)) return FormatDisplayNumber(v, item.format);
        return *it->second;
    }

    // Draws on the last page at `y_` and leaves moving down to the caller.
    void Band(const TemplateBand& band, const TemplateRecord* record) {
        ReportPage& page = doc_.pages.back();
        for (const TemplateItem& item : band.items) {
            const double x = left_ + item.x, y = y_ + item.y;
            switch (item.kind) {
                // For a rule, width and height are the position of its second end within the band,
                // not its size.
                case TemplateItemKind::Rule: page.rules.push_back({x, y, left_ + item.width, y_ + item.height}); break;
                case TemplateItemKind::Memo: {
                    // One text per line of the memo, each as high as the item.
                    const std::string value = Value(item, record);
                    size_t from = 0;
                    // A blank line inside a memo is dropped by Put, but `line` still advances, so
                    // the lines after it keep their height.
                    for (int line = 0; from <= value.size(); ++line) {
                        const size_t cr = std::min(value.find('\r', from), value.size());
                        Put(page, item, value.substr(from, cr - from), y + line * item.height);
                        from = cr + 1;
                    }
                    break;
                }
                case TemplateItemKind::PageNumber:
                    // Noted before Put, when the size of the list is the index the new text will
                    // get; this holds because Put never leaves out a page number.
                    pageNumbers_.push_back({doc_.pages.size() - 1, page.texts.size()});
                    Put(page, item, item.text + std::to_string(doc_.pages.size()), y);
                    break;
                case TemplateItemKind::Date: Put(page, item, item.text + date_, y); break;
                case TemplateItemKind::Field: Put(page, item, Value(item, record), y); break;
                case TemplateItemKind::Text: Put(page, item, item.text, y); break;
            }
        }
    }

    void Put(ReportPage& page, const TemplateItem& item, std::string text, double y) {
        // Blank texts are left out, but for the page number that "de m" completes.
        if (text.find_first_not_of(' ') == std::string::npos && item.kind != TemplateItemKind::PageNumber) return;
        page.texts.push_back(
            {std::move(text), left_ + item.x, y, item.width, item.height, item.align, item.points, item.bold});
    }

    const ReportTemplate& t_;
    const TemplateData& d_;
    const std::string& date_;
    ReportDocument doc_;
    // Page index and text index of the numbers still waiting for their total.
    std::vector<std::pair<size_t, size_t>> pageNumbers_;
    double left_ = 0, detailBottom_ = 0, y_ = 0;
};

}  // namespace

// Gives one line per row of texts and an empty line after each page; rules are left out. At 1.8 mm
// per character, a box at x = 18 and 36 wide starts at column 10 and spans 20; a text of 5
// characters starts at column 25 when aligned right and at 17 when centred.
std::vector<std::string> ReportDocumentText(const ReportDocument& document) {
    constexpr double kMmPerCharacter = 1.8;
    std::vector<std::string> lines;
    for (const ReportPage& page : document.pages) {
        std::vector<const ReportText*> texts;
        for (const ReportText& t : page.texts) texts.push_back(&t);
        std::stable_sort(texts.begin(), texts.end(), [](const ReportText* a, const ReportText* b) {
            // Texts whose y agrees to a tenth of a millimetre form one row and are ordered by x,
            // so tiny differences in y don't split a row.
            return std::lround(a->y * 10) != std::lround(b->y * 10) ? a->y < b->y : a->x < b->x;
        });
        long previousRow = -1;
        for (const ReportText* t : texts) {
            const long row = std::lround(t->y * 10);
            if (row != previousRow) lines.emplace_back();
            previousRow = row;
            std::string& line = lines.back();
            // Column from the text's box, in characters; a text never overwrites the one before.
            const long width = std::lround(t->width / kMmPerCharacter);
            // Lengths come from Cp1252Length, not size(), here and for the line built so far, so
            // columns are counted in one unit.
            const long length = static_cast<long>(Cp1252Length(t->text));
            long column = std::lround(t->x / kMmPerCharacter);
            if (t->align == ReportAlign::Right) column += std::max(0L, width - length);
            if (t->align == ReportAlign::Center) column += std::max(0L, (width - length) / 2);
            // A text whose column is already taken moves right to leave one blank: after a line of
            // 14 characters, column 12 becomes 15.
            const long at = std::max(column, static_cast<long>(Cp1252Length(line)) + (line.empty() ? 0 : 1));
            line.append(static_cast<size_t>(at - static_cast<long>(Cp1252Length(line))), ' ');
            line += t->text;
        }
        lines.emplace_back();
    }
    return lines;
}

ReportDocument RenderReportTemplate(const ReportTemplate& layout, const TemplateData& data, const std::string& date) {
    return TemplatePageWriter(layout, data, date).Render();
}

}  // namespace vialtrix
