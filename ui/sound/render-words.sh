#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Speaks every English word of the word sets with flite's rms voice and builds the sounds
# into a Qt resource, each under its word (":/words/grandmother"), uncompressed, so that the
# program plays them straight from its own memory.
# The sounds' bytes are set apart from the program's other constants: the kernel maps a
# file's pages around each one touched (fault-around, large folios), so bytes sharing a
# block with the program's hot constants would be resident, and counted, from the start,
# though nothing reads them before the first word is played. In a section of their own
# (so that the resource's tables stay with the other constants), as large read-only data,
# which the linker puts on x86-64 into a segment of its own, after the program's writable
# data, and so in a mapping of its own: the constants before and after the sounds are then
# one run that fault-around maps as such. Elsewhere the section follows the constants, and
# whole 64 KiB blocks keep the sounds apart.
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
"$rcc" --name words --no-compress "$qrc" -o "$work/words.cpp"
declaration='static const unsigned char qt_resource_data[] = {'
bytes=$(awk -v d="$declaration" '$0 == d { inside = 1; next } inside && /^};/ { exit }
    inside && !/^ *\/\// { n += gsub(/0x/, "") } END { print n + 0 }' "$work/words.cpp")
if [ "$bytes" -eq 0 ]; then
    echo "render-words: no \"$declaration\" in rcc's output" >&2
    exit 1
fi
block=65536
awk -v d="$declaration" -v b="$block" -v n=$(((bytes + block - 1) / block * block)) \
    '$0 == d { $0 = "alignas(" b ") static const unsigned char qt_resource_data[" n "]" \
        " __attribute__((section(\".lrodata.words\"))) = {" }
    { print }' "$work/words.cpp" >"$output"
