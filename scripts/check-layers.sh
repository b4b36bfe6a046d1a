#!/usr/bin/env bash
# Keeps the folders of src/ stacked: a file may include headers of its own folder
# and of the folders below it, never of a folder above. Fails on any such include
# and on a folder missing from the order.
#
# The order, bottom first; "." is src/ itself (the programs' main files).
layers=(model config loading analysis toolkit drawing platform job library python viewer .)
set -euo pipefail
root="${1:-$(dirname "$0")/../src}"
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

faults=0
fault() { echo "$1" >&2; faults=$((faults + 1)); }
while IFS= read -r -d '' file; do
  relative="${file#"$root"/}"
  folder="$(dirname "$relative")"
  if [ -z "${rank[$folder]+set}" ]; then
    fault "$relative: folder $folder is not in the layer order of $0"
    continue
  fi
  while IFS=: read -r line header; do
    included="$(dirname "$header")"
    [ "$included" = "." ] && continue  # a header beside the file
    if [ -z "${rank[$included]+set}" ]; then
      fault "$relative:$line: includes $header from $included, which is not in the layer order"
    elif [ "${rank[$included]}" -gt "${rank[$folder]}" ]; then
      fault "$relative:$line: includes $header, but $included lies above $folder"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0 | sort -z)
[ "$faults" -eq 0 ] || { echo "$faults include(s) break the layer order" >&2; exit 1; }
