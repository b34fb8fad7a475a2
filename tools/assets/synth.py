"""A small software synthesizer for Emberknight's effects and music.

Signals are plain lists of floats at RATE samples per second, nominally in -1..1.
Oscillators take a constant frequency or a function of time (seconds) for sweeps.
Everything is deterministic: noise comes from a seeded xorshift generator.
"""
import math
import struct
import wave

RATE = 22050
TAU = 2 * math.pi


def n_samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n_samples(seconds)


# ----- oscillators ---------------------------------------------------------------------
def _freq_fn(freq):
    return freq if callable(freq) else (lambda t, f=freq: f)


def _blep(t, dt):
    """PolyBLEP correction: smooths a waveform step so it does not alias."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(kind, freq, seconds, duty=0.5, phase=0.0):
    """kind: sine, square (pulse with duty), triangle, saw. Square and saw are band-limited."""
    f = _freq_fn(freq)
    out = []
    ph = phase
    for i in range(n_samples(seconds)):
        t = i / RATE
        dt = min(0.5, f(t) / RATE)
        ph += dt
        ph -= math.floor(ph)
        if kind == 'sine':
            v = math.sin(TAU * ph)
        elif kind == 'square':
            v = 1.0 if ph < duty else -1.0
            v += _blep(ph, dt)
            v -= _blep((ph - duty) % 1.0, dt)
        elif kind == 'triangle':
            v = 4 * ph - 1 if ph < 0.5 else 3 - 4 * ph
        elif kind == 'saw':
            v = 2 * ph - 1 - _blep(ph, dt)
        else:
            raise ValueError('unknown oscillator %s' % kind)
        out.append(v)
    return out


class Noise:
    def __init__(self, seed=1):
        self.state = (seed * 2654435761) & 0xffffffff or 1

    def sample(self):
        x = self.state
        x ^= (x << 13) & 0xffffffff
        x ^= x >> 17
        x ^= (x << 5) & 0xffffffff
        self.state = x
        return x / 2147483648.0 - 1.0


def noise(seconds, seed=1, hold=1):
    """White noise; hold>1 keeps each value for that many samples (grittier, 'bit' noise)."""
    g = Noise(seed)
    out = []
    v = 0.0
    for i in range(n_samples(seconds)):
        if i % hold == 0:
            v = g.sample()
        out.append(v)
    return out


def pluck(freq, seconds, damping=0.996, seed=3, brightness=0.0):
    """Karplus-Strong plucked string; brightness 0..1 keeps more of the high partials."""
    period = max(2, int(RATE / freq))
    g = Noise(seed)
    buf = [g.sample() for _ in range(period)]
    out = []
    for i in range(n_samples(seconds)):
        j = i % period
        v = buf[j]
        averaged = 0.5 * (v + buf[(j + 1) % period])
        buf[j] = damping * (brightness * v + (1 - brightness) * averaged)
        out.append(v)
    return out


# ----- envelopes -----------------------------------------------------------------------
def env_adsr(n, attack, decay, sustain, release, hold=None):
    """ADSR gain curve of n samples; the release starts at `hold` seconds (default: at the end)."""
    a = max(1, n_samples(attack))
    d = max(1, n_samples(decay))
    r = max(1, n_samples(release))
    hold_n = n - r if hold is None else n_samples(hold)
    out = []
    level = 0.0
    for i in range(n):
        if i < hold_n:
            if i < a:
                level = i / a
            elif i < a + d:
                level = 1 - (1 - sustain) * (i - a) / d
            else:
                level = sustain
            out.append(level)
        else:
            k = (i - hold_n) / r
            out.append(level * max(0.0, 1 - k))
    return out


def env_exp(n, decay, attack=0.002):
    """Fast attack, exponential decay: `decay` seconds to fall to about 1/e."""
    a = max(1, n_samples(attack))
    k = 1.0 / max(1e-4, decay * RATE)
    return [(i / a) if i < a else math.exp(-(i - a) * k) for i in range(n)]


def apply(sig, env):
    return [s * e for s, e in zip(sig, env)]


def gain(sig, g):
    return [s * g for s in sig]


# ----- filters -------------------------------------------------------------------------
def lowpass1(sig, cutoff):
    """One-pole low-pass; cutoff may be a function of time."""
    f = _freq_fn(cutoff)
    out = []
    y = 0.0
    for i, x in enumerate(sig):
        a = 1 - math.exp(-TAU * min(f(i / RATE), RATE * 0.45) / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass1(sig, cutoff):
    low = lowpass1(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def biquad(sig, kind, freq, q=0.707):
    """RBJ biquad (lowpass, highpass, bandpass); freq may be a function of time.

    Coefficients are refreshed every 32 samples, plenty for sweeps.
    """
    f = _freq_fn(freq)
    out = []
    x1 = x2 = y1 = y2 = 0.0
    b0 = b1 = b2 = a1 = a2 = 0.0
    for i, x in enumerate(sig):
        if i % 32 == 0:
            w0 = TAU * min(max(f(i / RATE), 20.0), RATE * 0.45) / RATE
            cw, sw = math.cos(w0), math.sin(w0)
            alpha = sw / (2 * q)
            if kind == 'lowpass':
                b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
            elif kind == 'highpass':
                b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
            elif kind == 'bandpass':
                b0, b1, b2 = alpha, 0.0, -alpha
            else:
                raise ValueError('unknown filter %s' % kind)
            a0 = 1 + alpha
            a1, a2 = -2 * cw / a0, (1 - alpha) / a0
            b0, b1, b2 = b0 / a0, b1 / a0, b2 / a0
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


# ----- combining -----------------------------------------------------------------------
def mix(*parts):
    """Sum (signal, gain, start_seconds) triples (or bare signals) into one signal."""
    norm = []
    for p in parts:
        if isinstance(p, tuple):
            sig, g = p[0], p[1]
            start = p[2] if len(p) > 2 else 0.0
        else:
            sig, g, start = p, 1.0, 0.0
        norm.append((sig, g, n_samples(start)))
    length = max(len(s) + o for s, _, o in norm) if norm else 0
    out = [0.0] * length
    for sig, g, o in norm:
        for i, v in enumerate(sig):
            out[o + i] += v * g
    return out


def add_into(buf, sig, start, g=1.0):
    """Add a signal into a buffer in place, growing it when needed."""
    o = n_samples(start) if isinstance(start, float) else start
    need = o + len(sig)
    if need > len(buf):
        buf.extend([0.0] * (need - len(buf)))
    for i, v in enumerate(sig):
        buf[o + i] += v * g


def concat(*sigs):
    out = []
    for s in sigs:
        out.extend(s)
    return out


def soft_clip(sig, drive=1.0):
    return [math.tanh(s * drive) / math.tanh(drive) for s in sig]


def remove_dc(sig):
    mean = sum(sig) / max(1, len(sig))
    out = [s - mean for s in sig]
    return highpass1(out, 18.0)


def fades(sig, fade_in=0.003, fade_out=0.01):
    n = len(sig)
    a = min(n // 2, n_samples(fade_in))
    b = min(n // 2, n_samples(fade_out))
    out = list(sig)
    for i in range(a):
        out[i] *= i / a
    for i in range(b):
        out[n - 1 - i] *= i / b
    return out


def normalize(sig, peak=0.8):
    m = max((abs(s) for s in sig), default=0.0)
    if m < 1e-9:
        return list(sig)
    return [s * peak / m for s in sig]


def finish(sig, peak=0.8, fade_in=0.003, fade_out=0.012):
    """Remove DC, normalise to the peak, and fade both ends so clips never click."""
    return fades(normalize(remove_dc(sig), peak), fade_in, fade_out)


def write_wav(path, sig):
    frames = bytearray()
    for s in sig:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        frames += struct.pack('<h', v)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


# ----- music helpers -------------------------------------------------------------------
NOTE_INDEX = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def note_freq(name):
    """'A4' -> 440.0; accepts sharps (C#5) and flats (Bb3)."""
    letter = name[0].upper()
    rest = name[1:]
    shift = 0
    while rest and rest[0] in '#b':
        shift += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + NOTE_INDEX[letter] + shift
    return 440.0 * 2 ** ((midi - 69) / 12.0)
