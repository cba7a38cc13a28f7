// Steps of the cameras shared between their files.
#pragma once
#include "engine/camera.h"
#include "engine/game_object.h"

// When the chase camera becomes current: it starts from the followed object.
void cam_chase_follow(CameraSlot* previous, CameraSlot* chase);
// The chase camera's placement for this frame.
void cam_chase_place(CameraSlot* chase);
// The target's eye frame: orientation turned by its aim for creatures and
// players, at its position (moved by its eye offset in world axes for those).
void cam_eye_frame(const GameObject* t, Matrix34* eye);
// Creatures and players.
bool cam_is_actor(const GameObject* o);

// The chase camera's last chosen direction: pitch, heading, 0.
extern Vec3 cam_chase_last;
