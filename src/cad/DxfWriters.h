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
    void Close();    // renames the finished file over the target
    void Abandon();  // drops an unfinished transfer
    const std::string& Path() const { return path_; }

    int MajorVersion = 0;
    std::uint64_t DxfHandleCounter = 100000;

private:
    friend class DxfRecord;
    std::unique_ptr<AtomicFileWriter> file_;
    std::string path_;
    std::string recordText_;  // a record's lines are built in it, its room kept from record to record
};

// The lines of one record, built whole before it is written; a record refused
// while it is built gives its handles back.
class DxfRecord {
public:
    explicit DxfRecord(DxfTransferFile& file)
        : file_(file), startCounter_(file.DxfHandleCounter), exceptions_(std::uncaught_exceptions()) {
        text_.swap(file.recordText_);
        text_.clear();
    }
    ~DxfRecord() {
        if (std::uncaught_exceptions() > exceptions_) file_.DxfHandleCounter = startCounter_;
        text_.swap(file_.recordText_);
    }
    DxfRecord(const DxfRecord&) = delete;
    DxfRecord& operator=(const DxfRecord&) = delete;
    DxfRecord& Line(std::string_view code, std::string_view value);
    DxfRecord& Real(std::string_view code, long double value) { return Line(code, DxfReal(value).View()); }
    DxfRecord& Text(std::string_view code, std::string_view text, const char* what) {
        return Line(code, DxfTextValue(text, what));
    }
    DxfRecord& Handle();  // "  5" and a new handle
    std::string LastHandle() const { return lastHandle_; }
    // Extended data of a list: "1001" and the name, "1000" and each value;
    // nothing when the name is blank.
    DxfRecord& XData(const std::vector<std::string>& xdata);
    void Flush();

private:
    DxfTransferFile& file_;
    std::uint64_t startCounter_;
    int exceptions_;
    std::string text_;
    std::string lastHandle_;
};

}  // namespace vialtrix
