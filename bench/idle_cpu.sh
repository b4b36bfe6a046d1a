#!/usr/bin/env bash
# What the idle welcome screen costs: the window program's CPU time (user + system)
# over a few seconds, as a share of one core, under a private Xvfb with software
# OpenGL; the X server's share is shown beside it, since it receives every frame.
#   usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-5}
program=$build/src/mapvane
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
mapvane=""
cleanup() {
    [ -n "$mapvane" ] && kill "$mapvane" 2>/dev/null || true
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

(cd "$root/data" && exec "$program") >"$work/output" 2>&1 &
mapvane=$!
wait_for 60 xdotool search --name "zu2ziro Mapvane" >/dev/null ||
    { echo "no window; program output:" >&2; cat "$work/output" >&2; exit 1; }
sleep 1  # past the first passes, which load the pictures

# utime and stime: fields 14 and 15 of /proc/PID/stat, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now() { date +%s.%N; }

program_before=$(cpu_ticks "$mapvane")
server_before=$(cpu_ticks "$xvfb")
start=$(now)
sleep "$seconds"
program_after=$(cpu_ticks "$mapvane")
server_after=$(cpu_ticks "$xvfb")
end=$(now)

awk -v hz="$(getconf CLK_TCK)" -v start="$start" -v end="$end" \
    -v p0="$program_before" -v p1="$program_after" -v s0="$server_before" -v s1="$server_after" '
    BEGIN {
        elapsed = end - start
        printf "idle welcome screen over %.1f s: program %.1f %% of one core, X server %.1f %%\n",
               elapsed, 100 * (p1 - p0) / hz / elapsed, 100 * (s1 - s0) / hz / elapsed
    }'
