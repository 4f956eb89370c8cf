/*
 * Turns JSON clip descriptions into mono samples, and writes and checks WAV files. RenderFile
 * parses the text and calls Render, which takes the music path when a "music" key is present and
 * the effect path otherwise. Both paths read their voices through Reader's range checks, render
 * single notes with RenderVoice and add them into the clip with MixAt; Normalise then scales the
 * finished clip. One Noise generator is passed by reference through the whole render, so the order
 * in which notes are rendered decides which noise values they get. Failed checks throw SynthError
 * with the file name in front.
 */
#include "tools/synth/synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include <fmt/format.h>

namespace tools::synth {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kPi = 3.14159265358979323846;

// xorshift64*: deterministic noise, seeded per clip.
struct Noise {
    std::uint64_t s;
    // A zero state would stay zero through the shifts and xors and give constant output, so a zero
    // seed is replaced.
    explicit Noise(std::uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    double Next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        // The shift keeps the top 53 bits, as many as a double holds exactly. Dividing by 2^53
        // gives 0 up to but not including 1, and the last step stretches that to -1..1.
        return static_cast<double>((s * 2685821657736338717ull) >> 11) / 9007199254740992.0 * 2.0 - 1.0;
    }
};

// RBJ biquad, coefficients refreshed while the cutoff sweeps.
struct Biquad {
    // Until Set is called the filter passes its input through. x1, x2 and y1, y2 hold the last two
    // inputs and outputs; Set leaves them alone, so a moving cutoff doesn't restart the filter in
    // the middle of a note.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Set(const std::string& type, double cutoff, double q, double sr) {
        // The cutoff must stay below half the sample rate for the formulas to hold. At 8000 Hz, a
        // requested 7000 becomes 3600.
        cutoff = std::clamp(cutoff, 20.0, sr * 0.45);
        const double w = 2 * kPi * cutoff / sr, c = std::cos(w), alpha = std::sin(w) / (2 * q);
        double nb0, nb1, nb2;
        if (type == "highpass") {
            nb0 = (1 + c) / 2, nb1 = -(1 + c), nb2 = (1 + c) / 2;
        } else if (type == "bandpass") {
            nb0 = alpha, nb1 = 0, nb2 = -alpha;
        } else {
            // Any type other than the two above lands here as a lowpass; ReadVoice has already
            // refused unknown names.
            nb0 = (1 - c) / 2, nb1 = 1 - c, nb2 = (1 - c) / 2;
        }
        const double a0 = 1 + alpha;
        // Dividing by a0 once here means Run needs no division per sample.
        b0 = nb0 / a0, b1 = nb1 / a0, b2 = nb2 / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    }
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values move first; storing x or y before shifting would lose the previous
        // sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Reads optional keys with a default and a range. It holds references only, so the JSON value and
// the file name must outlive it. The default itself is returned without a range check.
struct Reader {
    const json& j;
    const std::string& file;
    std::string where;
    double Num(const char* key, double def, double lo, double hi) const {
        if (!j.contains(key)) return def;
        if (!j[key].is_number()) throw SynthError(file, fmt::format("{}\"{}\" must be a number", where, key));
        const double v = j[key].get<double>();
        // Written as a negated "inside" test so that a NaN, which fails both comparisons, is
        // refused too.
        if (!(v >= lo && v <= hi)) throw SynthError(file, fmt::format("{}\"{}\" = {} is outside {}..{}", where, key, v, lo, hi));
        return v;
    }
    std::string Str(const char* key, const std::string& def) const {
        if (!j.contains(key)) return def;
        if (!j[key].is_string()) throw SynthError(file, fmt::format("{}\"{}\" must be a string", where, key));
        return j[key].get<std::string>();
    }
};

// One sounding note: a waveform with envelope, sweep, noise and filter.
struct Voice {
    // Times are in seconds and frequencies in Hz. The values here apply to keys that a description
    // leaves out, unless a music role has set its own first.
    std::string wave = "sine";
    double freq = 440, freqEnd = 0;  // 0: no sweep
    bool expSweep = true;
    double duty = 0.5, duration = 0.2, attack = 0.005, decay = 0.05, sustain = 0.6, release = 0.05;
    double noise = 0, gain = 0.5, vibratoRate = 0, vibratoDepth = 0;
    std::string filter;  // empty: none
    double cutoff = 2000, cutoffEnd = 0, q = 0.707;
};

const std::map<std::string, int> kWaves{{"sine", 0}, {"square", 1}, {"triangle", 2}, {"saw", 3}, {"noise", 4}};

// The passed-in voice supplies the defaults, so one reader serves plain effects and the preset
// music roles alike.
Voice ReadVoice(const json& j, const std::string& file, const std::string& where, Voice v = {}) {
    if (!j.is_object()) throw SynthError(file, where + "must be an object");
    Reader r{j, file, where};
    v.wave = r.Str("wave", v.wave);
    if (!kWaves.count(v.wave)) throw SynthError(file, fmt::format("{}unknown wave \"{}\"", where, v.wave));
    if (j.contains("note")) v.freq = NoteFrequency(r.Str("note", ""), file);
    // Read after "note" with the note's pitch as default, so an explicit "freq" wins when both are
    // given.
    v.freq = r.Num("freq", v.freq, 1, 20000);
    v.freqEnd = r.Num("freqEnd", v.freqEnd, 0, 20000);
    v.expSweep = r.Str("sweep", v.expSweep ? "exp" : "linear") != "linear";
    v.duty = r.Num("duty", v.duty, 0.01, 0.99);
    v.duration = r.Num("duration", v.duration, 0.001, 120);
    v.attack = r.Num("attack", v.attack, 0, 60);
    v.decay = r.Num("decay", v.decay, 0, 60);
    v.sustain = r.Num("sustain", v.sustain, 0, 1);
    v.release = r.Num("release", v.release, 0, 60);
    v.noise = r.Num("noise", v.noise, 0, 1);
    v.gain = r.Num("gain", v.gain, 0, 4);
    if (j.contains("vibrato")) {
        Reader vr{j["vibrato"], file, where + "vibrato "};
        v.vibratoRate = vr.Num("rate", 5, 0, 50);
        // The depth is a fraction of the pitch: 0.01 swings a 440 Hz note between 435.6 and 444.4
        // Hz.
        v.vibratoDepth = vr.Num("depth", 0.01, 0, 1);
    }
    if (j.contains("filter")) {
        const json& f = j["filter"];
        if (!f.is_object()) throw SynthError(file, where + "\"filter\" must be an object");
        Reader fr{f, file, where + "filter "};
        v.filter = fr.Str("type", "lowpass");
        if (v.filter != "lowpass" && v.filter != "highpass" && v.filter != "bandpass")
            throw SynthError(file, fmt::format("{}unknown filter \"{}\"", where, v.filter));
        v.cutoff = fr.Num("cutoff", v.cutoff, 20, 20000);
        // Zero means that the cutoff stays where it is, just as a zero freqEnd means no pitch
        // sweep.
        v.cutoffEnd = fr.Num("cutoffEnd", 0, 0, 20000);
        v.q = fr.Num("q", v.q, 0.1, 30);
    }
    return v;
}

// Renders one note of the voice at `freqScale` times its pitch.
std::vector<float> RenderVoice(const Voice& v, double freqScale, int sr, Noise& noise) {
    // Rounded up, so a part of a sample still counts: 0.001 s at 22050 Hz is 22.05 samples and
    // gives 23.
    const std::size_t n = static_cast<std::size_t>(std::ceil(v.duration * sr));
    std::vector<float> out(n);
    double a = v.attack, d = v.decay, r = v.release;
    const double total = a + d + r;
    if (total > v.duration) {  // squeeze the envelope into a short note
        // All three stages shrink by the same factor and keep their proportions. The hat preset
        // adds up to 0.051 s in a 0.05 s note, so each stage is scaled by about 0.98.
        const double k = v.duration / total;
        a *= k, d *= k, r *= k;
    }
    const double relStart = v.duration - r;
    // A new filter for each note, so nothing rings over from the note before.
    Biquad bq;
    const int wave = kWaves.at(v.wave);
    double phase = 0;
    // Both ends are scaled, which keeps the sweep's ratio at any pitch. Without a sweep f1 equals
    // f0 and both formulas below give a constant.
    const double f0 = v.freq * freqScale, f1 = (v.freqEnd > 0 ? v.freqEnd : v.freq) * freqScale;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr, u = t / v.duration;
        // The exponential form moves by equal musical intervals in equal times. From 130 to 42 Hz
        // it passes about 74 Hz halfway, where the linear form would be at 86.
        double f = v.expSweep ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
        if (v.vibratoDepth > 0) f *= 1 + v.vibratoDepth * std::sin(2 * kPi * v.vibratoRate * t);
        // The phase is summed sample by sample rather than computed from t, so a changing
        // frequency bends the wave without jumps. The next line keeps it in 0..1, the range the
        // waveforms below expect.
        phase += f / sr;
        phase -= std::floor(phase);
        double s;
        switch (wave) {
            case 0: s = std::sin(2 * kPi * phase); break;
            case 1: s = phase < v.duty ? 1 : -1; break;
            // Starts at 1, falls to -1 at phase 0.5 and climbs back to 1.
            case 2: s = 4 * std::abs(phase - 0.5) - 1; break;
            case 3: s = 2 * phase - 1; break;
            default: s = noise.Next(); break;
        }
        // A crossfade, not an addition: with noise at 0.75 a quarter of the waveform remains.
        if (v.noise > 0) s = s * (1 - v.noise) + noise.Next() * v.noise;
        double env;
        // The strict comparisons also guard the divisions: with a zero attack or decay its branch
        // is never taken.
        if (t < a)
            env = t / a;
        else if (t < a + d)
            env = 1 - (1 - v.sustain) * (t - a) / d;
        else
            env = v.sustain;
        // The release multiplies the level reached so far and brings it to zero at the note's end,
        // which avoids a click.
        if (t >= relStart && r > 0) env *= std::max(0.0, (v.duration - t) / r);
        if (!v.filter.empty()) {
            // Recomputing the sine, cosine and power for each sample would be costly, so it
            // happens every 32 samples, about 1.5 ms at 22050 Hz. Sample 0 is included, so the
            // filter is set before its first use.
            if (i % 32 == 0) {
                const double c = v.cutoffEnd > 0 ? v.cutoff * std::pow(v.cutoffEnd / v.cutoff, u) : v.cutoff;
                bq.Set(v.filter, c, v.q, sr);
            }
            s = bq.Run(s);
        }
        // The envelope is applied after the filter, so it also fades out whatever the filter is
        // still ringing.
        out[i] = static_cast<float>(s * env * v.gain);
    }
    return out;
}

// Adds a note to what is already there. With wrap, a four-sample note at 98 in a buffer of 100
// lands on 98, 99, 0 and 1; without it the buffer grows with silence to fit. Wrapping needs a
// buffer that is not empty, since its size is the divisor.
void MixAt(std::vector<float>& buf, const std::vector<float>& note, std::size_t at, bool wrap) {
    for (std::size_t i = 0; i < note.size(); ++i) {
        std::size_t k = at + i;
        if (k >= buf.size()) {
            if (!wrap) {
                buf.resize(k + 1, 0.f);
            } else {
                k %= buf.size();
            }
        }
        buf[k] += note[i];
    }
}

void Normalise(std::vector<float>& s, double peak) {
    float m = 0;
    for (float x : s) m = std::max(m, std::abs(x));
    // A silent clip is left as it is; dividing by its peak would give infinite gain.
    if (m <= 1e-9f) return;
    // Works in both directions: for a peak of 0.85, a loudest sample of 0.5 is scaled by 1.7 and
    // one of 2.0 by 0.425.
    const float k = static_cast<float>(peak / m);
    for (float& x : s) x *= k;
}

// Each voice becomes a list of hits, one per note name or a single one at "start", and each hit is
// then rendered "count" times. The sample buffer begins empty and grows to the end of the latest
// note.
void RenderEffect(const json& desc, const std::string& file, Clip& clip, Noise& noise) {
    if (!desc.contains("voices") || !desc["voices"].is_array() || desc["voices"].empty())
        throw SynthError(file, "an effect needs a non-empty \"voices\" array");
    int idx = 0;
    for (const auto& vj : desc["voices"]) {
        const std::string where = fmt::format("voice {}: ", idx++);
        const Voice v = ReadVoice(vj, file, where);
        Reader r{vj, file, where};
        const double start = r.Num("start", 0, 0, 120);
        std::vector<std::pair<double, double>> hits;  // (time, pitch scale)
        if (vj.contains("notes")) {
            if (!vj["notes"].is_array()) throw SynthError(file, where + "\"notes\" must be an array");
            // By default a step lasts as long as the note, so notes follow one another end to end.
            const double step = r.Num("step", v.duration, 0.001, 60);
            double t = start;
            for (const auto& nj : vj["notes"]) {
                if (nj.is_string() && nj.get<std::string>() != "-")
                    hits.push_back({t, NoteFrequency(nj.get<std::string>(), file) / v.freq});
                else if (!nj.is_string())
                    throw SynthError(file, where + "\"notes\" holds note names or \"-\" for a rest");
                // Rests advance the time too: "A4", "-", "C5" with a step of 0.2 sound at 0 and
                // 0.4 after the start.
                t += step;
            }
        } else {
            hits.push_back({start, 1.0});
        }
        double gain = 1;
        int count = 1;
        double interval = 0, pitchStep = 1, gainStep = 1;
        if (vj.contains("repeat")) {
            Reader rr{vj["repeat"], file, where + "repeat "};
            // The count includes the first hit, so 1 means no repetition.
            count = static_cast<int>(rr.Num("count", 1, 1, 64));
            interval = rr.Num("interval", v.duration, 0, 60);
            pitchStep = rr.Num("pitchStep", 1, 0.1, 10);
            gainStep = rr.Num("gainStep", 1, 0, 2);
        }
        for (const auto& [t, scale] : hits) {
            double ps = scale;
            // Gain and pitch start afresh for each hit; otherwise a fading repeat would make the
            // following notes of the voice quieter. With a gainStep of 0.5 and a count of 3, the
            // gains are 1, 0.5 and 0.25.
            gain = 1;
            for (int k = 0; k < count; ++k) {
                auto note = RenderVoice(v, ps, clip.sampleRate, noise);
                for (float& x : note) x *= static_cast<float>(gain);
                MixAt(clip.samples, note, static_cast<std::size_t>((t + k * interval) * clip.sampleRate), false);
                ps *= pitchStep;
                gain *= gainStep;
            }
        }
    }
    Reader r{desc, file, ""};
    const double tail = r.Num("tail", 0.02, 0, 10);
    // Adds silence behind the last note: a tail of 0.5 at 22050 Hz is 11025 samples.
    clip.samples.resize(clip.samples.size() + static_cast<std::size_t>(tail * clip.sampleRate), 0.f);
}

// The root as ParseChord fills it is a count of semitones above C, from -1 for Cb to 12 for B#;
// RenderMusic adds the octave. The steps are semitones above the root.
struct Chord {
    int root;  // midi note in octave 0 (C0 = 12)
    std::vector<int> steps;
};

// Splits a name into letter, optional accidental and kind. "F#m7" gives 5 + 1 = 6 as root and
// leaves "m7", which is 0, 3, 7, 10.
Chord ParseChord(const std::string& c, const std::string& file) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (c.empty() || !base.count(c[0])) throw SynthError(file, "bad chord \"" + c + "\"");
    int root = base.at(c[0]);
    std::size_t i = 1;
    if (i < c.size() && (c[i] == '#' || c[i] == 'b')) root += c[i++] == '#' ? 1 : -1;
    static const std::map<std::string, std::vector<int>> kinds{
        {"", {0, 4, 7}},       {"m", {0, 3, 7}},       {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}}, {"sus4", {0, 5, 7}},   {"dim", {0, 3, 6}},
        {"5", {0, 7}}};
    // An empty remainder is a valid key and stands for a major triad.
    auto k = kinds.find(c.substr(i));
    if (k == kinds.end()) throw SynthError(file, "bad chord kind in \"" + c + "\"");
    return {root, k->second};
}

// Note 69 is A4 at 440 Hz, and each 12 notes double the frequency; note 60 gives about 261.6 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Fixes the loop's length first, then lays each part over a grid of bars and steps. The notes are
// mixed in with wrapping, so the length doesn't change afterwards.
void RenderMusic(const json& m, const std::string& file, Clip& clip, Noise& noise) {
    Reader r{m, file, "music: "};
    const double bpm = r.Num("bpm", 100, 30, 300);
    const int beats = static_cast<int>(r.Num("beatsPerBar", 4, 1, 16));
    const int bars = static_cast<int>(r.Num("bars", 16, 1, 256));
    if (!m.contains("chords") || !m["chords"].is_array() || m["chords"].empty())
        throw SynthError(file, "music needs a non-empty \"chords\" array (one chord per bar, cycled)");
    std::vector<Chord> chords;
    for (const auto& c : m["chords"]) {
        if (!c.is_string()) throw SynthError(file, "chords are names such as \"Am\"");
        chords.push_back(ParseChord(c.get<std::string>(), file));
    }
    // Four beats at 100 bpm last 2.4 s, so 16 bars are 38.4 s, or 846720 samples at 22050 Hz.
    const double barSec = beats * 60.0 / bpm;
    const std::size_t total = static_cast<std::size_t>(std::llround(bars * barSec * clip.sampleRate));
    clip.samples.assign(total, 0.f);
    clip.loop = true;
    if (!m.contains("parts") || !m["parts"].is_array()) throw SynthError(file, "music needs a \"parts\" array");
    int pi = 0;
    for (const auto& pj : m["parts"]) {
        const std::string where = fmt::format("part {}: ", pi++);
        Reader pr{pj, file, where};
        const std::string role = pr.Str("role", "");
        Voice def;
        if (role == "kick") {
            def.wave = "sine", def.freq = 130, def.freqEnd = 42, def.duration = 0.28, def.attack = 0.001,
            def.decay = 0.25, def.sustain = 0, def.release = 0.02, def.gain = 0.9;
        } else if (role == "snare") {
            def.wave = "triangle", def.freq = 190, def.freqEnd = 150, def.noise = 0.75, def.duration = 0.16,
            def.attack = 0.001, def.decay = 0.14, def.sustain = 0, def.release = 0.02, def.filter = "bandpass",
            def.cutoff = 1800, def.q = 0.8, def.gain = 0.5;
        } else if (role == "hat") {
            def.wave = "noise", def.duration = 0.05, def.attack = 0.001, def.decay = 0.045, def.sustain = 0,
            def.release = 0.005, def.filter = "highpass", def.cutoff = 7000, def.gain = 0.25;
        } else if (role == "pad" || role == "bass" || role == "arp" || role == "lead") {
            def.wave = role == "pad" ? "saw" : role == "bass" ? "triangle" : "square";
        } else {
            throw SynthError(file, where + "role must be pad, bass, arp, lead, kick, snare or hat");
        }
        // The role's preset goes in as defaults, so keys written in the part override it.
        Voice v = ReadVoice(pj, file, where, def);
        const int octave = static_cast<int>(pr.Num("octave", role == "bass" ? 2 : role == "pad" ? 3 : 4, 0, 8));
        // The length of this string sets the grid: 16 marks divide a 2.4 s bar into steps of 0.15
        // s, while the pad's single mark fills the bar.
        const std::string steps = pr.Str("steps", role == "pad" ? "x" : "x...x...x...x...");
        if (steps.empty()) throw SynthError(file, where + "\"steps\" is empty");
        const double stepSec = barSec / steps.size();
        std::vector<std::string> melody;
        if (pj.contains("melody")) {
            for (const auto& n : pj["melody"]) melody.push_back(n.get<std::string>());
        }
        // Declared outside the bar loop so that arpeggio and melody run on across bar lines
        // instead of starting again in each bar.
        std::size_t arpIndex = 0, melodyIndex = 0;
        for (int bar = 0; bar < bars; ++bar) {
            const Chord& ch = chords[bar % chords.size()];
            for (std::size_t s = 0; s < steps.size(); ++s) {
                const char mark = steps[s];
                if (mark == '.' || mark == '-') continue;
                const double accent = mark == 'X' ? 1.0 : 0.75;
                // Computed from the bar and step numbers each time rather than summed, so rounding
                // errors don't build up over a long loop.
                const std::size_t at = static_cast<std::size_t>(std::llround((bar * barSec + s * stepSec) * clip.sampleRate));
                std::vector<double> freqs;
                // For octave 4 and an A chord this is 12 * 5 + 9 = 69, the A at 440 Hz.
                const int rootMidi = 12 * (octave + 1) + ch.root;
                if (role == "pad") {
                    // A pad without its own duration holds its chord for the full bar.
                    if (pj.contains("duration") == false) v.duration = barSec;
                    for (int st : ch.steps) freqs.push_back(Midi(rootMidi + st));
                } else if (role == "bass") {
                    freqs.push_back(Midi(rootMidi + (mark == '5' ? 7 : 0)));
                } else if (role == "arp") {
                    // Goes up the chord once, then again an octave higher: a major triad gives 0,
                    // 4, 7, 12, 16, 19 and starts over. Only sounding steps advance the index,
                    // since rests have already been skipped.
                    const int st = ch.steps[arpIndex % ch.steps.size()] + 12 * static_cast<int>((arpIndex / ch.steps.size()) % 2);
                    ++arpIndex;
                    freqs.push_back(Midi(rootMidi + st));
                } else if (role == "lead") {
                    if (melody.empty()) throw SynthError(file, where + "a lead needs a \"melody\" of note names");
                    // A "-" in the melody uses up its step mark but adds no frequency, so nothing
                    // is rendered for it.
                    const std::string& n = melody[melodyIndex++ % melody.size()];
                    if (n != "-") freqs.push_back(NoteFrequency(n, file));
                } else {
                    freqs.push_back(v.freq);
                }
                for (double f : freqs) {
                    // RenderVoice multiplies by v.freq again, so the note sounds at f whatever the
                    // part's own frequency is. For the drums the ratio is 1.
                    auto note = RenderVoice(v, f / v.freq, clip.sampleRate, noise);
                    for (float& x : note) x *= static_cast<float>(accent);
                    MixAt(clip.samples, note, at, true);  // tails wrap: the loop is seamless
                }
            }
        }
    }
}

}  // namespace

// Accepts a capital letter, an optional accidental and exactly one octave digit. "Bb2" gives 11 -
// 1 = 10 semitones, then 12 * 3 + 10 = 46, about 116.5 Hz.
double NoteFrequency(const std::string& note, const std::string& file) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (note.size() < 2 || !base.count(note[0])) throw SynthError(file, "bad note \"" + note + "\"");
    int semi = base.at(note[0]);
    std::size_t i = 1;
    if (note[i] == '#' || note[i] == 'b') semi += note[i++] == '#' ? 1 : -1;
    // The length is tested first, so for "C#", where no character is left, note[i] is not examined
    // as a digit.
    if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i])))
        throw SynthError(file, "bad note \"" + note + "\"");
    return Midi(12 * (note[i] - '0' + 1) + semi);
}

Clip Render(const json& desc, const std::string& file) {
    if (!desc.is_object()) throw SynthError(file, "a clip description must be a JSON object");
    Clip clip;
    Reader r{desc, file, ""};
    // Set before any rendering, because the render paths turn seconds into sample positions with
    // it.
    clip.sampleRate = static_cast<int>(r.Num("sampleRate", 22050, 8000, 48000));
    std::uint64_t seed = 1469598103934665603ull;
    // Only the stem counts: moving the file to another folder keeps its noise, renaming it changes
    // it.
    for (unsigned char c : fs::path(file).stem().string()) seed = (seed ^ c) * 1099511628211ull;
    Noise noise(seed);
    if (desc.contains("music"))
        RenderMusic(desc["music"], file, clip, noise);
    else
        RenderEffect(desc, file, clip, noise);
    Normalise(clip.samples, r.Num("peak", 0.85, 0.01, 1));
    return clip;
}

Clip RenderFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SynthError(file.string(), "cannot read");
    json j;
    try {
        j = json::parse(in);
    } catch (const json::exception& e) {
        // Rethrown as SynthError so that the message names the file as well as the parser's
        // complaint.
        throw SynthError(file.string(), e.what());
    }
    return Render(j, file.string());
}

void WriteWav(const Clip& clip, const fs::path& path) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<unsigned char> b;
    auto u32 = [&](std::uint32_t v) {
        // Bytes go out lowest first, as WAV requires, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(clip.sampleRate));
    // Bytes per second: one channel of two bytes, so 22050 Hz gives 44100.
    u32(static_cast<std::uint32_t>(clip.sampleRate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float s : clip.samples) {
        // Clamped before the conversion, since a value beyond the 16-bit range would wrap round to
        // the opposite sign. The ends map to 32767 and -32767.
        const long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.0f);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    // The samples go to a temporary name first and the rename comes last, so a write failure
    // caught below leaves an earlier WAV in place. The inner block closes the stream before the
    // rename.
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!out) throw SynthError(path.string(), "cannot write");
    }
    fs::rename(tmp, path);
}

// Expects exactly the 44-byte header that WriteWav produces; a file with additional chunks before
// "data" is refused.
WavInfo ReadWavInfo(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[44];
    if (!in.read(reinterpret_cast<char*>(h), 44)) throw SynthError(path.string(), "shorter than a WAV header");
    auto u32 = [&](int o) {
        // The top byte is widened to unsigned before the shift, because a value of 128 or more
        // would not fit a signed int.
        return static_cast<std::uint32_t>(h[o] | h[o + 1] << 8 | h[o + 2] << 16 | static_cast<std::uint32_t>(h[o + 3]) << 24);
    };
    auto u16 = [&](int o) { return h[o] | h[o + 1] << 8; };
    if (std::string(reinterpret_cast<char*>(h), 4) != "RIFF" || std::string(reinterpret_cast<char*>(h) + 8, 4) != "WAVE" ||
        std::string(reinterpret_cast<char*>(h) + 12, 4) != "fmt " || std::string(reinterpret_cast<char*>(h) + 36, 4) != "data" ||
        u16(20) != 1)
        throw SynthError(path.string(), "not a PCM WAV file");
    WavInfo w;
    w.channels = u16(22);
    w.sampleRate = static_cast<int>(u32(24));
    w.bitsPerSample = u16(34);
    w.dataBytes = u32(40);
    const auto size = fs::file_size(path);
    // Catches truncated files and trailing bytes. With 8820 data bytes the file must be 8864 long
    // and its RIFF size 8856.
    if (u32(4) != size - 8 || w.dataBytes != size - 44) throw SynthError(path.string(), "WAV sizes do not match the file");
    w.frames = w.dataBytes / (w.channels * w.bitsPerSample / 8);
    return w;
}

}  // namespace tools::synth
