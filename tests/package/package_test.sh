#!/usr/bin/env bash
# Makes the Debian package of the build folder, has lintian check it, unpacks it
# into a temporary root and runs the program its desktop entry names there:
# headless for 60 frames, then in an offscreen window for one screenshot. Checks
# the package's dependencies, desktop entry, metadata, manual page and changelog
# on the way. Then installs the build with `cmake --install --prefix` into a
# folder of its own and runs the program from there.
set -euo pipefail
build=$1
cpack=$2
cmake=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0

fail() { echo "package test: $*" >&2; exit 1; }
exec_of() { sed -n 's/^Exec=//p' "$1"; }
# PROGRAM ASSETS: runs PROGRAM headless for 60 frames; it must take its assets from ASSETS.
run_headless() {
    env --unset=XDG_DATA_HOME "$1" --headless --frames 60 --data-dir "$work/data" >"$work/headless.out" 2>&1 ||
        { cat "$work/headless.out"; fail "the headless run of $1 failed"; }
    grep -qF "assets from $2" "$work/headless.out" ||
        { cat "$work/headless.out"; fail "$1 did not take its assets from $2"; }
    grep -q '"scene"' "$work/headless.out" || fail "the headless run of $1 entered no scene"
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(find "$work/out" -maxdepth 1 -name 'kettlewick_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no package made"

# Debian's own checker: any error or warning fails (no tag is overridden). It
# leaves files of its own in the temp folder: here that is $work, which goes.
TMPDIR=$work lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian finds fault with the package"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libepoxy0 libmpg123-0 libpng16-16 \
               libturbojpeg0 libfontconfig1 libstdc++6 fonts-wqy-microhei; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/example.dorvane.Kettlewick.desktop
for file in "$root/usr/share/kettlewick/My/lang.txt" "$desktop" \
            "$root/usr/share/metainfo/example.dorvane.Kettlewick.metainfo.xml" \
            "$root/usr/share/icons/hicolor/scalable/apps/kettlewick.svg" \
            "$root/usr/share/man/man6/kettlewick.6.gz"; do
    [ -s "$file" ] || fail "the package lacks ${file#"$root"}"
done
desktop-file-validate "$desktop"
[ "$(exec_of "$desktop")" = /usr/games/kettlewick ] || fail "the desktop entry starts $(exec_of "$desktop")"
program=$root$(exec_of "$desktop")
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/example.dorvane.Kettlewick.metainfo.xml" ||
    fail "the AppStream metadata is not valid"
# Every option of --help has its entry in the manual page.
man=$(zcat "$root/usr/share/man/man6/kettlewick.6.gz")
for option in $("$program" --help | grep -o '^  --[a-z-]*'); do
    grep -qF "\\fB${option//-/\\-}" <<<"$man" || fail "the manual page lacks $option"
done
# A new version of the package comes with its entry in the changelog.
changelog_version=$(zcat "$root/usr/share/doc/kettlewick/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] ||
    fail "the changelog's latest entry is $changelog_version, the package $(dpkg-deb -f "$deb" Version)"

# The unpacked program finds its assets in the unpacked root, not in the source tree.
run_headless "$program" "$root/usr/share/kettlewick"
env --unset=XDG_DATA_HOME SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$program" --scene MainMenu --frames 1 --screenshot "$work/shot.png" --data-dir "$work/data" >"$work/window.out" 2>&1 ||
    { cat "$work/window.out"; fail "the windowed run failed"; }
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no PNG screenshot"
[ "$(stat -c %s "$work/shot.png")" -gt 20000 ] || fail "the screenshot is nearly empty"
echo "package test: $(basename "$deb") checked, unpacked and run"

# An install into a prefix of one's own: the desktop entry starts the program there.
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
[ "$(exec_of "$prefix/share/applications/example.dorvane.Kettlewick.desktop")" = "$prefix/games/kettlewick" ] ||
    fail "the installed desktop entry starts $(exec_of "$prefix/share/applications/example.dorvane.Kettlewick.desktop")"
run_headless "$prefix/games/kettlewick" "$prefix/share/kettlewick"
echo "package test: installed into a prefix and run"
