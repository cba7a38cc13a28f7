/*
 * Follows one game controller at a time and turns its SDL events into input-layer events.
 * sdl_pad_open takes the first controller that opens, and sdl_pad_event looks for another when
 * that one is unplugged. pad and pad_id are set and cleared together, and each change is reported
 * as a presence event.
 */
#include "os/sdl/sdl_pad.h"

#include "os/input_event.h"
#include "platform/input_devices.h"

namespace {

SDL_GameController* pad = nullptr;
SDL_JoystickID pad_id = -1;

void report_present(bool present) {
  OsInputEvent event{};
  event.kind = OsInputKind::kPadPresent;
  event.flag = present;
  os_input_event(event);
}

void open_first() {
  // The indices cover plain joysticks too, which are skipped; a controller that fails to open
  // passes the turn to the next.
  for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i) {
    if (!SDL_IsGameController(i)) continue;
    pad = SDL_GameControllerOpen(i);
    // Axis, button and removal events name the instance id, not this index, so the id is kept for
    // comparing.
    if (pad) pad_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  }
  if (pad) report_present(true);
}

void close_pad() {
  if (!pad) return;
  SDL_GameControllerClose(pad);
  pad = nullptr;
  pad_id = -1;
  report_present(false);
}

}  // namespace

int32_t sdl_pad_button_code(int32_t sdl_button) {
  // A, B, X, Y, the shoulders, back, start and the d-pad lead; the rest follow.
  static constexpr int32_t kOrder[] = {
      SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
      SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_Y,
      SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
      SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,
      SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_DOWN,
      SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP,
      SDL_CONTROLLER_BUTTON_GUIDE,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
      SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_MISC1,
      SDL_CONTROLLER_BUTTON_PADDLE1,    SDL_CONTROLLER_BUTTON_PADDLE2,
      SDL_CONTROLLER_BUTTON_PADDLE3,    SDL_CONTROLLER_BUTTON_PADDLE4,
      SDL_CONTROLLER_BUTTON_TOUCHPAD,
  };
  // The position in kOrder is the offset: B, at index 1, gives kInputFirstButton + 1. Reordering
  // the table would change the codes.
  for (int32_t i = 0; i < static_cast<int32_t>(sizeof kOrder / sizeof kOrder[0]); ++i)
    if (kOrder[i] == sdl_button) return kInputFirstButton + i;
  return 0;
}

void sdl_pad_open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  open_first();
}

void sdl_pad_close() {
  close_pad();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool sdl_pad_event(const SDL_Event& e) {
  OsInputEvent event{};
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // The rescan makes the event's device index unnecessary. A controller added while one is
      // open is left alone.
      if (!pad) open_first();
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad && e.cdevice.which == pad_id) {
        close_pad();
        open_first();
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // Events of other controllers are dropped, yet true is returned so that the caller does not
      // process them further.
      if (e.caxis.which != pad_id || e.caxis.axis >= 6) return true;
      event.kind = OsInputKind::kPadAxis;
      event.code = e.caxis.axis;  // left x, left y, right x, right y, triggers
      // SDL's range is -32768 to 32767, so full right gives 1.0 and full left lands just below
      // -1.0.
      event.value = static_cast<float>(e.caxis.value) / 32767.0f;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.which != pad_id) return true;
      event.kind = OsInputKind::kPadButton;
      event.code = sdl_pad_button_code(e.cbutton.button);
      event.flag = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (!event.code) return true;
      break;
    default: return false;
  }
  os_input_event(event);
  return true;
}
