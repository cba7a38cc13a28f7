// Reports a problem with a data file through the diagnostics formatter and the
// library's ReportMessage slot. Messages start with the data file's name and
// its line or byte offset.
#pragma once
#include "g3d/services.h"
#include "platform/runtime.h"

#define G3D_REPORT(...) sys_trace(g3d_services->ReportMessage, __FILE__, __LINE__, __VA_ARGS__)
