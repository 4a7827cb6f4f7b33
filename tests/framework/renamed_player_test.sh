#!/usr/bin/env bash
# A player copied under another name still finds its own window (by its class, not by
# a title guessed from the file name): with no game on the desk, the user closes that
# window after 2,000 ms of desk time and the copy ends within its next passes (a pass
# waiting for its game pauses some 50 to 65 ms).
set -euo pipefail
player=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$player" "$folder/some-other-name"
output=$(DESK="game=none wait-ms=2000" timeout 20 "$folder/some-other-name")
echo "$output"
grep -Eq "ended with exit code 0 after 2[01][0-9]{2} ms of desk time" <<<"$output"
