#!/usr/bin/env python3
"""Paints the album covers bundled for offline play: for each of the eight
genres a shelf of covers in that genre's own look, and a set of rare records
(a genre look in a gold frame with a seal). Each is a 115 x 115 JPEG at
quality 100, named "Artist - Album - ASIN.jpg" as the covers service names
its cache files, with invented artists, titles and ASIN-like ids.

    make_covers.py STATIC_COVERS_FOLDER"""

import dataclasses
import math
import pathlib
import random
import sys
import zlib

from PIL import Image, ImageChops, ImageDraw, ImageStat

import names
from drawing import PER_GENRE, SIZE, Album, S
from looks import STYLES, rare

GENRES = ["rock", "jazz", "disco", "hiphop", "country", "reggae", "techno", "classical"]
FORBIDDEN = '/\\:*?"<>|'
# The covers service cuts the artist and the album to these lengths in its
# file names; a bundled name must fit, or its cover would show a cut word.
ARTIST_CUT = 25
ALBUM_CUT = 40
RECORD_MASK = pathlib.Path(__file__).resolve().parents[2] / "data" / "images" / "record_mask.png"
# Labels are compared as the game draws the smallest of them: a single's
# record is drawn at half size.
LABEL_SCALE = 0.5
# A cover is painted again, its hue nudged, while its label stands closer
# than this to an earlier label of its genre (RMS over the label, 0 to 1);
# tests/data/check_data.py holds the covers to a lower floor.
SPREAD = 0.13
VARIANTS = 8


def cover_file_name(artist, title, asin):
    """The covers service's rule: artist cut to 25 characters and title to
    40, hyphens turned into blanks, joined by " - ", forbidden characters
    blanked."""
    parts = [artist[:ARTIST_CUT], title[:ALBUM_CUT], asin]
    name = " - ".join(p.replace("-", " ") for p in parts) + ".jpg"
    for ch in FORBIDDEN:
        name = name.replace(ch, " ")
    return name


def make_asin(random_, used):
    alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789"
    while True:
        asin = "B0" + "".join(random_.choice(alphabet) for _ in range(8))
        if asin not in used:
            used.add(asin)
            return asin


class LabelView:
    """A cover as a record's label shows it: the middle disc of the record
    mask, shrunk to the smallest size the game draws it at."""

    def __init__(self):
        mask = Image.open(RECORD_MASK).getchannel("A")
        self.box = mask.getbbox()
        side = round((self.box[2] - self.box[0]) * LABEL_SCALE)
        self.mask = mask.crop(self.box).resize((side, side), Image.BOX)
        self.inside = self.mask.point(lambda a: 255 if a else 0)

    def of(self, cover):
        small = cover.crop(self.box).resize(self.mask.size, Image.BOX)
        return Image.composite(small, Image.new("RGB", small.size), self.mask)

    def distance(self, a, b):
        stat = ImageStat.Stat(ImageChops.difference(a, b), self.inside)
        return math.sqrt(sum(stat.sum2) / (3 * stat.count[0])) / 255


def paint(genre, album, style=None):
    """A cover of a genre (or a rare one in the look of style), seeded by its
    names and variant."""
    r = random.Random(zlib.crc32((album.artist + album.title).encode()) + album.variant)
    img = Image.new("RGB", (S, S))
    draw = ImageDraw.Draw(img)
    if genre == "rare":
        img = rare(img, draw, r, album, style)
    else:
        img = STYLES[genre](img, draw, r, album)
    return img.convert("RGB").resize((SIZE, SIZE), Image.LANCZOS)


def paint_apart(genre, album, style, view, labels):
    """The first variant of the cover whose label stands SPREAD apart from
    the labels painted so far (else the one farthest apart); its label joins
    them."""
    best = None
    for variant in range(VARIANTS):
        image = paint(genre, dataclasses.replace(album, variant=variant), style)
        label = view.of(image)
        apart = min((view.distance(label, other) for other in labels), default=1.0)
        if best is None or apart > best[0]:
            best = (apart, image, label)
        if apart >= SPREAD:
            break
    labels.append(best[2])
    return best[1]


def write_cover(root, genre, image, album, asin):
    """Saves a cover into root/genre/ under the covers service's file name."""
    if len(album.artist) > ARTIST_CUT or len(album.title) > ALBUM_CUT:
        raise SystemExit(f"{album.artist} - {album.title}: longer than the covers service's names "
                         f"({ARTIST_CUT} characters of artist, {ALBUM_CUT} of album)")
    # Quality 100, as the covers service writes its cache.
    image.save(root / genre / cover_file_name(album.artist, album.title, asin), "JPEG", quality=100)


def main():
    root = pathlib.Path(sys.argv[1])
    used = set()
    ids = random.Random(20240611)
    for genre in GENRES + ["rare"]:
        folder = root / genre
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("*.jpg"):
            old.unlink()
    view = LabelView()
    shelves = [(genre, names.albums(genre, PER_GENRE, random.Random(zlib.crc32(genre.encode()))),
                [None] * PER_GENRE) for genre in GENRES]
    shelves.append(("rare", names.RARE_RECORDS, names.RARE_STYLES))
    for genre, pairs, styles in shelves:
        labels = []
        for k, ((artist, title), style) in enumerate(zip(pairs, styles)):
            album = Album(artist, title, k)
            write_cover(root, genre, paint_apart(genre, album, style, view, labels), album, make_asin(ids, used))
        print(f"{genre}: {len(pairs)} covers")


if __name__ == "__main__":
    main()
