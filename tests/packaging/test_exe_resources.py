#!/usr/bin/env python3
"""Reads the resources of the built Trayloft.exe, as Windows and its desktop read them: the
program's icon in one group at every size from 16 to 256 pixels, and a manifest that
declares per-monitor DPI awareness, the common controls 6 and the UTF-8 code page.

Usage: test_exe_resources.py Trayloft.exe"""

import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_MANIFEST = 3, 14, 24
ICON_SIZES = {16, 24, 32, 48, 64, 128, 256}


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def resources(image):
    """The resources of a PE image: {type id: {name or id: data}}, the first language each."""
    (pe,) = struct.unpack_from("<I", image, 0x3C)
    if image[pe:pe + 4] != b"PE\0\0":
        fail("not a Windows program")
    sections, optional_size = struct.unpack_from("<H12xH", image, pe + 6)
    optional = pe + 24
    (magic,) = struct.unpack_from("<H", image, optional)
    directories = optional + (112 if magic == 0x20B else 96)
    rsrc_rva, rsrc_size = struct.unpack_from("<II", image, directories + 2 * 8)
    if rsrc_size == 0:
        fail("the program holds no resources")
    table = optional + optional_size
    places = [struct.unpack_from("<8xIIII", image, table + 40 * i) for i in range(sections)]

    def offset(rva):
        for size, address, raw_size, raw in places:
            if address <= rva < address + max(size, raw_size):
                return rva - address + raw
        fail("a resource lies outside the program's sections")

    base = offset(rsrc_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<12xHH", image, base + directory)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", image, base + directory + 16 + 8 * i)
            if name & 0x80000000:
                length, = struct.unpack_from("<H", image, base + (name & 0x7FFFFFFF))
                start = base + (name & 0x7FFFFFFF) + 2
                name = image[start:start + 2 * length].decode("utf-16-le")
            yield name, target

    found = {}
    for kind, names in entries(0):
        for name, languages in entries(names & 0x7FFFFFFF):
            _, leaf = next(entries(languages & 0x7FFFFFFF))
            data_rva, size = struct.unpack_from("<II", image, base + leaf)
            start = offset(data_rva)
            found.setdefault(kind, {})[name] = image[start:start + size]
    return found


def main():
    with open(sys.argv[1], "rb") as program:
        found = resources(program.read())

    groups = found.get(RT_GROUP_ICON, {})
    if len(groups) != 1:
        fail("the program holds %d icon groups, not one" % len(groups))
    (group,) = groups.values()
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    icons = [struct.unpack_from("<BB6xIH", group, 6 + 14 * i) for i in range(count)]
    sizes = {width or 256 for width, _, _, _ in icons}
    if kind != 1 or sizes != ICON_SIZES:
        fail("the icon group holds the sizes %s, not %s" % (sorted(sizes), sorted(ICON_SIZES)))
    images = found.get(RT_ICON, {})
    for width, _, size, number in icons:
        if len(images.get(number, b"")) != size:
            fail("the %d px icon is missing" % (width or 256))

    manifests = found.get(RT_MANIFEST, {})
    if 1 not in manifests:
        fail("the program holds no manifest of its own (resource 1)")
    manifest = ElementTree.fromstring(manifests[1])
    text = {(element.tag.split("}")[-1], (element.text or "").strip())
            for element in manifest.iter()}
    for wanted in [("dpiAwareness", "PerMonitorV2, PerMonitor"), ("dpiAware", "true/pm"),
                   ("activeCodePage", "UTF-8")]:
        if wanted not in text:
            fail("the manifest does not say %s %s" % wanted)
    controls = [element.attrib for element in manifest.iter()
                if element.attrib.get("name") == "Microsoft.Windows.Common-Controls"]
    if not controls or controls[0].get("version") != "6.0.0.0":
        fail("the manifest does not ask for the common controls 6")
    print("an icon in %d sizes, and a manifest" % len(sizes))


main()
