#!/usr/bin/env bash
# setup.sh — one command from a fresh Debian 12 machine to the game or its test suite.
#   ./setup.sh          install what is missing, build a release, start the game
#   ./setup.sh test     install what is missing, build (release + sanitizers), run every test
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-play}"
case "$mode" in play|test) ;; *) echo "usage: ./setup.sh [play|test]" >&2; exit 2 ;; esac

# Debian packages: the toolchain, the platform libraries, the fonts the game draws Chinese
# and emoji with, and (for tests) a virtual X server, input driver and screenshot tool, and
# the bridged LAN test's packet loss (nftables), delay (vde) and round-trip probe (ping).
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libpango1.0-dev libcairo2-dev
          libgl-dev libpng-dev libgl1-mesa-dri fonts-noto-cjk fonts-noto-color-emoji fonts-dejavu-core)
if [ "$mode" = test ]; then
  packages+=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth xdotool imagemagick
             x11-utils libx11-dev python3 iproute2 util-linux desktop-file-utils appstream x11-xkb-utils clang-format
             nftables vde-switch vde-wirefilter iputils-ping)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)
if [ "$mode" = play ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARRION_TESTS=OFF -DQUARRION_BENCH=OFF
  cmake --build build -j "$jobs" --target quarrion
  exec ./build/quarrion
fi

# Tests: a release build and a sanitizer build, both run inside a private network
# namespace that only has loopback, under one virtual X server.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARRION_TESTS=ON -DQUARRION_BENCH=ON
cmake --build build -j "$jobs"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARRION_SANITIZE=ON -DQUARRION_TESTS=ON -DQUARRION_BENCH=OFF
cmake --build build-asan -j "$jobs"
# The audio suite shares the engine with a mixer thread: it also runs under ThreadSanitizer.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARRION_TESTS=ON -DQUARRION_BENCH=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
cmake --build build-tsan -j "$jobs" --target test_audio
if [ -f fuzz/CMakeLists.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARRION_FUZZ=ON \
    -DQUARRION_TESTS=OFF -DQUARRION_BENCH=OFF
  cmake --build build-fuzz -j "$jobs"
fi
exec bash tests/run_all.sh
