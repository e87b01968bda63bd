#!/usr/bin/env python3
"""Synthesises the game's sound samples into data/sounds/ (16-bit mono WAV,
44100 Hz): a warm, soft palette for a record shop at night, every sample
matched to a common short-term loudness so the volume properties alone set
the balance in play.

    make_samples.py OUTPUT_FOLDER [NAME ...]"""

import math
import zlib
import pathlib
import sys

from synth import (RATE, TAU, add, additive, biquad, decay_env, fade_edges,
                   highpass1, lowpass1, match_level, midi_hz, multiply, noise,
                   rng, samples, saw, scaled, sine,
                   small_room, sweep_lowpass, write_wav, zeros)

SOUNDS = {}


def sound(name, loudness_db):
    """Registers a sample maker with its target short-term loudness (dBFS)."""
    def register(make):
        SOUNDS[name] = (make, loudness_db)
        return make
    return register


def ending(buf, fade=0.03):
    """Every part ends in a short fade, so a cut decay never clicks."""
    return fade_edges(buf, 0.0, min(fade, len(buf) / RATE * 0.3))


def tone(freq, length, tau, attack=0.002, **kwargs):
    buf = sine(freq, samples(length), **kwargs)
    return ending(multiply(buf, decay_env(len(buf), tau, attack)))


def burst(random, length, tau, attack=0.0005):
    buf = noise(samples(length), random)
    return ending(multiply(buf, decay_env(len(buf), tau, attack)))


def glide(start, end, over):
    return lambda t: start * (end / start) ** min(1.0, t / over)


def bell(freq, length, tau, bright=1.0):
    """A small metal bar: inharmonic partials, the high ones dying first."""
    partials = [(1.0, 1.0, tau), (2.76, 0.35 * bright, tau * 0.45),
                (5.40, 0.18 * bright, tau * 0.25), (8.93, 0.08 * bright, tau * 0.12)]
    buf = additive(freq, samples(length), partials)
    return ending(multiply(buf, decay_env(len(buf), 1000.0, 0.001)), 0.1)


def brass_chord(notes, length):
    """A warm brass stab: detuned saws through a closing low-pass."""
    count = samples(length)
    mix = zeros(count)
    for note in notes:
        for cents, phase in ((-7, 0.1), (0.0, 0.5), (6, 0.8)):
            add(mix, saw(midi_hz(note), count, cents, phase), 0, 0.2)
    sweep_lowpass(mix, 3200.0, 700.0, length * 0.8, q=0.9)
    multiply(mix, decay_env(count, length * 0.35, 0.012))
    return ending(mix, 0.08)


@sound("buttonhover", -21)
def button_hover(random):
    buf = tone(1320.0, 0.07, 0.014)
    add(buf, tone(2640.0, 0.07, 0.006), 0, 0.25)
    return buf


@sound("buttonpress", -16)
def button_press(random):
    buf = zeros(samples(0.14))
    click = biquad(burst(random, 0.01, 0.002), "bandpass", 3200.0, 1.5)
    add(buf, click, 0, 0.6)
    add(buf, tone(glide(190.0, 120.0, 0.05), 0.12, 0.03), 0, 0.8)
    add(buf, tone(880.0, 0.08, 0.018), samples(0.004), 0.25)
    return buf


@sound("cardsound", -18)
def card_sound(random):
    count = samples(0.3)
    swish = noise(count, random)
    highpass1(swish, 900.0)
    sweep_lowpass(swish, 1800.0, 5200.0, 0.2, q=1.4)
    env = zeros(count)
    for i in range(count):
        t = i / RATE
        env[i] = math.sin(math.pi * min(1.0, t / 0.22)) ** 1.5 if t < 0.22 else 0.0
    multiply(swish, env)
    landing = lowpass1(burst(random, 0.04, 0.008), 1500.0)
    add(swish, landing, samples(0.2), 1.2)
    return swish


@sound("clickclock", -16)
def click_clock(random):
    buf = zeros(samples(0.18))
    for at, freq in ((0.0, 2400.0), (0.045, 3100.0)):
        ping = biquad(burst(random, 0.05, 0.012), "bandpass", freq, 8.0)
        add(buf, ping, samples(at), 2.5)
        add(buf, highpass1(burst(random, 0.004, 0.001), 2000.0), samples(at), 0.5)
    return buf


@sound("clickcover", -18)
def click_cover(random):
    buf = lowpass1(burst(random, 0.12, 0.035, attack=0.004), 1300.0)
    add(buf, tone(glide(300.0, 520.0, 0.06), 0.11, 0.04), 0, 0.35)
    return buf


@sound("cratecrash", -14)
def crate_crash(random):
    count = samples(1.0)
    buf = zeros(count)
    add(buf, tone(glide(95.0, 52.0, 0.15), 0.5, 0.12), 0, 1.0)
    knock = biquad(burst(random, 0.25, 0.06), "bandpass", 420.0, 3.0)
    add(buf, knock, 0, 2.2)
    at = 0.03
    level = 0.8
    while at < 0.7:
        tick = biquad(burst(random, 0.04, 0.008), "bandpass", random.uniform(1100.0, 2600.0), 6.0)
        add(buf, tick, samples(at), level * 2.0)
        at += random.uniform(0.02, 0.07) * (1.0 + at * 2.0)
        level *= 0.82
    small_room(buf, size=0.4, mix=0.25)
    return buf


@sound("dropcover", -16)
def drop_cover(random):
    buf = zeros(samples(0.2))
    add(buf, tone(glide(150.0, 90.0, 0.06), 0.18, 0.04), 0, 1.0)
    add(buf, lowpass1(burst(random, 0.08, 0.02), 900.0), 0, 0.9)
    add(buf, biquad(burst(random, 0.03, 0.006), "bandpass", 2400.0, 2.0), samples(0.005), 0.3)
    return buf


def flip(random, start, end, length):
    count = samples(length)
    buf = noise(count, random)
    highpass1(buf, 700.0)
    sweep_lowpass(buf, start, end, length * 0.6, q=1.6)
    env = zeros(count)
    for i in range(count):
        t = i / count
        env[i] = math.sin(math.pi * t) ** 2
    multiply(buf, env)
    add(buf, biquad(burst(random, 0.02, 0.004), "bandpass", end * 0.6, 3.0), int(count * 0.7), 0.8)
    return buf


@sound("flip1", -18)
def flip1(random):
    return flip(random, 1000.0, 4000.0, 0.12)


@sound("flip2", -18)
def flip2(random):
    return flip(random, 1400.0, 5200.0, 0.1)


@sound("goldmatch", -15)
def gold_match(random):
    buf = zeros(samples(1.1))
    for k, note in enumerate((88, 92, 95, 100)):
        add(buf, bell(midi_hz(note), 0.9, 0.35), samples(0.055 * k), 0.5)
    shimmer = biquad(burst(random, 0.5, 0.18, attack=0.05), "highpass", 6000.0)
    add(buf, shimmer, samples(0.05), 0.08)
    small_room(buf, size=0.6, mix=0.3)
    return buf


def intro_stab(random, chord, bass, length):
    buf = brass_chord(chord, length)
    add(buf, tone(glide(midi_hz(bass) * 2, midi_hz(bass), 0.04), length, 0.18), 0, 0.6)
    small_room(buf, size=0.5, mix=0.2)
    return buf


@sound("levelintro1", -14)
def level_intro1(random):
    return intro_stab(random, (65, 69, 72), 41, 0.6)


@sound("levelintro2", -14)
def level_intro2(random):
    return intro_stab(random, (67, 71, 74), 43, 0.6)


@sound("levelintro3", -13)
def level_intro3(random):
    buf = intro_stab(random, (64, 67, 72, 76, 79), 36, 1.0)
    for k, note in enumerate((84, 88, 91)):
        add(buf, bell(midi_hz(note), 0.8, 0.3, bright=0.6), samples(0.04 * k), 0.12)
    return buf


@sound("match", -16)
def match(random):
    buf = zeros(samples(0.9))
    for at, note in ((0.0, 84), (0.09, 91)):
        vib = additive(midi_hz(note), samples(0.8), [(1.0, 1.0, 0.45), (4.0, 0.25, 0.08), (10.0, 0.05, 0.02)])
        for i in range(len(vib)):
            vib[i] *= 1.0 + 0.15 * math.sin(TAU * 5.5 * i / RATE)
        add(buf, vib, samples(at), 0.5)
    small_room(buf, size=0.5, mix=0.2)
    return buf


@sound("needledrop", -18)
def needle_drop(random):
    count = samples(1.0)
    buf = zeros(count)
    add(buf, tone(glide(70.0, 38.0, 0.1), 0.3, 0.08), 0, 0.9)
    add(buf, biquad(burst(random, 0.02, 0.004), "bandpass", 2200.0, 2.0), 0, 0.5)
    hiss = lowpass1(noise(count, random), 4500.0)
    for i in range(count):
        t = i / RATE
        hiss[i] *= 0.03 * min(1.0, t / 0.15) * max(0.0, 1.0 - t)
    add(buf, hiss)
    at = 0.03
    while at < 0.95:
        crackle = biquad(burst(random, 0.006, 0.0012), "lowpass", 4500.0)
        add(buf, crackle, samples(at), random.uniform(0.1, 0.35) * (1.0 - at))
        at += random.expovariate(22.0)
    return buf


ORGAN_SCALE = (60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79)


def organ(note, length=0.45):
    freq = midi_hz(note)
    drawbars = [(0.5, 0.5), (1.0, 1.0), (2.0, 0.7), (3.0, 0.35), (4.0, 0.3), (6.0, 0.12), (8.0, 0.1)]
    count = samples(length)
    buf = zeros(count)
    for ratio, amp in drawbars:
        add(buf, sine(freq * ratio, count, vibrato=0.003, vibrato_rate=6.2), 0, amp)
    for i in range(count):
        t = i / RATE
        buf[i] *= 1.0 + 0.12 * math.sin(TAU * 6.2 * t)
        release = max(0.0, min(1.0, (length - t) / 0.16))
        buf[i] *= min(1.0, t / 0.008) * release * (0.8 + 0.2 * math.exp(-t / 0.08))
    return buf


def organ_note(index):
    def make(random):
        buf = organ(ORGAN_SCALE[index])
        small_room(buf, size=0.5, mix=0.18)
        return buf
    return make


for n in range(12):
    sound(f"organ_{n + 1}", -16)(organ_note(n))


@sound("rarechimes", -14)
def rare_chimes(random):
    buf = zeros(samples(2.4))
    for k, note in enumerate((84, 88, 91, 95, 98, 103)):
        add(buf, bell(midi_hz(note), 1.8, 0.7), samples(0.08 * k + (0.02 if k == 5 else 0.0)), 0.35)
    shimmer = biquad(burst(random, 1.2, 0.5, attack=0.2), "highpass", 7000.0)
    add(buf, shimmer, 0, 0.05)
    small_room(buf, size=0.9, mix=0.35)
    return buf


@sound("recordclick", -17)
def record_click(random):
    buf = biquad(burst(random, 0.06, 0.008), "bandpass", 1800.0, 4.0)
    add(buf, tone(900.0, 0.06, 0.01), 0, 0.35)
    return buf


@sound("recordmatch", -16)
def record_match(random):
    buf = zeros(samples(0.35))
    add(buf, tone(glide(220.0, 440.0, 0.035), 0.12, 0.04), 0, 0.7)
    marimba = additive(midi_hz(81), samples(0.3), [(1.0, 1.0, 0.15), (4.0, 0.3, 0.03), (9.9, 0.08, 0.01)])
    add(buf, marimba, samples(0.02), 0.5)
    return buf


@sound("recordscratch", -14)
def record_scratch(random):
    source_len = samples(1.5)
    source = noise(source_len, random)
    biquad(source, "bandpass", 900.0, 0.8)
    add(source, scaled(biquad(saw(170.0, source_len), "bandpass", 700.0, 1.2), 0.6))
    length = 0.5
    count = samples(length)
    # Hand on the record: forward, back, forward again.
    keys = [(0.0, 0.0), (0.07, 2.2), (0.15, 0.0), (0.24, -1.6), (0.32, 0.0), (0.4, 2.0), (0.5, 0.0)]
    out = zeros(count)
    pos = 0.35 * RATE
    for i in range(count):
        t = i / RATE
        for (t0, r0), (t1, r1) in zip(keys, keys[1:]):
            if t0 <= t <= t1:
                u = (t - t0) / (t1 - t0)
                rate = r0 + (r1 - r0) * (0.5 - 0.5 * math.cos(math.pi * u))
                break
        pos += rate
        j = int(pos)
        frac = pos - j
        sample = source[j % source_len] * (1 - frac) + source[(j + 1) % source_len] * frac
        out[i] = sample * min(1.0, abs(rate))
    biquad(out, "highpass", 250.0)
    lowpass1(out, 5000.0)
    return out


@sound("recordshatter", -14)
def record_shatter(random):
    count = samples(0.75)
    buf = zeros(count)
    add(buf, highpass1(burst(random, 0.01, 0.003), 1200.0), 0, 1.0)
    add(buf, tone(glide(120.0, 70.0, 0.05), 0.2, 0.05), 0, 0.8)
    crumble = lowpass1(burst(random, 0.4, 0.09), 3000.0)
    add(buf, crumble, 0, 0.6)
    at = 0.004
    level = 1.0
    while at < 0.55:
        freq = random.uniform(2000.0, 5500.0)
        shard = biquad(burst(random, 0.08, random.uniform(0.015, 0.045)), "bandpass", freq, 14.0)
        add(buf, shard, samples(at), 3.0 * level)
        at += random.uniform(0.01, 0.05) * (1.0 + at * 3.0)
        level *= 0.86
    biquad(buf, "lowpass", 6000.0)
    return buf


@sound("ticking", -17)
def ticking(random):
    count = samples(3.1)
    buf = zeros(count)
    for k in range(12):
        high = k % 2 == 0
        at = 0.25 * k
        tick = biquad(burst(random, 0.04, 0.006), "bandpass", 3200.0 if high else 2300.0, 6.0)
        add(tick, tone(2200.0 if high else 1500.0, 0.04, 0.008), 0, 0.3)
        add(buf, tick, samples(at), 1.0 if k < 8 else 1.0 - (k - 7) * 0.15)
    small_room(buf, size=0.3, mix=0.2)
    return buf


@sound("whistle", -16)
def whistle(random):
    count = samples(0.75)
    buf = zeros(count)
    parts = ((0.0, 0.22, 1400.0, 2100.0), (0.3, 0.42, 2100.0, 1500.0))
    for start, length, f0, f1 in parts:
        n = samples(length)
        curve = lambda t, f0=f0, f1=f1, length=length: f0 + (f1 - f0) * (0.5 - 0.5 * math.cos(math.pi * min(1.0, t / length)))
        voice = sine(curve, n, vibrato=0.012, vibrato_rate=7.0)
        breath = biquad(noise(n, random), "bandpass", (f0 + f1) / 2, 3.0)
        add(voice, breath, 0, 0.12)
        for i in range(n):
            t = i / n
            voice[i] *= math.sin(math.pi * t) ** 0.6
        add(buf, voice, samples(start))
    return buf


def main():
    out = pathlib.Path(sys.argv[1])
    wanted = sys.argv[2:] or sorted(SOUNDS)
    out.mkdir(parents=True, exist_ok=True)
    for name in sorted(SOUNDS):
        if name not in wanted:
            continue
        make, loudness_db = SOUNDS[name]
        buf = make(rng(zlib.crc32(name.encode())))
        fade_edges(buf)
        match_level(buf, loudness_db)
        write_wav(out / f"{name}.wav", buf)
        print(f"{name}.wav {len(buf) / RATE:.2f}s")


if __name__ == "__main__":
    main()
