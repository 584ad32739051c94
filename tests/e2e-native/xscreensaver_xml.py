#!/usr/bin/env python3
"""What xscreensaver-settings makes of tarvex.xml: the options it names, and
the command lines it can produce.

  xscreensaver_xml.py FILE options    every option the controls can give, one per line
  xscreensaver_xml.py FILE changes    the command line's arguments for each control
                                      moved off its default, one setting per line,
                                      shell-quoted as the settings program writes them
  xscreensaver_xml.py FILE extremes   two lines: every control at its low end / on,
                                      and every control at its high end / off
"""
import shlex
import sys
import xml.etree.ElementTree as ElementTree

SAMPLE_TEXT = "Tarvex 3 a-b \"q\""


def controls(root):
    for element in root.iter():
        if element.tag in ("number", "boolean", "string", "select"):
            yield element


def number_arg(element, value):
    return element.get("arg").replace("%", str(value))


def changes(root):
    """Each control away from its default, as the argument text it adds."""
    lines = []
    for element in controls(root):
        if element.tag == "number":
            low, high = int(element.get("low")), int(element.get("high"))
            default = int(element.get("default"))
            lines += [number_arg(element, v) for v in sorted({low, high} - {default})]
        elif element.tag == "boolean":
            lines.append(element.get("arg-set") or element.get("arg-unset"))
        elif element.tag == "string":
            lines.append(element.get("arg").replace("%", shlex.quote(SAMPLE_TEXT)))
        elif element.tag == "select":
            lines += [o.get("arg-set") for o in element.findall("option") if o.get("arg-set")]
    return lines


def extremes(root):
    ends = ([], [])
    for element in controls(root):
        if element.tag == "number":
            ends[0].append(number_arg(element, element.get("low")))
            ends[1].append(number_arg(element, element.get("high")))
        elif element.tag == "boolean":
            # The one that is not the default's: on for arg-set, off for arg-unset.
            ends[0 if element.get("arg-set") else 1].append(element.get("arg-set") or element.get("arg-unset"))
        elif element.tag == "string":
            ends[0].append(element.get("arg").replace("%", shlex.quote(SAMPLE_TEXT)))
        elif element.tag == "select":
            given = [o.get("arg-set") for o in element.findall("option") if o.get("arg-set")]
            ends[0].append(given[0])
            ends[1].append(given[-1])
    return [" ".join(end) for end in ends]


def options(root):
    names = set()
    for line in changes(root) + [c.get("arg") for c in root.iter("command")]:
        names.update(word for word in shlex.split(line) if word.startswith("-"))
    return sorted(names)


def main():
    root = ElementTree.parse(sys.argv[1]).getroot()
    assert root.tag == "screensaver" and root.get("name"), "not a screensaver description"
    what = sys.argv[2]
    lines = {"options": options, "changes": changes, "extremes": extremes}[what](root)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
