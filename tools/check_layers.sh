#!/usr/bin/env bash
# Each folder under src/ includes only its own headers and those of the layers
# below it; core code includes nothing of ui/ or widgets/. Prints every
# include that runs up or sideways, and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"
declare -A rank=(
    [controls]=0 [widgets]=1 [midi]=2 [voice]=3
    [editor]=4 [effects]=4 [sequencer]=4 [library]=4
    [programmer]=5 [explore]=5
    [module]=6
    [history]=7
    [shell]=8
)
bad=0
while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
    from=${file%%/*} to=${included%%/*}
    [[ -z ${rank[$to]+set} ]] && continue
    core=1; [[ $file == */ui/* || $from == widgets || $file == */rtmidi/* ]] && core=0
    if [[ $from != "$to" && ${rank[$to]} -ge ${rank[$from]} ]] ||
       [[ $core == 1 && ( $included == */ui/* || $to == widgets ) ]]; then
        echo "$file includes $included"
        bad=1
    fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' . | sed 's#^\./##; s#:[0-9]*:#:#')
exit $bad
