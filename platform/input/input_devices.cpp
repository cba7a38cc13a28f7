#include "platform/input_devices.h"

void InputDevicesReset() {}
void InputMouseReset() {}
