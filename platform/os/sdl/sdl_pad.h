// The first game pad through SDL's game-controller API, fed to the input layer.
#pragma once
#include <SDL.h>

#include <cstdint>

// Opens the game-controller subsystem and the first pad plugged in (if any).
void sdl_pad_open();
void sdl_pad_close();
// Handles a controller event (device added or removed, axis, button); false for
// any other event.
bool sdl_pad_event(const SDL_Event& e);
// The input layer's button code for an SDL controller button, 0 for none.
int32_t sdl_pad_button_code(int32_t sdl_button);
