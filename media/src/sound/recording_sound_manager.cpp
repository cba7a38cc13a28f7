/*
 * Logs sound calls with their tick time, name and two numbers instead of playing them; Record
 * returns null, so callers get no sound.
 */
#include "media/recording_sound_manager.h"

#include "platform/runtime.h"

Sound* RecordingSoundManager::Record(const char* call, const char* name, float a, float b) {
  HostServices* s = sys_services();
  calls.push_back(SoundCall{s && s->Ticks ? s->Ticks() : 0u, call, name ? name : "", a, b});
  return nullptr;
}
