// Synthesized sound: additive instruments with envelopes, a small reverb, and the WAV writer.
// Music loops are mixed on a ring, so notes and echoes that run past the end come back at the start and
// the piece loops without a seam.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Svg.h"

namespace art {

// Renders music and effects as mono samples at kRate and writes them as 16-bit WAV. Notes and drum
// hits are computed sample by sample and added into one Track, whose add method decides whether a
// position past the end wraps or is dropped. The reverb and fade then rewrite the finished mix in
// place, so they belong after the notes: whatever is added later stays dry and unfaded. Saving
// scales the mix to a chosen peak, so levels in a track matter only relative to each other.
constexpr int kRate = 22050;

// The length is fixed at construction and cut down to whole samples: 1.5 seconds gives 33075.
// Values are unbounded doubles, so overlapping notes may sum past 1 without clipping before
// saveWav scales them.
struct Track {
  std::vector<double> samples;
  bool loop = false;
  explicit Track(double seconds, bool looped)
      : samples(static_cast<size_t>(seconds * kRate), 0.0), loop(looped) {}
  double seconds() const { return static_cast<double>(samples.size()) / kRate; }
  // Mixes one value in. A looping track must hold at least one sample, since the index is taken
  // modulo the length. With 22050 samples, index 22060 lands on 10 and -10 on 22040; without loop
  // both are dropped.
  void add(long index, double value) {
    long n = static_cast<long>(samples.size());
    if (loop) {
      index %= n;
      // The remainder keeps the sign of the index in C++, so a negative one has to be lifted back
      // into range.
      if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
      return;
    }
    samples[static_cast<size_t>(index)] += value;
  }
};

// Equal temperament, with 12 steps doubling the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
// Fractions of a step are allowed.
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

enum class Voice {
  Piano,
  EPiano,
  Pluck,
  Bell,
  MusicBox,
  Pad,
  Strings,
  Flute,
  Marimba,
  Bass,
  SynthBass,
  Accordion,
  Lead
};

// One note: start and length in seconds, pitch as a MIDI number, loudness 0..1.
inline void note(Track& t, Voice voice, double start, double length, double pitch, double loud) {
  double f = midiHz(pitch);
  // Release is the fade time of the held voices; tail is the extra ringing time of the struck and
  // plucked ones. Both lengthen the rendering: a one second Piano note runs 1 + 0.08 + 1.6 = 2.68
  // seconds, or 59094 samples.
  double release = 0.08, tail = 0;
  switch (voice) {
    case Voice::Piano:
      tail = 1.6;
      break;
    case Voice::EPiano:
      tail = 1.2;
      break;
    case Voice::Pluck:
      tail = 0.9;
      break;
    case Voice::Bell:
      tail = 2.5;
      break;
    case Voice::MusicBox:
      tail = 1.8;
      break;
    case Voice::Pad:
      release = 0.9;
      break;
    case Voice::Strings:
      release = 0.6;
      break;
    case Voice::Flute:
      release = 0.15;
      break;
    case Voice::Marimba:
      tail = 0.6;
      break;
    case Voice::Bass:
      release = 0.12;
      break;
    case Voice::SynthBass:
      release = 0.05;
      break;
    case Voice::Accordion:
      release = 0.1;
      break;
    case Voice::Lead:
      release = 0.08;
      break;
  }
  double total = length + release + tail;
  long first = std::lround(start * kRate);
  long count = std::lround(total * kRate);
  const double w = 2 * kPi * f;
  for (long i = 0; i < count; ++i) {
    double x = static_cast<double>(i) / kRate;
    // envelope of held voices: attack, hold for the length, then release
    auto held = [&](double attack) {
      // Starting from zero avoids a click. A note shorter than its attack never reaches full
      // level, because the release then multiplies a ramp that is still rising.
      double a = std::fmin(1.0, x / attack);
      // Linear fall that reaches zero just where the rendering stops. For a Pad of 2 seconds with
      // release 0.9, the factor at x = 2.45 is 0.5.
      double r = x <= length ? 1.0 : std::fmax(0.0, 1.0 - (x - length) / release);
      return a * r;
    };
    double v = 0;
    switch (voice) {
      case Voice::Piano: {
        double a = std::fmin(1.0, x / 0.004);
        // Letting go of the key damps the sound quickly instead of cutting it. By the end of the
        // tail the factor is about exp(-10), so the stop is not heard.
        double off = x <= length ? 1.0 : std::exp(-(x - length) * 6);
        for (int k = 1; k <= 6; ++k) {
          // Partials are stretched slightly above whole multiples, more so the higher they are:
          // the sixth sits at 6 * 1.0144 = 6.086 times the base frequency.
          double partial = std::sin(w * k * x * (1 + 0.0004 * k * k)) / std::pow(k, 1.4);
          // Higher partials die sooner, at rate 2.1 for the first and 6.6 for the sixth, so the
          // tone darkens as it rings.
          v += partial * std::exp(-x * (1.2 + 0.9 * k));
        }
        v *= a * off * 0.8;
        break;
      }
      case Voice::EPiano: {
        double a = std::fmin(1.0, x / 0.003);
        double off = x <= length ? 1.0 : std::exp(-(x - length) * 5);
        // Bends the phase of the main sine at the note's own frequency. The depth decays from 1.1,
        // which makes the strike bright and the rest nearly a plain sine.
        double mod = 1.1 * std::exp(-x * 4) * std::sin(w * x);
        v = (std::sin(w * x + mod) + 0.25 * std::sin(2 * w * x) * std::exp(-x * 6)) * std::exp(-x * 1.6) * a *
            off * 0.7;
        break;
      }
      case Voice::Pluck: {
        double a = std::fmin(1.0, x / 0.002);
        // No damping at the end of the length here, nor in Bell, MusicBox and Marimba: the length
        // only moves the point where rendering stops, and the decay shapes the sound.
        for (int k = 1; k <= 7; ++k) v += std::sin(w * k * x) / k * std::exp(-x * (2.5 + 2.2 * k));
        v *= a * 0.9;
        break;
      }
      case Voice::Bell: {
        // The ratios are not whole multiples, which gives the metallic colour. Both tables are
        // read by the same k and must stay the same size as the loop's bound.
        const double ratios[] = {1, 2.01, 2.76, 5.4, 8.93};
        const double amps[] = {1, 0.5, 0.35, 0.2, 0.08};
        for (int k = 0; k < 5; ++k)
          v += amps[k] * std::sin(w * ratios[k] * x) * std::exp(-x * (0.9 + k * 1.4));
        v *= std::fmin(1.0, x / 0.002) * 0.55;
        break;
      }
      case Voice::MusicBox: {
        v = (std::sin(w * x) + 0.3 * std::sin(w * 3.01 * x) * std::exp(-x * 6) +
             0.15 * std::sin(w * 6.02 * x) * std::exp(-x * 12)) *
            std::exp(-x * 2.2) * std::fmin(1.0, x / 0.002) * 0.6;
        break;
      }
      case Voice::Pad: {
        for (int k = 1; k <= 6; ++k) {
          double amp = 1.0 / (k * 1.3);
          // Two copies detuned by 0.3 percent each way beat slowly against each other: at 440 Hz
          // they lie 2.64 Hz apart. The 1.3 phase offset keeps them from starting in step.
          v += amp * (std::sin(w * k * x * 1.003) + std::sin(w * k * x * 0.997 + 1.3));
        }
        v *= held(0.7) * 0.18 * (1 + 0.08 * std::sin(2 * kPi * 0.3 * x));
        break;
      }
      case Voice::Strings: {
        double vib = 1 + 0.004 * std::sin(2 * kPi * 5.2 * x) * std::fmin(1.0, x / 0.4);
        for (int k = 1; k <= 8; ++k) v += std::sin(w * k * x * vib) / k;
        v *= held(0.35) * 0.22;
        break;
      }
      case Voice::Flute: {
        double vib = 1 + 0.006 * std::sin(2 * kPi * 5 * x) * std::fmin(1.0, std::fmax(0.0, x - 0.15) / 0.3);
        v = (std::sin(w * x * vib) + 0.22 * std::sin(2 * w * x * vib) + 0.06 * std::sin(3 * w * x * vib)) *
            held(0.06) * 0.6;
        break;
      }
      case Voice::Marimba: {
        v = (std::sin(w * x) * std::exp(-x * 5) + 0.35 * std::sin(w * 3.9 * x) * std::exp(-x * 18) +
             0.12 * std::sin(w * 9.8 * x) * std::exp(-x * 40)) *
            std::fmin(1.0, x / 0.002) * 0.9;
        break;
      }
      case Voice::Bass: {
        double d = std::exp(-x * 1.8);
        v = (std::sin(w * x) + 0.35 * std::sin(2 * w * x) * std::exp(-x * 5) +
             0.12 * std::sin(3 * w * x) * std::exp(-x * 8)) *
            held(0.008) * (0.6 + 0.4 * d) * 0.9;
        break;
      }
      case Voice::SynthBass: {
        // The factor k - 1 leaves the fundamental undecayed while the upper partials fade at rates
        // 4 to 16, so a held note loses brightness but keeps its body.
        for (int k = 1; k <= 5; ++k) v += std::sin(w * k * x) / k * std::exp(-x * (k - 1) * 4);
        v *= held(0.004) * 0.7;
        break;
      }
      case Voice::Accordion: {
        for (int k = 1; k <= 6; ++k) {
          // Even partials are weakened, which gives a reedy tone.
          double amp = (k % 2 ? 1.0 : 0.6) / k;
          v += amp * (std::sin(w * k * x) + std::sin(w * k * x * 1.004));
        }
        v *= held(0.04) * 0.28 * (1 + 0.1 * std::sin(2 * kPi * 6 * x));
        break;
      }
      case Voice::Lead: {
        // Only odd partials at 1/k, the start of a square wave's series.
        for (int k = 1; k <= 7; k += 2) v += std::sin(w * k * x) / k;
        v *= held(0.01) * std::exp(-x * 1.5) * 0.4;
        break;
      }
    }
    t.add(first + i, v * loud);
  }
}

enum class Drum { Kick, Snare, Clap, Hat, OpenHat, Shaker, Brush, Tick, Tom, Wood };

// Adds one hit, drawing one random value per sample whatever the kind, so a Hat uses 1323 draws.
// Changing a length or the order of hits therefore changes the noise of later hits that share the
// generator.
inline void drum(Track& t, Rng& rng, Drum kind, double start, double loud) {
  double length = 0.3;
  switch (kind) {
    case Drum::Kick:
      length = 0.45;
      break;
    case Drum::Snare:
      length = 0.25;
      break;
    case Drum::Clap:
      length = 0.22;
      break;
    case Drum::Hat:
      length = 0.06;
      break;
    case Drum::OpenHat:
      length = 0.25;
      break;
    case Drum::Shaker:
      length = 0.09;
      break;
    case Drum::Brush:
      length = 0.2;
      break;
    case Drum::Tick:
      length = 0.03;
      break;
    case Drum::Tom:
      length = 0.5;
      break;
    case Drum::Wood:
      length = 0.12;
      break;
  }
  long first = std::lround(start * kRate);
  long count = std::lround(length * kRate);
  double low = 0, previous = 0, phase = 0;
  for (long i = 0; i < count; ++i) {
    double x = static_cast<double>(i) / kRate;
    double noise = rng.uniform() * 2 - 1;
    double high = noise - previous;  // a crude high pass
    previous = noise;
    low += (noise - low) * 0.15;  // and a low pass
    double v = 0;
    switch (kind) {
      case Drum::Kick: {
        double f = 45 + 90 * std::exp(-x * 30);
        // The phase is accumulated because the pitch moves, from 135 Hz down towards 45 Hz.
        // Computing sin(2 * pi * f * x) with a changing f would give the wrong pitch.
        phase += 2 * kPi * f / kRate;
        v = std::sin(phase) * std::exp(-x * 7) * 1.2 + high * 0.05 * std::exp(-x * 200);
        break;
      }
      case Drum::Snare:
        phase += 2 * kPi * 190 / kRate;
        v = (0.6 * noise * std::exp(-x * 18) + 0.5 * std::sin(phase) * std::exp(-x * 25)) * 0.7;
        break;
      case Drum::Clap: {
        // The fmod restarts the decay every 12 ms, giving three quick bursts up to 36 ms. The
        // longer tail joins at 24 ms and overlaps the third.
        double bursts = std::exp(-std::fmod(x, 0.012) * 300) * (x < 0.036 ? 1 : 0) +
                        std::exp(-x * 14) * (x >= 0.024 ? 1 : 0);
        v = (noise * 0.5 + high * 0.5) * bursts * 0.6;
        break;
      }
      case Drum::Hat:
        v = high * std::exp(-x * 70) * 0.35;
        break;
      case Drum::OpenHat:
        v = high * std::exp(-x * 14) * 0.25;
        break;
      case Drum::Shaker:
        // Half a sine over 0.09 seconds, swelling and dying away. The divisor must match the
        // length set above, as must the 0.2 of Brush.
        v = high * std::sin(kPi * x / 0.09) * 0.22;
        break;
      case Drum::Brush:
        v = low * std::sin(kPi * std::fmin(1.0, x / 0.2)) * 0.35;
        break;
      case Drum::Tick:
        phase += 2 * kPi * 2400 / kRate;
        v = std::sin(phase) * std::exp(-x * 160) * 0.5;
        break;
      case Drum::Tom: {
        double f = 90 + 40 * std::exp(-x * 12);
        phase += 2 * kPi * f / kRate;
        v = std::sin(phase) * std::exp(-x * 6);
        break;
      }
      case Drum::Wood:
        phase += 2 * kPi * 900 / kRate;
        v = (std::sin(phase) + 0.4 * std::sin(phase * 2.7)) * std::exp(-x * 45) * 0.6;
        break;
    }
    t.add(first + i, v * loud);
  }
}

// A small room: four combs and two all-passes. For loops it runs over the piece twice so the echo of the
// end is already in the start.
inline void reverb(Track& t, double wet, double roomSize = 1.0) {
  if (wet <= 0) return;
  const size_t n = t.samples.size();
  // Delays in samples at 44100 Hz, rescaled below: 1116 becomes 558 at this rate. Their differing
  // lengths keep the echoes from piling up at one spacing.
  const int combs[] = {1116, 1188, 1277, 1356};
  const int passes[] = {556, 441};
  // The echo is gathered apart from the track, so the second round of a loop still reads the dry
  // samples.
  std::vector<double> out(n, 0.0);
  int rounds = t.loop ? 2 : 1;
  std::vector<std::vector<double>> lines;
  std::vector<size_t> at(4, 0);
  // Only the combs follow roomSize. It must leave each line at least one sample long, because the
  // positions wrap modulo the line's size.
  for (int c : combs) lines.emplace_back(static_cast<size_t>(c * roomSize * kRate / 44100.0), 0.0);
  std::vector<std::vector<double>> allLines;
  std::vector<size_t> allAt(2, 0);
  for (int a : passes) allLines.emplace_back(static_cast<size_t>(a * kRate / 44100.0), 0.0);
  for (int round = 0; round < rounds; ++round) {
    for (size_t i = 0; i < n; ++i) {
      double input = t.samples[i] * 0.25;
      double sum = 0;
      for (size_t c = 0; c < 4; ++c) {
        double delayed = lines[c][at[c]];
        // Each trip round a line keeps 0.78 of the level, so echoes run 1, 0.78, 0.61 and die out.
        // A factor of 1 or more would grow without end.
        lines[c][at[c]] = input + delayed * 0.78;
        at[c] = (at[c] + 1) % lines[c].size();
        sum += delayed;
      }
      for (size_t a = 0; a < 2; ++a) {
        double delayed = allLines[a][allAt[a]];
        double value = -sum * 0.5 + delayed;
        allLines[a][allAt[a]] = sum + delayed * 0.5;
        allAt[a] = (allAt[a] + 1) % allLines[a].size();
        // The second pass takes the first one's output, so they run in series while the combs run
        // side by side.
        sum = value;
      }
      // The first round of a loop only fills the delay lines; its output is discarded and the last
      // round is kept.
      if (round == rounds - 1) out[i] = sum;
    }
  }
  for (size_t i = 0; i < n; ++i) t.samples[i] += out[i] * wet;
}

// Linear ramps that bring the first and the last sample to zero. Ramps longer than the track stop
// at its ends, and where the two overlap their factors multiply. A zero time skips its loop, so
// nothing is divided by zero.
inline void fade(Track& t, double inSeconds, double outSeconds) {
  size_t n = t.samples.size();
  size_t in = static_cast<size_t>(inSeconds * kRate), out = static_cast<size_t>(outSeconds * kRate);
  for (size_t i = 0; i < in && i < n; ++i) t.samples[i] *= static_cast<double>(i) / static_cast<double>(in);
  for (size_t i = 0; i < out && i < n; ++i)
    t.samples[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

inline void saveWav(const Track& t, const std::filesystem::path& file, double peak) {
  // The tiny floor keeps a silent track from dividing by zero.
  double top = 1e-9;
  for (double v : t.samples) top = std::fmax(top, std::fabs(v));
  double gain = peak / top;
  std::vector<int16_t> pcm(t.samples.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    // Soft limiting, scaled so that 1 still maps to 1. Quieter parts are lifted: 0.5 becomes about
    // 0.625, so a peak below 1 comes out somewhat louder than asked.
    double v = std::tanh(t.samples[i] * gain * 1.1) / std::tanh(1.1);
    // The clamp matters for a peak above 1, and 32000 stays inside the 16-bit range.
    pcm[i] = static_cast<int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, v)) * 32000));
  }
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Bytes go out one at a time, lowest first, as WAV requires, whatever the byte order of the
  // machine.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
  };
  uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus the
  // samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is plain PCM; the next 1 is the channel count. The byte rate and the 2-byte frame
  // below follow from mono 16-bit and must change along with them.
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
  // A failed open also ends here, since the stream keeps its error state through the writes.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace art
