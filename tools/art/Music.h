// The music of each place and the interface sounds. Pieces are built from a chord progression with
// layers (held chords, arpeggios, bass, a generated melody in phrases, drums), each with its own mood.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Sound.h"

namespace art {

// Synthesises the background pieces and the short interface sounds and writes them as WAV files. A
// piece starts from this timing grid and a harmony, which turn bars and beats into seconds and
// chord or scale positions into note numbers; the layer functions then walk the bars and put notes
// or hits into one shared track. Reverb follows the layers, because it can work only on what the
// track already holds. The writer builds a piece, saves it and drops it before the next one, while
// the effects place their notes or samples by hand. Random choices come from generators with fixed
// seeds, and the order of the draws shapes the result.
struct Grid {
  double bpm;
  int beats;  // per bar
  int bars;
  // In seconds, like the two lengths below. At 76 beats a minute a beat is 0.789 s, a bar of four
  // 3.158 s and four such bars 12.63 s.
  double beat() const { return 60.0 / bpm; }
  double bar() const { return beat() * beats; }
  double length() const { return bar() * bars; }
};

// Chords as semitones above the key's tonic, one per bar (repeated when the piece is longer).
struct Harmony {
  // The note number of the tonic. The layers add their octave offset, given in semitones, and the
  // chord tone: key 60 with offset -24 and chord tone 7 is note 43.
  int key;
  std::vector<std::vector<int>> chords;
  // Ascending semitone steps within one octave, read by the melody alone. The other layers take
  // their pitches from the chords.
  std::vector<int> scale;
  // Wraps round when the piece has more bars than chords: with eight bars over four chords, bar 5
  // uses chords[1]. The list must not be empty, since its size is the divisor, and bar must not be
  // negative.
  const std::vector<int>& at(int bar) const { return chords[static_cast<size_t>(bar) % chords.size()]; }
};

inline const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
inline const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
inline const std::vector<int> kPentatonic = {0, 2, 4, 7, 9};

// Tone `index` of a chord spread over octaves (index 3 is the root an octave up, and so on).
inline int chordTone(const std::vector<int>& chord, int index) {
  int n = static_cast<int>(chord.size());
  // Rounds down for negative indices, where plain integer division would round towards zero. For a
  // triad, index -1 gives octave -1 and k = 2, the top tone an octave lower; index 4 gives octave
  // 1 and k = 1. With a four-note chord, index 3 is its fourth tone and the root above is index 4.
  int octave = index >= 0 ? index / n : -((-index + n - 1) / n);
  int k = index - octave * n;
  return chord[static_cast<size_t>(k)] + 12 * octave;
}

inline void held(Track& t, const Grid& g, const Harmony& h, Voice v, int octave, double loud,
                 double beatsLong = 0) {
  // Without beatsLong the chord lasts the whole bar. A length that does not divide the bar lets
  // the last chord ring over into the next one.
  double length = beatsLong > 0 ? beatsLong * g.beat() : g.bar();
  for (int bar = 0; bar < g.bars; ++bar) {
    // The small margin stops a rounding error from starting one more chord right at the end of the
    // bar.
    for (double at = 0; at < g.bar() - 1e-6; at += length) {
      // Holding for 98% leaves a short gap, so a tone shared by two neighbouring chords is struck
      // again. Loudness applies to each tone, so chords with four tones come out fuller than
      // triads.
      for (int tone : h.at(bar)) note(t, v, bar * g.bar() + at, length * 0.98, h.key + octave + tone, loud);
    }
  }
}

// Pattern: chord-tone indices per step; -100 is a rest.
inline void arpeggio(Track& t, const Grid& g, const Harmony& h, Voice v, int octave,
                     const std::vector<int>& pattern, double stepBeats, double loud, double noteBeats = 0) {
  double step = stepBeats * g.beat();
  // Rounded, because the division may land a hair below the whole number and plain truncation
  // would then lose the last step of the bar.
  int steps = static_cast<int>(std::lround(g.bar() / step));
  for (int bar = 0; bar < g.bars; ++bar) {
    for (int i = 0; i < steps; ++i) {
      // The step counter restarts with each bar, and so does the pattern; one shorter than the bar
      // repeats inside it. Four entries at half-beat steps in a 4/4 bar are played twice.
      int index = pattern[static_cast<size_t>(i) % pattern.size()];
      // The test has to come before chordTone, which would take -100 for a very low tone.
      if (index == -100) continue;
      // Each fourth step is louder, counted with rests included. At half-beat steps that stresses
      // the first and third beat, at quarter-beat steps every beat.
      double accent = (i % 4 == 0) ? 1.0 : 0.8;
      // A given noteBeats sets the length apart from the step, so notes may overlap like ringing
      // strings or stop early. Otherwise a note fills 90% of its step.
      note(t, v, bar * g.bar() + i * step, (noteBeats > 0 ? noteBeats * g.beat() : step * 0.9),
           h.key + octave + chordTone(h.at(bar), index), loud * accent);
    }
  }
}

// Start and length are in beats from the beginning of the bar. The tone goes through chordTone, so
// the same line follows whatever chord the bar has.
struct BassStep {
  double beat, length;
  int tone;  // chord-tone index (0 root, 1 third, 2 fifth, 3 root up)
};

inline void bass(Track& t, const Grid& g, const Harmony& h, Voice v, int octave,
                 const std::vector<BassStep>& steps, double loud) {
  for (int bar = 0; bar < g.bars; ++bar) {
    for (const BassStep& s : steps) {
      // Nothing here cuts a note at the bar line: beat plus length should stay within the bar
      // unless the old chord's tone may sound into the next.
      note(t, v, bar * g.bar() + s.beat * g.beat(), s.length * g.beat(),
           h.key + octave + chordTone(h.at(bar), s.tone), loud);
    }
  }
}

// Drum lines: one character per step ('x' loud, 'o' soft, '.' rest), `steps` per bar.
inline void drums(Track& t, Rng& rng, const Grid& g, Drum kind, const std::string& line, double loud,
                  double swing = 0) {
  // The length of the string sets the resolution: 16 characters in a 4/4 bar make each one a
  // quarter of a beat.
  int steps = static_cast<int>(line.size());
  double step = g.bar() / steps;
  for (int bar = 0; bar < g.bars; ++bar) {
    for (int i = 0; i < steps; ++i) {
      char c = line[static_cast<size_t>(i)];
      if (c == '.') continue;
      // Swing delays the odd steps by a fraction of a step and leaves the even ones in place. At
      // 96 beats a minute a sixteenth lasts 0.156 s, so with swing 0.3 the hit on step 3 moves
      // from 0.469 s to 0.516 s.
      double at = bar * g.bar() + i * step + ((i % 2) ? swing * step : 0);
      // A character other than 'x' or '.' counts as soft.
      drum(t, rng, kind, at, loud * (c == 'x' ? 1.0 : 0.5));
    }
  }
}

// A melody in four-bar phrases: a motif, its echo, an answer and the motif again, ending on the tonic.
inline void melody(Track& t, Rng& rng, const Grid& g, const Harmony& h, Voice v, int octave, double density,
                   double loud, double noteScale = 1.0) {
  // rhythm of one bar, in beats
  auto rhythm = [&]() {
    std::vector<std::pair<double, double>> r;
    double at = 0;
    // Fills the bar from left to right; the margin keeps a rounding remainder from adding a tiny
    // last note.
    while (at < g.beats - 1e-6) {
      double len;
      // One draw picks the length. With density 0.75 the chances are 37.5% for a half beat, 37.5%
      // for one beat, 10% for two beats and 15% for one and a half, so a higher density means
      // shorter and more notes.
      double u = rng.uniform();
      if (u < density * 0.5) {
        len = 0.5;
      } else if (u < density) {
        len = 1.0;
      } else if (u < 0.85) {
        len = 2.0;
      } else {
        len = 1.5;
      }
      // Cuts the last note at the bar line, so a rhythm never reaches into the next bar.
      len = std::fmin(len, g.beats - at);
      // Turns about one note in eight into a rest, but never the first, so a rhythm has at least
      // one entry. The draw stands before the test of at: swapping the two would skip a draw at
      // the start of the bar and change all the choices that follow.
      if (rng.uniform() > 0.12 || at == 0) r.push_back({at, len});
      at += len;
    }
    return r;
  };
  auto motifA = rhythm(), motifB = rhythm();
  // Carried from note to note and across bars, so the tune moves on from where it was and does not
  // jump back at a bar line.
  int degree = 4;  // position in the scale, counted from the tonic
  auto pitchOf = [&](int d) {
    int n = static_cast<int>(h.scale.size());
    // Rounds down as chordTone does, so degrees beyond either end of the scale continue in the
    // next octave. In a seven-note scale degree 7 is the tonic an octave up, in the pentatonic
    // that is degree 5.
    int octaveShift = d >= 0 ? d / n : -((-d + n - 1) / n);
    return h.key + octave + h.scale[static_cast<size_t>(d - octaveShift * n)] + 12 * octaveShift;
  };
  // Looks up to four degrees either way for a scale note that belongs to the bar's chord, and
  // returns the start unchanged if there is none.
  auto nearestChordDegree = [&](int bar, int from) {
    int best = from, bestDistance = 99;
    for (int d = from - 4; d <= from + 4; ++d) {
      // Reduces the pitch to 0 to 11 above the tonic so that octaves do not matter. The second
      // remainder is needed because % keeps the sign of a negative number.
      int pc = ((pitchOf(d) - h.key) % 12 + 12) % 12;
      for (int tone : h.at(bar)) {
        // Chord tones above 11 are folded too, so 14 matches degree 1 of the major scale. The
        // strict comparison lets the lower degree win a tie: from degree 3 over the tonic chord,
        // degrees 2 and 4 are equally near and 2 is taken.
        if ((tone % 12 + 12) % 12 == pc && std::abs(d - from) < bestDistance) {
          best = d;
          bestDistance = std::abs(d - from);
        }
      }
    }
    return best;
  };
  std::vector<int> contourA;
  // Keeps one step of -1, 0 or 1 for each note of the first motif. The second bar of a phrase uses
  // them in place of fresh draws, on its strong notes.
  for (size_t i = 0; i < motifA.size(); ++i) contourA.push_back(rng.below(3) - 1);
  for (int bar = 0; bar < g.bars; ++bar) {
    int phrase = bar % 4;
    // The third bar of a phrase has the second rhythm and the other three the first, which is what
    // makes the phrase recognisable although its pitches vary.
    const auto& r = (phrase == 2) ? motifB : motifA;
    for (size_t i = 0; i < r.size(); ++i) {
      auto [at, len] = r[i];
      // Notes that start on beat 0 or 2 of the bar are strong. They are moved to a chord tone and
      // played at full loudness, while the others may pass through any scale note at 85%.
      bool strong = std::fmod(at, 2.0) < 1e-6;
      // Tested first, so the last note of a four-bar phrase settles on a near chord tone even when
      // it falls on a weak beat.
      if (phrase == 3 && i + 1 == r.size()) {
        degree = nearestChordDegree(bar, degree);
      } else if (strong) {
        int step = (phrase == 1 && i < contourA.size()) ? contourA[i] : rng.below(5) - 2;
        degree = nearestChordDegree(bar, degree + step);
      } else {
        degree += rng.below(3) - 1;
      }
      // Stops the random walk from drifting out of range over many bars. The limit is applied
      // after the chord search and has the last word; the next note starts from the limited
      // degree.
      degree = std::max(1, std::min(10, degree));
      // The scale changes how long a note sounds and not when it starts, so 0.5 gives a short,
      // detached tune with the same rhythm.
      double l = len * g.beat() * 0.92 * noteScale;
      note(t, v, bar * g.bar() + at * g.beat(), l, pitchOf(degree), loud * (strong ? 1.0 : 0.85));
    }
  }
}

// Holds a recipe and not the finished sound: the track comes into being when build is called. The
// name becomes the file name, and the peak is handed to the function that saves the sound.
struct PieceBuilder {
  std::string name;
  double peak;
  std::function<Track()> build;
};

// The track is exactly as long as its bars, and it passes the same flag as the ringtone below,
// which is made to loop.
inline Track piece(const Grid& g) { return Track(g.length(), true); }

inline std::vector<PieceBuilder> musicPieces() {
  std::vector<PieceBuilder> list;
  // Tones are written in rising order and may pass 12, as in {5, 9, 12}, so that a higher index in
  // a pattern is also a higher pitch: index 3 of that chord is 17.
  const std::vector<int> I = {0, 4, 7}, ii = {2, 5, 9}, iii = {4, 7, 11}, IV = {5, 9, 12}, V = {7, 11, 14},
                         vi = {9, 12, 16}, V7 = {7, 11, 14, 17}, Imaj7 = {0, 4, 7, 11}, ii7 = {2, 5, 9, 12},
                         vi7 = {9, 12, 16, 19}, IVmaj7 = {5, 9, 12, 16};
  const std::vector<int> i = {0, 3, 7}, iv = {5, 8, 12}, bVI = {8, 12, 15}, bVII = {10, 14, 17},
                         Vm = {7, 11, 14}, bII = {1, 5, 8}, im7 = {0, 3, 7, 10};

  // The lambda copies the chords it uses. The list leaves this function while the chord variables
  // end with it, so capturing them by reference would leave the builders with dead references.
  list.push_back({"mainMenu", 0.8, [=] {  // gentle and romantic
                    Grid g{76, 4, 4};
                    Harmony h{60, {I, V, vi, IV}, kMajor};
                    Track t = piece(g);
                    // Each piece has a seed of its own, so work on one does not alter the melody
                    // of another.
                    Rng rng(1);
                    held(t, g, h, Voice::Pad, -12, 0.5);
                    arpeggio(t, g, h, Voice::Piano, 0, {0, 1, 2, 3, 4, 3, 2, 1}, 0.5, 0.32);
                    bass(t, g, h, Voice::Bass, -24, {{0, 3.8, 0}}, 0.5);
                    melody(t, rng, g, h, Voice::Bell, 12, 0.3, 0.3);
                    reverb(t, 0.5);
                    return t;
                  }});
  list.push_back({"changeroom", 0.8, [=] {  // upbeat and playful
                    Grid g{112, 4, 8};
                    Harmony h{65, {I, vi, ii, V}, kMajor};
                    Track t = piece(g);
                    Rng rng(2);
                    // Sounds on the second half of each beat, while the bass marks the beats. The
                    // accented steps 0 and 4 are rests here, so the chords all play at 0.8 * 0.35
                    // = 0.28.
                    arpeggio(t, g, h, Voice::Pluck, 0, {-100, 0, -100, 1, -100, 2, -100, 1}, 0.5, 0.35);
                    bass(t, g, h, Voice::Bass, -24,
                         {{0, 0.9, 0}, {1, 0.45, 2}, {1.5, 0.45, 3}, {2, 0.9, 0}, {3, 0.9, 2}}, 0.55);
                    melody(t, rng, g, h, Voice::Marimba, 12, 0.75, 0.45);
                    drums(t, rng, g, Drum::Kick, "x.......x.......", 0.7);
                    drums(t, rng, g, Drum::Clap, "....x.......x...", 0.45);
                    drums(t, rng, g, Drum::Hat, "x.o.x.o.x.o.x.o.", 0.35);
                    reverb(t, 0.25);
                    return t;
                  }});
  list.push_back({"suspense", 0.75, [=] {  // tense
                    Grid g{84, 4, 6};
                    Harmony h{50, {i, i, bVI, Vm, i, bII}, kMinor};
                    Track t = piece(g);
                    Rng rng(3);
                    held(t, g, h, Voice::Strings, -12, 0.45);
                    arpeggio(t, g, h, Voice::Bass, -24, {0, 0, 0, 0, 0, 0, 0, 0}, 0.5, 0.45);
                    for (int bar = 0; bar < g.bars; ++bar) {
                      // In bars 1, 3 and 5 a bell sounds two octaves and a semitone above the
                      // tonic, and that semitone is what makes it grate.
                      if (bar % 2 == 1)
                        note(t, Voice::Bell, bar * g.bar() + 2.5 * g.beat(), 0.3, h.key + 25, 0.2);
                      // The low tonic returns in each bar whatever the chord is, so it rubs
                      // against the chords that do not contain it.
                      note(t, Voice::Piano, bar * g.bar(), 1.0, h.key - 12, 0.5);
                    }
                    drums(t, rng, g, Drum::Tick, "x.o.o.o.x.o.o.o.", 0.35);
                    drums(t, rng, g, Drum::Tom, "x.........x.....", 0.35);
                    reverb(t, 0.45, 1.3);
                    return t;
                  }});
  list.push_back(
      {"cafe", 0.8, [=] {  // light jazz
         Grid g{96, 4, 6};
         Harmony h{58, {ii7, V7, Imaj7, vi7, ii7, V7}, kMajor};
         Track t = piece(g);
         Rng rng(4);
         for (int bar = 0; bar < g.bars; ++bar) {
           // The chords come on the second half of the second beat and on the fourth, between the
           // steady steps of the bass. Loudness is low because four tones add up.
           for (double at : {1.5, 3.0}) {
             for (int tone : h.at(bar))
               note(t, Voice::EPiano, bar * g.bar() + at * g.beat(), 0.7 * g.beat(), h.key + tone, 0.17);
           }
         }
         bass(t, g, h, Voice::Bass, -24, {{0, 0.9, 0}, {1, 0.9, 1}, {2, 0.9, 2}, {3, 0.9, 1}}, 0.5);
         melody(t, rng, g, h, Voice::Flute, 12, 0.6, 0.3, 0.9);
         drums(t, rng, g, Drum::Brush, "x.o.x.o.x.o.x.o.", 0.35, 0.3);
         drums(t, rng, g, Drum::Hat, "x..ox..ox..ox..o", 0.2, 0.3);
         reverb(t, 0.3);
         return t;
       }});
  list.push_back({"rodizavoRoom", 0.75, [=] {  // dreamy music box
                    Grid g{72, 4, 4};
                    Harmony h{67, {I, iii, IV, V}, kMajor};
                    Track t = piece(g);
                    Rng rng(5);
                    held(t, g, h, Voice::Pad, -12, 0.45);
                    // The pattern climbs past the chord into the octave above: index 5 over the
                    // first chord is 7 + 12 = 19, which makes note 67 + 12 + 19 = 98.
                    arpeggio(t, g, h, Voice::MusicBox, 12, {0, 2, 4, 2, 3, 2, 4, 5}, 0.5, 0.3);
                    bass(t, g, h, Voice::Bass, -24, {{0, 3.8, 0}}, 0.4);
                    melody(t, rng, g, h, Voice::Flute, 0, 0.35, 0.25);
                    reverb(t, 0.55);
                    return t;
                  }});
  list.push_back({"library", 0.7, [=] {  // calm and sparse
                    Grid g{60, 4, 4};
                    // This scale has 6 where the major scale has 5, matching the 6 in the second
                    // chord, so the melody can land on that chord's middle tone.
                    Harmony h{62, {I, {2, 6, 9}, I, IVmaj7}, {0, 2, 4, 6, 7, 9, 11}};
                    Track t = piece(g);
                    Rng rng(6);
                    held(t, g, h, Voice::Pad, -12, 0.4);
                    // Strikes once a beat and holds for a beat and a half, so each note overlaps
                    // the next by half a beat and the sparse line does not break up.
                    arpeggio(t, g, h, Voice::Piano, 0, {0, -100, 2, -100, 1, -100, 3, -100}, 0.5, 0.3, 1.5);
                    // At density 0.2 about 65% of the notes drawn are two beats long.
                    melody(t, rng, g, h, Voice::Piano, 12, 0.2, 0.25);
                    bass(t, g, h, Voice::Bass, -24, {{0, 3.9, 0}}, 0.35);
                    reverb(t, 0.6, 1.2);
                    return t;
                  }});
  list.push_back({"loganHome", 0.75, [=] {  // stiff and strict
                    Grid g{70, 4, 4};
                    Harmony h{57, {i, iv, Vm, i}, kMinor};
                    Track t = piece(g);
                    Rng rng(7);
                    held(t, g, h, Voice::Strings, -12, 0.4);
                    // Notes of 0.4 beats on whole-beat steps leave more silence than sound, and
                    // the accent falls on the first beat alone because a bar has just four steps.
                    arpeggio(t, g, h, Voice::Piano, -12, {0, 2, 1, 2}, 1.0, 0.3, 0.4);
                    bass(t, g, h, Voice::Bass, -24, {{0, 1.8, 0}, {2, 1.8, 2}}, 0.45);
                    drums(t, rng, g, Drum::Wood, "x...o...x...o...", 0.4);
                    reverb(t, 0.25);
                    return t;
                  }});
  list.push_back({"lucasRoom", 0.75, [=] {  // tender, guitar-like
                    Grid g{76, 4, 4};
                    Harmony h{55, {IVmaj7, I, V, vi}, kMajor};
                    Track t = piece(g);
                    Rng rng(8);
                    // Notes last a full beat on half-beat steps, so two ring together. In the
                    // opening four-note chord index 3 is the fourth tone, in the triads it is the
                    // root above, so the one pattern differs in colour from bar to bar.
                    arpeggio(t, g, h, Voice::Pluck, 0, {0, 2, 3, 1, 4, 2, 3, 1}, 0.5, 0.35, 1.0);
                    held(t, g, h, Voice::Pad, 0, 0.25);
                    bass(t, g, h, Voice::Bass, -24, {{0, 2.8, 0}, {3, 0.9, 2}}, 0.4);
                    melody(t, rng, g, h, Voice::Flute, 12, 0.4, 0.25);
                    reverb(t, 0.45);
                    return t;
                  }});
  list.push_back(
      {"school", 0.8, [=] {  // bright and busy
         Grid g{120, 4, 8};
         Harmony h{60, {I, IV, V, IV}, kMajor};
         Track t = piece(g);
         Rng rng(9);
         arpeggio(t, g, h, Voice::Marimba, 0, {0, 1, 2, 1, 3, 2, 1, 2}, 0.5, 0.3);
         bass(t, g, h, Voice::Bass, -24, {{0, 0.9, 0}, {1.5, 0.4, 0}, {2, 0.9, 2}, {3, 0.9, 1}}, 0.5);
         melody(t, rng, g, h, Voice::Pluck, 12, 0.7, 0.4);
         drums(t, rng, g, Drum::Kick, "x.....x.x.......", 0.6);
         drums(t, rng, g, Drum::Snare, "....x.......x...", 0.35);
         drums(t, rng, g, Drum::Hat, "xoxoxoxoxoxoxoxo", 0.25);
         reverb(t, 0.2);
         return t;
       }});
  list.push_back({"schoolFront", 0.8, [=] {  // cheerful pop
                    Grid g{110, 4, 8};
                    Harmony h{67, {I, V, vi, IV}, kMajor};
                    Track t = piece(g);
                    Rng rng(10);
                    for (int bar = 0; bar < g.bars; ++bar) {
                      // These three onsets are also those of the bass line below, so the two
                      // should be changed together to keep the rhythm locked.
                      for (double at : {0.0, 1.5, 3.0}) {
                        for (int tone : h.at(bar))
                          note(t, Voice::Piano, bar * g.bar() + at * g.beat(), 0.9 * g.beat(), h.key + tone,
                               0.22);
                      }
                    }
                    bass(t, g, h, Voice::Bass, -24, {{0, 1.4, 0}, {1.5, 1.4, 0}, {3, 0.9, 2}}, 0.5);
                    melody(t, rng, g, h, Voice::Bell, 12, 0.6, 0.3);
                    drums(t, rng, g, Drum::Kick, "x...x...x...x...", 0.55);
                    drums(t, rng, g, Drum::Clap, "....x.......x...", 0.4);
                    drums(t, rng, g, Drum::Shaker, "oxoxoxoxoxoxoxox", 0.3);
                    reverb(t, 0.25);
                    return t;
                  }});
  list.push_back(
      {"schoolRoom", 0.75, [=] {  // light and quirky
         Grid g{100, 4, 6};
         Harmony h{65, {I, ii, V, I, IV, V}, kMajor};
         Track t = piece(g);
         Rng rng(11);
         // The bass layer is not tied to a bass voice; here it drives a marimba and sits only one
         // octave below the key.
         bass(t, g, h, Voice::Marimba, -12, {{0, 0.4, 0}, {1, 0.4, 2}, {2, 0.4, 1}, {3, 0.4, 2}}, 0.5);
         arpeggio(t, g, h, Voice::Pluck, 0, {-100, 1, -100, 2, -100, 1, -100, 2}, 0.5, 0.25, 0.3);
         melody(t, rng, g, h, Voice::Marimba, 12, 0.8, 0.35, 0.5);
         drums(t, rng, g, Drum::Shaker, "x.o.x.o.x.o.x.o.", 0.3);
         reverb(t, 0.2);
         return t;
       }});
  list.push_back(
      {"street", 0.8, [=] {  // breezy seaside
         Grid g{104, 4, 8};
         Harmony h{62, {I, IV, I, V}, kMajor};
         Track t = piece(g);
         Rng rng(12);
         arpeggio(t, g, h, Voice::Pluck, 12, {0, 1, 2, 1, 0, 1, 2, 3}, 0.5, 0.28, 0.6);
         bass(t, g, h, Voice::Bass, -24, {{0, 1.4, 0}, {1.5, 0.5, 2}, {2, 1.4, 3}, {3.5, 0.5, 2}}, 0.5);
         melody(t, rng, g, h, Voice::Flute, 12, 0.5, 0.3);
         drums(t, rng, g, Drum::Shaker, "xoxoxoxoxoxoxoxo", 0.3);
         drums(t, rng, g, Drum::Kick, "x.......x.......", 0.45);
         reverb(t, 0.3);
         return t;
       }});
  list.push_back({"mountain", 0.75, [=] {  // open and airy
                    Grid g{84, 4, 6};
                    // The five-note scale lacks 5 and 11. Over {5, 9, 12} the melody can therefore
                    // settle on 9 or the tonic, and over {7, 11, 14} on 7 or 2.
                    Harmony h{57, {I, IV, vi, V, IV, I}, kPentatonic};
                    Track t = piece(g);
                    Rng rng(13);
                    held(t, g, h, Voice::Pad, -12, 0.45);
                    arpeggio(t, g, h, Voice::Pluck, 0, {0, 2, 3, 4}, 0.5, 0.22, 1.0);
                    melody(t, rng, g, h, Voice::Flute, 12, 0.35, 0.35);
                    bass(t, g, h, Voice::Bass, -24, {{0, 3.9, 0}}, 0.4);
                    drums(t, rng, g, Drum::Tom, "x.......o.......", 0.25);
                    reverb(t, 0.55, 1.3);
                    return t;
                  }});
  list.push_back({"behindHouse", 0.7, [=] {  // night, hushed
                    Grid g{66, 4, 4};
                    Harmony h{60, {i, bVI, bVII, i}, kMinor};
                    Track t = piece(g);
                    Rng rng(14);
                    held(t, g, h, Voice::Pad, -12, 0.45);
                    melody(t, rng, g, h, Voice::MusicBox, 12, 0.25, 0.28);
                    bass(t, g, h, Voice::Bass, -24, {{0, 3.9, 0}}, 0.4);
                    // crickets
                    for (double at = 0; at < g.length(); at += 0.9 + rng.uniform() * 0.8) {
                      // Three very short notes 50 ms apart make one chirp, and the next starts 0.9
                      // to 1.7 s after it. The note number is fixed at 100, so a change of key
                      // leaves the crickets alone.
                      for (int k = 0; k < 3; ++k) note(t, Voice::Bell, at + k * 0.05, 0.02, 100, 0.03);
                    }
                    reverb(t, 0.6, 1.3);
                    return t;
                  }});
  list.push_back({"lakeSunset", 0.8, [=] {  // warm and romantic
                    Grid g{68, 4, 4};
                    Harmony h{63, {I, vi, IV, V}, kMajor};
                    Track t = piece(g);
                    Rng rng(15);
                    held(t, g, h, Voice::Pad, -12, 0.5);
                    held(t, g, h, Voice::Strings, 0, 0.2);
                    arpeggio(t, g, h, Voice::Piano, 0, {0, 1, 2, 3, 2, 1, 2, 3}, 0.5, 0.28);
                    melody(t, rng, g, h, Voice::Flute, 12, 0.35, 0.33);
                    bass(t, g, h, Voice::Bass, -24, {{0, 2.9, 0}, {3, 0.9, 2}}, 0.45);
                    reverb(t, 0.55);
                    return t;
                  }});
  list.push_back({"woods", 0.7, [=] {  // dark and eerie
                    Grid g{60, 4, 4};
                    Harmony h{52, {i, i, iv, bII}, kMinor};
                    Track t = piece(g);
                    Rng rng(16);
                    held(t, g, h, Voice::Strings, -12, 0.4);
                    for (int bar = 0; bar < g.bars; ++bar) {
                      // Alternates between 18 and 24 semitones above the tonic, notes 70 and 76,
                      // always on the second half of the second beat.
                      note(t, Voice::Bell, bar * g.bar() + 1.5 * g.beat(), 0.2, h.key + 18 + (bar % 2) * 6,
                           0.18);
                      note(t, Voice::Piano, bar * g.bar(), 2.0, h.key - 12, 0.45);
                    }
                    // wind: slowly swelling noise
                    {
                      double low = 0;
                      for (size_t k = 0; k < t.samples.size(); ++k) {
                        // Moves 2% of the way towards fresh noise at each sample, which smooths
                        // away the hiss and leaves a low rumble. The value must live outside the
                        // loop, as it carries over from sample to sample.
                        low += ((rng.uniform() * 2 - 1) - low) * 0.02;
                        double x = static_cast<double>(k) / kRate;
                        // The swell runs between 0.2 and 1.0 and completes exactly two waves over
                        // the piece, 8 s each here, so its level at the end meets its level at the
                        // start.
                        t.samples[k] += low * 0.5 * (0.6 + 0.4 * std::sin(2 * kPi * x / g.length() * 2));
                      }
                    }
                    drums(t, rng, g, Drum::Tom, "x...............", 0.3);
                    reverb(t, 0.6, 1.4);
                    return t;
                  }});
  list.push_back({"policeStation", 0.7, [=] {  // uneasy, muted
                    Grid g{80, 4, 4};
                    Harmony h{55, {i, iv, i, Vm}, kMinor};
                    Track t = piece(g);
                    Rng rng(17);
                    for (int bar = 0; bar < g.bars; ++bar) {
                      for (double at : {0.0, 2.5}) {
                        for (int tone : h.at(bar))
                          note(t, Voice::EPiano, bar * g.bar() + at * g.beat(), 1.0 * g.beat(), h.key + tone,
                               0.18);
                      }
                    }
                    arpeggio(t, g, h, Voice::Bass, -24, {0, -100, 0, -100, 0, -100, 0, -100}, 0.5, 0.45);
                    // The hum fits the length: four bars at 80 beats a minute last 12 s, which
                    // holds 1440 whole waves of 120 Hz and 2880 of 240 Hz. With a tempo that broke
                    // this, the wave would jump where the end meets the start.
                    for (size_t k = 0; k < t.samples.size(); ++k) {  // the hum of the lights
                      double x = static_cast<double>(k) / kRate;
                      t.samples[k] += 0.02 * std::sin(2 * kPi * 120 * x) + 0.01 * std::sin(2 * kPi * 240 * x);
                    }
                    drums(t, rng, g, Drum::Tick, "x...x...x...x...", 0.3);
                    // The chord Vm contains 11, which this scale lacks, so over that bar the
                    // melody's search finds 7 or 2.
                    melody(t, rng, g, h, Voice::Piano, 12, 0.2, 0.2);
                    reverb(t, 0.35);
                    return t;
                  }});
  list.push_back({"ihome", 0.78, [=] {  // cosy waltz
                    // Three beats to the bar: the bass takes the first, and the accordion chords
                    // below take the second and third.
                    Grid g{88, 3, 8};
                    Harmony h{65, {I, IV, V, I, vi, ii, V, I}, kMajor};
                    Track t = piece(g);
                    Rng rng(18);
                    bass(t, g, h, Voice::Bass, -24, {{0, 0.9, 0}}, 0.5);
                    for (int bar = 0; bar < g.bars; ++bar) {
                      for (double at : {1.0, 2.0}) {
                        for (int tone : h.at(bar))
                          note(t, Voice::Accordion, bar * g.bar() + at * g.beat(), 0.7 * g.beat(),
                               h.key + tone, 0.2);
                      }
                    }
                    melody(t, rng, g, h, Voice::Flute, 12, 0.5, 0.3);
                    reverb(t, 0.35);
                    return t;
                  }});
  list.push_back({"street2", 0.78, [=] {  // dusk, mellow
                    Grid g{84, 4, 4};
                    Harmony h{57, {{0, 3, 7, 10}, {8, 12, 15, 19}, {3, 7, 10, 14}, {10, 14, 17, 21}}, kMinor};
                    Track t = piece(g);
                    Rng rng(19);
                    for (int bar = 0; bar < g.bars; ++bar) {
                      // Two strokes in a bar: a long one of 2.5 beats, then a softer one at 2.75,
                      // so a quarter of a beat stays free between them.
                      for (int tone : h.at(bar))
                        note(t, Voice::EPiano, bar * g.bar(), 2.5 * g.beat(), h.key + tone, 0.2);
                      for (int tone : h.at(bar))
                        note(t, Voice::EPiano, bar * g.bar() + 2.75 * g.beat(), 1.0 * g.beat(), h.key + tone,
                             0.14);
                    }
                    bass(t, g, h, Voice::Bass, -24, {{0, 1.4, 0}, {1.75, 0.5, 0}, {2.5, 1.4, 2}}, 0.5);
                    melody(t, rng, g, h, Voice::Bell, 12, 0.4, 0.25);
                    drums(t, rng, g, Drum::Kick, "x.........x.....", 0.5);
                    drums(t, rng, g, Drum::Snare, "....x.......x...", 0.28, 0.2);
                    drums(t, rng, g, Drum::Hat, "x.x.x.x.x.x.x.x.", 0.18, 0.2);
                    reverb(t, 0.4);
                    return t;
                  }});
  list.push_back({"pool", 0.8, [=] {  // party
                    Grid g{118, 4, 8};
                    Harmony h{64, {i, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}}, kMinor};
                    Track t = piece(g);
                    Rng rng(20);
                    // The rests at steps 0 and 4 leave the first and third beat to the kick drum,
                    // so the two low sounds do not pile up there.
                    arpeggio(t, g, h, Voice::SynthBass, -24, {-100, 0, 0, 3, -100, 0, 0, 3}, 0.5, 0.55, 0.4);
                    arpeggio(t, g, h, Voice::Pluck, 12, {0, 1, 2, 1, 3, 1, 2, 1}, 0.25, 0.2, 0.2);
                    for (int bar = 0; bar < g.bars; ++bar) {
                      // Chords on the second half of each beat fall between the kicks, which land
                      // on the beats themselves.
                      for (double at : {0.5, 1.5, 2.5, 3.5}) {
                        for (int tone : h.at(bar))
                          note(t, Voice::Pad, bar * g.bar() + at * g.beat(), 0.3 * g.beat(), h.key + tone,
                               0.35);
                      }
                    }
                    melody(t, rng, g, h, Voice::Lead, 12, 0.7, 0.3);
                    drums(t, rng, g, Drum::Kick, "x...x...x...x...", 0.8);
                    drums(t, rng, g, Drum::Clap, "....x.......x...", 0.45);
                    drums(t, rng, g, Drum::OpenHat, "..x...x...x...x.", 0.35);
                    drums(t, rng, g, Drum::Hat, "xxxxxxxxxxxxxxxx", 0.15);
                    reverb(t, 0.25);
                    return t;
                  }});
  return list;
}

inline void writeEffects(const std::filesystem::path& dir) {
  // One generator serves the effects in turn, so a change in the number of draws in one page flip
  // changes the noise of the flips after it.
  Rng rng(31);
  auto save = [&](const std::string& name, Track& t, double peak) {
    saveWav(t, dir / (name + ".wav"), peak);
  };
  {
    Track t(0.08, false);
    note(t, Voice::Marimba, 0, 0.03, 96, 1.0);
    drum(t, rng, Drum::Tick, 0, 0.6);
    fade(t, 0, 0.02);
    save("click", t, 0.6);
  }
  {
    Track t(0.05, false);
    drum(t, rng, Drum::Tick, 0, 1.0);
    fade(t, 0, 0.015);
    save("textClick", t, 0.3);
  }
  {
    Track t(0.9, false);
    note(t, Voice::Bell, 0, 0.2, 88, 0.8);
    // Seven semitones above the first note and 90 ms later, while that one still sounds, so the
    // pair is heard as one rising chime.
    note(t, Voice::Bell, 0.09, 0.3, 95, 0.7);
    reverb(t, 0.3);
    fade(t, 0, 0.2);
    save("choice", t, 0.65);
  }
  for (int k = 0; k < 3; ++k) {  // page flips: a swish of paper
    // The three flips last 0.32, 0.36 and 0.40 s, so repeated page turns need not sound the same.
    Track t(0.32 + k * 0.04, false);
    double low = 0, previous = 0;
    size_t n = t.samples.size();
    for (size_t i = 0; i < n; ++i) {
      double x = static_cast<double>(i) / static_cast<double>(n);
      double noise = rng.uniform() * 2 - 1;
      // How quickly the filtered value follows the noise: it rises from 0.05 to 0.45 and falls
      // back, opening and closing the sound. The exponents 0.7, 0.9 and 1.1 put the brightest
      // moment at about 37%, 46% and 53% of the flip.
      double brightness = 0.05 + 0.4 * std::sin(kPi * std::pow(x, 0.7 + 0.2 * k));
      low += (noise - low) * brightness;
      // In about one sample in a hundred the jump from the previous noise value is added
      // unfiltered, which gives the sharp crackle of paper.
      double crackle = (rng.uniform() < 0.01) ? (noise - previous) * 0.6 : 0;
      previous = noise;
      // The half sine starts and ends at zero, so the flip has no click at either end, and the
      // last factor makes the second half a little weaker.
      t.samples[i] = (low + crackle) * std::sin(kPi * x) * (1 - x * 0.3);
    }
    fade(t, 0.005, 0.05);
    save("flip" + std::to_string(k), t, 0.5);
  }
  {
    // a phone ringtone: a little marimba figure twice, then a pause, so it can loop
    Track t(3.0, true);
    const double figure[] = {79, 84, 88, 84, 91, 88};
    for (int rep = 0; rep < 2; ++rep) {
      // Six notes 0.12 s apart end at about 0.7 s, and the repeat begins at 0.9 s. Both are struck
      // by 1.5 s, so the rest of the 3 s is the pause.
      for (int k = 0; k < 6; ++k) note(t, Voice::Marimba, rep * 0.9 + k * 0.12, 0.1, figure[k], 0.8);
    }
    reverb(t, 0.2);
    save("ringing", t, 0.7);
  }
  {
    // the caller's ringback: two short tones, then quiet
    Track t(3.0, true);
    for (double start : {0.0, 0.6}) {
      // Works in sample positions: the tones fill 0 to 0.4 s and 0.6 to 1.0 s, and the remaining 2
      // s stay silent.
      size_t a = static_cast<size_t>(start * kRate), b = static_cast<size_t>((start + 0.4) * kRate);
      for (size_t i = a; i < b; ++i) {
        double x = static_cast<double>(i - a) / kRate;
        // Ramps of 10 ms at both ends prevent clicks: at x = 0.005 the level is 0.5, and from 0.01
        // to 0.39 it is held at 1.
        double env = std::fmin(1.0, std::fmin(x, 0.4 - x) / 0.01);
        // The two sines are halved so that their sum stays within -1 and 1.
        t.samples[i] = (std::sin(2 * kPi * 400 * x) + std::sin(2 * kPi * 450 * x)) * 0.5 * env;
      }
    }
    save("outgoing", t, 0.45);
  }
  {
    // the school's electric bell: a hammer striking fast
    Track t(3.2, false);
    // Strikes 24 times a second for 2.8 s and shifts the pitch by 0.3 of a semitone between
    // strokes, as if two sides of the bell were hit. The last 0.4 s of the track are left for the
    // ringing to die away.
    for (double at = 0; at < 2.8; at += 1.0 / 24)
      note(t, Voice::Bell, at, 0.03, 86 + (static_cast<int>(at * 24) % 2) * 0.3, 0.35);
    fade(t, 0.01, 0.4);
    reverb(t, 0.25);
    save("schoolRing", t, 0.7);
  }
  {
    // three knocks on a wooden door
    Track t(1.3, false);
    // Even spacing of 0.27 s. The deep drum gives the body of the door and the wood block the
    // crack of the knuckles, so both must start at the same moment.
    for (double at : {0.05, 0.32, 0.59}) {
      drum(t, rng, Drum::Tom, at, 0.9);
      drum(t, rng, Drum::Wood, at, 0.5);
    }
    reverb(t, 0.2);
    // The fade follows the reverb, so the tail that the reverb adds is faded as well and does not
    // stop abruptly.
    fade(t, 0, 0.2);
    save("knocking", t, 0.8);
  }
}

inline void writeAudio(const std::filesystem::path& out) {
  for (const PieceBuilder& p : musicPieces()) {
    // The track lives for one turn of the loop, so the samples of just one piece are held at a
    // time.
    Track t = p.build();
    saveWav(t, out / "Audio" / "Music" / (p.name + ".wav"), p.peak);
  }
  writeEffects(out / "Audio" / "Effects");
}

}  // namespace art
