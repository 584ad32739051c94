#!/usr/bin/env python3
"""Shares of a picture's pixels that are rain (clearly green) and that are
black, from raw 8-bit RGB on the standard input: "GREEN DARK"."""
import sys

data = sys.stdin.buffer.read()
red, green, blue = data[0::3], data[1::3], data[2::3]
count = len(green)
rain = sum(1 for r, g, b in zip(red, green, blue) if g > 64 and g * 2 > r * 3 and g * 2 > b * 3)
dark = sum(1 for r, g, b in zip(red, green, blue) if r + g + b < 77)
print(f"{rain / max(count, 1):.4f} {dark / max(count, 1):.4f}")
