#!/usr/bin/env python3
"""Prints where each control of a panel of a form resource (app/Unit1.dfm)
sits inside that panel, one per line: NAME CLASS LEFT TOP WIDTH HEIGHT.
Controls inside group boxes are placed by their group's origin, so every
position is relative to the panel's top-left corner, which is the top-left
corner of the configuration dialog's client area.

    panel_layout.py FORM.dfm PANEL
"""
import re
import sys

OBJECT = re.compile(r"^\s*object (\w+): (\w+)\s*$")
PROPERTY = re.compile(r"^\s*(Left|Top|Width|Height) = (-?\d+)\s*$")
END = re.compile(r"^\s*end\s*$")


def main():
    path, panel = sys.argv[1], sys.argv[2]
    stack = []  # [name, class, properties, depth below the panel or None]
    rows = []
    with open(path, encoding="latin-1") as form:
        for line in form:
            found = OBJECT.match(line)
            if found:
                parent_depth = stack[-1][3] if stack else None
                depth = 0 if found.group(1) == panel else (parent_depth + 1 if parent_depth is not None else None)
                stack.append([found.group(1), found.group(2), {}, depth])
                continue
            found = PROPERTY.match(line)
            if found and stack:
                stack[-1][2][found.group(1)] = int(found.group(2))
                continue
            if END.match(line) and stack:
                name, kind, props, depth = stack.pop()
                if depth:
                    # Offsets of the enclosing groups up to, not including, the panel.
                    left, top = props["Left"], props["Top"]
                    for outer in stack:
                        if outer[3]:
                            left += outer[2]["Left"]
                            top += outer[2]["Top"]
                    rows.append((name, kind, left, top, props["Width"], props["Height"]))
    if not rows:
        sys.exit(f"no controls in a panel named {panel}")
    for row in rows:
        print(*row)


if __name__ == "__main__":
    main()
