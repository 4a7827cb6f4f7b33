#!/usr/bin/env bash
# Installs from Debian's packages what the build needs, and only what is missing.
#   scripts/install-deps.sh desk   the Linux programs, the desk and the unit tests
#   scripts/install-deps.sh wine   the Windows cross build and Wine, for ./play --wine
#   scripts/install-deps.sh all    also the Windows cross build, Wine and Xvfb, the format
#                                  check, and clang for the fuzz targets
set -euo pipefail

# giflib for the replays, SDL2 for the live window of watch=1.
desk_packages=(cmake make g++ googletest libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libgif-dev libsdl2-dev
    pkg-config)
wine_packages=(g++-mingw-w64-x86-64 wine wine64 xvfb fonts-wine xdotool)
check_packages=(clang-format)
# The fuzz targets: clang with libFuzzer and the sanitizers' run-time libraries.
fuzz_packages=(clang libclang-rt-dev)

case "${1:-all}" in
desk) wanted=("${desk_packages[@]}") ;;
wine) wanted=(cmake make "${wine_packages[@]}") ;;
all) wanted=("${desk_packages[@]}" "${wine_packages[@]}" "${check_packages[@]}" "${fuzz_packages[@]}") ;;
*) echo "usage: scripts/install-deps.sh desk|wine|all"; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "install-deps: not root and no sudo; please install: ${missing[*]}"
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
