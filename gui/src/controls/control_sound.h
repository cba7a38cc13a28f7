// Interface sounds of the controls, by name through the sound manager; an
// empty or null name plays nothing.
#pragma once
#include "gui/widget.h"
#include "media/sound_manager.h"

inline void PlayControlSound(const char* name) {
  if (name && *name && TheSoundManager) TheSoundManager->PlayFromStart(name);
}

inline void StopControlSound(const char* name) {
  if (name && *name && TheSoundManager) TheSoundManager->Stop(name);
}

// {id, param} to the root widget.
inline void PostControlMessage(int32_t id, intptr_t param, void* data = nullptr) {
  WidgetMessage{id, param, data, nullptr}.Send();
}
