/*
 * Resamples and sums the playing sound buffers into 16-bit stereo and submits the result to an
 * audio output. The clock decides how much is mixed: pump_locked turns elapsed milliseconds into
 * frames, and both a background thread and the calls made through locked() run it. Because
 * locked() pumps before it applies a change, frames already due keep the old settings. One mutex
 * guards the shared Mixer. 3D settings may be held back until mix_commit, which also recomputes
 * the Doppler factors. Buffers can be created only after mix_open, and mix_close frees those that
 * remain.
 */
#include "os/audio/audio_mixer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "os/audio/audio_output.h"
#include "platform/clock.h"
#include "platform/rounding.h"

namespace {

constexpr int kMemoryRate = 22050;
// Sets only how often the thread wakes; the number of frames mixed comes from the clock, so a late
// wake-up loses none.
constexpr int kThreadPeriodMs = 5;
// In hundredths of a decibel: a source fully to the right leaves the left channel 25 dB down, a
// gain of about 0.056, not silent.
constexpr float k3DPanRange = 2500.0f;   // pan of a source fully to one side
constexpr float kMuffleCutoffHz = 1200.0f;
constexpr double kSpeedOfSound = 343.3;  // metres per second

// Samples shared by a buffer and its duplicates. `users` counts the MixBuffers pointing here, and
// whoever drops it to zero deletes the data.
struct SoundData {
  std::vector<uint8_t> bytes;
  int users = 1;
};

// A setting made deferred waits in `pending` until mix_commit makes it current.
template <typename T>
struct Deferred {
  T pending;
  T current;

  void Set(T value, bool deferred) {
    // An immediate setting is written to `pending` as well, or the next Commit would bring back an
    // older value.
    pending = value;
    if (!deferred) current = value;
  }
  void Commit() { current = pending; }
};
using Vec3State = Deferred<MixVec>;

}  // namespace

struct MixBuffer {
  MixBuffer(SoundData* d, const MixFormat& f, uint32_t c) : data(d), format(f), caps(c) {}
  SoundData* data;
  MixFormat format;
  uint32_t caps;
  bool playing = false;
  bool looping = false;
  // The high 32 bits are the frame index and the low 32 bits the fraction between that frame and
  // the next.
  uint64_t position = 0;  // frames, 32.32 fixed point
  int32_t volume = 0;
  int32_t pan = 0;
  // Zero means the rate in `format`.
  uint32_t frequency = 0;
  int mode3d = kMix3DNormal;
  Vec3State position3d{};
  Vec3State velocity3d{};
  double doppler = 1.0;  // played-rate factor fixed by the last commit; infinite at or above c
  uint32_t frames() const { return static_cast<uint32_t>(data->bytes.size() / format.block_align); }
};

namespace {

// By default the listener looks along +z with +y up, which makes right = (0,1,0) x (0,0,1) =
// (1,0,0).
struct Listener {
  Vec3State position{};
  Vec3State front{{0, 0, 1}, {0, 0, 1}};
  Vec3State top{{0, 1, 0}, {0, 1, 0}};
  Deferred<float> distance_factor{1.0f, 1.0f};
  Deferred<float> rolloff_factor{1.0f, 1.0f};
};

struct Mixer {
  std::mutex mutex;
  std::unique_ptr<AudioOutput> output;
  std::vector<MixBuffer*> buffers;
  Listener listener;
  int32_t primary_volume = 0;
  MixFormat primary_format{2, 16, 22050, 4, 88200};
  float environment = 1.0f;
  // The filter's last output for each channel, kept between calls so that the sound runs on
  // smoothly from one chunk to the next.
  float muffle_state[2] = {0, 0};
  uint32_t last_ticks = 0;
  uint64_t pending_millis = 0;  // ms x rate not yet mixed, in rate units
  std::vector<int32_t> accumulator;
  std::vector<int16_t> frames;
  std::thread thread;
  // Atomic because the thread tests it without holding the mutex.
  std::atomic<bool> running{false};
};

Mixer& mixer() {
  static Mixer m;
  return m;
}

float gain_of(int32_t attenuation) {
  if (attenuation <= kMixSilence) return 0.0f;
  // Hundredths of a decibel to a linear factor: -600 is -6 dB, 10^(-0.3), about 0.5. The floor is
  // handled above so that it gives exact silence.
  return std::pow(10.0f, static_cast<float>(attenuation) / 2000.0f);
}

int32_t clamp_attenuation(int32_t a) { return std::clamp(a, kMixSilence, 0); }

float dot(MixVec a, MixVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

MixVec cross(MixVec a, MixVec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Sideways share of a source in [-1, 1]: +1 fully to the listener's right.
float lateral_of(const Listener& l, const MixBuffer& b) {
  MixVec p = b.position3d.current;
  // In the other modes the position is already taken as an offset from the listener.
  if (b.mode3d == kMix3DNormal) {
    MixVec o = l.position.current;
    p = {p.x - o.x, p.y - o.y, p.z - o.z};
  }
  // Left-handed axes (x right, y up, z forward): right = up x front.
  MixVec right = cross(l.top.current, l.front.current);
  float right_len = std::sqrt(dot(right, right));
  float dist = std::sqrt(dot(p, p));
  // A source at the listener's place, or a top vector parallel to front, gives no sideways
  // direction; it is centred instead of dividing by zero.
  if (right_len < 1e-6f || dist < 1e-6f) return 0.0f;
  return std::clamp(dot(p, right) / (right_len * dist), -1.0f, 1.0f);
}

void channel_gains(const Mixer& m, const MixBuffer& b, float* left, float* right) {
  int32_t pan = b.pan;
  bool positional = (b.caps & kMixCapCtrl3D) && b.mode3d != kMix3DDisabled;
  // Position replaces the set pan. A source 45 degrees to the right has a share of about 0.707, so
  // pan is 1767 and the left channel drops by 17.67 dB while the right is unchanged.
  if (positional) pan = static_cast<int32_t>(lateral_of(m.listener, b) * k3DPanRange);
  // Pan quietens only the opposite channel: 0 dB on both at centre.
  int32_t left_att = clamp_attenuation(b.volume + std::min(0, -pan));
  // Volume and pan add up as attenuations, so their sum can pass the floor and is clamped again.
  int32_t right_att = clamp_attenuation(b.volume + std::min(0, pan));
  float master = gain_of(m.primary_volume);
  *left = gain_of(left_att) * master;
  *right = gain_of(right_att) * master;
}

int32_t sample_at(const MixBuffer& b, uint32_t frame, int channel) {
  const uint8_t* p = b.data->bytes.data() + static_cast<size_t>(frame) * b.format.block_align;
  // Mono data feeds the same sample to both output channels.
  int c = b.format.channels == 2 ? channel : 0;
  // Unsigned 8-bit samples are centred on 128 and scaled to the 16-bit range: 0 becomes -32768,
  // 128 becomes 0 and 255 becomes 32512.
  if (b.format.bits == 8) return (static_cast<int32_t>(p[c]) - 128) << 8;
  return static_cast<int16_t>(p[c * 2] | (p[c * 2 + 1] << 8));
}

// The rate a buffer plays at: its set frequency or its own rate, shifted by its
// Doppler factor while it is positional in normal mode.
uint32_t played_rate(const MixBuffer& b) {
  uint32_t rate = b.frequency ? b.frequency : static_cast<uint32_t>(b.format.rate);
  if (!(b.caps & kMixCapCtrl3D) || b.mode3d != kMix3DNormal || b.doppler == 1.0) return rate;
  // The clamp also takes care of an infinite factor, which ends up at kMixMaxFrequency.
  double shifted = std::clamp(rate * b.doppler, static_cast<double>(kMixMinFrequency),
                              static_cast<double>(kMixMaxFrequency));
  return static_cast<uint32_t>(rnd_nearest(shifted));
}

// c / (c - v) for a source whose velocity toward the still listener is v metres
// per second (units per second times the distance factor); infinite at v >= c.
// A source at the listener's place has no direction and no shift.
double doppler_of(const Listener& l, const MixBuffer& b) {
  if (!(b.caps & kMixCapCtrl3D) || b.mode3d != kMix3DNormal) return 1.0;
  MixVec s = b.position3d.current, o = l.position.current;
  MixVec to_listener = {o.x - s.x, o.y - s.y, o.z - s.z};
  double distance = std::sqrt(static_cast<double>(dot(to_listener, to_listener)));
  if (distance < 1e-6) return 1.0;
  // Projects the velocity onto the direction to the listener; a receding source gives a negative
  // value and a lower pitch. Approaching at 34.33 m/s gives 343.3 / 308.97, about 1.111, so a
  // 22050 Hz sound plays at 24500 Hz.
  double toward = dot(b.velocity3d.current, to_listener) / distance * l.distance_factor.current;
  // At the speed of sound the divisor below would be zero, and beyond it negative.
  if (toward >= kSpeedOfSound) return HUGE_VAL;
  return kSpeedOfSound / (kSpeedOfSound - toward);
}

// Adds `count` output frames of one buffer, advancing its cursor; a buffer that
// is not looping stops at its end and rewinds.
void mix_one(Mixer& m, MixBuffer& b, int32_t* acc, size_t count, int out_rate) {
  uint32_t frames = b.frames();
  // A buffer created with less than one block of bytes holds no frames. Stopping here avoids
  // reading a missing sample and taking a remainder by zero further down.
  if (frames == 0) {
    b.playing = false;
    return;
  }
  float gl, gr;
  channel_gains(m, b, &gl, &gr);
  uint32_t rate = played_rate(b);
  // Source frames per output frame in 32.32 fixed point: 11025 Hz into 22050 Hz gives 0.5, or
  // 0x80000000.
  uint64_t step = (static_cast<uint64_t>(rate) << 32) / static_cast<uint64_t>(out_rate);
  uint64_t end = static_cast<uint64_t>(frames) << 32;
  for (size_t i = 0; i < count; ++i) {
    uint32_t f = static_cast<uint32_t>(b.position >> 32);
    // The neighbour for interpolation. A loop blends its last frame into its first, so the seam
    // has no step; a one-shot sound repeats its last frame instead of reading past the data.
    uint32_t next = f + 1 < frames ? f + 1 : (b.looping ? 0 : f);
    float t = static_cast<float>(b.position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    for (int c = 0; c < 2; ++c) {
      float s0 = static_cast<float>(sample_at(b, f, c));
      float s1 = static_cast<float>(sample_at(b, next, c));
      float s = s0 + (s1 - s0) * t;
      // Sums are kept in 32 bits and limited only after all buffers are in.
      acc[i * 2 + c] += static_cast<int32_t>(s * (c == 0 ? gl : gr));
    }
    b.position += step;
    if (b.position >= end) {
      if (!b.looping) {
        b.playing = false;
        b.position = 0;
        // The remaining output frames get nothing from this buffer, and the rewind lets the next
        // play start at the beginning.
        return;
      }
      // The remainder keeps the fraction, so 100.25 in a 100-frame loop becomes 0.25. It also
      // covers a step longer than the whole loop, which one subtraction would not.
      b.position %= end;
    }
  }
}

// One-pole low-pass over the summed mix while the environment muffles it.
void muffle(Mixer& m, int32_t* acc, size_t count, int rate) {
  if (m.environment < 1.5f) return;
  // The share of the gap to the new sample that the filter closes on each frame, about 0.29 at
  // 22050 Hz. Deriving it from the rate keeps the cutoff the same for every output.
  float a = 1.0f - std::exp(-2.0f * 3.14159265f * kMuffleCutoffHz / static_cast<float>(rate));
  for (size_t i = 0; i < count; ++i) {
    for (int c = 0; c < 2; ++c) {
      m.muffle_state[c] += a * (static_cast<float>(acc[i * 2 + c]) - m.muffle_state[c]);
      acc[i * 2 + c] = static_cast<int32_t>(m.muffle_state[c]);
    }
  }
}

void mix_frames(Mixer& m, size_t count) {
  int rate = m.output->Rate();
  m.accumulator.assign(count * 2, 0);
  for (MixBuffer* b : m.buffers) {
    if (b->playing) mix_one(m, *b, m.accumulator.data(), count, rate);
  }
  // The filter runs on the full 32-bit sum, before saturation, so peaks it smooths down are not
  // clipped first.
  muffle(m, m.accumulator.data(), count, rate);
  m.frames.resize(count * 2);
  for (size_t i = 0; i < count * 2; ++i) {  // saturate, never wrap
    m.frames[i] = static_cast<int16_t>(std::clamp<int32_t>(m.accumulator[i], -32768, 32767));
  }
  m.output->Submit(m.frames.data(), count);
}

// Mixes every frame due by the clock. Caller holds the mixer's mutex.
void pump_locked(Mixer& m) {
  if (!m.output) return;
  uint32_t now = PlatformTicks();
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFFB to 5 is 10 ms.
  uint32_t elapsed = now - m.last_ticks;
  m.last_ticks = now;
  // Keeps the remainder so that no fraction of a frame is lost: 5 ms at 22050 Hz is 110250, which
  // yields 110 frames and carries 250 into the next call.
  m.pending_millis += static_cast<uint64_t>(elapsed) * static_cast<uint64_t>(m.output->Rate());
  uint64_t due = m.pending_millis / 1000;
  m.pending_millis %= 1000;
  // Bounds the work buffers after a long pause. One second at 22050 Hz goes out as five chunks of
  // 4096 frames and one of 1570.
  const uint64_t kChunk = 4096;
  while (due > 0) {
    size_t n = static_cast<size_t>(std::min(due, kChunk));
    mix_frames(m, n);
    due -= n;
  }
}

// Runs `f` on the mixer state after mixing what is due, under the mutex.
template <typename F>
auto locked(F f) {
  Mixer& m = mixer();
  // The mutex is not recursive, so `f` must not call anything that locks the mixer again.
  std::lock_guard<std::mutex> hold(m.mutex);
  pump_locked(m);
  return f(m);
}

void thread_main() {
  Mixer& m = mixer();
  while (m.running.load()) {
    {
      std::lock_guard<std::mutex> hold(m.mutex);
      pump_locked(m);
    }
    // Sleeps outside the block above, so the mutex is free for other callers meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(kThreadPeriodMs));
  }
}

}  // namespace

MixFormat mix_format(int channels, int bits, int rate) {
  int align = channels * bits / 8;
  return MixFormat{channels, bits, rate, align, rate * align};
}

bool mix_open(MixOutput wanted) {
  Mixer& m = mixer();
  {
    std::lock_guard<std::mutex> hold(m.mutex);
    if (m.output) return false;
    if (wanted == MixOutput::Device) m.output = audio_output_open_device();
    if (!m.output) m.output = audio_output_open_memory(kMemoryRate);
    // Starts counting from now; otherwise the time before opening would be mixed as one long
    // stretch.
    m.last_ticks = PlatformTicks();
    m.pending_millis = 0;
    m.primary_volume = 0;
    m.environment = 1.0f;
    m.listener = Listener{};
  }
  // Must be set before the thread starts, or its loop could end at once.
  m.running = true;
  m.thread = std::thread(thread_main);
  return true;
}

void mix_close() {
  Mixer& m = mixer();
  m.running = false;
  // Joined before the mutex is taken: the thread needs that mutex to finish its round, so joining
  // while holding it would deadlock.
  if (m.thread.joinable()) m.thread.join();
  std::lock_guard<std::mutex> hold(m.mutex);
  // Frees every remaining buffer, so pointers held by callers are dead after this.
  for (MixBuffer* b : m.buffers) {
    if (--b->data->users == 0) delete b->data;
    delete b;
  }
  m.buffers.clear();
  m.output.reset();
}

bool mix_is_open() {
  std::lock_guard<std::mutex> hold(mixer().mutex);
  return mixer().output != nullptr;
}

bool mix_has_device() {
  std::lock_guard<std::mutex> hold(mixer().mutex);
  return mixer().output && mixer().output->IsDevice();
}

int mix_output_rate() {
  std::lock_guard<std::mutex> hold(mixer().mutex);
  return mixer().output ? mixer().output->Rate() : 0;
}

MixBuffer* mix_buffer_create(const MixFormat& format, uint32_t bytes, uint32_t caps) {
  bool valid = (format.channels == 1 || format.channels == 2) &&
               (format.bits == 8 || format.bits == 16) && format.rate > 0 &&
               format.block_align == format.channels * format.bits / 8 && bytes > 0;
  if (!valid) return nullptr;
  return locked([&](Mixer& m) -> MixBuffer* {
    if (!m.output) return nullptr;
    auto* data = new SoundData;
    // Cuts the size to whole frames: 10 bytes at 4 bytes a frame become 8.
    data->bytes.assign(bytes - bytes % static_cast<uint32_t>(format.block_align), 0);
    // Silence in unsigned 8-bit data is 0x80; zeros would be the lowest level.
    if (format.bits == 8) std::fill(data->bytes.begin(), data->bytes.end(), 0x80);
    auto* b = new MixBuffer(data, format, caps);
    b->mode3d = (caps & kMixCapCtrl3D) ? kMix3DNormal : kMix3DDisabled;
    m.buffers.push_back(b);
    return b;
  });
}

// The copy has its own settings and cursor, and starts stopped at frame 0. The samples are shared,
// so writing through a lock on either buffer changes both.
MixBuffer* mix_buffer_duplicate(MixBuffer* source) {
  if (!source) return nullptr;
  return locked([&](Mixer& m) {
    auto* b = new MixBuffer(source->data, source->format, source->caps);
    b->mode3d = source->mode3d;
    b->volume = source->volume;
    b->pan = source->pan;
    b->frequency = source->frequency;
    b->position3d = source->position3d;
    ++source->data->users;
    m.buffers.push_back(b);
    return b;
  });
}

void mix_buffer_release(MixBuffer* buffer) {
  if (!buffer) return;
  locked([&](Mixer& m) {
    // Looks the pointer up before reading through it, so a release after mix_close has emptied the
    // list does nothing.
    auto it = std::find(m.buffers.begin(), m.buffers.end(), buffer);
    if (it == m.buffers.end()) return;
    m.buffers.erase(it);
    if (--buffer->data->users == 0) delete buffer->data;
    delete buffer;
  });
}

// These three values are fixed at creation, which is why they are read without the mutex.
uint32_t mix_buffer_caps(const MixBuffer* b) { return b->caps; }
uint32_t mix_buffer_size(const MixBuffer* b) { return static_cast<uint32_t>(b->data->bytes.size()); }
MixFormat mix_buffer_format(const MixBuffer* b) { return b->format; }

// On a buffer that is already playing this changes only the loop flag; the cursor carries on.
bool mix_buffer_play(MixBuffer* b, bool loop) {
  return locked([&](Mixer&) {
    b->playing = true;
    b->looping = loop;
    return true;
  });
}

void mix_buffer_halt(MixBuffer* b) {
  locked([&](Mixer&) { b->playing = false; });
}

// Mixing what is due comes first, so a sound whose end has passed by the clock is reported as
// stopped even if the thread has not run since.
bool mix_buffer_is_playing(MixBuffer* b) {
  return locked([&](Mixer&) { return b->playing; });
}

uint32_t mix_buffer_cursor(MixBuffer* b) {
  return locked([&](Mixer&) {
    return static_cast<uint32_t>(b->position >> 32) * static_cast<uint32_t>(b->format.block_align);
  });
}

void mix_buffer_set_cursor(MixBuffer* b, uint32_t byte) {
  locked([&](Mixer&) {
    // Rounds down to a whole frame: byte 10 at 4 bytes a frame is frame 2. A position at or past
    // the end goes to the start.
    uint32_t frame = byte / static_cast<uint32_t>(b->format.block_align);
    if (frame >= b->frames()) frame = 0;
    b->position = static_cast<uint64_t>(frame) << 32;
  });
}

bool mix_buffer_lock(MixBuffer* b, uint32_t offset, uint32_t bytes, void** first,
                     uint32_t* first_bytes, void** second, uint32_t* second_bytes) {
  return locked([&](Mixer&) {
    uint32_t size = static_cast<uint32_t>(b->data->bytes.size());
    // A refused lock leaves the output arguments untouched. Refusing more than the whole buffer
    // keeps the two regions from overlapping.
    if (offset >= size || bytes == 0 || bytes > size) return false;
    // In a 1000-byte buffer, 300 bytes from offset 900 give 100 bytes there and 200 at the start.
    uint32_t head = std::min(bytes, size - offset);
    *first = b->data->bytes.data() + offset;
    *first_bytes = head;
    if (second) *second = head < bytes ? b->data->bytes.data() : nullptr;
    if (second_bytes) *second_bytes = bytes - head;
    return true;
  });
}

void mix_buffer_unlock(MixBuffer*) {
  // The data is ours in memory; the mixer reads it under its mutex, and writes
  // made between lock and unlock are seen from the next mixed frame on.
}

void mix_buffer_set_volume(MixBuffer* b, int32_t attenuation) {
  locked([&](Mixer&) { b->volume = clamp_attenuation(attenuation); });
}

void mix_buffer_set_pan(MixBuffer* b, int32_t pan) {
  locked([&](Mixer&) { b->pan = std::clamp(pan, -kMixPanLimit, kMixPanLimit); });
}

void mix_buffer_set_frequency(MixBuffer* b, uint32_t hz) {
  locked([&](Mixer&) {
    // Zero is let through unclamped because it selects the buffer's own rate.
    b->frequency = hz == 0 ? 0 : std::clamp(hz, kMixMinFrequency, kMixMaxFrequency);
  });
}

int32_t mix_buffer_volume(const MixBuffer* b) { return b->volume; }
int32_t mix_buffer_pan(const MixBuffer* b) { return b->pan; }
uint32_t mix_buffer_frequency(const MixBuffer* b) { return b->frequency; }

void mix_buffer_set_3d_mode(MixBuffer* b, int mode) {
  locked([&](Mixer&) {
    // Buffers without the 3D capability stay in kMix3DDisabled whatever is asked.
    if (b->caps & kMixCapCtrl3D) b->mode3d = mode;
  });
}

void mix_buffer_set_3d_position(MixBuffer* b, MixVec v, bool deferred) {
  locked([&](Mixer&) { b->position3d.Set(v, deferred); });
}

// Even an immediate velocity does not change the pitch until mix_commit works out the Doppler
// factor again.
void mix_buffer_set_3d_velocity(MixBuffer* b, MixVec v, bool deferred) {
  locked([&](Mixer&) { b->velocity3d.Set(v, deferred); });
}

int mix_buffer_3d_mode(const MixBuffer* b) { return b->mode3d; }
MixVec mix_buffer_3d_position(const MixBuffer* b) { return b->position3d.current; }

void mix_listener_set_position(MixVec v, bool deferred) {
  locked([&](Mixer& m) { m.listener.position.Set(v, deferred); });
}

void mix_listener_set_orientation(MixVec front, MixVec top, bool deferred) {
  // Both axes change under one lock, so no frame is mixed with a new front and an old top.
  locked([&](Mixer& m) {
    m.listener.front.Set(front, deferred);
    m.listener.top.Set(top, deferred);
  });
}

void mix_listener_set_distance_factor(float f, bool deferred) {
  locked([&](Mixer& m) { m.listener.distance_factor.Set(f, deferred); });
}

void mix_listener_set_rolloff_factor(float f, bool deferred) {
  locked([&](Mixer& m) { m.listener.rolloff_factor.Set(f, deferred); });
}

MixVec mix_listener_position() {
  return locked([](Mixer& m) { return m.listener.position.current; });
}
float mix_listener_distance_factor() {
  return locked([](Mixer& m) { return m.listener.distance_factor.current; });
}
float mix_listener_rolloff_factor() {
  return locked([](Mixer& m) { return m.listener.rolloff_factor.current; });
}

void mix_commit() {
  locked([](Mixer& m) {
    Listener& l = m.listener;
    l.position.Commit();
    l.front.Commit();
    l.top.Commit();
    l.distance_factor.Commit();
    l.rolloff_factor.Commit();
    for (MixBuffer* b : m.buffers) {
      b->position3d.Commit();
      b->velocity3d.Commit();
      // Comes after the listener's and this buffer's commits because it reads their current
      // values.
      b->doppler = doppler_of(l, *b);
    }
  });
}

void mix_primary_set_volume(int32_t attenuation) {
  locked([&](Mixer& m) { m.primary_volume = clamp_attenuation(attenuation); });
}

int32_t mix_primary_volume() {
  return locked([](Mixer& m) { return m.primary_volume; });
}

void mix_primary_set_format(const MixFormat& format) {
  locked([&](Mixer& m) { m.primary_format = format; });
}

MixFormat mix_primary_format() {
  return locked([](Mixer& m) { return m.primary_format; });
}

void mix_set_environment(float value) {
  locked([&](Mixer& m) { m.environment = value; });
}

// The empty function is enough: locked() does the mixing before calling it.
void mix_pump() {
  locked([](Mixer&) {});
}

// Frames due up to this moment are mixed first and can be taken in the same call; a closed mixer
// gives 0.
size_t mix_capture_take(int16_t* frames, size_t max_frames) {
  return locked([&](Mixer& m) { return m.output ? m.output->Take(frames, max_frames) : 0; });
}
