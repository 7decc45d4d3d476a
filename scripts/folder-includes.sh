#!/bin/sh
# Prints which folder of src/ includes which: one line per folder, the
# folders its files include after the arrow. The floors read from the bottom up.
set -eu
cd "$(dirname "$0")/../src"
for folder in */; do
    folder=${folder%/}
    included=$(grep -ho '^#include "[^/"]*/' "$folder"/*.cpp "$folder"/*.h 2>/dev/null |
        sed 's/#include "//; s#/$##' | grep -vx "$folder" | sort -u | tr '\n' ' ')
    printf '%-10s -> %s\n' "$folder" "${included:-(nothing)}"
done
