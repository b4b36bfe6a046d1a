#!/usr/bin/python3
"""Writes data/game-data.txt, the part of the game's own data files that says what
every doodad and unit blocks, from a folder laid out as the game ships its packages:

    scripts/make-game-data-table.py [GAME_DATA_FOLDER] [OUTPUT]

(defaults: ../shared/game-data beside the checkout, and data/game-data.txt).

The folder holds mods/<name>.sc2mod/ and campaigns/<name>.sc2campaign/, each with
base.sc2data/GameData/{FootprintData,ActorData,UnitData,BehaviorData}.xml; a README.md
whose first line names the game's version may sit beside them.

Nothing is resolved here: the table keeps, per package, the records and fields the
program reads, element by element as the game wrote them, so that the program merges
them (parents, later packages, a map's own data) by the one set of rules it uses for a
map's own data files. Each line is one element: its depth in leading spaces, its name,
then its attributes as name=value separated by tabs.
"""

import os
import sys
import xml.etree.ElementTree as ElementTree

# The record classes read, the data file each lives in, and the fields kept (top-level
# element names under the record; everything below a kept field is kept).
KEPT = {
    "FootprintData.xml": {"CFootprint": {"Layers", "Shape"}},
    "ActorData.xml": {"CActorDoodad": {"Footprint"}},
    "UnitData.xml": {"CUnit": {"Footprint", "PlacementFootprint", "BehaviorArray"}},
    "BehaviorData.xml": {"CBehaviorResource": {"Contents"}},
}

# Of a footprint, only the layer that says what a placed object does to the cells,
# and of its shape only the outline.
KEPT_LAYER = "Place"
KEPT_SHAPE_FIELDS = {"Offsets", "Borders"}

# Packages in the order the game loads them when all are present; a map names the ones
# it needs, and the program puts their own dependencies first.
PACKAGE_ORDER = [
    "mods/core.sc2mod",
    "mods/liberty.sc2mod",
    "mods/libertymulti.sc2mod",
    "campaigns/liberty.sc2campaign",
    "mods/swarm.sc2mod",
    "mods/swarmmulti.sc2mod",
    "campaigns/swarm.sc2campaign",
    "mods/void.sc2mod",
    "mods/voidmulti.sc2mod",
    "campaigns/void.sc2campaign",
]


def attribute_text(element):
    return "".join(
        "\t%s=%s" % (name, value.replace("\t", " ").replace("\n", " "))
        for name, value in element.attrib.items()
    )


def kept_child(record_class, fields, child):
    if child.tag not in fields:
        return False
    if record_class == "CFootprint" and child.tag == "Layers" and child.get("index") != KEPT_LAYER:
        return False
    return True


def write_element(out, element, depth):
    out.append(" " * depth + element.tag + attribute_text(element))
    for child in element:
        if not isinstance(child.tag, str):
            continue
        if element.tag == "Shape" and child.tag not in KEPT_SHAPE_FIELDS:
            continue
        write_element(out, child, depth + 1)


def package_lines(folder, package, known):
    """The lines of one package, its records sorted by class and id (file order kept
    among the definitions of one id, the only order merging depends on within a
    package), so that the program indexes them without sorting; known holds the
    (class, id) pairs written so far."""
    records = []
    game_data = os.path.join(folder, package, "base.sc2data", "GameData")
    for file_name, classes in KEPT.items():
        path = os.path.join(game_data, file_name)
        if not os.path.exists(path):
            continue
        for record in ElementTree.parse(path).getroot():
            fields = classes.get(record.tag)
            if fields is None:
                continue
            # A record with none of the fields read is kept the first time: it tells
            # the program that the type exists; later ones add nothing.
            kept = [child for child in record if kept_child(record.tag, fields, child)]
            key = (record.tag, record.get("id"))
            if not kept and "parent" not in record.attrib and key in known:
                continue
            known.add(key)
            lines = [record.tag + attribute_text(record)]
            for child in kept:
                write_element(lines, child, 1)
            records.append(((record.tag, record.get("id") or ""), lines))
    records.sort(key=lambda record: record[0])
    return [line for _, lines in records for line in lines]


def data_version(folder):
    readme = os.path.join(folder, "README.md")
    if not os.path.exists(readme):
        return "unknown"
    with open(readme, encoding="utf-8") as text:
        for line in text:
            if "SC2 " in line:
                start = line.index("SC2 ")
                return line[start:].split('"')[0].split(")")[0].strip()
    return "unknown"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "shared", "game-data")
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "data", "game-data.txt")
    lines = [
        "# What every doodad and unit of the game's own packages blocks: the game's data",
        "# files' footprint, doodad actor, unit and resource behaviour records, cut to the",
        "# fields the program reads. Made by scripts/make-game-data-table.py; do not edit",
        "# (footprints.txt is where shapes of one's own go).",
        "version\t" + data_version(folder),
    ]
    known = set()
    for package in PACKAGE_ORDER:
        if not os.path.isdir(os.path.join(folder, package)):
            continue
        lines.append("package\t" + package)
        lines.extend(package_lines(folder, package, known))
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
