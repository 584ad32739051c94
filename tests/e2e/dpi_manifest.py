#!/usr/bin/env python3
"""Checks that a Windows program carries a manifest resource that declares
it aware of the density per monitor (v2, then v1), and of the system's
density on systems older than those.

    dpi_manifest.py PROGRAM.exe

Prints the two settings found; exits non-zero, saying why, when the
resource is missing or declares anything else.
"""
import struct
import sys
import xml.etree.ElementTree as ET

RT_MANIFEST = 24
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"


def manifest_of(image):
    (pe_offset,) = struct.unpack_from("<I", image, 0x3C)
    if image[pe_offset:pe_offset + 4] != b"PE\0\0":
        sys.exit("not a PE image")
    coff = pe_offset + 4
    sections, optional_size = struct.unpack_from("<H12xH", image, coff + 2)
    optional = coff + 20
    (magic,) = struct.unpack_from("<H", image, optional)
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva, _ = struct.unpack_from("<II", image, directories + 2 * 8)
    if resource_rva == 0:
        sys.exit("the program has no resources")
    table = []
    for index in range(sections):
        _, size, rva, raw_size, raw = struct.unpack_from("<8sIIII", image, optional + optional_size + 40 * index)
        table.append((rva, max(size, raw_size), raw))

    def at(rva):
        for start, size, raw in table:
            if start <= rva < start + size:
                return raw + rva - start
        sys.exit(f"no section holds address 0x{rva:x}")

    base = at(resource_rva)

    def entries(offset):
        named, ids = struct.unpack_from("<HH", image, base + offset + 12)
        for index in range(named + ids):
            yield struct.unpack_from("<II", image, base + offset + 16 + 8 * index)

    for name, target in entries(0):
        if name != RT_MANIFEST or not target & 0x80000000:
            continue
        for _, names in entries(target & 0x7FFFFFFF):
            for _, data in entries(names & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", image, base + data)
                return image[at(rva):at(rva) + size]
    sys.exit("the program has no manifest resource")


def main():
    with open(sys.argv[1], "rb") as program:
        text = manifest_of(program.read())
    root = ET.fromstring(text)
    settings = root.find(f"{{{ASM_V3}}}application/{{{ASM_V3}}}windowsSettings")
    if settings is None:
        sys.exit("the manifest has no asm.v3 application/windowsSettings")
    aware = settings.findtext(f"{{{SETTINGS_2005}}}dpiAware", "").strip()
    awareness = settings.findtext(f"{{{SETTINGS_2016}}}dpiAwareness", "").strip()
    print(f"dpiAware={aware}\ndpiAwareness={awareness}")
    if aware.lower() != "true/pm":
        sys.exit(f"dpiAware is '{aware}', not True/PM")
    if [part.strip() for part in awareness.split(",")] != ["PerMonitorV2", "PerMonitor"]:
        sys.exit(f"dpiAwareness is '{awareness}', not 'PerMonitorV2, PerMonitor'")


if __name__ == "__main__":
    main()
