#!/usr/bin/env bash
# Builds the Debian package: a Release build of the programs only, in BUILD_DIR/release so the
# developer's build keeps its own type, then cpack. The package lands in BUILD_DIR and is checked
# the way tests/package checks it: unpacked into a temporary root, both programs run from there.
# Usage: scripts/package.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: scripts/package.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
release=$build/release

# dpkg-shlibdeps and file let CPack read the dependencies off the programs; the validators check
# the desktop entry and the AppStream file.
bash "$source_dir/scripts/install-deps.sh" dpkg-dev file desktop-file-utils appstream

cmake -S "$source_dir" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZERKAVO_BUILD_TESTS=OFF -DZERKAVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$release" -j "${JOBS:-$(nproc)}"
rm -f "$build"/zerkavo_*.deb
cpack -G DEB --config "$release/CPackConfig.cmake" -B "$build" >/dev/null

debs=("$build"/zerkavo_*.deb)
deb=${debs[0]}
work=$(mktemp -d /tmp/zerkavo-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
check="$source_dir/tests/package/package_test.sh"
bash "$check" unpack "$work" "$deb"
for step in contents window calc metadata; do
    bash "$check" "$step" "$work" >/dev/null
done

echo "$deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends
