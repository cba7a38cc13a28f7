// SDL key codes in our virtual-key numbering.
#pragma once
#include <SDL.h>

#include <cstdint>

// 0 for keys that have no virtual key here.
uint32_t sdl_virtual_key(SDL_Keycode key);
