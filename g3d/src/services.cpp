/*
 * Defines the shared pointer to the host's services; it starts null and must be set before
 * anything allocates.
 */
#include "g3d/services.h"

HostServices* g3d_services = nullptr;
