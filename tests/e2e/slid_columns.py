#!/usr/bin/env python3
"""Counts the cell-wide columns of a screen whose lowest cells show, one to
four cells lower down, what an earlier picture of the screen showed there:
columns that slid down to the bottom edge between the two pictures.

    slid_columns.py EARLIER.png LATER.png CELL_SIZE

Prints the count. A column counts only when the cells it compares hold
something other than black and changed from the earlier picture, so a
still or empty column never counts, and nor does one redrawn in place.
"""
import subprocess
import sys

BAND_CELLS = 2  # the lowest whole cell rows compared
MAX_SHIFT = 4  # cells a column may have slid between the pictures


def load(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    width, height = (int(v) for v in size.stdout.split())
    pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return width, height, pixels


def main():
    earlier_path, later_path, cell = sys.argv[1], sys.argv[2], int(sys.argv[3])
    width, height, earlier = load(earlier_path)
    later_size = load(later_path)
    if later_size[:2] != (width, height):
        sys.exit("the pictures differ in size")
    later = later_size[2]

    def strip(pixels, x, top, rows):
        return b"".join(pixels[3 * ((top + y) * width + x):3 * ((top + y) * width + x + cell)] for y in range(rows))

    bottom = height // cell * cell
    band_top = bottom - BAND_CELLS * cell
    rows = BAND_CELLS * cell
    slid = 0
    for x in range(0, width - cell + 1, cell):
        now = strip(later, x, band_top, rows)
        if not any(now) or now == strip(earlier, x, band_top, rows):
            continue
        if any(now == strip(earlier, x, band_top - k * cell, rows) for k in range(1, MAX_SHIFT + 1)):
            slid += 1
    print(slid)


if __name__ == "__main__":
    main()
