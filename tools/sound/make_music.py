#!/usr/bin/env python3
"""Composes and renders the game's music loops into data/music/ as Ogg
Vorbis: one track for each genre (the title music plays the track of the
player's style) and the two in-game tracks that alternate between levels.

Each song is a 12- or 16-bar loop. Note tails wrap round to the start and the
room reverb is run over three copies of the loop with the middle one kept, so
the end flows into the start without a seam.

    make_music.py OUTPUT_FOLDER [NAME ...]"""

import math
import pathlib
import subprocess
import sys
import tempfile
import zlib
from array import array

import instruments as ins
from compose import Song, chord_at, melody, progression
from synth import RATE, k_weighted, peak, read_wav, rng, write_wav

SONGS = {}


def song(name):
    def register(make):
        SONGS[name] = make
        return make
    return register


# --- shared parts ------------------------------------------------------------

def drums(song_, random, kit):
    """kit: list of (pattern, maker name, gain, pan, variants)."""
    for pattern, part, gain, pan, variants in kit:
        maker = DRUM_MAKERS[part]
        song_.drum_grid(pattern, part, lambda v, maker=maker, part=part: maker(rng(zlib.crc32(f"{part}{v}".encode()))),
                        gain=gain, pan=pan, variants=variants, rng=random)


DRUM_MAKERS = {
    "kick_round": lambda r: ins.kick(r, "round"),
    "kick_punch": lambda r: ins.kick(r, "punch"),
    "kick_soft": lambda r: ins.kick(r, "soft"),
    "kick_boom": lambda r: ins.kick(r, "boom"),
    "kick_hard": lambda r: ins.kick(r, "hard"),
    "snare_tight": lambda r: ins.snare(r, "tight"),
    "snare_fat": lambda r: ins.snare(r, "fat"),
    "snare_snap": lambda r: ins.snare(r, "snap"),
    "brush": lambda r: ins.snare(r, "brush"),
    "rim": lambda r: ins.snare(r, "rim"),
    "clap": ins.clap,
    "hat": lambda r: ins.hat(r, False),
    "open_hat": lambda r: ins.hat(r, True),
    "shaker": ins.shaker,
    "tambourine": ins.tambourine,
    "ride": lambda r: ins.ride(r, False),
    "crash": ins.crash,
}


def comp(song_, chords, pattern, key, make, low=55, count=4, gain=1.0, pan=0.0, hold=None, bars=None):
    """Chord hits on a step grid ('x' full, 'o' soft); each sounds until the
    next hit, or for `hold` beats."""
    steps = len(pattern)
    step_beats = song_.beats_per_bar / steps
    hits = [s for s, ch in enumerate(pattern) if ch != "."]
    for bar in (bars if bars is not None else range(song_.bars)):
        for k, s in enumerate(hits):
            beat = s * step_beats
            chord = chord_at(chords, bar, beat, song_.beats_per_bar)
            nxt = hits[k + 1] if k + 1 < len(hits) else steps + hits[0]
            length = (hold if hold else (nxt - s) * step_beats) * song_.beat_seconds + 0.05
            notes = tuple(chord.voicing(low, count))
            level = gain * (1.0 if pattern[s] == "x" else 0.6)
            song_.play((key, notes, round(length, 2)), lambda n=notes, l=length: make(n, l), bar, beat, level, pan)


def bassline(song_, chords, pattern, key, make, octave=2, gain=1.0, pan=0.0, bars=None):
    """A bass line from step tokens: R root, 3 third, 5 fifth, 7 seventh,
    8 octave, b3 minor third, A chromatic approach to the next bar's root,
    '.' rest."""
    tokens = pattern.split()
    steps = len(tokens)
    step_beats = song_.beats_per_bar / steps
    for bar in (bars if bars is not None else range(song_.bars)):
        played = [s for s, t in enumerate(tokens) if t != "."]
        for k, s in enumerate(played):
            beat = s * step_beats
            chord = chord_at(chords, bar, beat, song_.beats_per_bar)
            note = bass_note(chord, tokens[s], octave, chords, bar, song_.beats_per_bar)
            nxt = played[k + 1] if k + 1 < len(played) else steps
            length = (nxt - s) * step_beats * song_.beat_seconds + 0.03
            song_.play((key, note, round(length, 2)), lambda n=note, l=length: make(n, l), bar, beat, gain, pan)


def bass_note(chord, token, octave, chords, bar, beats_per_bar):
    third = 3 if 3 in chord.intervals else 4
    seventh = 10 if 10 in chord.intervals else (11 if 11 in chord.intervals else 10)
    offsets = {"R": 0, "3": third, "b3": 3, "5": 7, "7": seventh, "8": 12, "6": 9, "4": 5}
    if token == "A":
        target = chord_at(chords, bar + 1, 0, beats_per_bar).bass(octave)
        return target - 1 if target - 1 >= chord.bass(octave) else target + 1
    return chord.bass(octave, offsets[token])


def walking_bass(song_, chords, random, key, make, octave=2, gain=1.0):
    """Four quarter notes a bar: root, two chord or scale tones heading for
    the next root, and a chromatic approach note."""
    for bar in range(song_.bars):
        bar_chords = chords[bar % len(chords)]
        beats = song_.beats_per_bar // len(bar_chords)
        for half, chord in enumerate(bar_chords):
            start = half * beats
            root = chord.bass(octave)
            last = half == len(bar_chords) - 1
            target = (chords[(bar + 1) % len(chords)][0] if last else bar_chords[half + 1]).bass(octave)
            line = [root]
            tones = sorted({root + i for i in chord.intervals if i < 12} | {root + 12})
            for b in range(1, beats):
                if b == beats - 1:
                    line.append(target + (1 if random.random() < 0.5 else -1))
                else:
                    line.append(tones[random.randrange(1, len(tones))])
            for b, note in enumerate(line):
                length = song_.beat_seconds * 1.02
                song_.play((key, note), lambda n=note, l=length: make(n, l), bar, start + b, gain * (1.0 if b == 0 else 0.85))


def lead_line(song_, notes, key, make, gain=1.0, pan=0.0, transpose=0):
    for bar, beat, length, note in notes:
        n = note + transpose
        seconds = length * song_.beat_seconds
        song_.play((key, n, round(seconds, 2)), lambda n=n, s=seconds: make(n, s), bar, beat, gain, pan)


def rhythm_bank(*cells):
    return [list(cell) for cell in cells]


EIGHTHS = rhythm_bank(((0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1)),
                      ((0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5), (3.5, 0.5)),
                      ((0, 1.5), (1.5, 0.5), (2, 1), (3, 1)),
                      ((0, 0.5), (0.5, 1), (1.5, 0.5), (2, 0.5), (2.5, 1.5)))
QUARTERS = rhythm_bank(((0, 2), (2, 1), (3, 1)),
                       ((0, 1), (1, 1), (2, 2)),
                       ((0, 1.5), (1.5, 0.5), (2, 2)),
                       ((0, 1), (1, 1), (2, 1), (3, 1)))
WALTZ = rhythm_bank(((0, 2), (2, 1)),
                    ((0, 1), (1, 1), (2, 1)),
                    ((0, 1.5), (1.5, 0.5), (2, 1)),
                    ((0, 3),))


# --- the songs ---------------------------------------------------------------

@song("rock")
def rock(random):
    s = Song(128, 16)
    chords = progression("E5 | C5 | G5 | D5 | E5 | C5 | G5 | D5 | C5 | D5 | E5 | E5 | C5 | D5 | B5 | B5")
    fill = "....x.......xxxx"
    drums(s, random, [
        ("x.......x.x.....", "kick_punch", 1.0, 0.0, 2),
        ("x.o.x.o.x.o.x.o.", "hat", 0.35, 0.25, 3),
    ])
    s.drum_grid("....x.......x...", "snare", lambda v: ins.snare(rng(v + 7), "snap"), bars=[b for b in range(16) if b % 8 != 7], gain=1.6, variants=2, rng=random)
    s.drum_grid(fill, "snare", lambda v: ins.snare(rng(v + 7), "snap"), bars=[7, 15], gain=1.4, variants=2, rng=random)
    s.drum_grid("x...............", "crash", lambda v: ins.crash(rng(11)), bars=[0, 8], gain=0.5, pan=-0.3)
    bassline(s, chords, "R R R R R R 8 R", "bass", lambda n, l: ins.electric_bass(rng(n), n, l, bright=0.6), gain=0.7)
    power = lambda chord_: (chord_.bass(2), chord_.bass(2) + 7, chord_.bass(2) + 12)
    for bar in range(16):
        chord = chords[bar][0]
        notes = power(chord)
        if bar < 8 or bar in (12, 13):
            for step in range(8):
                accent = step in (0, 3, 6)
                s.play(("chug", notes, accent), lambda n=notes, a=accent: ins.drive_guitar(rng(n[0] + a), n, 0.45 if a else 0.25, palm=not a),
                       bar, step * 0.5, 0.5 if accent else 0.35, -0.5)
        else:
            s.play(("ring", notes), lambda n=notes: ins.drive_guitar(rng(n[0] + 5), n, 1.9), bar, 0, 0.55, -0.5)
            s.play(("ring2", notes), lambda n=notes: ins.drive_guitar(rng(n[0] + 9), n, 1.9), bar, 2, 0.45, 0.5)
    line = melody(random, chords, 16, 4, 4, "minor_pentatonic", 64, 81, EIGHTHS, form="-ABA", rest_chance=0.2)
    lead_line(s, line, "lead", lambda n, l: ins.drive_guitar(rng(n), (n,), l + 0.2), gain=0.65, pan=0.35)
    return s


@song("jazz")
def jazz(random):
    s = Song(126, 16, swing=0.66)
    chords = progression("Cm7 | F7 | Bbmaj7 | Gm7 | Cm7 | F7 | Dm7 G7 | Cm7 F7 | Ebmaj7 | Ab7 | Dm7 | G7 | Cm7 | F7 | Bbmaj7 Gm7 | Cm7 F7")
    drums(s, random, [
        ("x.xxx.xx", "ride", 0.35, 0.3, 3),
        ("..x...x.", "hat", 0.25, -0.2, 2),
        ("x...x...", "kick_soft", 0.25, 0.0, 1),
    ])
    for bar in range(16):
        for step in range(8):
            if random.random() < 0.18:
                s.play(("brush", step % 2), lambda v=step % 2: ins.snare(rng(v + 3), "brush"), bar, step * 0.5, random.uniform(0.25, 0.45), -0.1)
    walking_bass(s, chords, random, "walk", lambda n, l: ins.upright_bass(rng(n), n, l * 1.3), gain=1.8)
    patterns = ["...x....", "x.....x.", ".x...x..", "...x..x.", "..x..x.."]
    for bar in range(16):
        pattern = patterns[random.randrange(len(patterns))]
        comp(s, chords, pattern, "rhodes", lambda n, l: ins.rhodes(rng(n[0]), n, max(l, 0.6)), low=57, count=3,
             gain=0.8, pan=-0.3, hold=1.2, bars=[bar])
    line = melody(random, chords, 16, 4, 10, "major", 65, 84, EIGHTHS, form="ABAC", rest_chance=0.18)
    lead_line(s, line, "vibes", lambda n, l: ins.vibes(rng(n), n, max(l, 0.9) + 0.4), gain=0.38, pan=0.3)
    return s


@song("disco")
def disco(random):
    s = Song(120, 16)
    chords = progression("Am9 | D9 | Am9 | D9 | Fmaj7 | Em7 | Dm7 | E7 | Am9 | D9 | Am9 | D9 | Fmaj7 | Em7 | Dm7 | E7")
    drums(s, random, [
        ("x...x...x...x...", "kick_round", 1.0, 0.0, 1),
        ("..x...x...x...x.", "open_hat", 0.3, 0.2, 2),
        ("o.o.o.o.o.o.o.o.", "hat", 0.3, -0.2, 3),
        ("....x.......x...", "clap", 1.7, 0.0, 2),
    ])
    bassline(s, chords, "R 8 R 8 R 8 R 8", "octave", lambda n, l: ins.electric_bass(rng(n), n, l, bright=0.7), gain=0.65)
    comp(s, chords, ".x.x.xx..x.x.xx.", "scratch", lambda n, l: ins.guitar(rng(n[0]), n, 0.12, bright=0.9, strum=0.004, mute=True),
         low=64, count=3, gain=0.35, pan=-0.5)
    comp(s, chords, "x...............", "strings", lambda n, l: ins.pad(rng(n[0]), n, l, attack=0.25, cutoff=3000.0),
         low=60, count=4, gain=0.45, pan=0.45)
    line = melody(random, chords, 16, 4, 9, "dorian", 69, 88, EIGHTHS, form="ABAB", rest_chance=0.15)
    lead_line(s, line, "violin", lambda n, l: ins.bowed(rng(n), n, l + 0.1), gain=0.75, pan=0.2)
    return s


@song("hiphop")
def hiphop(random):
    s = Song(88, 12, swing=0.35, swing_grid=16)
    chords = progression("Cm9 | Abmaj7 | Fm9 | G7 | Cm9 | Abmaj7 | Fm9 | G7 | Cm9 | Abmaj7 | Fm9 | G7")
    drums(s, random, [
        ("x.....x...x.....", "kick_boom", 1.0, 0.0, 1),
        ("....x.......x...", "snare_fat", 1.35, 0.0, 2),
        ("x.x.x.x.x.x.xox.", "hat", 0.3, 0.2, 3),
    ])
    s.play("crackle", lambda: ins.crackle(rng(5), s.length / RATE), 0, 0, 0.35, 0.0)
    bassline(s, chords, "R . . . . . R . . . 5 . . . . .", "sub", lambda n, l: ins.sub_bass(rng(n), n, l), octave=1, gain=0.8)
    comp(s, chords, "x.......x.......", "keys", lambda n, l: ins.rhodes(rng(n[0]), n, l), low=55, count=4, gain=0.5, pan=-0.25)
    line = melody(random, chords, 12, 4, 0, "minor_pentatonic", 67, 82, EIGHTHS, form="AAB", rest_chance=0.35)
    lead_line(s, line, "piano", lambda n, l: ins.piano(rng(n), (n,), max(l, 0.5) + 0.3, soft=True), gain=0.7, pan=0.3)
    return s


@song("country")
def country(random):
    s = Song(104, 16)
    chords = progression("G | C | G | D | G | C | D | G | C | C | G | Em | C | D | G | D")
    drums(s, random, [
        ("x.......x.......", "kick_soft", 0.8, 0.0, 1),
        ("o.o.x.o.o.o.x.o.", "brush", 0.45, 0.0, 3),
        ("x.x.x.x.x.x.x.x.", "shaker", 0.25, 0.35, 3),
    ])
    bassline(s, chords, "R . . . 5 . . .", "boom", lambda n, l: ins.electric_bass(rng(n), n, l, bright=0.3), gain=0.57)
    comp(s, chords, "..x...x.", "strum", lambda n, l: ins.guitar(rng(n[0]), n, 0.5, bright=0.7, strum=0.01),
         low=55, count=5, gain=0.56, pan=-0.4)
    for bar in range(16):
        if bar % 2 == 0:
            chord = chords[bar][0]
            notes = chord.voicing(67, 2)
            s.play(("steel", tuple(notes)), lambda n=notes: _steel_pair(n), bar, 0, 0.35, 0.5)
    line = melody(random, chords, 16, 4, 7, "pentatonic", 67, 84, EIGHTHS, form="ABAB", rest_chance=0.12)
    lead_line(s, line, "picking", lambda n, l: ins.guitar(rng(n), (n,), l + 0.25, bright=0.8), gain=0.95, pan=0.15)
    return s


def _steel_pair(notes):
    random = rng(notes[0])
    a = ins.steel(random, notes[0], 3.6, bend=2.0)
    b = ins.steel(random, notes[1], 3.6, bend=0.0)
    for i in range(len(a)):
        a[i] += b[i] * 0.8
    return a


@song("reggae")
def reggae(random):
    s = Song(76, 12, swing=0.25, swing_grid=16)
    chords = progression("Am | G | F | G | Am | G | F | G | Am | G | F | E7")
    drums(s, random, [
        ("........x.......", "kick_soft", 1.0, 0.0, 1),
        ("........x.......", "rim", 1.4, 0.0, 2),
        ("x.o.x.o.x.o.x.o.", "hat", 0.25, 0.3, 3),
        ("..............x.", "open_hat", 0.15, 0.3, 1),
    ])
    bassline(s, chords, "R . . R . . 5 . . . 3 . 5 . . .", "dub", lambda n, l: ins.electric_bass(rng(n), n, l * 0.9, bright=0.15), gain=1.0)
    comp(s, chords, "....x.......x...", "skank", lambda n, l: ins.guitar(rng(n[0]), n, 0.16, bright=0.85, strum=0.003, mute=True),
         low=60, count=3, gain=1.1, pan=-0.45)
    comp(s, chords, "..x...x...x...x.", "bubble", lambda n, l: ins.organ(rng(n[0]), n, 0.18, percussion=False),
         low=55, count=3, gain=0.45, pan=0.45)
    line = melody(random, chords, 12, 4, 9, "minor_pentatonic", 64, 79, QUARTERS, form="ABA", rest_chance=0.25)
    lead_line(s, line, "melodica", lambda n, l: ins.lead(rng(n), n, l, shape="square", vibrato=0.008), gain=0.55, pan=0.1)
    return s


@song("techno")
def techno(random):
    s = Song(126, 16)
    chords = progression("Am | Am | F | G | Am | Am | F | G | Am | Am | F | G | Am | Am | F | G")
    drums(s, random, [
        ("x...x...x...x...", "kick_hard", 1.0, 0.0, 1),
        ("..x...x...x...x.", "open_hat", 0.3, 0.15, 2),
        ("oxooox.oooxoo.xo", "hat", 0.22, -0.2, 4),
        ("....x.......x...", "clap", 1.0, 0.0, 2),
    ])
    acid = "R . R R . 8 R . b3 . R 8 . R 5 ."
    accents = {0, 5, 8, 11}
    tokens = acid.split()
    for bar in range(16):
        chord = chords[bar][0]
        for step, token in enumerate(tokens):
            if token == ".":
                continue
            note = bass_note(chord, token, 2, chords, bar, 4)
            accent = step in accents
            s.play(("acid", note, accent), lambda n=note, a=accent: ins.acid(rng(n + a), n, 0.2, accent=a), bar, step * 0.25,
                   0.5 if accent else 0.38, 0.0)
    comp(s, chords, "x...............", "pad", lambda n, l: ins.pad(rng(n[0]), n, l * 2, attack=0.8, cutoff=1600.0, release=0.8),
         low=57, count=4, gain=0.35, pan=0.0, bars=range(0, 16, 2), hold=8.0)
    for bar in range(8, 16):
        chord = chords[bar][0]
        arp = chord.voicing(69, 3) + [chord.voicing(69, 3)[0] + 12]
        for step in range(16):
            note = arp[(step * 3) % 4]
            s.play(("arp", note), lambda n=note: ins.lead(rng(n), n, 0.16, shape="saw", vibrato=0.0), bar, step * 0.25,
                   0.3 if step % 4 else 0.4, 0.4 if step % 2 else -0.4)
    return s


@song("classical")
def classical(random):
    s = Song(84, 16, beats_per_bar=3)
    chords = progression("D | G | A | D | Bm | Em | A | D | G | D | Em | A | D | G | A7 | D")
    for bar in range(16):
        chord = chords[bar][0]
        low = chord.voicing(50, 3)
        figure = [low[0], low[2], low[1], low[2], low[1], low[2]]
        for k, note in enumerate(figure):
            s.play(("harpsichord", note), lambda n=note: ins.harpsichord(rng(n), n, 0.9), bar, k * 0.5, 0.3, -0.35)
        root = chord.bass(2)
        s.play(("cello", root), lambda n=root: ins.upright_bass(rng(n), n, 1.4), bar, 0, 0.7, -0.1)
    comp(s, chords, "x..", "viola", lambda n, l: ins.pad(rng(n[0]), n, l, attack=0.4, cutoff=1500.0, release=0.3),
         low=57, count=3, gain=0.3, pan=0.3)
    line = melody(random, chords, 16, 3, 2, "major", 69, 86, WALTZ, form="ABAC", rest_chance=0.05)
    lead_line(s, line, "violin", lambda n, l: ins.bowed(rng(n), n, l + 0.05), gain=0.65, pan=0.2)
    return s


@song("ingame1")
def ingame1(random):
    s = Song(96, 16, swing=0.6)
    chords = progression("Fmaj7 | Em7 A7 | Dm7 | Gm7 C7 | Fmaj7 | Bbmaj7 | Gm7 | C7 | Am7 | D7 | Gm7 | C7 | Fmaj7 | Dm7 | Gm7 | C9")
    drums(s, random, [
        ("x.xxx.xx", "ride", 0.28, 0.3, 3),
        ("..x...x.", "brush", 0.35, -0.1, 2),
        ("x.......", "kick_soft", 0.3, 0.0, 1),
    ])
    walking_bass(s, chords, random, "walk", lambda n, l: ins.upright_bass(rng(n), n, l * 1.3), gain=1.5)
    patterns = ["x.....x.", "..x...x.", "x..x....", ".x....x."]
    for bar in range(16):
        comp(s, chords, patterns[bar % len(patterns)], "rhodes", lambda n, l: ins.rhodes(rng(n[0]), n, max(l, 0.8)),
             low=57, count=4, gain=0.6, pan=-0.3, hold=1.5, bars=[bar])
    line = melody(random, chords, 16, 4, 5, "major", 65, 81, QUARTERS + EIGHTHS[:2], form="ABAC", rest_chance=0.3)
    lead_line(s, line, "vibes", lambda n, l: ins.vibes(rng(n), n, max(l, 1.0) + 0.5), gain=0.4, pan=0.3)
    return s


@song("ingame2")
def ingame2(random):
    s = Song(112, 16, swing=0.2, swing_grid=16)
    chords = progression("G7 | G7 | C7 | G7 | D7 | C7 | G7 | D7 | G7 | G7 | C7 | G7 | D7 | C7 | G7 | D7")
    drums(s, random, [
        ("x.....x...x.x...", "kick_round", 0.9, 0.0, 1),
        ("....x..o....x...", "snare_tight", 1.05, 0.0, 2),
        ("xoxoxoxoxoxoxoxo", "hat", 0.22, 0.25, 4),
        ("....x.......x...", "tambourine", 0.3, -0.4, 2),
    ])
    bassline(s, chords, "R . . 8 . . R . 5 . 7 . 8 . 5 .", "funk", lambda n, l: ins.electric_bass(rng(n), n, l, bright=0.8), gain=0.64)
    comp(s, chords, "..x..x....x..x..", "clav", lambda n, l: _clav_chord(n), low=60, count=3, gain=0.64, pan=-0.4)
    comp(s, chords, "x...............", "organ", lambda n, l: ins.organ(rng(n[0]), n, l, percussion=False),
         low=55, count=4, gain=0.3, pan=0.3)
    line = melody(random, chords, 16, 4, 7, "blues", 67, 82, EIGHTHS, form="ABAB", rest_chance=0.2)
    lead_line(s, line, "organ_lead", lambda n, l: ins.organ(rng(n), (n,), l + 0.05), gain=0.85, pan=0.15)
    return s


def _clav_chord(notes):
    random = rng(notes[0])
    out = ins.clav(random, notes[0], 0.2)
    for n in notes[1:]:
        other = ins.clav(random, n, 0.2)
        for i in range(len(out)):
            out[i] += other[i]
    return out


# --- mastering ---------------------------------------------------------------

TARGET_DB = -18.0
KNEE = 0.8
CEILING = 0.92
MOST_LIMITING = 1.25


def weighted_rms(left, right):
    total = 0.0
    for buf in (left, right):
        total += sum(x * x for x in k_weighted(buf))
    return math.sqrt(total / (2 * len(left)))


def soft_limit(buf):
    """Bends peaks above the knee smoothly towards the ceiling, leaving room
    for the encoder's overshoot, instead of clipping them."""
    room = CEILING - KNEE
    for i in range(len(buf)):
        x = buf[i]
        a = abs(x)
        if a > KNEE:
            y = KNEE + room * math.tanh((a - KNEE) / room)
            buf[i] = y if x > 0 else -y
    return buf


def remove_dc(buf):
    """Centres a loop on zero. A loop's mean is its DC offset: it costs
    headroom and makes the speaker jump when the music starts or stops.
    Taking the mean of a whole loop leaves no seam where it repeats."""
    mean = sum(buf) / len(buf)
    for i in range(len(buf)):
        buf[i] -= mean
    return buf


def master(mix, folder, name):
    """Room reverb over three copies of the loop (the middle one keeps the
    tails of the one before), then loudness and a soft ceiling; the loop is
    centred before the reverb and again after the ceiling, which bends an
    uneven wave's peaks unevenly."""
    left, right = remove_dc(mix.left), remove_dc(mix.right)
    scale = 0.5 / max(peak(left), peak(right), 1e-9)
    left = array("d", [x * scale for x in left])
    right = array("d", [x * scale for x in right])
    n = len(left)
    dry = folder / f"{name}-dry.wav"
    wet = folder / f"{name}-wet.wav"
    write_wav(dry, [left * 3, right * 3])
    subprocess.run(["sox", "-R", str(dry), str(wet), "reverb", "22", "45", "60", "80", "8"], check=True)
    wl, wr = read_wav(wet)
    left, right = wl[n:2 * n], wr[n:2 * n]
    gain = 10 ** (TARGET_DB / 20.0) / max(weighted_rms(left, right), 1e-9)
    # A bass-heavy mix reaches the target only by squashing its peaks: stop
    # short of that and let it be a little quieter.
    gain = min(gain, MOST_LIMITING * KNEE / max(peak(left), peak(right), 1e-9))
    for buf in (left, right):
        for i in range(len(buf)):
            buf[i] *= gain
        remove_dc(soft_limit(buf))
    return left, right


def main():
    out = pathlib.Path(sys.argv[1])
    wanted = sys.argv[2:] or list(SONGS)
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch)
        for name in SONGS:
            if name not in wanted:
                continue
            s = SONGS[name](rng(zlib.crc32(name.encode())))
            left, right = master(s.render(), folder, name)
            final = folder / f"{name}.wav"
            write_wav(final, [left, right])
            target = out / f"{name}.ogg"
            subprocess.run(["oggenc", "-Q", "-q", "1", "--serial", str(zlib.crc32(name.encode()) & 0x7FFFFFFF),
                            "-o", str(target), str(final)], check=True)
            print(f"{target.name} {len(left) / RATE:.1f}s {target.stat().st_size // 1024} KiB")


if __name__ == "__main__":
    main()
