"""A small synthesiser in plain Python (no numpy) for the game's samples and
music: oscillators, envelopes, filters, plucked strings and drums, mixing
into mono or stereo buffers, loudness matching and 16-bit WAV output.

Buffers are array('d') of floats in -1..1 at 44100 Hz. Every random source
is a seeded random.Random, so the output repeats exactly from run to run."""

import math
import random
import struct
import wave
from array import array

RATE = 44100
TAU = 2.0 * math.pi


def zeros(count):
    return array("d", bytes(8 * max(0, int(count))))


def samples(seconds):
    return int(round(seconds * RATE))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# --- envelopes -------------------------------------------------------------

def decay_env(count, seconds, attack=0.002):
    """Fast linear attack, then an exponential decay with time constant
    `seconds`."""
    env = zeros(count)
    rise = max(1, samples(attack))
    factor = math.exp(-1.0 / max(1.0, seconds * RATE))
    level = 1.0
    for i in range(count):
        if i < rise:
            env[i] = i / rise
        else:
            env[i] = level
            level *= factor
    return env


def fade_edges(buf, fade_in=0.001, fade_out=0.004):
    """Short ramps at both ends so a sample never starts or stops with a click."""
    n = len(buf)
    a = min(n, max(1, samples(fade_in)))
    b = min(n, max(1, samples(fade_out)))
    for i in range(a):
        buf[i] *= i / a
    for i in range(b):
        buf[n - 1 - i] *= i / b
    return buf


def multiply(buf, env):
    for i in range(min(len(buf), len(env))):
        buf[i] *= env[i]
    return buf


# --- oscillators -------------------------------------------------------------

def sine(freq, count, phase=0.0, vibrato=0.0, vibrato_rate=5.0):
    """A sine; `freq` may be a number or a function of the time in seconds."""
    out = zeros(count)
    ph = phase
    if callable(freq):
        for i in range(count):
            t = i / RATE
            f = freq(t) * (1.0 + vibrato * math.sin(TAU * vibrato_rate * t))
            ph += TAU * f / RATE
            out[i] = math.sin(ph)
    else:
        step = TAU * freq / RATE
        if vibrato:
            for i in range(count):
                t = i / RATE
                ph += step * (1.0 + vibrato * math.sin(TAU * vibrato_rate * t))
                out[i] = math.sin(ph)
        else:
            for i in range(count):
                out[i] = math.sin(ph + step * i)
    return out


def _blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def saw(freq, count, detune_cents=0.0, phase=0.0):
    """Band-limited sawtooth (polyBLEP)."""
    out = zeros(count)
    f = freq * 2.0 ** (detune_cents / 1200.0)
    dt = f / RATE
    t = phase % 1.0
    for i in range(count):
        out[i] = 2.0 * t - 1.0 - _blep(t, dt)
        t += dt
        if t >= 1.0:
            t -= 1.0
    return out


def noise(count, rng):
    u = rng.uniform
    return array("d", [u(-1.0, 1.0) for _ in range(count)])


def fm(freq, count, ratio, index, index_decay, phase=0.0):
    """Two-operator FM: a sine carrier whose phase is swung by a modulator at
    `ratio` x freq, the swing decaying with time constant `index_decay`."""
    out = zeros(count)
    wc = TAU * freq / RATE
    wm = wc * ratio
    k = math.exp(-1.0 / max(1.0, index_decay * RATE))
    depth = index
    for i in range(count):
        out[i] = math.sin(wc * i + phase + depth * math.sin(wm * i))
        depth *= k
    return out


def additive(freq, count, partials):
    """Sum of sine partials: (ratio, amplitude, decay seconds or 0 = none)."""
    out = zeros(count)
    for ratio, amp, decay in partials:
        f = freq * ratio
        if f >= RATE * 0.45:
            continue
        step = TAU * f / RATE
        k = math.exp(-1.0 / (decay * RATE)) if decay else 1.0
        level = amp
        for i in range(count):
            out[i] += level * math.sin(step * i)
            level *= k
    return out


def pluck(freq, count, rng, brightness=0.5, decay=0.996, pick=0.0):
    """Karplus-Strong string with a fractional-delay tuning allpass.
    `brightness` 0..1 softens the excitation; `decay` is the loop loss."""
    # The loop delays length - 0.5 samples (the averaging reads the slot
    # written one step later) plus the allpass's fractional delay, kept
    # within 0.1..1.1 samples so the allpass stays well inside stability.
    period = RATE / freq
    length = int(period + 0.4)
    frac = period + 0.5 - length
    coef = (1.0 - frac) / (1.0 + frac)
    excitation = [rng.uniform(-1.0, 1.0) for _ in range(length)]
    smooth = 1.0 - brightness
    for i in range(1, length):
        excitation[i] = excitation[i] * (1.0 - smooth) + excitation[i - 1] * smooth
    if pick:
        # Comb the excitation like a pick near the bridge.
        shift = max(1, int(length * pick))
        excitation = [excitation[i] - excitation[i - shift] * 0.8 for i in range(length)]
    mean = sum(excitation) / length
    line = [x - mean for x in excitation]
    out = zeros(count)
    idx = 0
    ap_x = 0.0
    ap_y = 0.0
    for i in range(count):
        current = line[idx]
        out[i] = current
        nxt = line[(idx + 1) % length]
        avg = decay * 0.5 * (current + nxt)
        # First-order allpass for the fractional part of the period.
        ap = coef * avg + ap_x - coef * ap_y
        ap_x = avg
        ap_y = ap
        line[idx] = ap
        idx += 1
        if idx == length:
            idx = 0
    return out


# --- filters ---------------------------------------------------------------

def lowpass1(buf, cutoff):
    """One-pole low-pass; `cutoff` may be a function of the sample index."""
    y = 0.0
    if callable(cutoff):
        for i in range(len(buf)):
            a = 1.0 - math.exp(-TAU * cutoff(i) / RATE)
            y += a * (buf[i] - y)
            buf[i] = y
    else:
        a = 1.0 - math.exp(-TAU * cutoff / RATE)
        for i in range(len(buf)):
            y += a * (buf[i] - y)
            buf[i] = y
    return buf


def highpass1(buf, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    for i in range(len(buf)):
        y += a * (buf[i] - y)
        buf[i] -= y
    return buf


def biquad(buf, kind, freq, q=0.707, gain_db=0.0):
    """RBJ biquad: 'lowpass', 'highpass', 'bandpass' or 'peak'."""
    w = TAU * freq / RATE
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "lowpass":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "highpass":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "bandpass":
        b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "peak":
        amp = 10 ** (gain_db / 40.0)
        b0, b1, b2 = 1 + alpha * amp, -2 * cw, 1 - alpha * amp
        a0, a1, a2 = 1 + alpha / amp, -2 * cw, 1 - alpha / amp
    else:
        raise ValueError(kind)
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    for i in range(len(buf)):
        x = buf[i]
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        buf[i] = y
    return buf


def sweep_lowpass(buf, start, end, seconds, q=1.0):
    """Resonant low-pass (state-variable) whose cutoff glides exponentially
    from `start` to `end` Hz over `seconds`."""
    low = band = 0.0
    damp = 1.0 / q
    n = len(buf)
    span = max(1, samples(seconds))
    ratio = end / start
    for i in range(n):
        f = start * ratio ** min(1.0, i / span)
        g = 2.0 * math.sin(math.pi * min(f, RATE * 0.2) / RATE)
        high = buf[i] - low - damp * band
        band += g * high
        low += g * band
        buf[i] = low
    return buf


def saturate(buf, drive):
    norm = math.tanh(drive)
    for i in range(len(buf)):
        buf[i] = math.tanh(buf[i] * drive) / norm
    return buf


def small_room(buf, size=0.5, mix=0.25):
    """A light Schroeder reverb (four combs, two allpasses), for samples."""
    combs = [1116, 1188, 1277, 1356]
    out = zeros(len(buf))
    for length in combs:
        length = int(length * (0.5 + size * 0.5))
        line = zeros(length)
        idx = 0
        feedback = 0.70 + 0.2 * size
        damp = 0.3
        store = 0.0
        for i in range(len(buf)):
            y = line[idx]
            store = y * (1 - damp) + store * damp
            line[idx] = buf[i] + store * feedback
            out[i] += y
            idx += 1
            if idx == length:
                idx = 0
    for length in (556, 441):
        line = zeros(length)
        idx = 0
        for i in range(len(out)):
            y = line[idx]
            line[idx] = out[i] + y * 0.5
            out[i] = y - out[i] * 0.5
            idx += 1
            if idx == length:
                idx = 0
    for i in range(len(buf)):
        buf[i] = buf[i] * (1.0 - mix) + out[i] * mix * 0.25
    return buf


# --- mixing ----------------------------------------------------------------

def scaled(buf, gain):
    return array("d", [x * gain for x in buf])


def add(dest, src, offset=0, gain=1.0, wrap=False):
    """Mixes src into dest from `offset`; with wrap the tail that runs past the
    end comes round to the start (for seamless loops)."""
    n = len(dest)
    offset = int(offset)
    if wrap:
        offset %= n
        first = min(len(src), n - offset)
        for i in range(first):
            dest[offset + i] += src[i] * gain
        rest = len(src) - first
        start = first
        while rest > 0:
            chunk = min(rest, n)
            for i in range(chunk):
                dest[i] += src[start + i] * gain
            rest -= chunk
            start += chunk
    else:
        end = min(len(src), n - offset)
        for i in range(max(0, -offset), end):
            dest[offset + i] += src[i] * gain
    return dest


class Stereo:
    """A stereo mix: two buffers; `place` pans with a constant-power law."""

    def __init__(self, count):
        self.left = zeros(count)
        self.right = zeros(count)

    def place(self, src, offset, gain=1.0, pan=0.0, wrap=True):
        angle = (pan + 1.0) * math.pi / 4.0
        add(self.left, src, offset, gain * math.cos(angle) * math.sqrt(2), wrap)
        add(self.right, src, offset, gain * math.sin(angle) * math.sqrt(2), wrap)


def peak(buf):
    return max((abs(x) for x in buf), default=0.0)


def k_weighted(buf):
    """A copy of buf through a rough K-weighting (low cut, presence lift), so
    that a deep thump and a bright click of equal level measure alike."""
    return biquad(highpass1(array("d", buf), 100.0), "peak", 3500.0, 0.6, 4.0)


def loudness(buf, window=0.05):
    """The highest RMS of the K-weighted buffer over any window of `window`
    seconds (short-term loudness)."""
    w = max(1, samples(window))
    squares = [x * x for x in k_weighted(buf)]
    best = 0.0
    acc = sum(squares[:w])
    best = acc
    for i in range(w, len(squares)):
        acc += squares[i] - squares[i - w]
        if acc > best:
            best = acc
    return math.sqrt(best / w)


def match_level(buf, target_db, peak_db=-1.0):
    """Scales to the target short-term loudness, but never past the peak cap."""
    level = loudness(buf)
    if level <= 0.0:
        return buf
    gain = 10 ** (target_db / 20.0) / level
    top = peak(buf)
    if top * gain > 10 ** (peak_db / 20.0):
        gain = 10 ** (peak_db / 20.0) / top
    for i in range(len(buf)):
        buf[i] *= gain
    return buf


def to_pcm16(values):
    out = array("h", bytes(2 * len(values)))
    for i, x in enumerate(values):
        v = int(round(x * 32767.0))
        out[i] = 32767 if v > 32767 else (-32768 if v < -32768 else v)
    return out


def write_wav(path, channels):
    """Writes one buffer (mono) or a list of buffers (interleaved) as 16-bit
    PCM at 44100 Hz."""
    if isinstance(channels, array):
        channels = [channels]
    count = len(channels[0])
    if len(channels) == 1:
        pcm = to_pcm16(channels[0])
    else:
        mixed = zeros(count * len(channels))
        for c, buf in enumerate(channels):
            mixed[c::len(channels)] = buf
        pcm = to_pcm16(mixed)
    if struct.pack("<h", 1) != array("h", [1]).tobytes():
        pcm.byteswap()
    with wave.open(str(path), "wb") as out:
        out.setnchannels(len(channels))
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


def read_wav(path):
    """Reads a 16-bit PCM WAV into a list of float buffers, one per channel."""
    with wave.open(str(path), "rb") as src:
        channels = src.getnchannels()
        data = array("h")
        data.frombytes(src.readframes(src.getnframes()))
    if struct.pack("<h", 1) != array("h", [1]).tobytes():
        data.byteswap()
    scale = 1.0 / 32768.0
    return [array("d", [x * scale for x in data[c::channels]]) for c in range(channels)]


def rng(seed):
    return random.Random(seed)
