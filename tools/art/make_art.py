#!/usr/bin/env python3
"""Draws every image and sprite file of the game into data/images/ and
data/sprites/ and writes the asset list fragments images.xml and sprites.xml
in tools/tables/assets/. Deterministic: the same files on every run."""

import shutil
import sys

import artlib
import buttons
import check_layout
import items
import pindle
import props
import registry
import scenes
import ui


def window_icon():
    c = artlib.Canvas(64, 64, 4)
    items.vinyl(c, 32, 32, 30, label=artlib.NEON_PINK, label_r=11, seed=64)
    registry.group("window icon (set by the platform layer; not an asset)")
    registry.image(None, c.result(), "icon.png")


def main():
    for folder in (artlib.IMAGES, artlib.SPRITES):
        shutil.rmtree(folder, ignore_errors=True)
    buttons.make_all()
    items.make_all()
    ui.make_all()
    props.make_all()
    pindle.make_all()
    scenes.make_all()
    window_icon()
    registry.write_asset_fragments()
    check_layout.check()
    print(f"{len(registry.listed_images())} images written to {artlib.IMAGES.relative_to(artlib.ROOT)}")


if __name__ == "__main__":
    sys.exit(main())
