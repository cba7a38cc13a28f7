#include "sound_synth.h"

#include <cmath>
#include <cstring>

#include "platform/rounding.h"
#include "tools/le_writer.h"

namespace sfxgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// sin(2 pi p) for any phase p in 0..1, by an odd polynomial on a quarter turn
// (error below 1e-6).
double TurnSine(double p) {
  double x = p < 0.5 ? p : p - 1.0;          // -0.5 .. 0.5
  if (x > 0.25) x = 0.5 - x;                 // fold onto -0.25 .. 0.25
  if (x < -0.25) x = -0.5 - x;
  double a = 2.0 * kPi * x, a2 = a * a;
  return a * (1 - a2 / 6 * (1 - a2 / 20 * (1 - a2 / 42 * (1 - a2 / 72 * (1 - a2 / 110)))));
}

double Oscillator(Wave wave, double p) {
  switch (wave) {
    case Wave::Sine: return TurnSine(p);
    case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    case Wave::Saw: return 2.0 * p - 1.0;
    case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
  }
  return 0;
}

// The noise layers' generator: the same linear congruential step as the
// process generator, kept per layer so layers do not disturb each other.
struct Noise {
  uint32_t state;
  double Next() {
    state = state * 1103515245u + 12345u;
    return double((state >> 16) & 0x7FFF) / 16384.0 - 1.0;
  }
};

double Envelope(const Layer& l, double t, double length) {
  double e = 1.0;
  if (l.attack > 0 && t < l.attack) e = t / l.attack;
  if (l.decay > 0 && length - t < l.decay) e = std::fmin(e, (length - t) / l.decay);
  return e < 0 ? 0 : e;
}

// Adds one layer into `mix` (interleaved frames of `channels`).
void AddLayer(const Layer& l, int index, const SoundDescription& d, std::vector<double>* mix) {
  const int channels = d.stereo ? 2 : 1;
  const size_t frames = mix->size() / size_t(channels);
  const double total = double(frames) / d.rate;
  const double gain_l = l.pan > 0 ? 1.0 - l.pan : 1.0;
  const double gain_r = l.pan < 0 ? 1.0 + l.pan : 1.0;
  // One-pole low-pass y += a (x - y); the gain brings its output back to the
  // strength of unfiltered noise (variance a / (2 - a) of the input's).
  const double w = 2.0 * kPi * l.from_hz;
  const double a = w / (w + d.rate);
  const double noise_gain = std::sqrt((2.0 - a) / a) * 0.5;
  Noise noise{d.seed * 2654435761u + uint32_t(index) * 40503u + 1u};
  double filtered = 0;
  for (int k = 0; k < l.repeats; ++k) {
    double start = l.at + k * l.every;
    if (start >= total) break;
    double length = l.length < 0 ? total - start : l.length;
    size_t first = size_t(rnd_nearest(start * d.rate));
    size_t count = size_t(rnd_nearest(length * d.rate));
    double phase = 0;
    for (size_t n = 0; n < count && first + n < frames; ++n) {
      double t = double(n) / d.rate;
      double v;
      if (l.noise) {
        filtered += a * (noise.Next() - filtered);
        v = filtered * noise_gain;
      } else {
        v = Oscillator(l.wave, phase);
        double hz = l.from_hz + (l.to_hz - l.from_hz) * (count > 1 ? double(n) / double(count - 1) : 0.0);
        phase += hz / d.rate;
        phase -= std::floor(phase);
      }
      v *= l.level * Envelope(l, t, length);
      double* frame = mix->data() + (first + n) * size_t(channels);
      if (channels == 1) {
        frame[0] += v;
      } else {
        frame[0] += v * gain_l;
        frame[1] += v * gain_r;
      }
    }
  }
}

}  // namespace

std::vector<double> RenderSound(const SoundDescription& d) {
  const int channels = d.stereo ? 2 : 1;
  const size_t frames = size_t(rnd_nearest(d.length * d.rate));
  const size_t tail = d.loop ? size_t(rnd_nearest(d.loop_tail * d.rate)) : 0;
  std::vector<double> mix((frames + tail) * size_t(channels), 0.0);
  for (size_t i = 0; i < d.layers.size(); ++i) AddLayer(d.layers[i], int(i), d, &mix);
  // The tail fades out over the opening while the opening fades in, so the
  // opening continues what the last frame ends.
  for (size_t n = 0; n < tail; ++n) {
    double in = double(n) / double(tail);
    for (int c = 0; c < channels; ++c) {
      double& head = mix[n * size_t(channels) + size_t(c)];
      head = head * in + mix[(frames + n) * size_t(channels) + size_t(c)] * (1.0 - in);
    }
  }
  mix.resize(frames * size_t(channels));
  for (double& v : mix) v = std::fmax(-1.0, std::fmin(1.0, v));
  return mix;
}

std::vector<uint8_t> EncodePcm(const SoundDescription& d, const std::vector<double>& values) {
  LeWriter out;
  for (double v : values) {
    if (d.bits == 8) {
      out.bytes.push_back(uint8_t(128 + rnd_nearest(v * 127.0)));
    } else {
      out.U16(uint32_t(uint16_t(int16_t(rnd_nearest(v * 32767.0)))));
    }
  }
  return out.bytes;
}

bool ParseBroken(const char* word, Broken* out) {
  static const struct {
    const char* name;
    Broken kind;
  } kKinds[] = {{"truncated", Broken::Truncated}, {"rate800", Broken::Rate800},
                {"lying-size", Broken::LyingSize}, {"not-pcm", Broken::NotPcm}};
  for (const auto& k : kKinds) {
    if (std::strcmp(word, k.name) == 0) {
      *out = k.kind;
      return true;
    }
  }
  return false;
}

std::vector<uint8_t> WaveFile(const SoundDescription& d, const std::vector<uint8_t>& pcm, Broken broken) {
  const uint32_t channels = d.stereo ? 2 : 1;
  const uint32_t rate = broken == Broken::Rate800 ? 800u : uint32_t(d.rate);
  const uint32_t align = channels * uint32_t(d.bits) / 8;
  const uint32_t data = uint32_t(pcm.size());
  LeWriter out;
  out.Raw("RIFF", 4);
  out.U32(36 + data + (data & 1));
  out.Raw("WAVE", 4);
  out.Raw("fmt ", 4);
  out.U32(16);
  out.U16(broken == Broken::NotPcm ? 3u : 1u);  // 3: IEEE float, which the engine does not play
  out.U16(channels);
  out.U32(rate);
  out.U32(rate * align);
  out.U16(align);
  out.U16(uint32_t(d.bits));
  out.Raw("data", 4);
  out.U32(broken == Broken::LyingSize ? data + 65536u : data);  // more than the file holds
  out.Raw(pcm.data(), pcm.size());
  if (data & 1) out.bytes.push_back(0);
  if (broken == Broken::Truncated) out.bytes.resize(30);  // cut inside the format chunk
  return out.bytes;
}

}  // namespace sfxgen
