#!/usr/bin/env python3
"""Measures the width of the rain's cells in a screenshot: glyphs stand in
columns one cell wide, each drawn inside its cell, so the green on the
screen, summed down each pixel column, repeats across at the cell's width.

    cell_pitch.py SHOT.png [SMALLEST LARGEST]

Prints the repeat in pixels, the shortest one between SMALLEST and LARGEST
(default 6 and 140) that matches the picture nearly as well as the best
(a repeat of two cells matches as well as one of one).
"""
import subprocess
import sys


def green_profile(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    width, height = (int(v) for v in size.stdout.split())
    pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    profile = [0] * width
    for y in range(height):
        row = 3 * width * y
        for x in range(width):
            r, g, b = pixels[row + 3 * x], pixels[row + 3 * x + 1], pixels[row + 3 * x + 2]
            if g > 48 and g > r + 16 and g > b + 16:
                profile[x] += 1
    return profile


def main():
    path = sys.argv[1]
    smallest, largest = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else (6, 140)
    profile = green_profile(path)
    mean = sum(profile) / len(profile)
    centred = [v - mean for v in profile]
    energy = sum(v * v for v in centred)
    if energy == 0:
        sys.exit("the picture holds no green")

    def match(lag):
        pairs = len(centred) - lag
        return sum(centred[x] * centred[x + lag] for x in range(pairs)) / energy * len(centred) / pairs

    scores = {lag: match(lag) for lag in range(smallest, largest + 1)}
    best = max(scores.values())
    if best < 0.2:
        sys.exit(f"no repeat across the picture (best match {best:.2f})")
    # The first peak that comes near the best: a local maximum.
    for lag in range(smallest + 1, largest):
        if scores[lag] >= 0.8 * best and scores[lag] >= scores[lag - 1] and scores[lag] >= scores[lag + 1]:
            print(lag)
            return
    print(max(scores, key=scores.get))


if __name__ == "__main__":
    main()
