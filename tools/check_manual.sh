#!/usr/bin/env bash
# The manual page velto.1 reads without warnings and names every option and
# every command that `velto --help` prints.
# Usage: tools/check_manual.sh PROGRAM MANUAL
set -euo pipefail
program=$1
manual=$2
warnings=$(groff -man -ww -z "$manual" 2>&1)
[ -z "$warnings" ] || { echo "$manual: $warnings"; exit 1; }
# The page as it reads: no fonts, no line breaks of its own, no hyphens.
text=$(groff -man -Tutf8 -P-cbou -rLL=2000n -rHY=0 "$manual")
help=$("$program" --help)
missing=0
# Options: every --word and -x of the help, anywhere in the page.
for option in $(grep -oE '(^|[][ ,])--?[a-z][a-z-]*' <<<"$help" | grep -oE -- '--?[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$text" || { echo "velto.1 lacks the option $option"; missing=1; }
done
# Commands: from each help line "velto NAME [OPTIONS] WORD ARGS | WORD ARGS",
# the name and each word that picks what it does. The page names them in
# order on one line: "velto library [--library FILE] import PATH..." names
# "velto library import".
while read -r command; do
    pattern=$(sed 's/ /( .*)? /g' <<<"$command")
    grep -qE -- "$pattern" <<<"$text" || { echo "velto.1 lacks the command \"$command\""; missing=1; }
done < <(awk '/^ +velto [a-z]/ {
    sub(/^ +/, ""); n = split($0, alternatives, / \| /)
    split(alternatives[1], words, " "); name = words[1] " " words[2]
    for (a = 1; a <= n; a++) {
        split(alternatives[a], words, " "); sub_ = ""
        for (w = (a == 1 ? 3 : 1); w in words; w++) {
            if (words[w] ~ /^\[/) { while (words[w] !~ /\]$/ && (w + 1) in words) w++; continue }
            if (words[w] ~ /^[a-z][a-z-]*$/) sub_ = sub_ " " words[w]
            break
        }
        print name sub_
    }
}' <<<"$help" | sort -u)
[ "$missing" = 0 ] && echo "velto.1 names every option and command of velto --help"
exit "$missing"
