// sfxgen: synthesises a sound file (OGG Vorbis or WAV) from a few parameters, for the game's
// sound, music and ambience assets. Each voice is one oscillator with an envelope, a pitch
// slide or a note sequence, optional filter, vibrato and tremolo; the voices are mixed.
//   sfxgen OUT.ogg [--rate N] [--seconds S] [--loop S] [--gain G] [--quality Q] [--seed N] VOICE...
//   VOICE: "wave=square freq=880 to=440 dur=0.1 attack=0.002 decay=0.08 sustain=0 vol=0.6"
//          "wave=triangle notes=C5:0.1,E5:0.1,r:0.05,G5:0.2 release=0.05"
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One entry of a voice's melody, in seconds counted from the voice's own start. A rest keeps its
// place in time: ParseVoice moves on by its length, and Render skips it.
struct Note {
  double frequency = 0;  // 0: a rest
  double start = 0;
  double length = 0;
};

// All times are in seconds. ParseVoice fills one from a single command-line argument, keeping
// these defaults for keys that are not given.
struct Voice {
  std::string wave = "sine";
  // Any value of to that is not above zero means no slide, and Render also ignores it when the
  // voice has more than one note.
  double freq = 440, to = -1;  // to: slide end frequency
  double at = 0, dur = 0.2;
  double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.05;
  double vol = 0.5, duty = 0.5;
  double lowpass = 0;              // Hz, 0 = none
  double vib = 0, vibDepth = 0;    // Hz, semitones
  double trem = 0, tremDepth = 0;  // Hz, 0..1
  // Holds at least one note once ParseVoice returns, so Render needs no separate path for plain
  // freq and dur voices.
  std::vector<Note> notes;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "sfxgen: %s\n", message.c_str());
  std::exit(1);
}

double Number(const std::string& text, const std::string& what) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it can't use, so *end catches trailing text such as
  // "0.1s". Empty text would pass that test, hence its own check; infinities and NaN are refused
  // too.
  if (text.empty() || *end != '\0' || !std::isfinite(v)) Fail("bad number for " + what + ": '" + text + "'");
  return v;
}

// "A4" = 440 Hz; sharps with '#', flats with 'b'; "r" is a rest.
double NoteFrequency(const std::string& name) {
  if (name == "r" || name == "-") return 0;
  // Semitones from the A of the same octave. Octave numbers change at C, so C to G lie below A and
  // only B lies above it.
  static const std::map<char, int> steps{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                         {'G', -2}, {'A', 0},  {'B', 2}};
  if (name.size() < 2 || !steps.contains(name[0])) Fail("bad note '" + name + "'");
  int semis = steps.at(name[0]);
  size_t i = 1;
  if (name[i] == '#')
    semis += 1, ++i;
  else if (name[i] == 'b')
    semis -= 1, ++i;
  // A name without an octave, such as "C#", leaves empty text here, which Number refuses.
  const int octave = static_cast<int>(Number(name.substr(i), "octave"));
  semis += (octave - 4) * 12;
  // Equal temperament: "C5" gives -9 + 12 = 3 semitones, so 440 * 2^(3/12), about 523.25 Hz.
  return 440.0 * std::pow(2.0, semis / 12.0);
}

// Splits the text at white space, so a pair can't contain blanks. When a plain setting is repeated
// the last one wins; an unknown key ends the program.
Voice ParseVoice(const std::string& text) {
  Voice v;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) {
    const size_t eq = pair.find('=');
    if (eq == std::string::npos) Fail("expected key=value, got '" + pair + "'");
    const std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
    // Splits RATE:DEPTH at the first colon: "vib=5:0.5" is 5 Hz, half a semitone to either side.
    auto two = [&](double& a, double& b) {
      const size_t colon = value.find(':');
      if (colon == std::string::npos) Fail(key + " takes RATE:DEPTH");
      a = Number(value.substr(0, colon), key);
      b = Number(value.substr(colon + 1), key);
    };
    if (key == "wave")
      v.wave = value;
    else if (key == "freq")
      v.freq = Number(value, key);
    else if (key == "to")
      v.to = Number(value, key);
    else if (key == "at")
      v.at = Number(value, key);
    else if (key == "dur")
      v.dur = Number(value, key);
    else if (key == "attack")
      v.attack = Number(value, key);
    else if (key == "decay")
      v.decay = Number(value, key);
    else if (key == "sustain")
      v.sustain = Number(value, key);
    else if (key == "release")
      v.release = Number(value, key);
    else if (key == "vol")
      v.vol = Number(value, key);
    else if (key == "duty")
      v.duty = Number(value, key);
    else if (key == "lowpass")
      v.lowpass = Number(value, key);
    else if (key == "vib")
      two(v.vib, v.vibDepth);
    else if (key == "trem")
      two(v.trem, v.tremDepth);
    else if (key == "notes") {
      double t = 0;
      std::istringstream list(value);
      std::string item;
      while (std::getline(list, item, ',')) {
        const size_t colon = item.find(':');
        if (colon == std::string::npos) Fail("a note is NAME:SECONDS, got '" + item + "'");
        Note n;
        n.frequency = NoteFrequency(item.substr(0, colon));
        n.length = Number(item.substr(colon + 1), "note length");
        // Each note starts where the one before it ended: lengths 0.1, 0.1, 0.05, 0.2 give starts
        // 0, 0.1, 0.2, 0.25 and a total of 0.45.
        n.start = t;
        t += n.length;
        v.notes.push_back(n);
      }
      // main works out the default file length from dur, so it must cover the whole melody.
      v.dur = t;
    } else {
      Fail("unknown voice key '" + key + "'");
    }
  }
  static const char* waves[] = {"sine", "square", "saw", "triangle", "noise"};
  if (std::find(std::begin(waves), std::end(waves), v.wave) == std::end(waves))
    Fail("unknown wave '" + v.wave + "'");
  if (v.notes.empty()) v.notes.push_back(Note{v.freq, 0, v.dur});
  return v;
}

class Noise {
 public:
  // A zero state would stay zero through every shift and xor, so a zero seed is replaced.
  explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  double Next() {  // -1 .. 1
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<double>(s_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t s_;
};

double Envelope(const Voice& v, double t, double length) {
  double level;
  if (t < v.attack) {
    level = t / v.attack;
  } else if (t < v.attack + v.decay) {
    level = 1 - (1 - v.sustain) * (t - v.attack) / v.decay;
  } else {
    level = v.sustain;
  }
  const double untilEnd = length + v.release - t;
  // The release scales whatever level the note has, so a note that ends during its attack or decay
  // doesn't jump. With length 0.2 and release 0.05, t = 0.225 halves it.
  if (t > length) level = v.release > 0 ? level * std::max(0.0, untilEnd / v.release) : 0;
  return std::max(0.0, level);
}

// Adds the voice to what out already holds. Noise voices draw from one shared generator, so their
// order on the command line affects the samples.
void Render(const Voice& v, std::vector<double>& out, int rate, Noise& noise) {
  const double twoPi = 2 * M_PI;
  double lowpassState = 0;
  // Coefficient of a one-pole low-pass: 1000 Hz at a rate of 22050 gives about 0.25. At 1 the
  // filter passes its input unchanged.
  const double alpha = v.lowpass > 0 ? 1 - std::exp(-twoPi * v.lowpass / rate) : 1;
  for (const Note& n : v.notes) {
    if (n.frequency <= 0) continue;
    const double endFreq = v.to > 0 && v.notes.size() == 1 ? v.to : n.frequency;
    // The release sounds after the note's length, so it overlaps the start of the next note and is
    // summed with it.
    const double span = n.length + v.release;
    const auto first = static_cast<int64_t>((v.at + n.start) * rate);
    const auto count = static_cast<int64_t>(span * rate);
    double phase = 0;
    for (int64_t i = 0; i < count; ++i) {
      const int64_t at = first + i;
      // Frames outside the buffer are dropped, so a voice that outlasts --seconds is cut off at
      // the end.
      if (at < 0 || at >= static_cast<int64_t>(out.size())) continue;
      const double t = static_cast<double>(i) / rate;
      const double progress = n.length > 0 ? std::min(t / n.length, 1.0) : 1.0;
      // Slides by equal ratios, which the ear hears as an even glide: 880 to 440 passes about 622
      // Hz halfway. During the release progress stays at 1, holding the end pitch. The rest check
      // above keeps the divisor positive.
      double f = n.frequency * std::pow(endFreq / n.frequency, progress);
      if (v.vib > 0) f *= std::pow(2.0, v.vibDepth / 12 * std::sin(twoPi * v.vib * t));
      // Phase, in cycles from 0 to 1, is accumulated rather than computed from t, so a changing
      // frequency bends the wave without a jump.
      phase += f / rate;
      phase -= std::floor(phase);
      double s;
      if (v.wave == "sine")
        s = std::sin(twoPi * phase);
      else if (v.wave == "square")
        s = phase < v.duty ? 1 : -1;
      else if (v.wave == "saw")
        s = 2 * phase - 1;
      else if (v.wave == "triangle")
        s = 1 - 4 * std::fabs(phase - 0.5);
      else
        s = noise.Next();
      lowpassState += alpha * (s - lowpassState);
      s = lowpassState;
      double amp = v.vol * Envelope(v, t, n.length);
      // The factor swings between 1 and 1 - tremDepth. It runs on the time in the file, so tremolo
      // carries on across notes, while vibrato restarts with each.
      if (v.trem > 0) amp *= 1 - v.tremDepth * 0.5 * (1 + std::sin(twoPi * v.trem * (v.at + n.start + t)));
      out[static_cast<size_t>(at)] += s * amp;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: sfxgen OUT.(ogg|wav) [--rate N] [--seconds S] [--loop S] [--gain G] "
                 "[--quality Q] [--seed N] VOICE...\n");
    return 2;
  }
  const std::string outPath = argv[1];
  int rate = 22050;
  double seconds = 0, loop = 0, gain = 1, quality = 0.3;
  uint32_t seed = 1;
  std::vector<Voice> voices;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves the loop's own i forward, so the value is not read again as an argument.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail(a + " needs a value");
      return argv[++i];
    };
    if (a == "--rate")
      rate = static_cast<int>(Number(value(), a));
    else if (a == "--seconds")
      seconds = Number(value(), a);
    else if (a == "--loop")
      loop = Number(value(), a);
    else if (a == "--gain")
      gain = Number(value(), a);
    else if (a == "--quality")
      quality = Number(value(), a);
    else if (a == "--seed")
      seed = static_cast<uint32_t>(Number(value(), a));
    else
      voices.push_back(ParseVoice(a));
  }
  if (voices.empty()) Fail("no voices");
  if (rate < 8000 || rate > 96000) Fail("the rate must lie in 8000..96000");
  if (seconds <= 0) {
    for (const Voice& v : voices) seconds = std::max(seconds, v.at + v.dur + v.release);
  }
  // Together with the rate limit this bounds the buffer: at most 120 * 96000 = 11,520,000 frames,
  // plus half as many for the cross-fade.
  if (seconds <= 0 || seconds > 120) Fail("the length must lie in (0, 120] seconds");
  if (loop < 0 || loop * 2 > seconds) Fail("the loop cross-fade must be at most half the length");

  // With a loop cross-fade the sound is rendered that much longer and its tail is blended
  // into its head, so the file repeats without a seam.
  const auto frames = static_cast<size_t>(seconds * rate);
  const auto fade = static_cast<size_t>(loop * rate);
  std::vector<double> mix(frames + fade, 0.0);
  Noise noise(seed);
  for (const Voice& v : voices) Render(v, mix, rate, noise);
  // At i = 0 the weight is 0, so the file opens with the frame that follows its last one,
  // mix[frames]. The head then takes over linearly until the fade ends.
  for (size_t i = 0; i < fade; ++i) {
    const double w = static_cast<double>(i) / static_cast<double>(fade);
    mix[i] = mix[i] * w + mix[frames + i] * (1 - w);
  }
  mix.resize(frames);
  std::vector<float> samples(frames);
  // tanh keeps the sum of the voices within -1 to 1 by bending loud peaks instead of clipping
  // them; a mix value of 1 at gain 1 becomes about 0.76.
  for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(std::tanh(mix[i] * gain));

  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  const bool ogg = outPath.size() > 4 && outPath.substr(outPath.size() - 4) == ".ogg";
  info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* sf = sf_open(outPath.c_str(), SFM_WRITE, &info);
  if (!sf) Fail("cannot write " + outPath + ": " + sf_strerror(nullptr));
  if (ogg) sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  const auto written = sf_writef_float(sf, samples.data(), static_cast<sf_count_t>(frames));
  // Closed before the count is checked, because Fail exits the process at once.
  sf_close(sf);
  if (written != static_cast<sf_count_t>(frames)) Fail("could not write every sample to " + outPath);
  return 0;
}
