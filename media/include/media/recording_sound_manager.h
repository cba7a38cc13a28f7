// A sound manager for tests: every public call is recorded with the services
// clock's ticks and its arguments; nothing is loaded, mixed or ticked, so the
// play calls answer null. IsPlaying answers from `playing`, which the play
// calls fill and Stop and StopAll empty only while `tracksPlaying` is set.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "media/sound_manager.h"

struct SoundCall {
  uint32_t ticks;
  std::string call;  // the operation's name, e.g. "PlayFromStart"
  std::string name;  // the sound or music name, "" when none was given
  float a = 0.0f;    // level, target or quick flag
  float b = 0.0f;    // seconds
};

class RecordingSoundManager : public SoundManager {
 public:
  std::vector<SoundCall> calls;
  bool tracksPlaying = false;
  std::set<std::string> playing;

  RecordingSoundManager() : SoundManager(NoMixer{}) {}

  void SetMasterVolume(float level) override { Record("SetMasterVolume", nullptr, level); }
  Sound* Load(const char* name) override { return Record("Load", name); }
  void UnloadIdle() override { Record("UnloadIdle", nullptr); }
  void SetMusic(const char* name, bool quick) override { Record("SetMusic", name, quick ? 1.0f : 0.0f); }
  void FadeMusic(float target, float seconds) override { Record("FadeMusic", nullptr, target, seconds); }
  bool IsPlaying(const char* name) override {
    Record("IsPlaying", name);
    return name && playing.count(name) > 0;
  }
  Sound* Play(const char* name) override { return Started(Record("Play", name), name); }
  Sound* PlayLooping(const char* name) override { return Started(Record("PlayLooping", name), name); }
  void Stop(const char* name) override {
    Record("Stop", name);
    if (tracksPlaying && name) playing.erase(name);
  }
  Sound* PlayFromStart(const char* name) override { return Started(Record("PlayFromStart", name), name); }
  void StopAll() override {
    Record("StopAll", nullptr);
    if (tracksPlaying) playing.clear();
  }
  void PauseAll() override { Record("PauseAll", nullptr); }
  void ResumeAll() override { Record("ResumeAll", nullptr); }
  void FadeSound(const char* name, float target, float seconds) override {
    Record("FadeSound", name, target, seconds);
  }
  void DeliverCompletions() override {}

  // "call name" of every recorded call (name left out when empty), in order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const SoundCall& c : calls) out.push_back(c.name.empty() ? c.call : c.call + " " + c.name);
    return out;
  }
  // The names given to one operation, in order.
  std::vector<std::string> Names(const std::string& call) const {
    std::vector<std::string> out;
    for (const SoundCall& c : calls)
      if (c.call == call) out.push_back(c.name);
    return out;
  }

 private:
  Sound* Started(Sound* answer, const char* name) {
    if (tracksPlaying && name) playing.insert(name);
    return answer;
  }
  Sound* Record(const char* call, const char* name, float a = 0.0f, float b = 0.0f);
};
