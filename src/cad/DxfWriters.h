#pragma once
// The DXF file that the drawing commands fill and the CAD program imports, and the
// records written into it. Values become lines exactly as the CAD program expects
// them ("  10", then the 23-character real); a record's layout follows the file's
// major version: up to 14 a release-12 file, above 14 a DXF 2000 file with handles
// and subclass markers. A value that cannot stand in a DXF line (not a finite
// number, a line break, a bad layer name, an extended-data string over 255 bytes)
// refuses the record with a DxfWriteError and writes nothing of it.
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cad/CadHandles.h"

namespace vialtrix {

class AtomicFileWriter;

struct DxfWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A real in the one fixed form of 23 characters: " 1.50000000000000E+0000", held in
// place for the writers to append.
struct DxfRealText {
    char text[24];
    std::size_t size = 0;
    std::string_view View() const { return {text, size}; }
};
DxfRealText DxfReal(long double value);
// Upper-case hexadecimal of at least five digits ("186A1").
std::string DxfHandleText(std::uint64_t handle);
// A text value as a DXF line holds it (Windows-1252, "\U+XXXX" beyond it);
// a CR or LF inside refuses it. `what` names the value in the message.
std::string DxfTextValue(std::string_view text, const char* what);
// A layer name: not empty, no line break, none of < > / \ " : ; ? * | = `.
std::string DxfLayerName(std::string_view layer);

// The open transfer: `DxfFile` with its handle counter. Lines go to a temporary
// file beside the target, renamed over it when the transfer is closed.
class DxfTransferFile {
public:
    DxfTransferFile();
    ~DxfTransferFile();
    DxfTransferFile(const DxfTransferFile&) = delete;
    DxfTransferFile& operator=(const DxfTransferFile&) = delete;

    // Starts afresh: an open transfer is dropped, the counter is set to 100000.
    void Open(const std::string& path, int majorVersion);
    bool IsOpen() const { return file_ != nullptr; }
    void Write(std::string_view bytes);  // throws DxfWriteError when not open
    void Close();                        // renames the finished file over the target
    void Abandon();                      // drops an unfinished transfer
    const std::string& Path() const { return path_; }

    int MajorVersion = 0;
    std::uint64_t DxfHandleCounter = 100000;

private:
    friend class DxfRecord;
    std::unique_ptr<AtomicFileWriter> file_;
    std::string path_;
    std::string recordText_;  // a record's lines are built in it, its room kept from record to record
};

// A group code as its line holds it: right-aligned in three characters ("  0",
// " 10", "330", "1001").
struct DxfCodeText {
    char text[8];
    std::size_t size = 0;
    std::string_view View() const { return {text, size}; }
};
DxfCodeText DxfCode(int code);
// The value of one extended datum as its line holds it; a string (1000) over 255
// bytes is refused.
std::string DxfXDatumValue(int code, std::string_view value);

// The one writer of DXF group lines: a code line and a value line, each ended
// CR LF, appended to a text. The transfer file's records and the saved drawing are
// both written by it; `Self` is the writer's own type, so that its calls chain.
// A code given as text is written as it stands (the transfer file keeps the widths
// the CAD program's own files have, "  10" beside " 40"); a code given as a number
// is right-aligned in three characters.
template <class Self>
class DxfGroupWriter {
public:
    Self& Line(std::string_view code, std::string_view value) {
        out_->append(code).append("\r\n").append(value).append("\r\n");
        return static_cast<Self&>(*this);
    }
    Self& Line(int code, std::string_view value) { return Line(DxfCode(code).View(), value); }
    Self& Line(int code, int value) { return Line(code, std::to_string(value)); }
    template <class Code>
    Self& Real(Code code, long double value) {
        return Line(code, DxfReal(value).View());
    }
    template <class Code>
    Self& Text(Code code, std::string_view text, const char* what) {
        return Line(code, DxfTextValue(text, what));
    }
    // A point's X, Y and Z under `code`, `code` + 10 and `code` + 20.
    Self& Point(int code, const CadPoint& p) { return Real(code, p.x).Real(code + 10, p.y).Real(code + 20, p.z); }
    Self& XDatum(int code, std::string_view value) { return Line(code, DxfXDatumValue(code, value)); }
    // Extended data of a list: "1001" and the first item as the application's
    // name, "1000" and each other item; nothing when the name is blank.
    Self& XData(const std::vector<std::string>& xdata) {
        if (xdata.empty()) throw DxfWriteError("Dados estendidos sem nome de aplicação.");
        if (xdata[0].find_first_not_of(" \t\r\n\v\f") == std::string::npos) return static_cast<Self&>(*this);
        Text(1001, xdata[0], "o nome da aplicação");
        for (std::size_t i = 1; i < xdata.size(); ++i) XDatum(1000, xdata[i]);
        return static_cast<Self&>(*this);
    }

protected:
    explicit DxfGroupWriter(std::string& out) : out_(&out) {}

private:
    std::string* out_;
};

// Group lines appended to a text of the caller's.
class DxfGroups : public DxfGroupWriter<DxfGroups> {
public:
    explicit DxfGroups(std::string& out) : DxfGroupWriter(out) {}
};

// The lines of one record of the transfer file, built whole before it is written;
// a record refused while it is built gives its handles back.
class DxfRecord : public DxfGroupWriter<DxfRecord> {
public:
    explicit DxfRecord(DxfTransferFile& file)
        : DxfGroupWriter(text_),
          file_(file),
          startCounter_(file.DxfHandleCounter),
          exceptions_(std::uncaught_exceptions()) {
        text_.swap(file.recordText_);
        text_.clear();
    }
    ~DxfRecord() {
        if (std::uncaught_exceptions() > exceptions_) file_.DxfHandleCounter = startCounter_;
        text_.swap(file_.recordText_);
    }
    DxfRecord(const DxfRecord&) = delete;
    DxfRecord& operator=(const DxfRecord&) = delete;
    DxfRecord& Handle();  // "  5" and a new handle
    std::string LastHandle() const { return lastHandle_; }
    void Flush();

private:
    DxfTransferFile& file_;
    std::uint64_t startCounter_;
    int exceptions_;
    std::string text_;
    std::string lastHandle_;
};

}  // namespace vialtrix
