#include "engine/camera.h"

CameraSlot cam_slots[CAM_SLOT_COUNT];
CameraSlot* cam_current = nullptr;
