"""Chiptune tunes: a tiny sequencer with pulse lead, arpeggios, triangle bass and drums.

Scores are written as text, one token per note: NAME:BEATS (R for a rest), e.g. "E5:1.5 D5:.5".
Looping tunes are rendered with their tails wrapped onto the start, so the loop is seamless.
"""
import math

from synth import (osc, noise, env_adsr, env_exp, apply, lowpass1, highpass1, n_samples,
                   note_freq, finish, remove_dc, normalize, fades)


def parse(score):
    """'E5:1.5 R:.5 C5:1' -> [(start_beat, beats, name or None)]."""
    notes = []
    t = 0.0
    for token in score.split():
        name, beats = token.split(':')
        beats = float(beats)
        notes.append((t, beats, None if name == 'R' else name))
        t += beats
    return notes, t


# ----- instruments -------------------------------------------------------------------------
def vibrato_freq(f0, depth=0.006, rate=5.5, delay=0.15):
    def f(t):
        if t < delay:
            return f0
        k = min(1.0, (t - delay) / 0.2)
        return f0 * (1 + depth * k * math.sin(2 * math.pi * rate * t))
    return f


def lead(name, seconds, duty=0.25, bright=3200):
    f0 = note_freq(name)
    total = seconds + 0.08
    sig = osc('square', vibrato_freq(f0), total, duty)
    sig = apply(sig, env_adsr(len(sig), 0.006, 0.09, 0.62, 0.08))
    return lowpass1(sig, bright)


def soft_lead(name, seconds):
    f0 = note_freq(name)
    total = seconds + 0.12
    a = osc('triangle', vibrato_freq(f0, 0.008), total)
    b = osc('square', vibrato_freq(f0 * 1.002, 0.008), total, 0.5)
    sig = [x * 0.8 + y * 0.18 for x, y in zip(a, b)]
    sig = apply(sig, env_adsr(len(sig), 0.02, 0.15, 0.7, 0.12))
    return lowpass1(sig, 2400)


def arp_note(name, seconds):
    sig = osc('square', note_freq(name), seconds + 0.03, 0.125)
    return lowpass1(apply(sig, env_exp(len(sig), 0.05)), 3000)


def bass(name, seconds):
    sig = osc('triangle', note_freq(name), seconds + 0.03)
    return apply(sig, env_adsr(len(sig), 0.004, 0.06, 0.85, 0.03))


def kick():
    def f(t):
        return 45 + 120 * math.exp(-t * 35)
    sig = osc('sine', f, 0.22)
    return apply(sig, env_exp(len(sig), 0.07))


def snare(seed):
    n = highpass1(noise(0.18, seed, 2), 1200)
    body = osc('triangle', lambda t: 190 - 60 * t, 0.18)
    return [a * e1 * 0.8 + b * e2 * 0.5 for a, b, e1, e2 in
            zip(n, body, env_exp(len(n), 0.05), env_exp(len(n), 0.025))]


def hat(seed, open_=False):
    secs = 0.12 if open_ else 0.04
    n = highpass1(highpass1(noise(secs, seed), 5000), 5000)
    return apply(n, env_exp(len(n), 0.04 if open_ else 0.012))


def crash(seed):
    n = highpass1(noise(1.4, seed), 2500)
    return apply(n, env_exp(len(n), 0.35))


DRUMS = {'k': lambda s: kick(), 's': snare, 'h': hat, 'o': lambda s: hat(s, True), 'c': crash}


# ----- sequencing --------------------------------------------------------------------------
class Song:
    def __init__(self, bpm, beats, loop):
        self.spb = 60.0 / bpm
        self.length = n_samples(beats * self.spb)
        self.loop = loop
        self.buf = [0.0] * (self.length + n_samples(2.0))
        self.seed = 100

    def add(self, sig, beat, gain):
        o = n_samples(beat * self.spb)
        for i, v in enumerate(sig):
            if o + i < len(self.buf):
                self.buf[o + i] += v * gain

    def voice(self, score, instrument, gain, offset=0.0):
        notes, total = parse(score)
        for start, beats, name in notes:
            if name:
                self.add(instrument(name, beats * self.spb * 0.92), start + offset, gain)
        return total

    def drums(self, pattern, bars, gain, start_bar=0, steps_per_beat=4):
        """pattern: one string per drum line, one character per 16th ('.' = nothing)."""
        steps = len(pattern)
        for bar in range(bars):
            for i, ch in enumerate(pattern):
                if ch in DRUMS:
                    self.seed += 1
                    beat = (start_bar + bar) * steps / steps_per_beat + i / float(steps_per_beat)
                    g = gain * (1.0 if ch in 'ksc' else 0.5)
                    self.add(DRUMS[ch](self.seed), beat, g)

    def arpeggio(self, chords, beats_per_chord, gain, step=0.5, pattern=(0, 1, 2, 1)):
        beat = 0.0
        for chord in chords:
            k = 0
            t = 0.0
            while t < beats_per_chord - 1e-6:
                name = chord[pattern[k % len(pattern)] % len(chord)]
                self.add(arp_note(name, step * self.spb * 0.8), beat + t, gain)
                k += 1
                t += step
            beat += beats_per_chord

    def render(self, peak=0.8):
        if self.loop:
            # Fold everything that rings past the loop point back onto the start.
            out = self.buf[:self.length]
            for i, v in enumerate(self.buf[self.length:]):
                out[i % self.length] += v
            sig = normalize(remove_dc(out), peak)
            return fades(sig, 0.002, 0.002)
        end = len(self.buf)
        while end > 0 and abs(self.buf[end - 1]) < 1e-4:
            end -= 1
        return finish(self.buf[:end + n_samples(0.05)], peak, 0.002, 0.3)


def chords_of(names):
    table = {
        'Am': ['A3', 'C4', 'E4'], 'F': ['F3', 'A3', 'C4'], 'C': ['C4', 'E4', 'G4'],
        'G': ['G3', 'B3', 'D4'], 'E': ['E3', 'G#3', 'B3'], 'Em': ['E3', 'G3', 'B3'],
        'Dm': ['D4', 'F4', 'A4'], 'Bb': ['Bb3', 'D4', 'F4'], 'Gm': ['G3', 'Bb3', 'D4'],
        'A': ['A3', 'C#4', 'E4'], 'Dm2': ['D3', 'F3', 'A3'],
    }
    return [table[n] for n in names]


ROOTS = {'Am': 'A', 'F': 'F', 'C': 'C', 'G': 'G', 'E': 'E', 'Em': 'E', 'Dm': 'D', 'Bb': 'Bb',
         'Gm': 'G', 'A': 'A'}


def bass_line(chords, pattern):
    """pattern: [(octave, beats), ...] per bar, playing each chord's root."""
    tokens = []
    for c in chords:
        for octave, beats in pattern:
            tokens.append('%s%d:%g' % (ROOTS[c], octave, beats))
    return ' '.join(tokens)


# ----- the tunes ---------------------------------------------------------------------------
def menu():
    """Calm and a little wistful: A minor, 96 BPM, twelve bars."""
    prog = ['Am', 'F', 'C', 'G', 'Am', 'F', 'G', 'E', 'F', 'G', 'C', 'E']
    s = Song(96, 48, loop=True)
    melody = ("E5:1.5 D5:.5 C5:1 B4:.5 C5:.5 "
              "A4:2 C5:1 F5:1 "
              "E5:1.5 D5:.5 C5:1 G4:1 "
              "B4:1 D5:1 G5:1.5 F5:.5 "
              "E5:1.5 D5:.5 C5:1 B4:.5 A4:.5 "
              "C5:2 A4:1 F5:1 "
              "D5:1.5 E5:.5 F5:1 D5:1 "
              "B4:2 G#4:1 B4:1 "
              "A4:1 C5:1 F5:1 E5:1 "
              "D5:1 G5:1 F5:1 D5:1 "
              "E5:1.5 G5:.5 E5:1 C5:1 "
              "B4:3 R:1")
    s.voice(melody, soft_lead, 0.55)
    s.arpeggio(chords_of(prog), 4, 0.12, 0.5, (0, 1, 2, 1))
    s.voice(bass_line(prog, [(2, 1.5), (3, 0.5), (2, 2)]), bass, 0.5)
    s.drums("k.......k.k.....", 12, 0.45)
    s.drums("....s.......s...", 12, 0.18)
    s.drums("..h...h...h...h.", 12, 0.25)
    return s.render(0.8)


def level():
    """Adventurous: D minor, 140 BPM, sixteen bars with fills at the phrase ends."""
    prog = ['Dm', 'Bb', 'F', 'C', 'Dm', 'Bb', 'C', 'C', 'Gm', 'Bb', 'F', 'A', 'Dm', 'Bb', 'C', 'A']
    s = Song(140, 64, loop=True)
    melody = ("D5:.5 F5:.5 A5:1 G5:.5 F5:.5 E5:.5 F5:.5 "
              "D5:1.5 C5:.5 Bb4:1 F4:1 "
              "A4:.5 C5:.5 F5:1 E5:.5 F5:.5 G5:1 "
              "E5:1.5 D5:.5 C5:1 E5:1 "
              "D5:.5 F5:.5 A5:1 C6:.5 A5:.5 G5:.5 F5:.5 "
              "G5:1.5 F5:.5 D5:1 Bb4:1 "
              "C5:.5 E5:.5 G5:1 A5:.5 G5:.5 E5:.5 C5:.5 "
              "E5:3 R:1 "
              "G4:.5 Bb4:.5 D5:1 G5:1 F5:.5 D5:.5 "
              "F5:1.5 D5:.5 Bb4:1 D5:1 "
              "C5:.5 F5:.5 A5:1 G5:.5 F5:.5 E5:.5 F5:.5 "
              "E5:2 C#5:1 A4:1 "
              "A5:1 F5:.5 A5:.5 D6:1 C6:.5 A5:.5 "
              "Bb5:1 A5:.5 G5:.5 F5:1 D5:1 "
              "E5:.5 G5:.5 C6:1 Bb5:.5 A5:.5 G5:1 "
              "A5:1 G5:.5 E5:.5 C#5:1 E5:1")
    s.voice(melody, lead, 0.42)
    # A quieter echo of the lead an octave down, half a beat late, thickens the sound.
    s.voice(melody, lambda n, d: lead(n[:-1] + str(int(n[-1]) - 1), d, 0.5, 1800), 0.12, 0.5)
    s.arpeggio(chords_of(prog), 4, 0.1, 0.25, (0, 1, 2, 1, 2, 1))
    s.voice(bass_line(prog, [(2, .5), (3, .5)] * 4), bass, 0.55)
    groove = "k.....k.k.......", "....s.......s...", "h.h.h.h.h.h.h.ho"
    fill = "k.....k.k.......", "....s.......ssss", "h.h.h.h.h.h....."
    for bar in range(16):
        pat = fill if bar in (7, 15) else groove
        s.drums(pat[0], 1, 0.55, bar)
        s.drums(pat[1], 1, 0.28, bar)
        s.drums(pat[2], 1, 0.22, bar)
    s.drums("c", 1, 0.12, 0)
    s.drums("c", 1, 0.12, 8)
    return s.render(0.8)


def win():
    """Short fanfare in C major."""
    s = Song(110, 10, loop=False)
    t3 = 1 / 3.0
    s.voice("G4:%g C5:%g E5:%g G5:1 E5:.5 G5:.5 C6:5" % (t3, t3, t3), lambda n, d: lead(n, d, 0.5, 3800), 0.45)
    s.voice("R:1 E4:1 C4:.5 E4:.5 E5:5", lambda n, d: lead(n, d, 0.25, 2500), 0.2)
    s.voice("R:2 G4:1 G4:5", soft_lead, 0.25)
    s.voice("C3:1 G2:1 C3:1 C3:5", bass, 0.55)
    s.drums("ssss", 1, 0.18, 0, 3)
    s.drums("k", 1, 0.5, 0)
    s.drums("c", 1, 0.15, 1, 1)
    s.drums("c", 1, 0.3, 3, 1)
    s.drums("k", 1, 0.5, 3, 1)
    return s.render(0.8)


def defeat():
    """A slow, sad cadence falling to A minor."""
    s = Song(72, 7, loop=False)
    s.voice("E5:1 D5:1 C5:1 B4:1 A4:3", soft_lead, 0.55)
    s.voice("C4:1 A3:1 A3:1 G#3:1 E3:3", lambda n, d: lead(n, d, 0.5, 1400), 0.12)
    s.voice("A2:2 F2:1 E2:1 A2:3", bass, 0.6)
    s.drums("k", 1, 0.35, 4, 1)
    return s.render(0.75)


TUNES = {'menu': menu, 'level': level, 'win': win, 'defeat': defeat}
