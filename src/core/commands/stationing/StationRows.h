#pragma once
// Inserting and removing station rows: every per-station array moves with the
// rows of `estgrid`, so a station never gets another station's data. One
// implementation for the whole program, with the project's tables.
#include "core/project/ProjectTables.h"
