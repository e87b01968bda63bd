#!/usr/bin/env python3
"""Checks the game's data files the way the game reads them.

Reads data/properties.xml, data/assets.xml and the string table of the
`language` property, and fails (exit status 1, with a list of every problem)
when a key the game's code reads is missing (the keys are taken from the
literal lookups in the C++ sources), a key is defined twice, an asset's file
is missing or has the wrong shape (button images: three looks side by side;
sprite files: well formed, their frames dividing the image; fonts: a 16 x 16
glyph grid and exactly 256 widths; samples: 44100 Hz WAV), a count does not
match its texts, a guide page does not fit its speech bubble, a text tells
the player to press a button by another name than its picture shows, a
bundled cover cannot be listed and split, a number property has no range
(min and max beside its value) or lies outside it, or two bundled covers of
a genre give records whose labels a player could take for each other
(printing how far apart they are).

    check_data.py REPOSITORY_ROOT"""

import math
import os
import pathlib
import re
import struct
import sys
import xml.etree.ElementTree as ET

SYSTEM_PYTHON = "/usr/bin/python3"
try:
    from PIL import Image, ImageChops, ImageStat
except ImportError:
    # The label check needs Pillow (python3-pil): run again under the
    # system's Python, which has it.
    if sys.executable != SYSTEM_PYTHON and os.path.exists(SYSTEM_PYTHON):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    raise

GENRES = ["rock", "jazz", "disco", "hiphop", "country", "reggae", "techno", "classical"]
MAX_STRING_LINE = 999
RARE_SLOTS = 16
# The guide's bubble: text centred in 285 pixels, at most five lines a page.
BUBBLE_WIDTH = 285
BUBBLE_LINES = 5
# Long but ordinary stand-ins for the placeholders of the guide's texts.
PLACEHOLDERS = {"PLAYERNAME": "Bartholomew Jr", "ARTISTNAME": "Aurelio Marrowdane piano",
                "ALBUMNAME": "Impromptus for a Lamplit Room", "VAR1": "gold records in every chute"}
GUIDE_TEXT = re.compile(r"^(pindle_|tutorial_|bonusRound_win$|bonusRound_lose$)")
# "press" followed by a name in capitals: a key or a button.
PRESSED_NAME = re.compile(r"\b[Pp]ress ([A-Z][A-Za-z]*(?: [A-Z][A-Za-z]*)*)")
KEY_NAMES = {"Esc", "Enter", "Backspace", "Alt"}
COVER_SIZE = (115, 115)
BUNDLED_COVERS = pathlib.Path("offlineDemo", "covers", "static")
# A record's label is its cover under the record mask. Labels are compared
# as the game draws the smallest of them (a single's record, at half size):
# the RMS difference over the label, 0 to 1, to the nearest other label of
# the genre must reach the floor.
LABEL_SCALE = 0.5
LABEL_FLOOR = 0.10

# The game's C++ sources: every .cpp and .h under the root but in these
# folders (and in build output and hidden folders).
NOT_SOURCES = {"tests", "bench", "tools", "data", "offlineDemo", "scripts"}
# Calls whose argument at a position is a key of the data: the resource
# manager's readers and the sources' own shorthands for them, and the
# engine's and controls' calls that take an asset key.
LOOKUPS = [
    (r"(?:get)?[Pp]roperty(?:Int|Float|Value|IntAsFloat)?|timerInterval", 0, "property"),
    (r"getAsset|addSpriteByKey|addHalo", 0, "asset"),
    (r"Button|SignalButton|CheckBox", 1, "asset"),
    (r"CheckBox", 2, "asset"),
    (r"getString", 0, "string"),
    (r"addFontByKey", 0, "font"),
]
# A font's key names two assets: its glyph picture and its width table.
FONT_PARTS = ["_bitmap", "_metrics"]
# Keys the code builds at run time from a literal prefix: their endings
# cannot be read from the code, so they are listed here.
GENRES = ["rock", "jazz", "disco", "hiphop", "country", "reggae", "techno", "classical"]
RUN_TIME_KEYS = {
    ("property", "unlockGoal"): [f"unlockGoal{n}" for n in range(9)],
    ("property", "record_col"): [f"record_col{n}_x" for n in range(3)],
    ("string", "pindle_tip"): lambda properties: numbered("pindle_tip", properties, "tipCount"),
    ("string", "pindle_rareRecord"): lambda properties: numbered("pindle_rareRecord", properties, "rareRecordMessages"),
    ("property", "listID_"): [f"listID_{genre}" for genre in GENRES + ["rare"]],
    ("asset", "crate_"): [f"crate_{n}" for n in range(4)],
    ("asset", "crate_front_"): [f"crate_front_{n}" for n in range(4)],
    ("asset", "crate_records_"): [f"crate_records_{n}" for n in range(11)],
    ("asset", "organ_"): [f"organ_{n}" for n in range(1, 13)],
    ("asset", "genreIcon_"): [f"genreIcon_{genre}" for genre in GENRES],
    ("string", "bonusRound_prize_"): [f"bonusRound_prize_{prize}" for prize in
                                      ["gold", "platinum", "clocks", "platinum45adapter", "45adapters", "turntables"]],
}


def numbered(prefix, properties, count_key):
    """prefix1 to prefixN, N the property count_key (none when it is missing)."""
    count = properties.get(count_key, {}).get("value", "0")
    return [f"{prefix}{n}" for n in range(1, int(count) + 1)] if count.isdigit() else []


# A data file the code opens by a fixed path.
FIXED_FILE = re.compile(r"^(?:data\\)?(?:images|sprites|fonts|sounds|music)\\[^\\]\S*\.\w+$")
LITERAL = re.compile(r'"((?:\\.|[^"\\])*)"')
COMMENT_OR_LITERAL = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)


class Report:
    def __init__(self):
        self.sections = {}

    def add(self, section, message):
        self.sections.setdefault(section, []).append(message)

    def failed(self):
        return bool(self.sections)

    def print(self):
        for section, messages in self.sections.items():
            print(f"{section} ({len(messages)}):")
            for message in messages:
                print(f"  {message}")


# --- reading, as the game does -------------------------------------------------

def read_table(path, root_name, report):
    """Every child of the root element is an entry with name and value; a
    later entry replaces an earlier one (which the check reports)."""
    table = {}
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        report.add("Unreadable tables", f"{path.name}: {error}")
        return table
    if root.tag != root_name:
        report.add("Unreadable tables", f"{path.name}: the root element is {root.tag}, not {root_name}")
        return table
    for entry in root:
        name, value = entry.get("name"), entry.get("value")
        if name is None or value is None:
            report.add("Unreadable tables", f"{path.name}: an entry without name or value")
            continue
        if name in table:
            report.add("Keys defined twice", f"{path.name}: {name}")
        table[name] = entry.attrib
    return table


def read_strings(path, report):
    table = {}
    try:
        data = path.read_bytes()
    except OSError:
        report.add("Unreadable tables", f"{path}: no string table")
        return table
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    for number, raw in enumerate(lines, 1):
        line = raw[:-1] if raw.endswith(b"\r") else raw
        if len(line) > MAX_STRING_LINE:
            report.add("Strings", f"line {number} is longer than {MAX_STRING_LINE} characters: the game stops reading there")
            break
        text = line.decode("cp1252", errors="replace")
        key, comma, value = text.partition(",")
        if key in table:
            report.add("Keys defined twice", f"strings.txt: {key}")
        table[key] = (value if comma else text).replace("\\n", "\n")
    return table


def resolve(root, written):
    """A data path written with backslashes, found case-insensitively like
    the game does; None when there is no such file."""
    path = root
    for part in [p for p in written.replace("\\", "/").split("/") if p]:
        exact = path / part
        if exact.exists():
            path = exact
            continue
        matches = [c for c in path.iterdir() if c.name.lower() == part.lower()] if path.is_dir() else []
        if not matches:
            return None
        path = matches[0]
    return path if path.is_file() else None


def resolve_fixed(root, written):
    """A file the game opens by a fixed path: under data/ or from the root."""
    return resolve(root / "data", written) or resolve(root, written)


def head(path, count):
    with path.open("rb") as f:
        return f.read(count)


# --- the keys the code reads --------------------------------------------------------

def source_files(root):
    for folder, subfolders, files in os.walk(root):
        top = pathlib.Path(folder) == root
        subfolders[:] = sorted(d for d in subfolders if not d.startswith((".", "build"))
                               and not (top and d in NOT_SOURCES))
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield pathlib.Path(folder, name)


def without_comments(code):
    """The code with its comments blanked (line breaks kept)."""
    def blank(match):
        text = match.group()
        return text if text[0] in "\"'" else re.sub(r"[^\n]", " ", text)
    return COMMENT_OR_LITERAL.sub(blank, code)


def call_arguments(code, open_paren):
    """The top-level arguments of the call whose "(" is at open_paren."""
    arguments, depth, start, i = [], 0, open_paren + 1, open_paren + 1
    while i < len(code):
        ch = code[i]
        literal = COMMENT_OR_LITERAL.match(code, i) if ch in "\"'" else None
        if literal:
            i = literal.end()
            continue
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            if depth == 0:
                return arguments + [code[start:i].strip()]
            depth -= 1
        elif ch == "," and depth == 0:
            arguments.append(code[start:i].strip())
            start = i + 1
        i += 1
    return arguments


def unescape(literal):
    return re.sub(r"\\(.)", r"\1", literal)


def lookups_in(code):
    """(kind, key, built from a prefix?, position) of each literal lookup in
    a source's code, and ("file", path, False, position) of each data file it
    opens by a fixed path."""
    for pattern, position, kind in LOOKUPS:
        for call in re.finditer(rf"\b(?:{pattern})\s*>?\s*\(", code):
            arguments = call_arguments(code, call.end() - 1)
            if len(arguments) <= position:
                continue
            optional = kind == "property" and arguments[position + 1:position + 2] == ["true"]
            literal = LITERAL.match(arguments[position])
            if literal is None or optional:
                continue
            rest = arguments[position][literal.end():].strip()
            if rest and not rest.startswith("+"):
                continue
            key = unescape(literal.group(1))
            if kind == "font":
                for part in FONT_PARTS:
                    yield "asset", key + part, bool(rest), call.start()
            else:
                yield kind, key, bool(rest), call.start()
    for literal in LITERAL.finditer(code):
        if FIXED_FILE.match(unescape(literal.group(1))):
            yield "file", unescape(literal.group(1)), False, literal.start()


def code_lookups(root):
    """What the sources read by a literal: {(kind, key): where} for keys and
    fixed-path files, and {(kind, prefix): where} for keys built at run time
    from a literal prefix."""
    keys, prefixes = {}, {}
    for path in source_files(root):
        code = without_comments(path.read_text(encoding="utf-8", errors="replace"))
        for kind, key, built, pos in lookups_in(code):
            where = f"{path.relative_to(root)}:{code.count(chr(10), 0, pos) + 1}"
            (prefixes if built else keys).setdefault((kind, key), where)
    return keys, prefixes


def required_keys(root, properties, report):
    """Every key the code reads, with where it reads it; the keys built at
    run time come from RUN_TIME_KEYS, which must cover every such prefix."""
    keys, prefixes = code_lookups(root)
    for (kind, prefix), where in sorted(prefixes.items()):
        listed = RUN_TIME_KEYS.get((kind, prefix))
        if listed is None:
            report.add("Keys built at run time", f'{where}: {kind} "{prefix}" + ...: list its keys in RUN_TIME_KEYS')
            continue
        for key in listed(properties) if callable(listed) else listed:
            keys.setdefault((kind, key), where)
    for kind, prefix in sorted(set(RUN_TIME_KEYS) - set(prefixes)):
        report.add("Keys built at run time", f'RUN_TIME_KEYS lists {kind} "{prefix}", which the code no longer builds')
    return keys


# --- file shapes ---------------------------------------------------------------

def image_size(path):
    """(width, height) of a PNG, JPEG or GIF, read from its header."""
    data = path.read_bytes()
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        return struct.unpack(">II", data[16:24])
    if data[:6] in (b"GIF87a", b"GIF89a"):
        return struct.unpack("<HH", data[6:10])
    if data[:2] == b"\xff\xd8":
        i = 2
        while i + 9 < len(data):
            if data[i] != 0xFF:
                i += 1
                continue
            marker = data[i + 1]
            if marker in (0xD8, 0x01) or 0xD0 <= marker <= 0xD7:
                i += 2
                continue
            length = struct.unpack(">H", data[i + 2:i + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF):
                height, width = struct.unpack(">HH", data[i + 5:i + 9])
                return width, height
            i += 2 + length
    return None


def is_jpeg(path):
    return head(path, 2) == b"\xff\xd8"


def leading_int(text):
    match = re.match(r"\s*[+-]?\d+", text or "")
    return int(match.group()) if match else 0


def sprite_frame_counts(path):
    """The frame count of each animation of a sprite file, read as the game
    reads it; raises ValueError with the reason when it is malformed."""
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        raise ValueError(f"cannot be parsed ({error})")
    if root.tag != "sprite" or root.get("animations") is None:
        raise ValueError("has no sprite element with an animations count")
    animations = leading_int(root.get("animations"))
    if animations < 1:
        raise ValueError("has no animations")
    counts = []
    for a in range(1, animations + 1):
        animation = root.find(f"animation{a}")
        if animation is None or any(animation.get(attr) is None for attr in ("file", "repeat", "frames")):
            raise ValueError(f"lacks animation{a} or one of its attributes file, repeat, frames")
        frames = leading_int(animation.get("frames"))
        if frames < 1:
            raise ValueError(f"animation{a} has no frames")
        for f in range(1, frames + 1):
            frame = animation.find(f"frame{f}")
            if frame is None or frame.get("steps") is None:
                raise ValueError(f"animation{a} lacks frame{f} or its steps")
        counts.append(frames)
    return counts


def wav_rate(path):
    data = head(path, 64)
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return None
    i = 12
    while i + 8 <= len(data):
        chunk, size = data[i:i + 4], struct.unpack("<I", data[i + 4:i + 8])[0]
        if chunk == b"fmt ":
            return struct.unpack("<I", data[i + 12:i + 16])[0]
        i += 8 + size
    return None


# --- the checks --------------------------------------------------------------------

def check_required(required, properties, assets, strings, root, report):
    for (kind, key), where in sorted(required.items()):
        if kind == "property" and key not in properties:
            report.add("Missing properties", f"{key} (read at {where})")
        elif kind == "asset" and key not in assets:
            report.add("Missing assets", f"{key} (read at {where})")
        elif kind == "string" and not strings.get(key):
            report.add("Missing strings", f"{key} (read at {where})")
        elif kind == "file" and not resolve_fixed(root, key):
            report.add("Missing fixed files", f"{key} (opened at {where})")


def check_assets(assets, root, report):
    for key, attributes in sorted(assets.items()):
        path = resolve(root, attributes["value"])
        if path is None:
            report.add("Asset files missing", f"{key}: {attributes['value']}")
            continue
        if attributes.get("preload") == "true" and attributes.get("type") != "image":
            report.add("Assets", f"{key}: only images are preloaded")
        if key.startswith("button_") or key == "radioButton":
            size = image_size(path)
            if size is None:
                report.add("Button images", f"{key}: {path.name} is no image")
            elif size[0] % 3:
                report.add("Button images", f"{key}: width {size[0]} does not hold three looks side by side")
        if attributes["value"].lower().endswith(".xml"):
            check_sprite_file(key, path, assets, root, report)
        if attributes.get("type") == "sound" and wav_rate(path) != 44100:
            report.add("Samples", f"{key}: {path.name} is not a 44100 Hz WAV file")


def check_sprite_file(key, path, assets, root, report, image=None):
    try:
        counts = sprite_frame_counts(path)
    except ValueError as reason:
        report.add("Sprite files", f"{key}: {path.name} {reason}")
        return
    if image is None:
        image_key = key[len("sprite_"):] if key.startswith("sprite_") else None
        if image_key not in assets:
            report.add("Sprite files", f"{key}: no image asset {image_key} for its frames")
            return
        image = resolve(root, assets[image_key]["value"])
    size = image_size(image) if image else None
    if size is None:
        return
    for number, frames in enumerate(counts, 1):
        if size[0] % frames:
            report.add("Sprite files", f"{key}: animation{number}'s {frames} frames do not divide {image.name}'s width {size[0]}")


def check_fixed_sprite(root, report):
    sprite = resolve_fixed(root, "sprites\\textBoxCursor.xml")
    image = resolve_fixed(root, "images\\controls\\textBoxCursor.png")
    if sprite and image:
        check_sprite_file("sprites\\textBoxCursor.xml", sprite, {}, root, report, image)


def check_fonts(assets, root, report):
    names = {m.group(1) for m in (re.match(r"^font_(.+)_(metrics|bitmap)$", k) for k in assets) if m}
    for name in sorted(names):
        metrics, bitmap = assets.get(f"font_{name}_metrics"), assets.get(f"font_{name}_bitmap")
        if metrics is None or bitmap is None:
            report.add("Fonts", f"font_{name}: needs both _metrics and _bitmap")
            continue
        metrics_path = resolve(root, metrics["value"])
        if metrics_path and metrics_path.stat().st_size != 256:
            report.add("Fonts", f"font_{name}_metrics: {metrics_path.stat().st_size} bytes, not 256")
        bitmap_path = resolve(root, bitmap["value"])
        size = image_size(bitmap_path) if bitmap_path else None
        if bitmap_path and (size is None or size[0] % 16 or size[1] % 16 or 0 in size):
            report.add("Fonts", f"font_{name}_bitmap: {bitmap_path.name} is not a 16 x 16 grid of cells")


def check_record_label(assets, root, report):
    """A record's label is its cover's picture through record_mask, laid on
    the vinyl by the same corner: the mask and the vinyls are cover-sized."""
    pictures = {"images\\record_mask.png": resolve_fixed(root, "images\\record_mask.png")}
    for key in ("record", "record_scratched", "goldRecord", "platinumRecord"):
        if key in assets:
            pictures[key] = resolve(root, assets[key]["value"])
    for name, path in pictures.items():
        if path and image_size(path) != COVER_SIZE:
            report.add("Record label", f"{name}: not {COVER_SIZE[0]} x {COVER_SIZE[1]}, so the label misses the vinyl's middle")


def int_property(properties, key):
    return leading_int(properties[key]["value"]) if key in properties else None


def check_counts(properties, strings, report):
    for count_key, prefix in (("tipCount", "pindle_tip"), ("rareRecordMessages", "pindle_rareRecord")):
        count = int_property(properties, count_key)
        if count is None:
            continue
        if count < 1:
            report.add("Counts", f"{count_key} is {count}: the guide draws from 1 to it")
        for n in range(1, count + 1):
            if not strings.get(f"{prefix}{n}"):
                report.add("Counts", f"{count_key} is {count} but {prefix}{n} has no text")
        if strings.get(f"{prefix}{count + 1}"):
            report.add("Counts", f"{prefix}{count + 1} exists but {count_key} is {count}: it is never said")
    rare = int_property(properties, "maxRareRecords")
    if rare is not None and not 1 <= rare <= RARE_SLOTS:
        report.add("Counts", f"maxRareRecords is {rare}; the rare-records display has {RARE_SLOTS} slots")
    if int_property(properties, "unlockGoal0") not in (None, 0):
        report.add("Counts", "unlockGoal0 must be 0: every profile starts at the first stage")


PLAIN_NUMBER = re.compile(r"^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$")


def check_ranges(properties, report):
    """Every property holding a number has the range the game can play
    beside it, and its value lies inside; the game refuses to start
    otherwise."""
    for key, attributes in sorted(properties.items()):
        value, low, high = attributes["value"], attributes.get("min"), attributes.get("max")
        if low is None and high is None:
            if PLAIN_NUMBER.match(value):
                report.add("Number ranges", f"{key} holds a number ({value}) but has no min and max")
            continue
        if not all(PLAIN_NUMBER.match(bound or "") for bound in (low, high)) or float(low) > float(high):
            report.add("Number ranges", f'{key}: min="{low}" max="{high}" is not two numbers, the smaller first')
        elif not PLAIN_NUMBER.match(value) or not float(low) <= float(value) <= float(high):
            report.add("Number ranges", f"{key} is {value}, not a number from {low} to {high}")


def check_music(properties, root, report):
    for key, attributes in sorted(properties.items()):
        if key.startswith("music_") and resolve(root, attributes["value"]) is None:
            report.add("Music files missing", f"{key}: {attributes['value']}")


def text_width(text, widths):
    return sum(widths[b] if widths[b] < 128 else widths[b] - 256 for b in text.encode("cp1252", errors="replace"))


def wrapped_lines(text, widths, limit):
    lines = 0
    for paragraph in text.split("\n"):
        line = ""
        for word in paragraph.split(" "):
            trial = f"{line} {word}" if line else word
            if text_width(trial, widths) > limit and line:
                lines += 1
                line = word
            else:
                line = trial
        lines += 1
    return lines


def check_guide_pages(strings, assets, root, report):
    metrics = assets.get("font_speech_metrics")
    path = resolve(root, metrics["value"]) if metrics else None
    if path is None or path.stat().st_size != 256:
        return
    widths = path.read_bytes()
    for key, text in sorted(strings.items()):
        if not GUIDE_TEXT.match(key):
            continue
        for name, value in PLACEHOLDERS.items():
            text = text.replace(name, value)
        for number, page in enumerate(text.split("|"), 1):
            lines = wrapped_lines(page, widths, BUBBLE_WIDTH)
            if lines > BUBBLE_LINES:
                report.add("Guide pages", f"{key} page {number} takes {lines} lines; the bubble holds {BUBBLE_LINES}")


def button_captions(root):
    """The captions the button pictures are drawn with (their generator's
    capital-letter texts)."""
    source = root / "tools" / "art" / "buttons.py"
    if not source.exists():
        return None
    return set(re.findall(r'"([A-Z][A-Z ]*[A-Z])"', source.read_text(encoding="utf-8")))


def check_button_names(strings, root, report):
    """A text that tells the player to press something names a key or a
    button as its picture reads."""
    captions = button_captions(root)
    if captions is None:
        return
    for key, text in sorted(strings.items()):
        for name in PRESSED_NAME.findall(text):
            if name not in KEY_NAMES and name.upper() not in captions:
                report.add("Button names", f"{key} says press {name}: no key and no button reads so")


def split_cover_name(name):
    """The game's split of "Artist - Album - Third.jpg" on the file name."""
    first = name.find("-")
    second = name.find("-", first + 1) if first >= 0 else -1
    dot = name.find(".", second + 1) if second >= 0 else -1
    if min(first, second, dot) < 0:
        return None
    return name[:first - 1], name[first + 2:second - 1], name[second + 2:dot]


def check_covers(properties, root, report):
    if int_property(properties, "cheat_offlineDemo") in (None, 0):
        return
    static = root / "offlineDemo" / properties.get("folder_static_covers", {"value": ""})["value"].replace("\\", "/")
    rare_needed = int_property(properties, "maxRareRecords") or 1
    for folder in GENRES + ["rare"]:
        covers = sorted(p for p in (static / folder).glob("*") if re.search(r"\.(jpg|png|gif)", p.name))
        needed = rare_needed if folder == "rare" else 1
        if len(covers) < needed:
            report.add("Bundled covers", f"{folder}: {len(covers)} covers, the game needs at least {needed}")
        for cover in covers:
            parts = split_cover_name(cover.name)
            if parts is None or not all(p.strip() for p in parts):
                report.add("Bundled covers", f"{folder}/{cover.name}: the name does not split into artist, album and id")
            elif len(parts[0]) > 25 or len(parts[1]) > 40:
                report.add("Bundled covers", f"{folder}/{cover.name}: artist or album longer than the service writes")
            if not is_jpeg(cover) or image_size(cover) != COVER_SIZE:
                report.add("Bundled covers", f"{folder}/{cover.name}: not a {COVER_SIZE[0]} x {COVER_SIZE[1]} JPEG")


class LabelView:
    """A cover as a falling record's label shows it: under the record mask,
    shrunk to LABEL_SCALE."""

    def __init__(self, mask_path):
        mask = Image.open(mask_path).getchannel("A")
        self.box = mask.getbbox()
        side = round((self.box[2] - self.box[0]) * LABEL_SCALE)
        self.mask = mask.crop(self.box).resize((side, side), Image.BOX)
        self.inside = self.mask.point(lambda a: 255 if a else 0)

    def of(self, cover_path):
        with Image.open(cover_path) as cover:
            small = cover.convert("RGB").crop(self.box).resize(self.mask.size, Image.BOX)
        return Image.composite(small, Image.new("RGB", small.size), self.mask)

    def distance(self, a, b):
        stat = ImageStat.Stat(ImageChops.difference(a, b), self.inside)
        return math.sqrt(sum(stat.sum2) / (3 * stat.count[0])) / 255


def check_labels(root, report):
    """Each bundled cover's label against the nearest other label of its
    genre; returns the figures, one line per genre."""
    mask = resolve_fixed(root, "images\\record_mask.png")
    if mask is None:
        return []
    view = LabelView(mask)
    figures = []
    for folder in GENRES + ["rare"]:
        covers = sorted((root / BUNDLED_COVERS / folder).glob("*.jpg"))
        labels = [view.of(cover) for cover in covers]
        nearest = []
        for i, label in enumerate(labels):
            distance, j = min((view.distance(label, other), j) for j, other in enumerate(labels) if j != i)
            nearest.append(distance)
            if distance < LABEL_FLOOR and i < j:
                report.add("Record labels", f"{folder}: {covers[i].name} and {covers[j].name} are "
                                            f"{distance:.1%} apart (floor {LABEL_FLOOR:.0%})")
        if len(nearest) > 1:
            figures.append(f"  {folder:<10} {len(nearest)} covers, nearest {min(nearest):5.1%}, "
                           f"median {sorted(nearest)[len(nearest) // 2]:5.1%}")
    return figures


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = pathlib.Path(sys.argv[1]).resolve()
    report = Report()
    properties = read_table(root / "data" / "properties.xml", "properties", report)
    assets = read_table(root / "data" / "assets.xml", "assets", report)
    language = properties.get("language", {}).get("value")
    if language is None:
        report.add("Missing properties", "language (the strings cannot be read)")
        strings = {}
    else:
        strings = read_strings(root / "data" / language / "strings.txt", report)
    check_required(required_keys(root, properties, report), properties, assets, strings, root, report)
    check_assets(assets, root, report)
    check_fixed_sprite(root, report)
    check_fonts(assets, root, report)
    check_record_label(assets, root, report)
    check_counts(properties, strings, report)
    check_ranges(properties, report)
    check_music(properties, root, report)
    check_guide_pages(strings, assets, root, report)
    check_button_names(strings, root, report)
    check_covers(properties, root, report)
    figures = check_labels(root, report)
    print(f"Record labels (RMS to the nearest other label of the genre, at {LABEL_SCALE:g} size; "
          f"floor {LABEL_FLOOR:.0%}):")
    print("\n".join(figures))
    if report.failed():
        report.print()
        sys.exit(1)
    print(f"Data check passed: {len(properties)} properties, {len(assets)} assets, {len(strings)} strings.")


if __name__ == "__main__":
    main()
