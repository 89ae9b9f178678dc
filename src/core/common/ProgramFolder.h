#pragma once
// The program folder (the old "c:\merivox\"): the environment variable
// VIALTRIX_HOME when set, else a per-user data folder seeded from the shipped
// data/ folder on first start.
#include <string>

namespace vialtrix {

// The program folder with a trailing '/'.
std::string ProgramFolder();
// A file of the program folder.
std::string ProgramFile(const std::string& name);

// Copies the files of `shippedDataDir` that the program folder lacks into it.
void SeedProgramFolder(const std::string& shippedDataDir);

// Maps a stored Windows path: the "c:\merivox\" prefix (any case) to
// ProgramFolder(), every "\" to "/". Other paths keep their text.
std::string MapStoredPath(const std::string& stored);

// The folder and the file name of a path ("/a/b.prj" -> "/a/", "b.prj").
std::string ExtractFilePath(const std::string& path);
std::string ExtractFileName(const std::string& path);

}  // namespace vialtrix
