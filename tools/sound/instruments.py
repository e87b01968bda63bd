"""The band: drums, basses, guitars, keys, strings and leads built from the
synthesiser's parts. Each maker returns one mono note as a float buffer and
takes a seeded random source, so a song renders the same every time."""

import math

from synth import (RATE, TAU, add, additive, biquad, decay_env, fade_edges, fm,
                   highpass1, lowpass1, midi_hz, multiply, noise, pluck,
                   samples, saturate, saw, sine, sweep_lowpass, zeros)


def _end(buf, fade=0.02):
    return fade_edges(buf, 0.0005, min(fade, len(buf) / RATE * 0.4))


def _burst(random, length, tau, attack=0.0005):
    buf = noise(samples(length), random)
    return multiply(buf, decay_env(len(buf), tau, attack))


def _swell(buf, attack, release, gain=1.0):
    """Scales buf by gain, rising linearly over the first `attack` seconds
    and falling linearly over the last `release` seconds."""
    count = len(buf)
    a = max(1, samples(attack))
    r = samples(release)
    for i in range(count):
        level = min(1.0, i / a)
        if i > count - r:
            level *= (count - i) / r
        buf[i] *= level * gain
    return buf


def _glide_tone(f0, f1, over, length, tau, attack=0.001):
    buf = sine(lambda t: f0 * (f1 / f0) ** min(1.0, t / over), samples(length))
    return multiply(buf, decay_env(len(buf), tau, attack))


# --- drums -----------------------------------------------------------------

def kick(random, style="round"):
    shapes = {
        # start Hz, end Hz, glide s, length s, decay s, click level
        "round": (110.0, 50.0, 0.06, 0.45, 0.16, 0.25),
        "punch": (150.0, 52.0, 0.04, 0.35, 0.11, 0.5),
        "soft": (90.0, 48.0, 0.07, 0.4, 0.14, 0.1),
        "boom": (70.0, 42.0, 0.12, 0.9, 0.38, 0.2),
        "hard": (180.0, 48.0, 0.03, 0.4, 0.13, 0.7),
    }
    f0, f1, over, length, tau, click = shapes[style]
    buf = _glide_tone(f0, f1, over, length, tau)
    add(buf, lowpass1(_burst(random, 0.01, 0.002), 3000.0), 0, click)
    if style in ("punch", "hard"):
        saturate(buf, 1.6)
    return _end(buf, 0.05)


def snare(random, style="tight"):
    if style == "brush":
        count = samples(0.35)
        buf = noise(count, random)
        biquad(buf, "bandpass", 3000.0, 0.6)
        multiply(buf, decay_env(count, 0.12, 0.015))
        return _end(buf, 0.08)
    if style == "rim":
        buf = biquad(_burst(random, 0.12, 0.015), "bandpass", 1800.0, 4.0)
        add(buf, _glide_tone(520.0, 480.0, 0.02, 0.12, 0.03), 0, 0.6)
        return _end(buf)
    body = {"tight": (200.0, 0.05), "fat": (170.0, 0.08), "snap": (230.0, 0.04)}[style]
    length = 0.35 if style == "fat" else 0.25
    buf = _glide_tone(body[0] * 1.3, body[0], 0.02, length, body[1])
    rattle = _burst(random, length, 0.09 if style == "fat" else 0.06)
    highpass1(rattle, 1200.0)
    biquad(rattle, "lowpass", 9000.0)
    add(buf, rattle, 0, 0.9)
    return _end(buf, 0.04)


def clap(random):
    count = samples(0.3)
    buf = zeros(count)
    for k, at in enumerate((0.0, 0.011, 0.022)):
        add(buf, _burst(random, 0.03 if k < 2 else 0.25, 0.008 if k < 2 else 0.08), samples(at), 0.8)
    biquad(buf, "bandpass", 1400.0, 1.1)
    return _end(buf, 0.05)


def hat(random, open_hat=False):
    length, tau = (0.45, 0.18) if open_hat else (0.07, 0.018)
    buf = _burst(random, length, tau)
    biquad(buf, "highpass", 7000.0)
    biquad(buf, "peak", 10000.0, 1.0, 4.0)
    return _end(buf, 0.03 if open_hat else 0.01)


def shaker(random):
    count = samples(0.09)
    buf = noise(count, random)
    biquad(buf, "bandpass", 6500.0, 1.0)
    for i in range(count):
        t = i / count
        buf[i] *= math.sin(math.pi * t) ** 2
    return buf


def tambourine(random):
    buf = _burst(random, 0.25, 0.07, attack=0.002)
    biquad(buf, "bandpass", 8000.0, 2.0)
    jingles = additive(5200.0, len(buf), [(1.0, 0.3, 0.05), (1.37, 0.2, 0.04), (1.81, 0.15, 0.03)])
    add(buf, jingles, 0, 0.4)
    return _end(buf, 0.05)


def ride(random, bell=False):
    length = 0.9
    count = samples(length)
    buf = additive(420.0 if not bell else 620.0, count,
                   [(1.0, 0.2, 0.3), (2.41, 0.25, 0.35), (3.77, 0.2, 0.3), (5.93, 0.18, 0.25), (8.11, 0.12, 0.2)])
    wash = _burst(random, length, 0.35)
    biquad(wash, "highpass", 5000.0)
    add(buf, wash, 0, 0.5)
    return _end(buf, 0.1)


def crash(random):
    buf = _burst(random, 1.8, 0.6, attack=0.002)
    biquad(buf, "highpass", 3500.0)
    biquad(buf, "peak", 8000.0, 0.8, 3.0)
    return _end(buf, 0.3)


def crackle(random, length):
    """Dusty vinyl surface noise for a lo-fi layer."""
    count = samples(length)
    buf = lowpass1(noise(count, random), 3500.0)
    for i in range(count):
        buf[i] *= 0.03
    at = 0.0
    while at < length:
        tick = lowpass1(_burst(random, 0.004, 0.0008), 5000.0)
        add(buf, tick, samples(at), random.uniform(0.1, 0.5))
        at += random.expovariate(9.0)
    return buf


# --- basses ----------------------------------------------------------------

def upright_bass(random, note, length):
    freq = midi_hz(note)
    buf = pluck(freq, samples(length), random, brightness=0.25, decay=0.994)
    add(buf, sine(freq, len(buf)), 0, 0.35)
    multiply(buf, decay_env(len(buf), 0.5, 0.004))
    lowpass1(buf, 900.0)
    return _end(buf, 0.04)


def electric_bass(random, note, length, bright=0.4):
    freq = midi_hz(note)
    buf = pluck(freq, samples(length), random, brightness=bright, decay=0.997, pick=0.2)
    add(buf, sine(freq, len(buf)), 0, 0.5)
    lowpass1(buf, 1400.0)
    return _end(buf, 0.03)


def sub_bass(random, note, length):
    freq = midi_hz(note)
    buf = sine(lambda t: freq * (1.0 + 0.6 * math.exp(-t / 0.02)), samples(length))
    multiply(buf, decay_env(len(buf), 0.6, 0.003))
    saturate(buf, 1.3)
    return _end(buf, 0.05)


# --- guitars ---------------------------------------------------------------

def guitar(random, notes, length, bright=0.6, strum=0.012, decay=0.996, mute=False):
    """A strummed chord of plucked strings (a single note when one is given)."""
    count = samples(length)
    buf = zeros(count)
    for k, note in enumerate(notes):
        string = pluck(midi_hz(note), count, random, brightness=bright, decay=0.985 if mute else decay, pick=0.13)
        add(buf, string, samples(k * strum), 0.6)
    if mute:
        multiply(buf, decay_env(count, 0.05, 0.001))
    biquad(buf, "peak", 2500.0, 1.0, 3.0)
    return _end(buf, 0.03)


def drive_guitar(random, notes, length, palm=False):
    count = samples(length)
    buf = zeros(count)
    for k, note in enumerate(notes):
        add(buf, pluck(midi_hz(note), count, random, brightness=0.8, decay=0.998, pick=0.1), samples(k * 0.004), 0.7)
    if palm:
        multiply(buf, decay_env(count, 0.08, 0.001))
    saturate(buf, 6.0)
    biquad(buf, "lowpass", 3800.0, 0.8)
    biquad(buf, "peak", 900.0, 1.0, 3.0)
    highpass1(buf, 90.0)
    multiply(buf, decay_env(count, 1.5, 0.002))
    return _end(buf, 0.04)


# --- keys ------------------------------------------------------------------

def rhodes(random, notes, length):
    count = samples(length)
    buf = zeros(count)
    for note in notes:
        freq = midi_hz(note)
        tone = fm(freq, count, 1.0, 1.6, 0.25)
        add(tone, fm(freq, count, 14.0, 0.6, 0.02), 0, 0.12)
        multiply(tone, decay_env(count, 1.2, 0.003))
        add(buf, tone, 0, 0.35)
    for i in range(count):
        buf[i] *= 1.0 + 0.08 * math.sin(TAU * 4.5 * i / RATE)
    return _end(buf, 0.08)


def organ(random, notes, length, percussion=True):
    count = samples(length)
    buf = zeros(count)
    drawbars = [(0.5, 0.4), (1.0, 1.0), (2.0, 0.6), (3.0, 0.3), (4.0, 0.25), (8.0, 0.08)]
    for note in notes:
        freq = midi_hz(note)
        for ratio, amp in drawbars:
            add(buf, sine(freq * ratio, count, random.random() * TAU, vibrato=0.002, vibrato_rate=6.5), 0, amp * 0.18)
        if percussion:
            add(buf, multiply(sine(freq * 3, count), decay_env(count, 0.06)), 0, 0.12)
    for i in range(count):
        t = i / RATE
        buf[i] *= (1.0 + 0.1 * math.sin(TAU * 6.5 * t)) * min(1.0, t / 0.006)
    return _end(buf, 0.03)


def piano(random, notes, length, soft=False):
    count = samples(length)
    buf = zeros(count)
    for note in notes:
        freq = midi_hz(note)
        b = 0.0004
        partials = [(n * math.sqrt(1 + b * n * n), 1.0 / n ** (1.6 if soft else 1.2), 1.6 / (1 + 0.5 * n))
                    for n in range(1, 9)]
        tone = additive(freq, count, partials)
        hammer = lowpass1(_burst(random, 0.01, 0.002), 2500.0)
        add(tone, hammer, 0, 0.15)
        add(buf, tone, 0, 0.3)
    return _end(buf, 0.06)


def harpsichord(random, note, length):
    buf = pluck(midi_hz(note), samples(length), random, brightness=0.95, decay=0.997, pick=0.08)
    biquad(buf, "peak", 3000.0, 1.2, 4.0)
    highpass1(buf, 150.0)
    return _end(buf, 0.05)


def clav(random, note, length):
    buf = pluck(midi_hz(note), samples(length), random, brightness=0.9, decay=0.99, pick=0.25)
    biquad(buf, "bandpass", 1500.0, 0.7)
    multiply(buf, decay_env(len(buf), 0.15, 0.001))
    return _end(buf, 0.02)


def vibes(random, note, length):
    freq = midi_hz(note)
    count = samples(length)
    buf = additive(freq, count, [(1.0, 1.0, 1.4), (4.0, 0.22, 0.15), (10.0, 0.05, 0.03)])
    for i in range(count):
        t = i / RATE
        buf[i] *= (1.0 + 0.18 * math.sin(TAU * 5.0 * t)) * min(1.0, t / 0.002)
    return _end(buf, 0.08)


def bell(random, note, length):
    freq = midi_hz(note)
    buf = additive(freq, samples(length), [(1.0, 1.0, 0.8), (2.76, 0.3, 0.3), (5.4, 0.12, 0.12)])
    return _end(buf, 0.08)


# --- sustained voices ------------------------------------------------------

def pad(random, notes, length, attack=0.35, cutoff=2200.0, release=0.4):
    count = samples(length)
    buf = zeros(count)
    for note in notes:
        for cents in (-9.0, 0.0, 8.0):
            add(buf, saw(midi_hz(note), count, cents, random.random()), 0, 0.12)
    biquad(buf, "lowpass", cutoff, 0.6)
    return _swell(buf, attack, release)


def bowed(random, note, length, attack=0.12):
    """A violin-like line: a sawtooth with delayed vibrato and body formants."""
    freq = midi_hz(note)
    count = samples(length)
    buf = zeros(count)
    phase = random.random()
    t_step = 1.0 / RATE
    dt = freq / RATE
    t = phase
    for i in range(count):
        time = i * t_step
        vib = 1.0 + 0.006 * min(1.0, time / 0.3) * math.sin(TAU * 5.6 * time)
        t += dt * vib
        if t >= 1.0:
            t -= 1.0
        buf[i] = 2.0 * t - 1.0
    biquad(buf, "peak", 500.0, 1.2, 5.0)
    biquad(buf, "peak", 2800.0, 1.5, 4.0)
    biquad(buf, "lowpass", 5000.0, 0.7)
    return _swell(buf, attack, min(0.15, length * 0.3), 0.3)


def lead(random, note, length, shape="square", vibrato=0.006):
    """A soft synth lead with delayed pitch vibrato."""
    freq = midi_hz(note)
    count = samples(length)
    buf = zeros(count)
    t = random.random()
    dt = freq / RATE
    for i in range(count):
        time = i / RATE
        t += dt * (1.0 + vibrato * min(1.0, time / 0.25) * math.sin(TAU * 5.5 * time))
        if t >= 1.0:
            t -= 1.0
        buf[i] = (1.0 if t < 0.35 else -1.0) if shape == "square" else 2.0 * t - 1.0
    biquad(buf, "lowpass", 2800.0 if shape == "square" else 2400.0, 0.8)
    biquad(buf, "lowpass", 5000.0, 0.7)
    return _swell(buf, 0.01, min(0.08, length * 0.3), 0.35)


def acid(random, note, length, accent=False):
    freq = midi_hz(note)
    count = samples(length)
    buf = saw(freq, count, 0.0, random.random())
    sweep_lowpass(buf, 2600.0 if accent else 1500.0, 220.0, length * 0.9, q=4.0 if accent else 3.0)
    saturate(buf, 1.8)
    multiply(buf, decay_env(count, 0.25, 0.002))
    return _end(buf, 0.01)


def steel(random, note, length, bend=0.0):
    """A pedal-steel-like swell: a pure tone that slides up into the note."""
    freq = midi_hz(note)
    count = samples(length)
    start = freq * 2.0 ** (-bend / 12.0)
    buf = sine(lambda t: start + (freq - start) * min(1.0, t / 0.18), count, vibrato=0.004, vibrato_rate=5.0)
    add(buf, sine(freq * 2, count), 0, 0.25)
    for i in range(count):
        t = i / RATE
        buf[i] *= min(1.0, t / 0.15) * math.exp(-t / 2.0) * 0.35
    return _end(buf, 0.1)
