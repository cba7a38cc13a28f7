// The host services table through which the 3D library allocates memory and
// opens files. g3d_init keeps it; tests may point it at their own table.
#pragma once
#include "platform/host_services.h"

extern HostServices* g3d_services;
