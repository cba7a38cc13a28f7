// Interface sound and music by file name: sound effects loaded whole and kept
// under their names, music streamed through a 16 KB ring, fades, completion
// messages for sounds that end. One manager at a time (TheSoundManager).
//
// Threads: an update thread ticks the manager every 25 ms under the global lock
// and queues completions; the main thread delivers them (DeliverCompletions).
// Under the fake clock no thread starts: FrameStep ticks on the main thread once
// a frame, and the manager's sleeps are skipped, so runs mix alike.
#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <thread>
#include <vector>

#include "platform/host_services.h"
#include "platform/sound_device.h"
#include "platform/text_string.h"

struct NameHash;
class SoundManager;

// The manager alive now, or null.
extern SoundManager* TheSoundManager;

class Sound {
 public:
  TextString name;
  SoundBuffer* buffer = nullptr;  // null when the file was unusable
  int32_t completionMessageId = 0;
  uint8_t playing = 0;
  uint8_t looping = 0;
  uint8_t paused = 0;  // halted by PauseAll: not taken for ended
  float volume = 0.0f;
  float fadeStartVolume = 0.0f;
  float fadeTargetVolume = 0.0f;
  float fadeStartTime = 0.0f;
  float fadeEndTime = 0.0f;

  // Opens the file, reads its header and makes a buffer of `buffer_bytes`
  // (0: the data's size), static when asked.
  Sound(const char* file_name, bool static_buffer, uint32_t buffer_bytes);
  virtual ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Notices the end of playback, then steps the fade.
  virtual void Update();
  void SetVolume(float v);
  // At once when seconds <= 0, else from the current volume over seconds of
  // the manager's clock.
  void FadeTo(float target, float seconds);
  // The buffer's length in milliseconds (0 without a buffer).
  uint32_t LengthMs() const;

 protected:
  void UpdateFade();
};

class LoadedSound : public Sound {
 public:
  explicit LoadedSound(const char* file_name);
};

inline constexpr uint32_t kStreamRingBytes = 16384;
inline constexpr uint32_t kStreamRefillBytes = 8192;

class StreamedSound : public Sound {
 public:
  HostFile file = nullptr;
  uint32_t dataStart = 0;
  uint32_t writePosition = 0;
  uint32_t dataSize = 0;
  uint32_t bytesLeft = 0;

  explicit StreamedSound(const char* file_name);
  ~StreamedSound() override;
  void Update() override;
  // Fills up to 8192 bytes of the ring at the write position, looping at the
  // data's end; a read of nothing ends the refill.
  void Refill();
};

struct SoundCompletion {
  int32_t messageId;
  Sound* sound;
};

class SoundManager {
 public:
  NameHash* names = nullptr;           // name -> LoadedSound; main thread only
  std::list<Sound*> playingList;       // playing or just stopped, each at most once
  uint8_t quickChange = 0;
  TextString pendingMusic;
  StreamedSound* currentMusic = nullptr;
  float masterVolume = 1.0f;
  float clock = 0.0f;                  // seconds, stored by each Tick
  std::vector<SoundCompletion> completions;

  // Sets TheSoundManager; starts the update thread unless the clock is fake.
  SoundManager();
  // Stops and unloads everything, ends and joins the thread.
  virtual ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  virtual void SetMasterVolume(float level);
  virtual Sound* Load(const char* name);
  virtual void UnloadIdle();
  virtual void SetMusic(const char* name, bool quick);
  virtual void FadeMusic(float target, float seconds);
  virtual bool IsPlaying(const char* name);
  virtual Sound* Play(const char* name);
  virtual Sound* PlayLooping(const char* name);
  virtual void Stop(const char* name);
  // Restarts a playing sound from its beginning, starts a stopped one; the
  // caller may set the completion id of the sound answered.
  virtual Sound* PlayFromStart(const char* name);
  // No completion is posted for what this stops; the pending music stays.
  virtual void StopAll();
  virtual void PauseAll();
  virtual void ResumeAll();
  virtual void FadeSound(const char* name, float target, float seconds);
  // Main thread, once a frame: sends every queued completion to the root widget.
  virtual void DeliverCompletions();

  Sound* Find(const char* name);
  void Unload(Sound* sound);
  StreamedSound* StartMusic(const char* name, float volume);
  void Start(Sound* sound);
  // Marks it not playing; the next Tick stops it and posts its completion.
  void StopSound(Sound* sound);
  void Restart(Sound* sound);
  // The update step at `now` seconds; the caller holds the global lock.
  void Tick(float now);
  // The frame's work on the main thread: under the fake clock a Tick first,
  // then DeliverCompletions.
  void FrameStep();
  bool HasThread() const { return thread_.joinable(); }

  // Replaces every sleep of the manager (tests count them); null: real sleeps,
  // skipped while no update thread runs.
  static inline void (*sleepHook)(uint32_t ms) = nullptr;

 protected:
  struct NoMixer {};
  // A manager with no thread and no tables: for managers that only record.
  explicit SoundManager(NoMixer);
  void Sleep(uint32_t ms);

 private:
  void ThreadMain();
  void RemoveFromPlayingList(Sound* sound);

  std::thread thread_;
  std::atomic<bool> quit_{false};
  uint32_t startTicks_ = 0;
};

// The scene manager's frame hook: TheSoundManager's FrameStep when one exists.
void SoundManagerFrameHook();
