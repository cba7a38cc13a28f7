// The movie player's entry points, standing in until movies are played: start
// and end do nothing, and no movie scene is made.
#pragma once
#include <cstdint>

#include "platform/host_services.h"

class Scene;

bool MoviePlayerStartup(HostServices* table);
void MoviePlayerShutdown();
Scene* CreateMovieScene(const char* file_name, uint32_t flags);
