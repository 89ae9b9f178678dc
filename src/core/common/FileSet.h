#pragma once
// Replacing several files as one set (AtomicFileSet, FileIO.h): a journal beside the
// files (the first file's path followed by ".salvando") names the set while its old
// files wait as backups ("<file>.anterior"); removing the journal makes the new set
// current. Whatever moment the program is killed or a call fails, the folder holds
// the whole old set or the whole new one once RecoverFileSet has run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/FileIO.h"

namespace vialtrix {

// A replacement of a set that failed; AtomicFileSet::Commit throws it.
struct FileSetError : FileError {
    FileSetError(const std::string& text, bool oldSetKept) : FileError(text), oldSetKept(oldSetKept) {}
    bool oldSetKept;  // the folder holds the set as it was before (false: undone by the next recovery)
};

// What RecoverFileSet found of an earlier replacement of the set.
enum class FileSetRecovery {
    None,            // nothing was left unfinished
    Finished,        // the new set was already current: the backups left behind are removed
    Undone,          // the replacement had not reached its end: the old set is put back
    ForeignJournal,  // the journal names files that are not of the set: nothing was touched
};
// Finishes or undoes a replacement of `files` (the first names the journal) that was
// interrupted, and removes the temporaries an interrupted write left beside them.
// Only the files of the set, their backups and their temporaries are touched: a
// journal that names anything else is left as it is, with every file of the folder,
// and its lines naming other files go to `foreign`. Throws FileError when the
// folder cannot be put right.
FileSetRecovery RecoverFileSet(const std::vector<std::string>& files, std::vector<std::string>* foreign = nullptr);

std::string FileSetJournalPath(const std::string& firstFile);
std::string BackupPath(const std::string& path);

// Lets a test kill the program or fail a call at each step of a set's replacement:
// called with the step's name ("journal", "backup", "rename", "sync", "commit",
// "cleanup", "restore") and its file before the step; a true result makes the step
// fail as a failed system call would.
void SetFileSetStepHook(std::function<bool(std::string_view step, const std::string& path)> hook);

}  // namespace vialtrix
