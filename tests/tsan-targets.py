#!/usr/bin/env python3
"""Checks that the ThreadSanitizer build makes every test program that holds
a thread test: the linux-tsan build preset names its programs, and a test its
filter picks in any other program would go unrun without a word.

    ctest --test-dir build/linux --show-only=json-v1 | tests/tsan-targets.py

Reads the presets from CMakePresets.json beside tests/; exits 1 and names
the programs left out, or prints how many thread tests it saw."""
import json
import os
import re
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
with open(os.path.join(root, "CMakePresets.json"), encoding="utf-8") as file:
    presets = json.load(file)
build = next(p for p in presets["buildPresets"] if p["name"] == "linux-tsan")
test = next(p for p in presets["testPresets"] if p["name"] == "linux-tsan")
picked = re.compile(test["filter"]["include"]["name"])

programs = {}
for case in json.load(sys.stdin)["tests"]:
    if "command" in case and picked.search(case["name"]):
        programs.setdefault(os.path.basename(case["command"][0]), []).append(case["name"])
if not programs:
    sys.exit("tsan-targets: the filter picks no test at all")
missing = sorted(set(programs) - set(build["targets"]))
if missing:
    for program in missing:
        print(f"tsan-targets: {program} holds thread tests ({', '.join(programs[program][:3])}) "
              "but the linux-tsan build preset does not make it", file=sys.stderr)
    sys.exit(1)
print(f"ok  {sum(map(len, programs.values()))} thread tests, all in {len(programs)} programs the linux-tsan build makes")
