#include "platform/speech/cue_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kLowestWrap_Hz = 440.0;  // the bottom row; the top row an octave higher
constexpr double kLowestRefusal_Hz = 150.0;
constexpr double kLoudness = 0.3 * 32767;
constexpr double kFade_ms = 8.0;  // in and out, so the tone starts and ends without a click

// 0 at the bottom row, 1 at the top.
double Height(const PointerPlace& place) {
  if (place.rows <= 1) return 0.5;
  return static_cast<double>(place.rows - place.row) / (place.rows - 1);
}

double Envelope(int index, int count, int sample_rate) {
  const double fade = kFade_ms * sample_rate / 1000.0;
  return std::min({1.0, index / fade, (count - 1 - index) / fade});
}

// A sine for a wrap; for a refusal a square, whose odd harmonics make it a buzz.
double Wave(CueKind cue, double phase) {
  const double sine = std::sin(phase);
  if (cue != CueKind::kRefusal) return sine;
  return sine >= 0 ? 0.6 : -0.6;
}

}  // namespace

double CuePitch(CueKind cue, const PointerPlace& place) {
  const double lowest = cue == CueKind::kRefusal ? kLowestRefusal_Hz : kLowestWrap_Hz;
  return lowest * std::pow(2.0, Height(place));
}

double CuePan(const PointerPlace& place) {
  if (place.columns <= 1) return 0.5;
  return static_cast<double>(place.column - 1) / (place.columns - 1) * 0.8 + 0.1;
}

std::vector<std::int16_t> CueSamples(CueKind cue, const PointerPlace& place, int sample_rate) {
  if (cue == CueKind::kNone || sample_rate <= 0) return {};
  const int count = sample_rate * kCueMilliseconds / 1000;
  const double step = 2 * std::numbers::pi * CuePitch(cue, place) / sample_rate;
  // Equal power: the two gains' squares add up to one wherever the pan is.
  const double right = std::sqrt(CuePan(place));
  const double left = std::sqrt(1 - CuePan(place));
  std::vector<std::int16_t> samples;
  samples.reserve(2 * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double value = kLoudness * Envelope(i, count, sample_rate) * Wave(cue, step * i);
    samples.push_back(static_cast<std::int16_t>(std::lround(value * left)));
    samples.push_back(static_cast<std::int16_t>(std::lround(value * right)));
  }
  return samples;
}
