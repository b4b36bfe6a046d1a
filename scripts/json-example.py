#!/usr/bin/python3
"""The example of docs/analysis-json.md, made from the program's real output.

    scripts/json-example.py PROGRAM MAP            # rewrite the example in the doc
    scripts/json-example.py --check PROGRAM MAP    # exit 1 when the doc's example differs

PROGRAM is the built mapvane, MAP the map the example shows (LeyLinesAIE.SC2Map of
../shared/maps). `cmake --build build --target json-example` runs the first form.
The example is the document shortened: the first base with its first two resources,
the first start location, every pair, the first region, choke and ramp; numbers and strings exactly as written.
Exit 77 (skipped) when MAP does not exist.
"""
import json
import os
import subprocess
import sys

DOC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "analysis-json.md")
BEGIN = "<!-- example: begin (made by scripts/json-example.py; do not edit by hand) -->\n"
END = "<!-- example: end -->\n"
WIDTH = 88  # a value whose one-line form fits goes on one line


def one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def layout(value, indent=0, lead=0):
    flat = one_line(value)
    if indent + lead + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    inner = " " * (indent + 2)
    if isinstance(value, dict):
        items = [inner + json.dumps(key) + ": " + layout(item, indent + 2, len(key) + 4)
                 for key, item in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [inner + layout(item, indent + 2) for item in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def shortened(document):
    bases = document["bases"]
    first = dict(bases[0])
    resources = first["resources"]
    first["resources"] = resources[:2]
    starts = document["startLocations"]
    short = dict(document)
    short["bases"] = [first]
    short["startLocations"] = starts[:1]
    structure = ""
    for key in ("regions", "chokes", "ramps"):
        if key in document:
            short[key] = document[key][:1]
            structure += f", the first of {len(document[key])} {key}"
    note = (f"Shortened from the output for `{document['map']['file']}`: the first of "
            f"{len(bases)} bases with {len(first['resources'])} of its {len(resources)} "
            f"resources, the first of {len(starts)} start locations, all "
            f"{len(document['pairs'])} pairs{structure}.\n")
    return note, short


def example_text(program, map_path):
    run = subprocess.run([program, "--analyze", map_path, "--json", "-"], check=True,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    note, short = shortened(json.loads(run.stdout.decode("utf-8")))
    return BEGIN + note + "\n```json\n" + layout(short) + "\n```\n" + END


def main(arguments):
    check = arguments[:1] == ["--check"]
    if check:
        arguments = arguments[1:]
    if len(arguments) != 2:
        sys.stderr.write(__doc__)
        return 2
    program, map_path = arguments
    if not os.path.exists(map_path):
        print(f"no map at {map_path}: nothing to compare")
        return 77
    with open(DOC, encoding="utf-8") as doc:
        text = doc.read()
    start, stop = text.find(BEGIN), text.find(END)
    if start < 0 or stop < start:
        sys.stderr.write(f"{DOC} has no example markers\n")
        return 1
    wanted = text[:start] + example_text(program, map_path) + text[stop + len(END):]
    if check:
        if wanted == text:
            return 0
        sys.stderr.write(f"{DOC}: the example differs from the program's output; run "
                         "cmake --build build --target json-example\n")
        return 1
    with open(DOC, "w", encoding="utf-8") as doc:
        doc.write(wanted)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
