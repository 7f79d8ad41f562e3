#!/usr/bin/env bash
# Makes the Debian package of the build folder, unpacks it into a temporary root
# and runs the unpacked program there: headless for 60 frames, then in an
# offscreen window for one screenshot. Checks the package's dependencies, its
# desktop entry, metadata and manual page on the way.
set -euo pipefail
build=$1
cpack=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package test: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(find "$work/out" -maxdepth 1 -name 'kettlewick_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no package made"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libepoxy0 libmpg123-0 libpng16-16 \
               libturbojpeg0 libfontconfig1 libstdc++6 fonts-wqy-microhei; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/kettlewick
for file in "$program" \
            "$root/usr/share/kettlewick/My/lang.txt" \
            "$root/usr/share/applications/example.dorvane.Kettlewick.desktop" \
            "$root/usr/share/metainfo/example.dorvane.Kettlewick.metainfo.xml" \
            "$root/usr/share/icons/hicolor/scalable/apps/kettlewick.svg" \
            "$root/usr/share/man/man6/kettlewick.6"; do
    [ -s "$file" ] || fail "the package lacks ${file#"$root"}"
done
desktop-file-validate "$root/usr/share/applications/example.dorvane.Kettlewick.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/example.dorvane.Kettlewick.metainfo.xml" ||
    fail "the AppStream metadata is not valid"
# Every option of --help has its entry in the manual page.
man=$(cat "$root/usr/share/man/man6/kettlewick.6")
for option in $("$program" --help | grep -o '^  --[a-z-]*'); do
    grep -qF "\\fB${option//-/\\-}" <<<"$man" || fail "the manual page lacks $option"
done

# The unpacked program finds its assets in the unpacked root, not in the source tree.
export ASAN_OPTIONS=detect_leaks=0
env --unset=XDG_DATA_HOME "$program" --headless --frames 60 --data-dir "$work/data" >"$work/headless.out" 2>&1 ||
    { cat "$work/headless.out"; fail "the headless run failed"; }
grep -qF "assets from $root/usr/share/kettlewick" "$work/headless.out" ||
    { cat "$work/headless.out"; fail "the assets were not found in the unpacked root"; }
grep -q '"scene"' "$work/headless.out" || fail "the headless run entered no scene"

env --unset=XDG_DATA_HOME SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$program" --scene MainMenu --frames 1 --screenshot "$work/shot.png" --data-dir "$work/data" >"$work/window.out" 2>&1 ||
    { cat "$work/window.out"; fail "the windowed run failed"; }
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no PNG screenshot"
[ "$(stat -c %s "$work/shot.png")" -gt 20000 ] || fail "the screenshot is nearly empty"
echo "package test: $(basename "$deb") unpacked and run"
