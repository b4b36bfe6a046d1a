# The Python module against the program: on every shared ladder map its layers are
# the --layers pictures, its figures, structure, town-hall spots and walls the JSON's,
# its main-to-main distance the report's; a broken map raises with its reason; many
# maps in one process keep memory flat.
import gc
import hashlib
import json
import math
import os
import re
import subprocess
import sys
import tempfile

import numpy as np
import pytest

import mapvane
from conftest import (MAPS_DIR, PROGRAM, SOURCE_DIR, ladder_maps, map_params, needs_maps,
                      shared_maps)
from png_samples import read_gray8


def f32(value):
    """A JSON number as the float the program wrote it from (its shortest digits)."""
    return float(np.float32(value))


def run_program(map_path, folder):
    """The program's report, JSON and layer pictures of a map, run from data/."""
    json_path = os.path.join(folder, "figures.json")
    report = subprocess.run(
        [PROGRAM, "--analyze", map_path, "--layers", folder, "--json", json_path],
        cwd=os.path.join(SOURCE_DIR, "data"), capture_output=True, text=True, check=True).stdout
    with open(json_path) as file:
        return report, json.load(file)


@pytest.fixture(scope="module", params=map_params(ladder_maps()))
def analysed(request, settings):
    with tempfile.TemporaryDirectory() as folder:
        report, document = run_program(request.param, folder)
        pictures = {name: read_gray8(os.path.join(folder, f"{i}-{name}.png"))
                    for i, name in enumerate(mapvane.LAYERS)}
        yield mapvane.analyse(request.param, settings), report, document, pictures


def test_layers_are_the_layer_pictures_byte_for_byte(analysed):
    m, _, _, pictures = analysed
    width, height = m.size
    for name, picture in pictures.items():
        grid = m.layers[name]
        assert grid.dtype == np.uint8 and grid.shape == (height, width)
        # The picture is north up and 255 where open; the grid is [y, x], 1 where open.
        assert np.array_equal(np.flipud(grid) * 255, picture), name
    x0, y0, x1, y1 = m.playable
    ground = m.layers["Ground"]
    assert not ground[:y0].any() and not ground[y1:].any()
    assert not ground[:, :x0].any() and not ground[:, x1:].any()
    assert m.height.shape == (height + 1, width + 1) and m.height.max() <= 4


def test_figures_are_the_jsons(analysed):
    m, _, document, _ = analysed
    assert m.name == document["map"]["name"]
    assert m.file_name == document["map"]["file"]
    with open(os.path.join(os.environ["MAPVANE_MAPS_DIR"], m.file_name), "rb") as file:
        assert m.sha256 == document["map"]["sha256"] == hashlib.sha256(file.read()).hexdigest()
    summary = document["summary"]
    assert (m.summary.playable_width, m.summary.playable_height) == (
        summary["playableWidth"], summary["playableHeight"])
    assert m.summary.bases_identified == summary["basesIdentified"]
    assert m.summary.watchtowers == summary["watchtowers"]
    for field in ("total_minerals", "total_gas", "average_openness"):
        camel = re.sub(r"_(\w)", lambda c: c.group(1).upper(), field)
        assert getattr(m.summary, field) == f32(summary[camel]), field
    assert [(b.number, b.position, b.minerals, b.gas, b.owner, b.role) for b in m.bases] == [
        (b["number"], (f32(b["x"]), f32(b["y"])), f32(b["minerals"]), f32(b["gas"]), b["owner"],
         b["role"]) for b in document["bases"]]
    assert [[(r.kind, r.position, r.amount) for r in b.resources] for b in m.bases] == [
        [(r["kind"], (f32(r["x"]), f32(r["y"])), f32(r["amount"])) for r in b["resources"]]
        for b in document["bases"]]
    starts = [(s.label, s.clock_number, s.position, s.main_choke, s.main_base, s.natural_base,
               s.third_base, s.space_in_main, s.command_centres_in_main, s.main_region,
               s.main_ramp)
              for s in m.start_locations]
    assert starts == [
        (s["label"], s["clockNumber"], (f32(s["x"]), f32(s["y"])),
         (f32(s["mainChoke"]["x"]), f32(s["mainChoke"]["y"])) if s["mainChoke"] else None,
         s["mainBase"], s["naturalBase"], s["thirdBase"], s["spaceInMain"],
         s["commandCentresInMain"], s["mainRegion"], s["mainRamp"])
        for s in document["startLocations"]]
    assert m.main_chokes == {s.label: s.main_choke for s in m.start_locations}
    assert [(p.kind, p.title, p.first_base, p.second_base, module_distances(p))
            for p in m.pairs] == [
        (p["kind"], p["title"], p["firstBase"], p["secondBase"], distances(p))
        for p in document["pairs"]]


def point(item):
    return (f32(item["x"]), f32(item["y"]))


def test_structure_is_the_jsons(analysed):
    m, _, document, _ = analysed
    assert [(r.number, r.cells, r.centre, r.bases) for r in m.regions] == [
        (r["number"], r["cells"], point(r), r["bases"]) for r in document["regions"]]
    assert [(c.number, c.centre, c.ends, c.width, c.regions, c.ramp is not None,
             c.closed_by_destructibles) for c in m.chokes] == [
        (c["number"], point(c), tuple((f32(x), f32(y)) for x, y in c["ends"]), f32(c["width"]),
         tuple(c["regions"]), c["ramp"], c["closedByDestructibles"]) for c in document["chokes"]]
    assert [(r.number, r.cells, r.top, r.bottom, r.top_level, r.bottom_level, r.width,
             r.region_above, r.region_below) for r in m.ramps] == [
        (r["number"], r["cells"], point(r["top"]), point(r["bottom"]), r["topLevel"],
         r["bottomLevel"], f32(r["width"]), *r["regions"]) for r in document["ramps"]]
    # A choke's ramp number (the JSON says only whether there is one) is a ramp
    # between the choke's two regions.
    for choke in m.chokes:
        if choke.ramp is not None:
            ramp = m.ramps[choke.ramp - 1]
            assert sorted((ramp.region_above, ramp.region_below)) == list(choke.regions)


def distances(figures):
    return tuple(f32(figures[name]) for name in (
        "air", "ground", "cliff", "overlordSeconds", "probeSeconds", "reaperSeconds",
        "overlordSecondsFaster", "probeSecondsFaster", "reaperSecondsFaster"))


def module_distances(d):
    return (d.air, d.ground, d.cliff, d.overlord_seconds, d.probe_seconds, d.reaper_seconds,
            d.overlord_seconds_faster, d.probe_seconds_faster, d.reaper_seconds_faster)


def buildings(wall):
    return [(b["size"], point(b)) for b in wall["buildings"]]


def test_town_halls_walls_and_hall_to_hall_are_the_jsons(analysed):
    m, _, document, _ = analysed
    assert [(b.town_hall, b.blocked_by and (b.blocked_by.position, b.blocked_by.cells))
            for b in m.bases] == [
        (b["townHall"] and point(b["townHall"]),
         b["blockedBy"] and (point(b["blockedBy"]), b["blockedBy"]["cells"]))
        for b in document["bases"]]
    walls = [(w.main_ramp and ([(b.size, b.centre) for b in w.main_ramp.buildings],
                               w.main_ramp.closed),
              w.natural and ([(b.size, b.centre) for b in w.natural.buildings], w.natural.gap))
             for w in (s.walls for s in m.start_locations)]
    assert walls == [
        (w["mainRamp"] and (buildings(w["mainRamp"]), w["mainRamp"]["closed"]),
         w["natural"] and (buildings(w["natural"]), point(w["natural"]["gap"])))
        for w in (s["walls"] for s in document["startLocations"])]
    assert [w.main_ramp_reason for w in (s.walls for s in m.start_locations)] == [
        s["walls"]["mainRampReason"] for s in document["startLocations"]]
    searches = [(w.natural_three and [(b.size, b.centre) for b in w.natural_three.buildings],
                 [(s.verdict, s.max_buildings, s.candidate_lines, s.lines, s.coverings)
                  for s in (w.natural_search, w.natural_three_search)])
                for w in (s.walls for s in m.start_locations)]
    assert searches == [
        (w["naturalThree"] and buildings(w["naturalThree"]),
         [(s["verdict"], s["maxBuildings"], s["candidateLines"], s["lines"], s["coverings"])
          for s in (w["naturalSearch"], w["naturalThreeSearch"])])
        for w in (s["walls"] for s in document["startLocations"])]
    assert [module_distances(p.distances) for p in m.pairs] == [
        distances(p) for p in document["pairs"]]
    assert [b.pocket_of for b in m.bases] == [b["pocketOf"] for b in document["bases"]]
    assert [p.hall_to_hall and module_distances(p.hall_to_hall) for p in m.pairs] == [
        p["hallToHall"] and distances(p["hallToHall"]) for p in document["pairs"]]
    assert [(p.first, p.second, module_distances(p.hall_to_hall))
            for p in m.start_location_pairs] == [
        (p["first"], p["second"], distances(p["hallToHall"]))
        for p in document["startLocationPairs"]]
    # A main's hall stands on its start location, and the hall-to-hall walk is the
    # path query's between the two spots.
    bases = {b.number: b for b in m.bases}
    for start in m.start_locations:
        assert bases[start.main_base].town_hall == start.position
    for pair in m.pairs:
        first, second = bases[pair.first_base].town_hall, bases[pair.second_base].town_hall
        assert m.distance(first, second) == pair.hall_to_hall.ground


def test_region_and_ramp_grids_hold_the_structures_cells(analysed):
    m, _, _, _ = analysed
    width, height = m.size
    regions, ramps = m.region_grid, m.ramp_grid
    for grid in (regions, ramps):
        assert grid.dtype == np.int32 and grid.shape == (height, width)
    assert list(np.bincount(regions.ravel(), minlength=len(m.regions) + 1)[1:]) == [
        r.cells for r in m.regions]
    assert list(np.bincount(ramps.ravel(), minlength=len(m.ramps) + 1)[1:]) == [
        r.cells for r in m.ramps]
    # The structure's ground: open without destructibles or without resources.
    ground = (m.layers["GroundNoDestructibles"] | m.layers["GroundThroughResources"]) == 1
    assert np.array_equal(regions > 0, ground)
    assert regions[m.layers["Ground"] == 1].all()
    assert (regions[ramps > 0] > 0).all()
    for region in m.regions:  # the centre is a cell of its region
        x, y = region.centre
        assert regions[math.floor(y), math.floor(x)] == region.number
    for start in m.start_locations:
        x, y = start.position
        assert regions[math.floor(y), math.floor(x)] == start.main_region


def test_distance_between_the_mains_is_the_reports(analysed):
    m, report, _, _ = analysed
    reported = re.findall(r"^  main \(.*\n.*\n    Ground: ([0-9.]+) ", report, re.M)
    main_pairs = [p for p in m.pairs if p.kind == "main"]
    assert len(reported) == len(main_pairs) > 0
    bases = {b.number: b for b in m.bases}
    for pair, ground in zip(main_pairs, reported):
        first, second = bases[pair.first_base].position, bases[pair.second_base].position
        walk = m.distance(first, second, layer="Ground")
        assert f"{walk:.1f}" == ground and walk == pair.ground
        path = m.path(first, second)
        cell = lambda p: (math.floor(p[0]), math.floor(p[1]))
        assert cell(path[0]) == cell(first) and cell(path[-1]) == cell(second)
        steps = sum(math.dist(a, b) for a, b in zip(path, path[1:]))
        assert steps == pytest.approx(walk, rel=1e-4)
        assert all(m.layers["Ground"][cell(p)[1], cell(p)[0]] for p in path)


@needs_maps
def test_the_batchs_grids_are_the_modules_arrays(tmp_path, settings):
    maps = ladder_maps()[:2]
    (tmp_path / "output.txt").write_text("writeGridsPerMap\nwriteJSONpermap\n")
    subprocess.run([PROGRAM, "--batch", *maps], cwd=tmp_path, capture_output=True, check=True,
                   env={**os.environ, "MAPVANE_DATA": settings})
    for path in maps:
        m = mapvane.analyse(path, settings)
        folder = tmp_path / "output" / m.name.replace(" ", "")  # the map's file-safe name
        with open(folder / "figures.json") as file:
            assert json.load(file)["map"]["sha256"] == m.sha256
        with np.load(folder / "grids.npz") as grids:
            assert sorted(grids.files) == sorted([*mapvane.LAYERS, "height"])
            for name in mapvane.LAYERS:
                assert grids[name].dtype == np.uint8
                assert np.array_equal(grids[name], m.layers[name]), name
            assert np.array_equal(grids["height"], m.height)


@needs_maps
def test_queries_refuse_what_is_not_on_the_map(settings):
    m = mapvane.analyse(os.path.join(os.environ["MAPVANE_MAPS_DIR"], "MoveToBeacon.SC2Map"),
                        settings)
    width, height = m.size
    blocked = next((x + 0.5, y + 0.5) for y in range(height) for x in range(width)
                   if not m.layers["Ground"][y, x])
    inside = next((x + 0.5, y + 0.5) for y in range(height) for x in range(width)
                  if m.layers["Ground"][y, x])
    assert m.distance(inside, blocked) == math.inf and m.path(inside, blocked) == []
    assert m.distance(inside, inside) == 0.0 and m.path(inside, inside) == [inside]
    for outside in [(-1.0, 1.0), (1.0, float(height)), (float(width), 1.0)]:
        with pytest.raises(IndexError):
            m.distance(inside, outside)
    with pytest.raises(ValueError):
        m.distance(inside, inside, layer="Air")


def test_a_broken_map_raises_with_its_reason(tmp_path, settings):
    junk = tmp_path / "Junk.SC2Map"
    junk.write_bytes(b"MPQ\x1a" + b"\0" * 60)
    (tmp_path / "notes.txt").write_text("not a map\n")
    cases = [(str(tmp_path / "Missing.SC2Map"),
              "Missing.SC2Map: Could not open map Missing.SC2Map: no such file"),
             (str(junk), "Junk.SC2Map: "),
             (str(tmp_path / "notes.txt"),
              "notes.txt: Could not open map notes.txt: not a map file")]
    for path, reason in cases:
        with pytest.raises(mapvane.AnalysisError) as raised:
            mapvane.analyse(path, settings)
        assert str(raised.value).startswith(reason), path


def test_unusable_arguments_raise_before_anything_is_read(tmp_path, settings):
    beacon = os.path.join(MAPS_DIR, "MoveToBeacon.SC2Map")
    a_file = tmp_path / "constants.txt"
    a_file.write_text("")
    cases = [(beacon, str(tmp_path / "missing"),
              f"MoveToBeacon.SC2Map: Settings folder {tmp_path / 'missing'} does not exist"),
             (beacon, str(a_file),
              f"MoveToBeacon.SC2Map: Settings folder {a_file} is not a folder"),
             (beacon + "\0.txt", settings, "MoveToBeacon.SC2Map: the path holds a NUL byte"),
             (beacon, settings + "\0x",
              "MoveToBeacon.SC2Map: the settings folder's path holds a NUL byte")]
    for path, folder, reason in cases:
        with pytest.raises(mapvane.AnalysisError) as raised:
            mapvane.analyse(path, folder)
        assert str(raised.value) == reason, (path, folder)


def resident_bytes():
    with open("/proc/self/statm") as file:
        return int(file.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def test_many_maps_in_one_process_keep_memory_flat(settings):
    maps = shared_maps()
    if not maps:
        pytest.skip("no shared maps")

    def one_round():
        for path in maps:
            m = mapvane.analyse(path, settings)
            m.layers["Ground"].sum()
            del m
        gc.collect()

    one_round()
    after_first = resident_bytes()
    for _ in range(3):
        one_round()
    assert resident_bytes() <= after_first * 1.10


def test_a_fork_while_another_thread_analyses_gives_a_child_that_can_analyse(settings):
    """The child of a fork made while a thread is inside analyse() analyses a map of its
    own and ends: the fork waits for the analysis' turn instead of copying it held."""
    maps = ladder_maps()
    if not maps:
        pytest.skip("no shared maps")
    import threading
    import time

    stop = threading.Event()

    def keep_analysing():
        while not stop.is_set():
            mapvane.analyse(maps[0], settings)

    worker = threading.Thread(target=keep_analysing)
    worker.start()
    try:
        for _ in range(5):
            time.sleep(0.02)  # well inside an analysis of tens of milliseconds
            pid = os.fork()
            if pid == 0:
                try:
                    mapvane.analyse(maps[0], settings)
                    os._exit(0)
                except BaseException:
                    os._exit(1)
            deadline = time.monotonic() + 60
            while True:
                done, status = os.waitpid(pid, os.WNOHANG)
                if done:
                    break
                if time.monotonic() > deadline:
                    os.kill(pid, 9)
                    os.waitpid(pid, 0)
                    pytest.fail("the forked child hung in analyse()")
                time.sleep(0.05)
            assert os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0
    finally:
        stop.set()
        worker.join()


def test_without_numpy_the_import_fails_at_once_and_says_why(tmp_path):
    # A numpy that cannot be imported, first on the path: as in a Python without it.
    (tmp_path / "numpy").mkdir()
    (tmp_path / "numpy" / "__init__.py").write_text(
        "raise ModuleNotFoundError(\"No module named 'numpy'\", name='numpy')\n")
    module_dir = os.path.abspath(os.environ["MAPVANE_MODULE_DIR"])
    result = subprocess.run(
        [sys.executable, "-c", "import mapvane"], capture_output=True, text=True,
        env={**os.environ, "PYTHONPATH": f"{tmp_path}:{module_dir}"})
    assert result.returncode != 0
    last = result.stderr.strip().splitlines()[-1]
    assert last.startswith("ImportError: mapvane needs NumPy"), result.stderr
    assert "python3-numpy" in last and "No module named 'numpy'" in last, result.stderr


def test_the_log_callback_gets_the_messages_and_the_streams_nothing(tmp_path, capfd):
    received = []
    mapvane.set_log_callback(lambda level, message: received.append((level, message)))
    try:
        with pytest.raises(mapvane.AnalysisError):
            # A settings folder of its own is read in this call: its footprints line comes.
            mapvane.analyse(str(tmp_path / "Missing.SC2Map"), str(tmp_path))
    finally:
        mapvane.set_log_callback(None)
    out, err = capfd.readouterr()
    assert (out, err) == ("", "")
    assert any(level == "info" and message.startswith("Footprints read from ")
               for level, message in received), received
    assert any(level == "warning" and "Could not open map Missing.SC2Map" in message
               for level, message in received), received
    assert all(not message.endswith("\n") and not message.startswith("Warning: ")
               for _, message in received), received
    received.clear()
    with pytest.raises(mapvane.AnalysisError):
        mapvane.analyse(str(tmp_path / "Missing.SC2Map"), str(tmp_path))
    assert received == [] and capfd.readouterr() == ("", "")


def test_a_log_callback_that_raises_leaves_the_analysis_as_it_was(tmp_path):
    def refuse(level, message):
        raise RuntimeError("the caller's")

    mapvane.set_log_callback(refuse)
    try:
        with pytest.raises(mapvane.AnalysisError):
            mapvane.analyse(str(tmp_path / "Missing.SC2Map"), str(tmp_path))
    finally:
        mapvane.set_log_callback(None)
    with pytest.raises(TypeError):
        mapvane.set_log_callback(42)
