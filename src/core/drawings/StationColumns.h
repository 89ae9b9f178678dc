#pragma once
#include "core/tables/StationColumns.h"
