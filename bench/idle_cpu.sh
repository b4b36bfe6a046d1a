#!/usr/bin/env bash
# What the idle screens cost: the window program's CPU time (user + system) over a
# few seconds, as a share of one core, under a private Xvfb with software OpenGL,
# first on the welcome screen, then on the result screen of a shared map; the X
# server's share is shown beside it, since it receives every frame.
#   usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS] [MAP]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-5}
map=${3:-$root/../shared/maps/LeyLinesAIE.SC2Map}
program=$build/src/mapvane
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
mapvane=""
stop_program() {
    [ -n "$mapvane" ] && kill "$mapvane" 2>/dev/null || true
    [ -n "$mapvane" ] && wait "$mapvane" 2>/dev/null || true
    mapvane=""
}
cleanup() {
    stop_program
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Polls a condition (a shell command) every 0.1 s for up to $1 seconds.
wait_for() {
    local limit=$1
    shift
    local tries=$((limit * 10))
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Xvfb picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>/dev/null &
xvfb=$!
wait_for 30 grep -q . "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# Starts the program (with the given arguments) in the data folder and waits for
# its window.
start_program() {
    (cd "$root/data" && exec "$program" "$@") >"$work/output" 2>&1 &
    mapvane=$!
    wait_for 60 xdotool search --name "^Mapvane" >/dev/null ||
        { echo "no window; program output:" >&2; cat "$work/output" >&2; exit 1; }
}

# utime and stime: fields 14 and 15 of /proc/PID/stat, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now() { date +%s.%N; }

# Prints the program's and the X server's share of one core over $seconds.
measure() {
    local name=$1
    local program_before server_before start program_after server_after end
    program_before=$(cpu_ticks "$mapvane")
    server_before=$(cpu_ticks "$xvfb")
    start=$(now)
    sleep "$seconds"
    program_after=$(cpu_ticks "$mapvane")
    server_after=$(cpu_ticks "$xvfb")
    end=$(now)
    awk -v hz="$(getconf CLK_TCK)" -v start="$start" -v end="$end" -v name="$name" \
        -v p0="$program_before" -v p1="$program_after" -v s0="$server_before" -v s1="$server_after" '
        BEGIN {
            elapsed = end - start
            printf "idle %s over %.1f s: program %.1f %% of one core, X server %.1f %%\n",
                   name, elapsed, 100 * (p1 - p0) / hz / elapsed, 100 * (s1 - s0) / hz / elapsed
        }'
}

start_program
sleep 1  # past the first passes, which load the pictures
measure "welcome screen"
stop_program

[ -e "$map" ] || { echo "no map at $map: result screen not measured" >&2; exit 0; }
start_program "$(realpath -- "$map")"
# The job's first report line comes early in the job, which takes well under a
# second on the shared maps; then the first result passes make and draw the image.
wait_for 60 grep -q "map name found" "$work/output" ||
    { echo "the job did not start; program output:" >&2; cat "$work/output" >&2; exit 1; }
sleep 2
measure "result screen ($(basename "$map" .SC2Map))"
