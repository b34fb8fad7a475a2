"""Sound effects, each a small recipe of oscillators, noise, envelopes and filters.

Every recipe returns a finished signal (DC removed, normalised, faded at both ends).
"""
import math

from synth import (RATE, osc, noise, pluck, env_adsr, env_exp, apply, lowpass1, highpass1,
                   biquad, mix, silence, soft_clip, finish, n_samples, note_freq, Noise)


def wobble(t, hz):
    """A sine LFO value at time t."""
    return math.sin(2 * math.pi * hz * t)


def sweep(f0, f1, seconds, curve=1.0):
    """Frequency glide f0 -> f1 over the given time (exponential-ish when curve != 1)."""
    def f(t):
        k = min(1.0, t / seconds) ** curve
        return f0 * (f1 / f0) ** k
    return f


def tone(kind, freq, seconds, decay=None, attack=0.002, duty=0.5, adsr=None):
    sig = osc(kind, freq, seconds, duty)
    if adsr:
        return apply(sig, env_adsr(len(sig), *adsr))
    return apply(sig, env_exp(len(sig), decay or seconds / 3, attack))


def whoosh(seconds, f0, f1, q=1.2, seed=1, peak_at=0.35):
    """Band-passed noise sweeping f0 -> f1, swelling and fading: air being cut."""
    n = noise(seconds, seed)
    band = biquad(n, 'bandpass', sweep(f0, f1, seconds), q)
    env = []
    total = n_samples(seconds)
    for i in range(total):
        t = i / total
        env.append((t / peak_at) ** 1.5 if t < peak_at else ((1 - t) / (1 - peak_at)) ** 2)
    return apply(band, env)


def thump(freq0, freq1, seconds, decay):
    return tone('sine', sweep(freq0, freq1, seconds, 0.5), seconds, decay)


def crunch(seconds, cutoff, seed, decay, hold=1):
    return apply(lowpass1(noise(seconds, seed, hold), cutoff), env_exp(n_samples(seconds), decay))


def clicks(times, seconds, freq, seed, decay=0.01):
    """Short metallic ticks at the given times."""
    parts = []
    for i, t in enumerate(times):
        tick = mix((highpass1(noise(0.03, seed + i), 2500), 0.8),
                   (tone('sine', freq * (1 + 0.07 * (i % 3)), 0.06, decay * 2), 0.5))
        parts.append((apply(tick, env_exp(len(tick), decay)), 1.0, t))
    parts.append((silence(seconds), 0.0))
    return mix(*parts)


# ----- combat -----------------------------------------------------------------------------
def sword_swing():
    return finish(mix((whoosh(0.26, 700, 3200, 1.4, 11), 1.0),
                      (whoosh(0.22, 2500, 5000, 2.5, 12), 0.35, 0.02)), 0.75)


def spear_thrust():
    return finish(mix((whoosh(0.18, 1200, 2600, 1.8, 13, 0.25), 1.0),
                      (thump(160, 70, 0.12, 0.04), 0.45)), 0.75)


def bow_shot():
    string = lowpass1(apply(pluck(196, 0.35, 0.993, 5, 0.2), env_exp(n_samples(0.35), 0.09)), 3500)
    return finish(mix((string, 0.9), (whoosh(0.2, 1500, 4000, 2.0, 14, 0.2), 0.5, 0.02)), 0.75)


def arrow_hit():
    return finish(mix((thump(220, 90, 0.16, 0.035), 1.0), (crunch(0.06, 2200, 15, 0.012), 0.6),
                      (tone('triangle', 330, 0.12, 0.03), 0.25)), 0.75)


def hit_enemy():
    body = tone('square', sweep(320, 70, 0.14, 0.7), 0.14, 0.05, duty=0.3)
    return finish(mix((lowpass1(body, 2500), 0.6), (crunch(0.1, 3500, 16, 0.02, 2), 0.8),
                      (thump(150, 50, 0.15, 0.05), 0.8)), 0.8)


def enemy_death():
    notes = [520, 400, 300, 210]
    parts = []
    for i, f in enumerate(notes):
        parts.append((tone('square', f, 0.09, 0.05, duty=0.25), 0.35, i * 0.07))
    poof = apply(lowpass1(noise(0.45, 17, 3), sweep(3000, 400, 0.45)), env_adsr(n_samples(0.45), 0.02, 0.1, 0.5, 0.3))
    parts.append((poof, 0.7, 0.1))
    return finish(mix(*parts), 0.75, fade_out=0.05)


def player_hurt():
    def pitch(t):
        # A falling yelp with a fast, rough vibrato.
        return 260 * (1 - 0.55 * t / 0.3) * (1 + 0.04 * wobble(t, 30))
    body = tone('square', pitch, 0.3, 0.12, duty=0.4)
    return finish(mix((lowpass1(body, 2000), 0.7), (crunch(0.12, 2500, 18, 0.03, 2), 0.6)), 0.8)


def player_death():
    seq = [('E4', 0.22), ('D#4', 0.22), ('D4', 0.22), ('C#4', 0.6)]
    parts = []
    t = 0.0
    for name, d in seq:
        f0 = note_freq(name)
        def vib(tt, f0=f0):
            return f0 * (1 + 0.012 * wobble(tt, 6))
        parts.append((lowpass1(tone('square', vib, d + 0.15, adsr=(0.01, 0.05, 0.7, 0.12), duty=0.5), 1800), 0.5, t))
        parts.append((tone('triangle', f0 / 2, d + 0.15, adsr=(0.01, 0.05, 0.8, 0.12)), 0.5, t))
        t += d
    parts.append((thump(120, 40, 0.5, 0.15), 0.8, t - 0.3))
    return finish(mix(*parts), 0.75, fade_out=0.08)


def enemy_attack():
    growl = lowpass1(osc('saw', sweep(110, 80, 0.3), 0.3), 900)
    growl = biquad(growl, 'bandpass', 600, 2.0)
    growl = apply(growl, env_adsr(len(growl), 0.03, 0.05, 0.7, 0.15))
    return finish(mix((growl, 1.0), (whoosh(0.25, 500, 1800, 1.4, 19, 0.5), 0.8, 0.08)), 0.75)


# ----- movement ---------------------------------------------------------------------------
def jump():
    return finish(lowpass1(tone('square', sweep(240, 620, 0.14, 0.8), 0.16, 0.08, duty=0.25), 4000), 0.6)


def land():
    return finish(mix((thump(110, 45, 0.14, 0.04), 1.0), (crunch(0.08, 900, 20, 0.02), 0.7)), 0.7)


def footstep():
    return finish(mix((crunch(0.06, 1400, 21, 0.012), 1.0), (thump(140, 80, 0.05, 0.012), 0.6)), 0.5)


def ladder_step():
    knock = tone('sine', 420, 0.08, 0.015)
    knock2 = tone('sine', 690, 0.06, 0.01)
    return finish(mix((knock, 1.0), (knock2, 0.4), (crunch(0.03, 3000, 22, 0.005), 0.4)), 0.5)


# ----- pickups ----------------------------------------------------------------------------
def coin():
    a = tone('square', note_freq('B5'), 0.07, adsr=(0.002, 0.02, 0.7, 0.02), duty=0.5)
    b = tone('square', note_freq('E6'), 0.22, 0.08, duty=0.5)
    return finish(lowpass1(mix((a, 0.5), (b, 0.5, 0.065)), 6000), 0.6)


def star():
    parts = []
    for i, name in enumerate(('C6', 'E6', 'G6', 'C7', 'E7')):
        parts.append((tone('triangle', note_freq(name), 0.3, 0.12), 0.5, i * 0.06))
        parts.append((tone('square', note_freq(name) * 1.003, 0.2, 0.06, duty=0.125), 0.12, i * 0.06))
    shimmer = apply(highpass1(noise(0.6, 23), 6000), env_exp(n_samples(0.6), 0.15))
    parts.append((shimmer, 0.15, 0.1))
    return finish(mix(*parts), 0.65, fade_out=0.05)


def pickup():
    return finish(mix((tone('triangle', sweep(500, 1300, 0.12), 0.18, 0.07), 1.0),
                      (tone('square', sweep(1000, 2600, 0.12), 0.12, 0.04, duty=0.125), 0.2)), 0.6)


def elixir_drink():
    parts = []
    for i in range(3):
        f0 = 300 + i * 40
        gulp = tone('sine', lambda t, f0=f0: f0 * (1 + 1.2 * t / 0.12) if t < 0.12 else f0 * 2.2,
                    0.14, 0.05)
        parts.append((lowpass1(gulp, 1500), 0.8, i * 0.17))
    # The refreshing sparkle after the last gulp.
    for i, name in enumerate(('G5', 'C6', 'E6')):
        parts.append((tone('triangle', note_freq(name), 0.25, 0.1), 0.3, 0.55 + i * 0.05))
    return finish(mix(*parts), 0.7, fade_out=0.04)


def purchase():
    parts = [(coin(), 0.7)]
    for i, name in enumerate(('E5', 'G#5', 'B5', 'E6')):
        parts.append((tone('triangle', note_freq(name), 0.3, 0.12), 0.4, 0.12 + i * 0.06))
    return finish(mix(*parts), 0.7, fade_out=0.05)


def purchase_fail():
    a = tone('square', note_freq('E3'), 0.13, adsr=(0.005, 0.02, 0.8, 0.03), duty=0.5)
    b = tone('square', note_freq('C3'), 0.22, adsr=(0.005, 0.02, 0.8, 0.08), duty=0.5)
    return finish(lowpass1(mix((a, 1.0), (b, 1.0, 0.14)), 1400), 0.6)


# ----- world ------------------------------------------------------------------------------
def box_break():
    parts = [(crunch(0.3, 2500, 31, 0.07, 2), 0.8), (thump(180, 60, 0.2, 0.05), 0.8)]
    for i, (t, f) in enumerate(((0.0, 380), (0.05, 520), (0.11, 300), (0.18, 450), (0.26, 610))):
        parts.append((tone('sine', f, 0.08, 0.02), 0.45, t))
    return finish(mix(*parts), 0.8, fade_out=0.04)


def lever():
    return finish(clicks([0.0, 0.14], 0.3, 1300, 32, 0.012), 0.7, fade_out=0.03)


def creak(seconds, f0, f1, seed):
    jitter = Noise(seed)
    wob = [jitter.sample() for _ in range(64)]

    def f(t):
        k = t / seconds
        return (f0 + (f1 - f0) * k) * (1 + 0.08 * wob[int(t * 40) % 64])
    c = osc('saw', f, seconds)
    c = biquad(c, 'bandpass', 900, 3.0)
    return apply(c, env_adsr(len(c), 0.05, 0.1, 0.8, seconds * 0.35))


def door_open():
    return finish(mix((creak(0.7, 170, 260, 33), 1.0), (thump(90, 45, 0.3, 0.08), 0.8, 0.62)), 0.75,
                  fade_out=0.05)


def gate_open():
    times = [0.05 + i * 0.085 + 0.01 * ((i * 7) % 3) for i in range(13)]
    rattle = clicks(times, 1.3, 900, 34, 0.015)
    rumble = apply(lowpass1(noise(1.3, 35), 180), env_adsr(n_samples(1.3), 0.1, 0.2, 0.8, 0.3))
    clank = thump(140, 50, 0.35, 0.1)
    return finish(mix((rattle, 0.7), (rumble, 1.4), (clank, 0.9, 1.05)), 0.8, fade_out=0.06)


def chest_open():
    parts = [(creak(0.35, 220, 300, 36), 0.7)]
    for i, name in enumerate(('C6', 'E6', 'G6', 'B6', 'D7')):
        parts.append((tone('triangle', note_freq(name), 0.35, 0.12), 0.35, 0.3 + i * 0.06))
    return finish(mix(*parts), 0.75, fade_out=0.05)


def crackle(seconds, seed, rate=25.0):
    g = Noise(seed)
    out = silence(seconds)
    t = 0.02
    while t < seconds - 0.02:
        pop = apply(highpass1(noise(0.012, seed + int(t * 1000)), 1500), env_exp(n_samples(0.012), 0.003))
        i0 = n_samples(t)
        amp = 0.5 + 0.5 * abs(g.sample())
        for i, v in enumerate(pop):
            if i0 + i < len(out):
                out[i0 + i] += v * amp
        t += (0.5 + abs(g.sample())) / rate
    return out


def fire(seconds, seed, bright=1.0):
    roar = biquad(noise(seconds, seed), 'lowpass', sweep(300, 1500 * bright, seconds * 0.4), 0.9)
    return mix((roar, 1.0), (crackle(seconds, seed + 1), 0.4))


def campfire_light():
    sig = fire(0.9, 37)
    env = env_adsr(len(sig), 0.25, 0.2, 0.7, 0.35)
    return finish(mix((apply(sig, env), 1.0), (whoosh(0.4, 300, 1500, 1.0, 38, 0.6), 0.6)), 0.75,
                  fade_out=0.06)


def trap_fire():
    sig = fire(0.75, 39, 1.4)
    env = env_adsr(len(sig), 0.03, 0.1, 0.8, 0.3)
    return finish(soft_clip(apply(sig, env), 1.5), 0.75, fade_out=0.06)


def trap_arrow():
    twang = lowpass1(apply(pluck(147, 0.3, 0.99, 40, 0.1), env_exp(n_samples(0.3), 0.06)), 3000)
    clack = clicks([0.0], 0.05, 1800, 41, 0.006)
    return finish(mix((clack, 0.6), (twang, 0.7, 0.01), (whoosh(0.16, 2000, 5000, 2.2, 42, 0.3), 0.6, 0.03)),
                  0.75)


def spikes():
    parts = [(highpass1(crunch(0.08, 8000, 43, 0.02), 1500), 0.6)]
    for k, ratio in enumerate((1.0, 2.76, 5.4, 8.9)):
        parts.append((tone('sine', 720 * ratio, 0.35, 0.12 / (1 + k * 0.6)), 0.5 / (1 + k), 0.01))
    return finish(mix(*parts), 0.7, fade_out=0.04)


def rock_fall():
    rumble = apply(lowpass1(noise(1.0, 44, 2), 350), env_adsr(n_samples(1.0), 0.05, 0.3, 0.6, 0.4))
    parts = [(rumble, 1.0)]
    for i, (t, f) in enumerate(((0.05, 120), (0.22, 95), (0.4, 140), (0.55, 80), (0.72, 110))):
        parts.append((thump(f, f * 0.45, 0.2, 0.05), 0.9, t))
        parts.append((crunch(0.06, 1500, 45 + i, 0.015, 2), 0.3, t))
    return finish(mix(*parts), 0.8, fade_out=0.08)


def elevator():
    seconds = 1.6
    hum = mix((osc('saw', 55, seconds), 0.5), (osc('square', 110.5, seconds, 0.3), 0.2))
    hum = lowpass1(hum, 500)
    hum = apply(hum, [1 + 0.15 * wobble(i / RATE, 5) for i in range(len(hum))])
    gears = clicks([0.1 + i * 0.2 for i in range(7)], seconds, 700, 46, 0.01)
    return finish(mix((hum, 1.0), (gears, 0.35)), 0.7, fade_in=0.04, fade_out=0.04)


# ----- village ----------------------------------------------------------------------------
def page_rustle():
    """A loose page snatched from the grass: two soft paper swishes and a bright note."""
    swish = lambda seed: apply(highpass1(noise(0.12, seed), 2500), env_adsr(n_samples(0.12), 0.02, 0.05, 0.4, 0.05))
    chime = tone('triangle', note_freq('A5'), 0.25, 0.1)
    return finish(mix((swish(61), 0.8), (swish(62), 0.6, 0.09), (chime, 0.35, 0.16)), 0.6, fade_out=0.03)


def tool_clank():
    """A dropped tool picked up: a dull iron knock with a short ring."""
    knock = thump(240, 120, 0.12, 0.04)
    ring = mix((tone('sine', 1320, 0.3, 0.09), 0.5), (tone('sine', 1975, 0.25, 0.06), 0.3))
    return finish(mix((knock, 0.9), (ring, 0.5, 0.01), (crunch(0.03, 3500, 63, 0.006), 0.4)), 0.65)


# ----- interface --------------------------------------------------------------------------
def ui_click():
    return finish(lowpass1(tone('square', 1050, 0.045, 0.015, duty=0.5), 5000), 0.5, fade_out=0.004)


def ui_back():
    a = tone('square', 880, 0.05, adsr=(0.002, 0.01, 0.8, 0.01), duty=0.5)
    b = tone('square', 587, 0.07, 0.025, duty=0.5)
    return finish(lowpass1(mix((a, 1.0), (b, 1.0, 0.05)), 4500), 0.5, fade_out=0.006)


def dialog_blip():
    return finish(lowpass1(tone('square', 660, 0.035, adsr=(0.002, 0.01, 0.7, 0.01), duty=0.25), 3500),
                  0.35, fade_out=0.004)


def bullet_shot():
    pew = tone('square', sweep(950, 260, 0.18, 0.6), 0.2, 0.07, duty=0.3)
    return finish(mix((lowpass1(pew, 4000), 0.7), (crunch(0.05, 4000, 47, 0.01), 0.4)), 0.7)


def bullet_burst():
    return finish(mix((crunch(0.22, sweep(5000, 600, 0.22), 48, 0.05, 2), 1.0),
                      (thump(400, 90, 0.18, 0.05), 0.7)), 0.75)


def axe_swing():
    """A chain let go with a clank, then the heavy blade cutting down through the air."""
    clank = clicks([0.0, 0.04, 0.09], 0.2, 1300, 61, 0.02)
    chain = clicks([0.12 + i * 0.05 for i in range(5)], 0.45, 2400, 62, 0.008)
    air = whoosh(0.7, 300, 1400, 1.6, 63, 0.55)
    return finish(mix((clank, 0.8), (chain, 0.3), (air, 0.9, 0.1)), 0.8, fade_out=0.06)


def rock_break():
    """A boulder bursting on the floor: a thud and scattering grit."""
    parts = [(thump(110, 45, 0.3, 0.08), 1.0)]
    for i, t in enumerate((0.0, 0.03, 0.07, 0.12, 0.2)):
        parts.append((crunch(0.09, 2500 - i * 300, 64 + i, 0.02, 2), 0.45, t))
    return finish(mix(*parts), 0.8, fade_out=0.05)


# ----- the tower's roof -------------------------------------------------------------------
def warden_fade():
    """The Ashen Warden leaving: a falling breath of ash over a low, sinking drone."""
    seconds = 2.0
    drone = mix((osc('saw', sweep(98, 49, seconds), seconds), 0.4), (osc('sine', sweep(147, 70, seconds), seconds), 0.6))
    drone = apply(lowpass1(drone, 700), env_adsr(n_samples(seconds), 0.2, 0.4, 0.7, 1.2))
    ash = whoosh(seconds, 2400, 300, 0.9, 71, 0.25)
    return finish(mix((drone, 0.7), (ash, 0.8)), 0.7, fade_out=0.2)


def ember_wakes():
    """The great ember catching again: a swelling roar, crackles and a bright chord on top."""
    seconds = 2.4
    roar = apply(fire(seconds, 73, 1.2), env_adsr(n_samples(seconds), 0.5, 0.4, 0.75, 1.0))
    parts = [(roar, 0.9), (whoosh(0.8, 200, 1800, 1.0, 74, 0.7), 0.6)]
    for k, name in enumerate(('C5', 'E5', 'G5', 'C6')):
        parts.append((tone('triangle', note_freq(name), 1.4, adsr=(0.08, 0.3, 0.5, 0.8)), 0.22, 0.35 + k * 0.12))
    return finish(mix(*parts), 0.75, fade_out=0.25)


EFFECTS = {
    'sword_swing': sword_swing, 'spear_thrust': spear_thrust, 'bow_shot': bow_shot,
    'arrow_hit': arrow_hit, 'hit_enemy': hit_enemy, 'enemy_death': enemy_death,
    'player_hurt': player_hurt, 'player_death': player_death, 'jump': jump, 'land': land,
    'footstep': footstep, 'ladder_step': ladder_step, 'coin': coin, 'star': star,
    'pickup': pickup, 'elixir_drink': elixir_drink, 'box_break': box_break, 'lever': lever,
    'door_open': door_open, 'gate_open': gate_open, 'chest_open': chest_open,
    'campfire_light': campfire_light, 'ui_click': ui_click, 'ui_back': ui_back,
    'purchase': purchase, 'purchase_fail': purchase_fail, 'enemy_attack': enemy_attack,
    'bullet_shot': bullet_shot, 'bullet_burst': bullet_burst, 'trap_fire': trap_fire,
    'trap_arrow': trap_arrow, 'spikes': spikes, 'rock_fall': rock_fall, 'elevator': elevator,
    'dialog_blip': dialog_blip, 'axe_swing': axe_swing, 'rock_break': rock_break,
    'page_rustle': page_rustle, 'tool_clank': tool_clank, 'warden_fade': warden_fade,
    'ember_wakes': ember_wakes,
}
