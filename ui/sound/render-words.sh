#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Speaks every English word of the word sets with flite's rms voice and builds the sounds
# into a Qt resource, each under its word (":/words/grandmother"), uncompressed, so that the
# program plays them straight from its own memory.
#
#   render-words.sh SPOKENWORDS TRIMLEAD RCC OUTPUT.cpp
set -euo pipefail
spokenwords=$1 trimlead=$2 rcc=$3 output=$4

work=$(dirname "$output")/words
rm -rf "$work"
mkdir -p "$work"
qrc=$work/words.qrc
{
    echo '<!DOCTYPE RCC><RCC version="1.0">'
    echo '<qresource prefix="/words">'
    number=0
    while IFS= read -r word; do
        number=$((number + 1))
        # A word is letters and blanks, nothing that XML would need escaped.
        if [[ ! $word =~ ^[A-Za-z\ ]+$ ]]; then
            echo "render-words: cannot name a resource \"$word\"" >&2
            exit 1
        fi
        flite -voice rms -t "$word" -o "$work/$number.wav"
        "$trimlead" "$work/$number.wav" "$work/$number.pcm"
        echo "<file alias=\"$word\">$number.pcm</file>"
    done < <("$spokenwords")
    echo '</qresource>'
    echo '</RCC>'
} >"$qrc"
"$rcc" --name words --no-compress "$qrc" -o "$output"
