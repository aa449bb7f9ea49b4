#!/usr/bin/env bash
# Regenerates resources/images from tools/make_images.cpp (our own artwork).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O1 -o "$out/make_images" tools/make_images.cpp $(pkg-config --cflags --libs pangocairo cairo)
mkdir -p resources/images
"$out/make_images" resources/images
