/*
 * Keeps loaded sounds by name, plays them and runs one piece of streamed music beside them. Most
 * calls only change flags and fades under the global lock; Tick then carries them out, stopping
 * buffers, dropping ended sounds and starting the music that waits. Tick runs on the manager's own
 * thread, or from FrameStep when the clock is fake and there is no thread. Messages about ended
 * sounds are queued by Tick and sent from FrameStep, so FrameStep must be called regularly in both
 * cases. The manager owns the loaded sounds and the music, and pointers it returns last only until
 * the sound is unloaded or the music replaced.
 */
#include "media/sound_manager.h"

#include <chrono>
#include <cstring>
#include <strings.h>

#include "gui/widget.h"
#include "platform/clock.h"
#include "platform/global_lock.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"

SoundManager* TheSoundManager = nullptr;

namespace {

constexpr int32_t kNameBuckets = 101;
constexpr uint32_t kTickMs = 25;
constexpr uint32_t kStopSleepMs = 25;
constexpr uint32_t kUnloadSleepMs = 50;
// Clearing the music fades it over 0.75 s. A quick change takes 0.25 s down and 0.25 s up; any
// other change drops out in 0.01 s and starts the new music at full volume.
constexpr float kClearFadeSeconds = 0.75f;
constexpr float kQuickFadeSeconds = 0.25f;
constexpr float kChangeFadeSeconds = 0.01f;
constexpr float kQuickRiseSeconds = 0.25f;

bool NoName(const char* name) { return !name || !*name; }

// Every loaded sound, each chain walked from its last entry back, so the entry
// visited may be removed.
template <typename Visit>
void ForEachLoaded(NameHash* names, Visit visit) {
  if (!names) return;
  for (int32_t b = 0; b < names->bucket_count; ++b) {
    NameHashEntry* e = &names->buckets[b];
    // The first entry of a chain lies in the bucket itself, and a null value there means the
    // bucket is empty.
    if (!e->value) continue;
    while (e->next && e->next->value) e = e->next;
    while (e) {
      // Read before the visit, which may remove e.
      NameHashEntry* before = e->prev;
      visit(static_cast<Sound*>(e->value));
      e = before;
    }
  }
}

}  // namespace

// TheSoundManager is set before the thread starts, because fades timed in a tick read the clock
// through it.
SoundManager::SoundManager() {
  names = hash_create(kNameBuckets);
  TheSoundManager = this;
  HostServices* s = sys_services();
  startTicks_ = s ? s->Ticks() : 0;
  if (!PlatformClockIsFake()) thread_ = std::thread(&SoundManager::ThreadMain, this);
}

// Creates neither the name table nor a thread: Find and Load return null and FrameStep does no
// tick.
SoundManager::SoundManager(NoMixer) { TheSoundManager = this; }

// StopAll comes first because UnloadIdle deletes just the sounds that are not playing. The table
// is destroyed only after the thread has ended, and the join happens without the global lock,
// which a last tick may still need.
SoundManager::~SoundManager() {
  if (names) {
    StopAll();
    UnloadIdle();
  }
  quit_ = true;
  if (thread_.joinable()) thread_.join();
  if (names) hash_destroy(names);
  names = nullptr;
  playingList.clear();
  completions.clear();
  if (TheSoundManager == this) TheSoundManager = nullptr;
}

void SoundManager::ThreadMain() {
  HostServices* s = sys_services();
  const uint32_t start = s->Ticks();
  while (!quit_) {
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 32 ticks.
    float now = static_cast<float>(static_cast<uint32_t>(s->Ticks() - start)) / s->TicksPerSecond;
    {
      GlobalLockGuard hold;
      Tick(now);
    }
    // Sleeps outside the lock, so other threads can use the manager between ticks.
    std::this_thread::sleep_for(std::chrono::milliseconds(kTickMs));
  }
}

// Must run on the thread that handles widget messages, since completions are sent from here even
// when the mixer thread does the ticking.
void SoundManager::FrameStep() {
  if (!thread_.joinable() && names) {
    HostServices* s = sys_services();
    float now = static_cast<float>(static_cast<uint32_t>(s->Ticks() - startTicks_)) / s->TicksPerSecond;
    GlobalLockGuard hold;
    Tick(now);
  }
  DeliverCompletions();
}

void SoundManagerFrameHook() {
  if (TheSoundManager) TheSoundManager->FrameStep();
}

// Gives the mixer thread time to act on cleared flags. Callers must not hold the global lock, or
// no tick could run meanwhile. Without a thread or a hook there is nothing to wait for.
void SoundManager::Sleep(uint32_t ms) {
  if (sleepHook) {
    sleepHook(ms);
  } else if (thread_.joinable()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

void SoundManager::SetMasterVolume(float level) {
  masterVolume = level;
  sdev_set_master_volume(level);
}

Sound* SoundManager::Find(const char* name) {
  if (!names || NoName(name)) return nullptr;
  return static_cast<Sound*>(hash_find(names, name));
}

// A name already loaded returns the same Sound, so playing it twice does not give two overlapping
// voices. A sound without a buffer, or one the table refuses, is deleted and null is returned.
Sound* SoundManager::Load(const char* name) {
  if (!names || NoName(name)) return nullptr;
  GlobalLockGuard hold;
  if (Sound* found = Find(name)) return found;
  auto* sound = new LoadedSound(name);
  if (!sound->buffer || !hash_insert(names, sound->name.text, sound)) {
    delete sound;
    return nullptr;
  }
  return sound;
}

void SoundManager::RemoveFromPlayingList(Sound* sound) { playingList.remove(sound); }

// The table entry is removed while the sound's name still exists, and the playing list is cleared
// of it so that no tick meets a deleted sound.
void SoundManager::Unload(Sound* sound) {
  if (!sound) return;
  GlobalLockGuard hold;
  StopSound(sound);
  hash_remove(names, sound->name.text);
  RemoveFromPlayingList(sound);
  delete sound;
}

void SoundManager::UnloadIdle() {
  Sleep(kUnloadSleepMs);
  GlobalLockGuard hold;
  ForEachLoaded(names, [this](Sound* s) {
    if (!s->playing) Unload(s);
  });
}

// Only notes the wish and starts the fade; Tick does the change. Once the current music is silent
// Tick deletes it, and the following tick starts pendingMusic. With no music running the name just
// waits for the next tick, and asking for the music already playing changes nothing.
void SoundManager::SetMusic(const char* name, bool quick) {
  GlobalLockGuard hold;
  quickChange = quick ? 1 : 0;
  if (!currentMusic) {
    pendingMusic.AssignCStr(name);
    return;
  }
  if (NoName(name)) {
    pendingMusic.AssignCStr(nullptr);
    currentMusic->FadeTo(0.0f, kClearFadeSeconds);
    return;
  }
  if (currentMusic->name.text && strcasecmp(currentMusic->name.text, name) == 0) return;
  pendingMusic.AssignCStr(name);
  currentMusic->FadeTo(0.0f, quick ? kQuickFadeSeconds : kChangeFadeSeconds);
}

void SoundManager::FadeMusic(float target, float seconds) {
  GlobalLockGuard hold;
  if (currentMusic) currentMusic->FadeTo(target, seconds);
}

// The new music is opened and its ring filled before the old one is deleted, so a file that cannot
// be opened leaves the current music running. The device loops because the buffer is a ring that
// Refill keeps supplying.
StreamedSound* SoundManager::StartMusic(const char* name, float volume) {
  GlobalLockGuard hold;
  if (Find(name)) return currentMusic;
  auto* music = new StreamedSound(name);
  if (!music->buffer || !music->file) {
    delete music;
    return currentMusic;
  }
  music->Refill();
  music->SetVolume(volume);
  music->looping = 1;
  if (sdev_buffer_play(music->buffer, true)) music->playing = 1;
  delete currentMusic;
  currentMusic = music;
  return currentMusic;
}

// A sound at volume 0 counts as not playing.
bool SoundManager::IsPlaying(const char* name) {
  GlobalLockGuard hold;
  Sound* s = Find(name);
  return s && s->playing && s->volume > 0.0f;
}

Sound* SoundManager::Play(const char* name) {
  GlobalLockGuard hold;
  Sound* s = Load(name);
  Start(s);
  return s;
}

Sound* SoundManager::PlayLooping(const char* name) {
  // One hold across the stop and the start: no tick runs between them.
  GlobalLockGuard hold;
  Sound* s = Load(name);
  // The looping flag reaches the device only when play is called, so a sound running once is
  // stopped for Start to play it again as a loop. One already looping simply continues.
  if (s && !s->looping) {
    StopSound(s);
    s->looping = 1;
    if (s->buffer) sdev_buffer_stop(s->buffer);
  }
  Start(s);
  return s;
}

// A sound already playing is not begun again, only brought to full volume, which also cancels a
// fade out. The list is searched first because a sound stopped since the last tick may still be in
// it.
void SoundManager::Start(Sound* sound) {
  if (!sound || !sound->buffer) return;
  GlobalLockGuard hold;
  sound->paused = 0;
  if (!sound->playing && sdev_buffer_play(sound->buffer, sound->looping != 0)) {
    sound->playing = 1;
    bool listed = false;
    for (Sound* s : playingList) listed = listed || s == sound;
    if (!listed) playingList.push_back(sound);
  }
  sound->FadeTo(1.0f, 0.0f);
}

// The lock is released before the sleep, so that the tick which really stops the buffer can run.
void SoundManager::Stop(const char* name) {
  {
    GlobalLockGuard hold;
    Sound* s = Find(name);
    if (!s) return;
    StopSound(s);
  }
  Sleep(kStopSleepMs);
}

// Clears the flag only; the next Tick stops the buffer, queues the completion and takes the sound
// off the list.
void SoundManager::StopSound(Sound* sound) {
  if (!sound) return;
  GlobalLockGuard hold;
  sound->playing = 0;
}

// A playing sound keeps its place in the list while its buffer is stopped and played again; if
// that fails, the next Tick removes it.
void SoundManager::Restart(Sound* sound) {
  if (!sound) return;
  GlobalLockGuard hold;
  if (!sound->playing) {
    Start(sound);
    return;
  }
  sound->paused = 0;
  sdev_buffer_stop(sound->buffer);
  if (sdev_buffer_play(sound->buffer, sound->looping != 0))
    sound->FadeTo(1.0f, 0.0f);
  else
    sound->playing = 0;
}

Sound* SoundManager::PlayFromStart(const char* name) {
  GlobalLockGuard hold;
  Sound* s = Load(name);
  Restart(s);
  return s;
}

// Stops the buffers here and empties the list itself, so Tick never sees these sounds end and
// queues no completion for them.
void SoundManager::StopAll() {
  GlobalLockGuard hold;
  for (Sound* s : playingList) {
    s->playing = 0;
    sdev_buffer_stop(s->buffer);
  }
  playingList.clear();
  if (currentMusic) {
    sdev_buffer_stop(currentMusic->buffer);
    delete currentMusic;
    currentMusic = nullptr;
  }
}

// Covers the listed sounds only; the music is not in that list and plays on.
void SoundManager::PauseAll() {
  GlobalLockGuard hold;
  for (Sound* s : playingList) {
    sdev_buffer_pause(s->buffer);
    s->paused = 1;
  }
}

void SoundManager::ResumeAll() {
  GlobalLockGuard hold;
  for (Sound* s : playingList) {
    // A sound stopped while paused has lost its playing flag and stays silent.
    if (s->paused && s->playing) sdev_buffer_play(s->buffer, s->looping != 0);
    s->paused = 0;
  }
}

void SoundManager::FadeSound(const char* name, float target, float seconds) {
  GlobalLockGuard hold;
  if (Sound* s = Find(name)) s->FadeTo(target, seconds);
}

// The clock is set first because every fade below reads it. Music that ends in this tick is
// deleted at the bottom, so its successor starts at the top of the next one.
void SoundManager::Tick(float now) {
  GlobalLockGuard hold;
  clock = now;
  if (!currentMusic && pendingMusic.length > 0) {
    StartMusic(pendingMusic.text, 0.0f);
    // Cleared even when the start failed, so a file that does not open is not tried again on each
    // tick.
    pendingMusic.AssignCStr(nullptr);
    if (currentMusic) {
      currentMusic->FadeTo(0.0f, 0.0f);
      // A quick change rises from 0, reaching 0.5 after 0.125 s; otherwise the volume is 1 at
      // once.
      currentMusic->FadeTo(1.0f, quickChange ? kQuickRiseSeconds : 0.0f);
    }
  }
  for (auto it = playingList.begin(); it != playingList.end();) {
    Sound* s = *it;
    if (s->playing) s->Update();
    // Tested again because Update may just have ended the sound, which is then removed in the same
    // tick.
    if (!s->playing) {
      sdev_buffer_stop(s->buffer);
      // Queued rather than sent, since this may be the mixer thread with the global lock held.
      if (s->completionMessageId != 0) completions.push_back({s->completionMessageId, s});
      it = playingList.erase(it);
    } else {
      ++it;
    }
  }
  if (currentMusic) {
    if (currentMusic->playing) currentMusic->Update();
    if (!currentMusic->playing) {
      sdev_buffer_stop(currentMusic->buffer);
      delete currentMusic;
      currentMusic = nullptr;
    }
  }
}

// The queue is taken over under the lock and sent without it, so handlers do not hold up the
// mixer. Completions queued meanwhile wait for the next call.
void SoundManager::DeliverCompletions() {
  std::vector<SoundCompletion> due;
  {
    GlobalLockGuard hold;
    due.swap(completions);
  }
  for (const SoundCompletion& c : due) {
    WidgetMessage message{c.messageId, reinterpret_cast<intptr_t>(c.sound), nullptr, nullptr};
    message.Send();
  }
}
