// The SDL main window, for the other SDL back ends of the OS layer (the display
// presents into it).
#pragma once
#include <SDL.h>

// From the window's creation until the runner releases it after the
// application's shutdown (it only hides when the application destroys it); null
// in headless runs.
SDL_Window* sdl_main_window();
