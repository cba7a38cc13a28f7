// The input device layer's resets, called by the GUI when the application
// becomes active again and by the game screen. The device layer fills them in;
// until then they have nothing to reset.
#pragma once

void InputDevicesReset();
void InputMouseReset();
