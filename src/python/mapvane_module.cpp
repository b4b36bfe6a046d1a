// The Python module `mapvane`: mapvane.analyse(path) and the analysed map, with
// its layers, cliff levels and region and ramp numbers as NumPy arrays indexed
// [y, x] (row 0 the map's bottom row, as the bot libraries' grids), its figures,
// structure, town-hall spots and walls as plain objects and path queries between any
// two positions. It binds the public C++ API only.
#include <mapvane/mapvane.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

using Position = std::pair<float, float>;

// x comes first in these tuples, while the arrays are indexed [y, x]: a Point with x 3 and y 2
// becomes (3.0, 2.0), not an array index.
Position tupleOf(mapvane::Point point) { return {point.x, point.y}; }
mapvane::Point pointOf(const Position& position) { return {position.first, position.second}; }

// Compares the name with each layer's own name in turn, so the match is exact and case-sensitive.
// The cast from the counter relies on the enumerators running from 0 to kLayerCount - 1 without
// gaps. An unknown name becomes a ValueError in Python.
mapvane::Layer layerNamed(const std::string& name) {
    for (int i = 0; i < mapvane::kLayerCount; ++i) {
        const auto layer = static_cast<mapvane::Layer>(i);
        if (name == mapvane::layerName(layer)) return layer;
    }
    throw py::value_error("no layer named " + name);
}

// rows x columns values, row 0 first, as a NumPy array of its own.
template <typename Value>
py::array_t<Value> gridArray(const std::vector<Value>& values, int rows, int columns) {
    // The new array is contiguous and row-major, so the flat copy puts values[y * columns + x] at
    // grid[y, x]: with 200 columns, element 403 lands at row 2, column 3. The vector must hold
    // exactly rows * columns values, as the copy takes its length from the vector.
    py::array_t<Value> grid({rows, columns});
    std::copy(values.begin(), values.end(), grid.mutable_data());
    return grid;
}

// A structure or base number as Python has it: None for 0.
std::optional<int> numberOrNone(int number) { return number == 0 ? std::optional<int>() : number; }

std::optional<Position> tupleOrNone(const std::optional<mapvane::Point>& point) {
    return point ? std::optional<Position>(tupleOf(*point)) : std::nullopt;
}

// The analysed map and the arrays made from it once.
struct PyMap {
    // Every array is built here, so reading one later from Python copies nothing. The body makes
    // Python objects and must run with the GIL held. It reads the member map, since the parameter
    // has already been moved from.
    explicit PyMap(mapvane::Map analysed) : map(std::move(analysed)) {
        for (int i = 0; i < mapvane::kLayerCount; ++i) {
            const auto layer = static_cast<mapvane::Layer>(i);
            layers[mapvane::layerName(layer)] =
                gridArray(map.layer(layer), map.height(), map.width());
        }
        // Cliff levels have one row and one column more than the cell grids: a map 200 wide and
        // 176 high gives shape (177, 201) here and (176, 200) for the region and ramp grids.
        height = gridArray(map.cliffLevels(), map.height() + 1, map.width() + 1);
        regionGrid = gridArray(map.regionGrid(), map.height(), map.width());
        rampGrid = gridArray(map.rampGrid(), map.height(), map.width());
    }
    mapvane::Map map;
    py::dict layers;
    // In Python, Map.height is this array of levels; the map's height in cells is the second item
    // of Map.size.
    py::array_t<std::uint8_t> height;
    py::array_t<std::int32_t> regionGrid;
    py::array_t<std::int32_t> rampGrid;
};

// Picks the settings, analyses without the GIL, then wraps the result with the GIL back. An
// exception from the analysis takes the GIL again as the inner block unwinds, so the translator
// can then create the Python error.
PyMap analyse(const std::string& path, const std::optional<std::string>& settings) {
    mapvane::Settings chosen;
    if (settings) chosen.folder = *settings;
    // The optional lets the map be constructed inside the inner block and still outlive it,
    // without needing a default-constructed Map.
    std::optional<mapvane::Map> map;
    {
        // While this guard lives, other Python threads can run and the block must touch no Python
        // object; path and chosen are plain C++ values.
        py::gil_scoped_release released;  // a map takes tens of milliseconds
        map.emplace(mapvane::analyse(path, chosen));
    }
    return PyMap(std::move(*map));
}

// These strings are the level argument the Python callback receives. The return after the switch
// serves a value outside the three cases.
const char* levelName(mapvane::LogLevel level) {
    switch (level) {
        case mapvane::LogLevel::Info:
            return "info";
        case mapvane::LogLevel::Warning:
            return "warning";
        case mapvane::LogLevel::Error:
            return "error";
    }
    return "info";
}

// The library's messages to a Python callable, called with the GIL taken (the analysis
// runs without it). The callable is let go with the GIL too, wherever its last copy
// ends, and not at all once the interpreter is gone; what it raises is reported as
// unraisable, not into the analysis.
void setLogCallback(py::object callback) {
    if (callback.is_none()) {
        mapvane::setLogCallback({});
        return;
    }
    // Checked before anything is installed, so a wrong argument raises TypeError at once and
    // leaves the earlier callback in place.
    if (!PyCallable_Check(callback.ptr())) {
        throw py::type_error("set_log_callback takes a callable (level, message) or None");
    }
    // A std::function may be copied and destroyed on a thread without the GIL. Copying the shared
    // pointer changes only its own count and not Python's reference count, which needs the GIL.
    // The custom deleter does the single Python release when the last copy goes; capturing the
    // py::object directly would break that rule on each copy.
    std::shared_ptr<py::object> held(new py::object(std::move(callback)), [](py::object* object) {
        if (Py_IsInitialized()) {
            // This may run on a thread that already holds the GIL, for example when Python
            // replaces the callback; taking it again is allowed.
            const py::gil_scoped_acquire gil;
            delete object;
        } else {
            // release() empties the handle without lowering the reference count, so the delete
            // that follows frees only the C++ wrapper and makes no Python call.
            object->release();  // the interpreter, and what it held, are gone
            delete object;
        }
    });
    mapvane::setLogCallback([held](mapvane::LogLevel level, const std::string& message) {
        // The check has to come before the GIL guard, which needs a live interpreter. A message
        // this late is dropped.
        if (!Py_IsInitialized()) return;
        const py::gil_scoped_acquire gil;
        // The guard above outlives the catch block, so the error is reported with the GIL still
        // held. Turning a message that is not UTF-8 into a str fails in here too and is handled
        // alike.
        try {
            (*held)(levelName(level), message);
        } catch (py::error_already_set& error) {
            error.discard_as_unraisable("mapvane log callback");
        }
    });
}

// def_readonly exposes a member as it is; def_property_readonly is used where the value changes
// shape on the way, such as a Point to a tuple or a 0 to None. Nothing here has a setter, so
// assigning to these fields from Python raises AttributeError.
void bindStructure(py::module_& module) {
    py::class_<mapvane::Region>(module, "Region")
        .def_readonly("number", &mapvane::Region::number)
        .def_readonly("cells", &mapvane::Region::cells)
        .def_property_readonly("centre", [](const mapvane::Region& r) { return tupleOf(r.centre); })
        .def_readonly("bases", &mapvane::Region::bases)
        .def("__repr__", [](const mapvane::Region& r) {
            return "<Region " + std::to_string(r.number) + ", " + std::to_string(r.cells) +
                   " cells>";
        });
    py::class_<mapvane::Choke>(module, "Choke")
        .def_readonly("number", &mapvane::Choke::number)
        .def_property_readonly("centre", [](const mapvane::Choke& c) { return tupleOf(c.centre); })
        .def_property_readonly("ends",
                               [](const mapvane::Choke& c) {
                                   return std::make_pair(tupleOf(c.ends[0]), tupleOf(c.ends[1]));
                               })
        .def_readonly("width", &mapvane::Choke::width)
        .def_property_readonly(
            "regions",
            [](const mapvane::Choke& c) { return std::make_pair(c.regions[0], c.regions[1]); })
        .def_property_readonly("ramp", [](const mapvane::Choke& c) { return numberOrNone(c.ramp); })
        .def_readonly("closed_by_destructibles", &mapvane::Choke::closedByDestructibles)
        .def("__repr__", [](const mapvane::Choke& c) {
            return "<Choke " + std::to_string(c.number) + " between regions " +
                   std::to_string(c.regions[0]) + " and " + std::to_string(c.regions[1]) + ">";
        });
    py::class_<mapvane::Ramp>(module, "Ramp")
        .def_readonly("number", &mapvane::Ramp::number)
        .def_readonly("cells", &mapvane::Ramp::cells)
        .def_property_readonly("top", [](const mapvane::Ramp& r) { return tupleOf(r.top); })
        .def_property_readonly("bottom", [](const mapvane::Ramp& r) { return tupleOf(r.bottom); })
        .def_readonly("top_level", &mapvane::Ramp::topLevel)
        .def_readonly("bottom_level", &mapvane::Ramp::bottomLevel)
        .def_readonly("width", &mapvane::Ramp::width)
        .def_property_readonly("region_above",
                               [](const mapvane::Ramp& r) { return numberOrNone(r.regionAbove); })
        .def_property_readonly("region_below",
                               [](const mapvane::Ramp& r) { return numberOrNone(r.regionBelow); })
        .def("__repr__", [](const mapvane::Ramp& r) {
            return "<Ramp " + std::to_string(r.number) + ", levels " + std::to_string(r.topLevel) +
                   " to " + std::to_string(r.bottomLevel) + ">";
        });
}

// Town-hall spots, walls and hall-to-hall distances.
void bindHalls(py::module_& module) {
    py::class_<mapvane::Blocker>(module, "Blocker")
        .def_property_readonly("position",
                               [](const mapvane::Blocker& b) { return tupleOf(b.position); })
        .def_readonly("cells", &mapvane::Blocker::cells)
        .def("__repr__", [](const mapvane::Blocker& b) {
            return "<Blocker on " + std::to_string(b.cells) + " cells>";
        });
    py::class_<mapvane::WallBuilding>(module, "WallBuilding")
        .def_readonly("size", &mapvane::WallBuilding::size)
        .def_property_readonly("centre",
                               [](const mapvane::WallBuilding& b) { return tupleOf(b.centre); })
        .def("__repr__", [](const mapvane::WallBuilding& b) {
            const std::string side = std::to_string(b.size);
            return "<WallBuilding " + side + " x " + side + ">";
        });
    py::class_<mapvane::RampWall>(module, "RampWall")
        .def_readonly("buildings", &mapvane::RampWall::buildings)
        .def_readonly("closed", &mapvane::RampWall::closed)
        .def("__repr__", [](const mapvane::RampWall& w) {
            return std::string("<RampWall ") + (w.closed ? "closed" : "open") + ">";
        });
    // A std::vector member bound with def_readonly becomes a new Python list on each read, so
    // appending to that list from a script leaves the record itself unchanged.
    py::class_<mapvane::NaturalWall>(module, "NaturalWall")
        .def_readonly("buildings", &mapvane::NaturalWall::buildings)
        .def_property_readonly("gap", [](const mapvane::NaturalWall& w) { return tupleOf(w.gap); })
        .def("__repr__", [](const mapvane::NaturalWall& w) {
            return "<NaturalWall of " + std::to_string(w.buildings.size()) + " buildings>";
        });
    py::class_<mapvane::ClosingWall>(module, "ClosingWall")
        .def_readonly("buildings", &mapvane::ClosingWall::buildings)
        .def("__repr__", [](const mapvane::ClosingWall& w) {
            return "<ClosingWall of " + std::to_string(w.buildings.size()) + " buildings>";
        });
    py::class_<mapvane::WallSearch>(module, "WallSearch")
        .def_readonly("verdict", &mapvane::WallSearch::verdict)
        .def_readonly("max_buildings", &mapvane::WallSearch::maxBuildings)
        .def_readonly("candidate_lines", &mapvane::WallSearch::candidateLines)
        .def_readonly("lines", &mapvane::WallSearch::lines)
        .def_readonly("coverings", &mapvane::WallSearch::coverings)
        .def("__repr__",
             [](const mapvane::WallSearch& w) { return "<WallSearch " + w.verdict + ">"; });
    py::class_<mapvane::Walls>(module, "Walls")
        .def_readonly("main_ramp", &mapvane::Walls::mainRamp)
        .def_readonly("natural", &mapvane::Walls::natural)
        .def_property_readonly("main_ramp_reason",
                               [](const mapvane::Walls& w) {
                                   // An empty reason becomes None. Naming the optional in the
                                   // first arm makes the string in the second convert to it.
                                   return w.mainRampReason.empty() ? std::optional<std::string>()
                                                                   : w.mainRampReason;
                               })
        .def_readonly("natural_search", &mapvane::Walls::naturalSearch)
        .def_readonly("natural_three", &mapvane::Walls::naturalThree)
        .def_readonly("natural_three_search", &mapvane::Walls::naturalThreeSearch);
    py::class_<mapvane::Distances>(module, "Distances")
        .def_readonly("air", &mapvane::Distances::air)
        .def_readonly("ground", &mapvane::Distances::ground)
        .def_readonly("cliff", &mapvane::Distances::cliff)
        .def_readonly("overlord_seconds", &mapvane::Distances::overlordSeconds)
        .def_readonly("probe_seconds", &mapvane::Distances::probeSeconds)
        .def_readonly("reaper_seconds", &mapvane::Distances::reaperSeconds)
        .def_readonly("overlord_seconds_faster", &mapvane::Distances::overlordSecondsFaster)
        .def_readonly("probe_seconds_faster", &mapvane::Distances::probeSecondsFaster)
        .def_readonly("reaper_seconds_faster", &mapvane::Distances::reaperSecondsFaster);
    py::class_<mapvane::StartLocationPair>(module, "StartLocationPair")
        .def_readonly("first", &mapvane::StartLocationPair::first)
        .def_readonly("second", &mapvane::StartLocationPair::second)
        .def_readonly("hall_to_hall", &mapvane::StartLocationPair::hallToHall)
        .def("__repr__", [](const mapvane::StartLocationPair& p) {
            return "<StartLocationPair " + p.first + " to " + p.second + ">";
        });
}

void bindRecords(py::module_& module) {
    // Records below refer to types registered here, such as the distances of a Pair. pybind11
    // looks a type up when it converts a value but writes signatures while binding, so registering
    // the parts first puts Python names into the docstrings.
    bindHalls(module);
    py::class_<mapvane::Resource>(module, "Resource")
        .def_readonly("kind", &mapvane::Resource::kind)
        .def_property_readonly("position",
                               [](const mapvane::Resource& r) { return tupleOf(r.position); })
        .def_readonly("amount", &mapvane::Resource::amount);
    py::class_<mapvane::Base>(module, "Base")
        .def_readonly("number", &mapvane::Base::number)
        .def_property_readonly("position",
                               [](const mapvane::Base& b) { return tupleOf(b.position); })
        .def_readonly("minerals", &mapvane::Base::minerals)
        .def_readonly("gas", &mapvane::Base::gas)
        .def_readonly("resources", &mapvane::Base::resources)
        .def_property_readonly("owner",
                               [](const mapvane::Base& b) {
                                   return b.owner.empty() ? std::optional<std::string>() : b.owner;
                               })
        .def_readonly("role", &mapvane::Base::role)
        .def_property_readonly("town_hall",
                               [](const mapvane::Base& b) { return tupleOrNone(b.townHall); })
        .def_readonly("blocked_by", &mapvane::Base::blockedBy)
        .def_property_readonly("pocket_of",
                               [](const mapvane::Base& b) {
                                   return b.pocketOf.empty() ? std::optional<std::string>()
                                                             : b.pocketOf;
                               })
        .def("__repr__", [](const mapvane::Base& b) {
            return "<Base " + std::to_string(b.number) + " " + b.role + ">";
        });
    // Bases, the main region and the main ramp are given by number, not as objects: a naturalBase
    // of 4 reads as 4, and 0 reads as None. A script has to test for None before it looks for the
    // record with that number.
    py::class_<mapvane::StartLocation>(module, "StartLocation")
        .def_readonly("label", &mapvane::StartLocation::label)
        .def_readonly("clock_number", &mapvane::StartLocation::clockNumber)
        .def_property_readonly("position",
                               [](const mapvane::StartLocation& s) { return tupleOf(s.position); })
        .def_property_readonly(
            "main_choke", [](const mapvane::StartLocation& s) { return tupleOrNone(s.mainChoke); })
        .def_property_readonly(
            "main_base", [](const mapvane::StartLocation& s) { return numberOrNone(s.mainBase); })
        .def_property_readonly(
            "natural_base",
            [](const mapvane::StartLocation& s) { return numberOrNone(s.naturalBase); })
        .def_property_readonly(
            "third_base", [](const mapvane::StartLocation& s) { return numberOrNone(s.thirdBase); })
        .def_readonly("space_in_main", &mapvane::StartLocation::spaceInMain)
        .def_readonly("command_centres_in_main", &mapvane::StartLocation::commandCentresInMain)
        .def_property_readonly(
            "main_region",
            [](const mapvane::StartLocation& s) { return numberOrNone(s.mainRegion); })
        .def_property_readonly(
            "main_ramp", [](const mapvane::StartLocation& s) { return numberOrNone(s.mainRamp); })
        .def_readonly("walls", &mapvane::StartLocation::walls)
        .def("__repr__",
             [](const mapvane::StartLocation& s) { return "<StartLocation " + s.label + ">"; });
    // The figures of distances are offered a second time as properties of the pair. Both read the
    // same stored member, so pair.air and pair.distances.air agree.
    py::class_<mapvane::Pair>(module, "Pair")
        .def_readonly("kind", &mapvane::Pair::kind)
        .def_readonly("title", &mapvane::Pair::title)
        .def_readonly("first_base", &mapvane::Pair::firstBase)
        .def_readonly("second_base", &mapvane::Pair::secondBase)
        .def_readonly("distances", &mapvane::Pair::distances)
        .def_property_readonly("air", [](const mapvane::Pair& p) { return p.distances.air; })
        .def_property_readonly("ground", [](const mapvane::Pair& p) { return p.distances.ground; })
        .def_property_readonly("cliff", [](const mapvane::Pair& p) { return p.distances.cliff; })
        .def_property_readonly("overlord_seconds",
                               [](const mapvane::Pair& p) { return p.distances.overlordSeconds; })
        .def_property_readonly("probe_seconds",
                               [](const mapvane::Pair& p) { return p.distances.probeSeconds; })
        .def_property_readonly("reaper_seconds",
                               [](const mapvane::Pair& p) { return p.distances.reaperSeconds; })
        .def_property_readonly(
            "overlord_seconds_faster",
            [](const mapvane::Pair& p) { return p.distances.overlordSecondsFaster; })
        .def_property_readonly(
            "probe_seconds_faster",
            [](const mapvane::Pair& p) { return p.distances.probeSecondsFaster; })
        .def_property_readonly(
            "reaper_seconds_faster",
            [](const mapvane::Pair& p) { return p.distances.reaperSecondsFaster; })
        .def_readonly("hall_to_hall", &mapvane::Pair::hallToHall)
        .def("__repr__", [](const mapvane::Pair& p) { return "<Pair " + p.title + ">"; });
    bindStructure(module);
    py::class_<mapvane::Summary>(module, "Summary")
        .def_readonly("playable_width", &mapvane::Summary::playableWidth)
        .def_readonly("playable_height", &mapvane::Summary::playableHeight)
        .def_readonly("bases_identified", &mapvane::Summary::basesIdentified)
        .def_readonly("total_minerals", &mapvane::Summary::totalMinerals)
        .def_readonly("total_gas", &mapvane::Summary::totalGas)
        .def_readonly("average_openness", &mapvane::Summary::averageOpenness)
        .def_readonly("watchtowers", &mapvane::Summary::watchtowers);
}

void bindMap(py::module_& module) {
    // The lambdas return by value, so each read of bases, pairs or regions copies the records into
    // a new list, which stays usable after the Map is gone; a loop is cheaper over a list kept in
    // a variable. The layers dict and the height, region and ramp arrays are stored Python objects
    // instead: each read gives the same object, and a change made in place shows in later reads.
    py::class_<PyMap>(module, "Map")
        .def_property_readonly("name", [](const PyMap& m) { return m.map.name(); })
        .def_property_readonly("file_name", [](const PyMap& m) { return m.map.fileName(); })
        .def_property_readonly("sha256",
                               [](const PyMap& m) {
                                   return m.map.sha256().empty() ? std::optional<std::string>()
                                                                 : m.map.sha256();
                               })
        .def_property_readonly(
            "size", [](const PyMap& m) { return std::make_pair(m.map.width(), m.map.height()); })
        .def_property_readonly("playable",
                               [](const PyMap& m) {
                                   // Flattened to x before y, as in the position tuples. To cut
                                   // the area out of an array the order is swapped: rows come from
                                   // the y values, columns from the x values.
                                   const mapvane::PlayableArea a = m.map.playable();
                                   return py::make_tuple(a.x0, a.y0, a.x1, a.y1);
                               })
        .def_readonly("layers", &PyMap::layers)
        .def_readonly("height", &PyMap::height)
        .def_property_readonly("summary", [](const PyMap& m) { return m.map.summary(); })
        .def_property_readonly("bases", [](const PyMap& m) { return m.map.bases(); })
        .def_property_readonly("start_locations",
                               [](const PyMap& m) { return m.map.startLocations(); })
        .def_property_readonly("main_chokes",
                               [](const PyMap& m) {
                                   // Built anew on each read. A location without a main choke
                                   // keeps its entry, with None as the value. Two locations with
                                   // the same label would share one entry, the later one winning.
                                   py::dict chokes;
                                   for (const mapvane::StartLocation& s : m.map.startLocations()) {
                                       chokes[py::str(s.label)] = tupleOrNone(s.mainChoke);
                                   }
                                   return chokes;
                               })
        .def_property_readonly("pairs", [](const PyMap& m) { return m.map.pairs(); })
        .def_property_readonly("start_location_pairs",
                               [](const PyMap& m) { return m.map.startLocationPairs(); })
        .def_property_readonly("regions", [](const PyMap& m) { return m.map.regions(); })
        .def_property_readonly("chokes", [](const PyMap& m) { return m.map.chokes(); })
        .def_property_readonly("ramps", [](const PyMap& m) { return m.map.ramps(); })
        .def_readonly("region_grid", &PyMap::regionGrid)
        .def_readonly("ramp_grid", &PyMap::rampGrid)
        .def(
            "distance",
            [](PyMap& m, const Position& a, const Position& b, const std::string& layer) {
                // layerNamed runs before the query, so an unknown layer raises ValueError and
                // nothing is searched. The GIL stays held here, unlike in analyse, so other Python
                // threads wait for the answer.
                return m.map.distance(pointOf(a), pointOf(b), layerNamed(layer));
            },
            py::arg("a"), py::arg("b"), py::arg("layer") = "Ground")
        .def(
            "path",
            [](PyMap& m, const Position& a, const Position& b, const std::string& layer) {
                // The points keep the order the library gives them. When it returns none, the list
                // is empty and no error is raised here.
                std::vector<Position> cells;
                for (mapvane::Point p : m.map.path(pointOf(a), pointOf(b), layerNamed(layer))) {
                    cells.push_back(tupleOf(p));
                }
                return cells;
            },
            py::arg("a"), py::arg("b"), py::arg("layer") = "Ground")
        .def("__repr__", [](const PyMap& m) { return "<mapvane.Map " + m.map.name() + ">"; });
}

// The arrays are NumPy's: without it in this interpreter, the import fails at once and
// says why, rather than the first call that makes an array.
void requireNumpy() {
    try {
        py::module_::import("numpy");
    } catch (py::error_already_set& error) {
        // ModuleNotFoundError is a subclass of ImportError and matches too. Any other failure,
        // such as a KeyboardInterrupt, goes on unchanged, as the message below would not fit it.
        if (!error.matches(PyExc_ImportError)) throw;
        // Gives text such as "ModuleNotFoundError: No module named 'numpy'", taken from the caught
        // error, which holds the type and value itself.
        const std::string reason = py::str(error.type().attr("__name__")).cast<std::string>() +
                                   ": " + py::str(error.value()).cast<std::string>();
        // The import of sys below calls into Python again, which must not happen with an error
        // still pending.
        PyErr_Clear();
        throw py::import_error(
            "mapvane needs NumPy, which the Python at " +
            py::module_::import("sys").attr("executable").cast<std::string>() + " cannot import (" +
            reason + "); the module is built for Debian's /usr/bin/python3 with python3-numpy");
    }
}

}  // namespace

// Runs on import. NumPy is checked before anything is registered, and an exception that leaves
// this body makes the import fail with ImportError.
PYBIND11_MODULE(mapvane, module) {
    requireNumpy();
    module.doc() = "StarCraft II map analysis read from the map file: layers, bases, chokes, paths";
    // Static, because the translator below is a plain function pointer: its lambda can capture
    // nothing but can still name a static object. The type derives from RuntimeError, so a script
    // that catches RuntimeError catches it as well.
    static py::exception<mapvane::AnalysisError> analysisError(module, "AnalysisError",
                                                               PyExc_RuntimeError);
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            // rethrow_exception must not be given a null pointer, hence the test. Only
            // AnalysisError is caught: another exception leaves the lambda again, and pybind11
            // offers it to the translators registered earlier.
            if (thrown) std::rethrow_exception(thrown);
        } catch (const mapvane::AnalysisError& error) {
            // The text is the file name, a colon and the reason, so a script working through many
            // maps can tell which one failed. The temporary string lives until the call has
            // returned.
            analysisError((error.fileName() + ": " + error.what()).c_str());
        }
    });
    // Appended in enumerator order, so a name's position in LAYERS is the layer's C++ value. The
    // list is turned into a tuple so that scripts cannot change it in place.
    py::list names;
    for (int i = 0; i < mapvane::kLayerCount; ++i) {
        names.append(mapvane::layerName(static_cast<mapvane::Layer>(i)));
    }
    module.attr("LAYERS") = py::tuple(names);
    bindRecords(module);
    bindMap(module);
    module.def("set_log_callback", &setLogCallback, py::arg("callback"),
               "Calls callback(level, message) with each message of the analysis: level "
               "'info', 'warning' or 'error', the message without prefix or newline. None "
               "(the default) drops them: the module writes nothing to the streams itself.");
    // The callable goes before the interpreter does.
    py::module_::import("atexit").attr("register")(
        py::cpp_function([] { mapvane::setLogCallback({}); }));
    // A pathlib.Path does not convert to the string parameter and raises TypeError, so callers
    // pass str(path).
    module.def("analyse", &analyse, py::arg("path"), py::arg("settings") = py::none(),
               "Analyses the map file (.SC2Map, .s2ma, or a folder map) at path; settings: "
               "a folder of settings files, or None for the shipped defaults. Raises "
               "AnalysisError with the reason when the map cannot be analysed.");
}
