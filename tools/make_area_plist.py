#!/usr/bin/env python3
"""Writes resources/AreaPlist.plist, the region list of the address picker.

Source: the data.json of the MIT-licensed npm package china-area-data (5.x), a map from a parent
code ("86" for the country) to its children's codes and names. Fetch it outside the repository:

    npm pack china-area-data@5.0.1 && tar xzf china-area-data-5.0.1.tgz
    tools/make_area_plist.py package/data.json resources/AreaPlist.plist

The top level (large regions) is ours. A city whose children are towns rather than districts
(9-digit codes) gets no areas, which the picker shows as an empty fourth column.
"""
import json
import sys
from xml.sax.saxutils import escape

REGIONS = [
    ("华北", ["110000", "120000", "130000", "140000", "150000"]),
    ("东北", ["210000", "220000", "230000"]),
    ("华东", ["310000", "320000", "330000", "340000", "350000", "360000", "370000"]),
    ("华中", ["410000", "420000", "430000"]),
    ("华南", ["440000", "450000", "460000"]),
    ("西南", ["500000", "510000", "520000", "530000", "540000"]),
    ("西北", ["610000", "620000", "630000", "640000", "650000"]),
    ("港澳台", ["710000", "810000", "820000"]),
]

# Addresses built from these names go into request queries unescaped by the server's side.
FORBIDDEN = set(" &+#%'\"=")


def checked(name):
    if not name or FORBIDDEN & set(name):
        sys.exit(f"unusable name: {name!r}")
    return name


def districts(data, city_code):
    children = data.get(city_code, {})
    if any(len(code) != 6 for code in children):
        return []
    return [checked(name) for name in children.values()]


def build(data):
    provinces_of_country = data["86"]
    listed = [code for _, codes in REGIONS for code in codes]
    missing = set(provinces_of_country) - set(listed)
    if missing:
        sys.exit(f"provinces without a region: {sorted(missing)}")
    regions = []
    for region, codes in REGIONS:
        provinces = []
        for code in codes:
            cities = [{"city": checked(name), "areas": districts(data, city_code)}
                      for city_code, name in data.get(code, {}).items()]
            if not cities:
                sys.exit(f"province without cities: {code}")
            provinces.append({"province": checked(provinces_of_country[code]), "cities": cities})
        regions.append({"region": region, "provinces": provinces})
    if not any(not c["areas"] for r in regions for p in r["provinces"] for c in p["cities"]):
        sys.exit("expected at least one city without areas")
    return regions


def write(value, out, depth):
    pad = "\t" * depth
    if isinstance(value, dict):
        out.append(f"{pad}<dict>")
        for key, item in value.items():
            out.append(f"{pad}\t<key>{escape(key)}</key>")
            write(item, out, depth + 1)
        out.append(f"{pad}</dict>")
    elif isinstance(value, list):
        if not value:
            out.append(f"{pad}<array/>")
            return
        out.append(f"{pad}<array>")
        for item in value:
            write(item, out, depth + 1)
        out.append(f"{pad}</array>")
    else:
        out.append(f"{pad}<string>{escape(value)}</string>")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_area_plist.py DATA_JSON OUTPUT_PLIST")
    with open(sys.argv[1], encoding="utf-8") as f:
        data = json.load(f)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">']
    write(build(data), lines, 0)
    lines.append("</plist>")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
