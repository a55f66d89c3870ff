#!/usr/bin/env bash
# Regenerates the application icons from ui/resources/icons/zerkavo.svg: the PNGs of the
# desktop icon theme, the scalable copy and the Windows .ico. The outputs are committed, so
# the build never runs this; it needs rsvg-convert (librsvg2-bin), ImageMagick and python3.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
icons="$root/ui/resources/icons"
svg="$icons/zerkavo.svg"

for tool in rsvg-convert convert identify python3; do
    command -v "$tool" >/dev/null || {
        echo "make-icons: $tool is missing (apt-get install librsvg2-bin imagemagick python3)" >&2
        exit 1
    }
done

for n in 16 24 32 48 64 128 256; do
    dir="$icons/hicolor/${n}x${n}/apps"
    mkdir -p "$dir"
    rsvg-convert --width "$n" --height "$n" --format png "$svg" --output "$dir/zerkavo.png"
done
mkdir -p "$icons/hicolor/scalable/apps"
cp "$svg" "$icons/hicolor/scalable/apps/zerkavo.svg"

python3 "$root/scripts/make-icons.py" "$icons/zerkavo.ico" \
    "$icons"/hicolor/{16x16,24x24,32x32,48x48}/apps/zerkavo.png
python3 "$root/scripts/make-icons.py" --check "$icons/zerkavo.ico"
identify "$icons/zerkavo.ico"
