# Where the Python tests find the module, the program and the maps: the test
# command passes them in the environment (tests/CMakeLists.txt).
import os
import sys

import pytest

sys.path.insert(0, os.path.abspath(os.environ["MAPVANE_MODULE_DIR"]))

PROGRAM = os.path.abspath(os.environ["MAPVANE_PROGRAM"])
SOURCE_DIR = os.path.abspath(os.environ["MAPVANE_SOURCE_DIR"])
MAPS_DIR = os.path.abspath(os.environ["MAPVANE_MAPS_DIR"])


def shared_maps():
    if not os.path.isdir(MAPS_DIR):
        return []
    return sorted(os.path.join(MAPS_DIR, name) for name in os.listdir(MAPS_DIR)
                  if name.endswith(".SC2Map"))


def ladder_maps():
    """The two-player and four-player ladder maps: the AIE and LE maps of ../shared/maps."""
    return [path for path in shared_maps() if path.endswith(("AIE.SC2Map", "LE.SC2Map"))]


NO_MAPS_REASON = f"no shared maps in {MAPS_DIR} (a source tree without ../shared)"

# For a test that reads the shared maps: skipped, with the reason, where there are none.
needs_maps = pytest.mark.skipif(not shared_maps(), reason=NO_MAPS_REASON)


def map_params(paths):
    """One parameter per map, named by its file; a single skipped one when there are none."""
    if not paths:
        return [pytest.param(None, id="no-maps", marks=pytest.mark.skip(reason=NO_MAPS_REASON))]
    return [pytest.param(path, id=os.path.basename(path)) for path in paths]


@pytest.fixture(scope="session")
def settings():
    """The repository's settings, as the program run from data/ reads them."""
    return os.path.join(SOURCE_DIR, "data")
