"""Songs as event lists: chords, drum grids, bass lines and generated
melodies placed on a bar/beat grid with swing, rendered into a stereo loop
whose note tails wrap round to the start, so the loop has no seam."""

import math

from synth import Stereo, samples

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "9": (0, 4, 7, 10, 14),
    "m9": (0, 3, 7, 10, 14), "sus4": (0, 5, 7), "5": (0, 7, 12), "dim": (0, 3, 6),
    "add9": (0, 4, 7, 14), "maj9": (0, 4, 7, 11, 14),
}
SCALES = {
    "major": (0, 2, 4, 5, 7, 9, 11), "minor": (0, 2, 3, 5, 7, 8, 10),
    "dorian": (0, 2, 3, 5, 7, 9, 10), "mixolydian": (0, 2, 4, 5, 7, 9, 10),
    "pentatonic": (0, 2, 4, 7, 9), "minor_pentatonic": (0, 3, 5, 7, 10),
    "blues": (0, 3, 5, 6, 7, 10),
}


class Chord:
    def __init__(self, name):
        root = NOTE_NAMES[name[0]]
        rest = name[1:]
        if rest.startswith("#"):
            root += 1
            rest = rest[1:]
        elif rest.startswith("b"):
            root -= 1
            rest = rest[1:]
        self.name = name
        self.root = root % 12
        self.intervals = QUALITIES[rest]

    def tones(self):
        return {(self.root + i) % 12 for i in self.intervals}

    def bass(self, octave=2, interval=0):
        return 12 * (octave + 1) + self.root + interval

    def voicing(self, low=55, count=4):
        """`count` of the chord's tones stacked closely from `low` up, the
        colour tones first (third, seventh or sixth, ninth), then the root and
        the fifth; a chord with fewer tones doubles its lowest notes."""
        rank = {3: 0, 4: 0, 10: 1, 11: 1, 9: 1, 14: 2, 0: 3, 12: 3, 7: 4, 5: 4, 6: 4}
        ordered = sorted(self.intervals, key=lambda i: rank.get(i, 5))
        pcs = list(dict.fromkeys((self.root + i) % 12 for i in ordered))[:count]
        notes = sorted(low + ((pc - low) % 12) for pc in pcs)
        k = 0
        while len(notes) < count:
            notes.append(notes[k] + 12)
            k += 1
        return sorted(notes)


def progression(text):
    """"C G | Am F" -> one list of chords per bar (a bar may hold two)."""
    return [[Chord(name) for name in bar.split()] for bar in text.split("|")]


def chord_at(chords, bar, beat, beats_per_bar):
    names = chords[bar % len(chords)]
    index = min(len(names) - 1, int(beat * len(names) / beats_per_bar))
    return names[index]


class Song:
    def __init__(self, bpm, bars, beats_per_bar=4, swing=0.0, swing_grid=8):
        self.bpm = bpm
        self.bars = bars
        self.beats_per_bar = beats_per_bar
        self.swing = swing
        self.swing_grid = swing_grid
        self.beat_seconds = 60.0 / bpm
        self.length = samples(bars * beats_per_bar * self.beat_seconds)
        self.events = []
        self.cache = {}

    def seconds_at(self, bar, beat):
        """Time of a beat position, with off-beats pushed late by the swing."""
        step = 4.0 / self.swing_grid
        index = beat / step
        whole = math.floor(index + 1e-9)
        if self.swing and whole % 2 == 1 and abs(index - whole) < 1e-6:
            beat += step * self.swing * 0.5
        return (bar * self.beats_per_bar + beat) * self.beat_seconds

    def play(self, key, make, bar, beat, gain=1.0, pan=0.0, nudge=0.0):
        """Schedules a note; `make` builds its buffer once per `key`."""
        if key not in self.cache:
            self.cache[key] = make()
        at = self.seconds_at(bar, beat) + nudge
        self.events.append((samples(at), self.cache[key], gain, pan, key))

    def drum_grid(self, pattern, key, make, bars=None, gain=1.0, pan=0.0, variants=1, accents=None, rng=None):
        """A drum line as a string, one character per step across one bar:
        'x' hit, 'o' softer hit, '.' rest."""
        steps = len(pattern)
        for bar in (bars if bars is not None else range(self.bars)):
            for s, ch in enumerate(pattern):
                if ch == ".":
                    continue
                level = gain * (1.0 if ch == "x" else 0.55)
                if accents and bar in accents:
                    level *= accents[bar]
                variant = (bar * steps + s) % variants
                humanise = rng.uniform(-0.004, 0.004) if rng else 0.0
                self.play((key, variant), lambda v=variant: make(v), bar, s * self.beats_per_bar / steps,
                          level * (rng.uniform(0.92, 1.0) if rng else 1.0), pan, humanise)

    def render(self):
        """The stereo mix."""
        mix = Stereo(self.length)
        for offset, buf, gain, pan, _ in self.events:
            mix.place(buf, offset, gain, pan, wrap=True)
        return mix


def melody(rng, chords, bars, beats_per_bar, scale_root, scale, low, high, rhythms, form="AABA", rest_chance=0.15):
    """A singable line: phrases of four bars in the given form; each phrase is
    a chain of rhythm cells whose notes favour chord tones and steps, and
    every phrase ends on a chord tone held a little longer."""
    scale_pcs = [(scale_root + i) % 12 for i in SCALES[scale]]
    pool = [n for n in range(low, high + 1) if n % 12 in scale_pcs]
    phrases = {}
    notes = []
    phrase_bars = 4
    for p, letter in enumerate(form):
        first_bar = p * phrase_bars
        if first_bar >= bars:
            break
        if letter == "-":
            continue
        if letter not in phrases:
            phrases[letter] = _phrase(rng, chords, first_bar, phrase_bars, beats_per_bar, pool, rhythms, rest_chance)
        for bar_offset, beat, length, note in phrases[letter]:
            bar = first_bar + bar_offset
            chord = chord_at(chords, bar, beat, beats_per_bar)
            strong = beat == int(beat)
            if (strong or bar_offset == phrase_bars - 1) and note % 12 not in chord.tones():
                note = min(pool, key=lambda n: (abs(n - note) if n % 12 in chord.tones() else 99))
            notes.append((bar, beat, length, note))
    return notes


def _phrase(rng, chords, first_bar, bars, beats_per_bar, pool, rhythms, rest_chance):
    out = []
    current = pool[len(pool) // 2]
    for b in range(bars):
        cell = rhythms[rng.randrange(len(rhythms))] if b < bars - 1 else rhythms[0]
        for beat, length in cell:
            if b < bars - 1 and rng.random() < rest_chance:
                continue
            chord = chord_at(chords, first_bar + b, beat, beats_per_bar)
            strong = beat == int(beat)
            candidates = []
            for n in pool:
                jump = abs(n - current)
                if jump > 7:
                    continue
                weight = 1.0 / (1.0 + jump)
                if n % 12 in chord.tones():
                    weight *= 3.0 if strong else 1.5
                if jump == 0:
                    weight *= 0.4
                candidates.append((weight, n))
            total = sum(w for w, _ in candidates)
            pick = rng.random() * total
            for w, n in candidates:
                pick -= w
                if pick <= 0:
                    current = n
                    break
            out.append((b, beat, length, current))
    if out:
        b, beat, length, note = out[-1]
        out[-1] = (b, beat, max(length, 1.5), note)
    return out
