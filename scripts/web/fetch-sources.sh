#!/usr/bin/env bash
# Fetches the pinned Debian source packages into DIR with apt-get source, through an apt
# configuration of its own (the system's package lists are left as they are).
# Usage: fetch-sources.sh DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/versions.sh"
dest="$1"
apt_dir="$dest/.apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
# deb-src entries made from the system's own entries.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed 's/^Types:.*$/Types: deb-src/' "$f" > "$apt_dir/parts/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt_dir/parts/system.list"
fi
apt_options=(
  -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update -qq
cd "$dest"
for pinned in "${KW_WEB_SOURCES[@]}"; do
  name="${pinned%%=*}"
  [ -e "$dest/.fetched-$name" ] && continue
  # mpg123's upstream signature is not in the archive, so its download "fails" with the
  # .dsc and the tarballs fetched; the unpacking below then does without that one file.
  apt-get "${apt_options[@]}" source -qq --download-only "$pinned" || [ -n "$(ls "${name}"_*.dsc 2>/dev/null)" ]
  dsc="$(ls "${name}"_*.dsc | head -1)"
  dpkg-source --no-check -x "$dsc" "src-$name" >/dev/null
  touch "$dest/.fetched-$name"
done
