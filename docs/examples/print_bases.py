#!/usr/bin/python3
"""Prints a map's bases and town-hall spots, the ground distance between its mains
(and between their halls) and each main's ramp.

usage: print_bases.py MAPFILE
"""
import sys

import mapvane


def main(path):
    try:
        m = mapvane.analyse(path)
    except mapvane.AnalysisError as error:
        print(error, file=sys.stderr)
        return 1
    width, height = m.size
    print(f"{m.name}: {width} x {height} cells, {len(m.bases)} bases")
    for base in m.bases:
        x, y = base.position
        owner = f", {base.role} of {base.owner}" if base.owner else ""
        hall = "; no town-hall spot"
        if base.town_hall is not None:
            hall = "; town hall at ({:.1f}, {:.1f})".format(*base.town_hall)
        print(f"  base {base.number} at ({x:.1f}, {y:.1f}): {len(base.resources)} resources, "
              f"{base.minerals:.0f} minerals, {base.gas:.0f} gas{owner}{hall}")
    mains = [base for base in m.bases if base.role == "main"]
    for i, first in enumerate(mains):
        for second in mains[i + 1:]:
            walk = m.distance(first.position, second.position, layer="Ground")
            line = f"  main {first.owner} to main {second.owner}: {walk:.1f} on the ground"
            if first.town_hall is not None and second.town_hall is not None:
                halls = m.distance(first.town_hall, second.town_hall, layer="Ground")
                line += f", {halls:.1f} from hall to hall"
            print(line)
    for start in m.start_locations:
        if start.main_ramp is None:
            continue
        ramp = m.ramps[start.main_ramp - 1]
        region = m.regions[start.main_region - 1]
        (tx, ty), (bx, by) = ramp.top, ramp.bottom
        print(f"  {start.label} main: {region.cells} cells, ramp {ramp.number} from "
              f"({tx:.1f}, {ty:.1f}) down to ({bx:.1f}, {by:.1f}), {ramp.width:.1f} wide")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    sys.exit(main(sys.argv[1]))
