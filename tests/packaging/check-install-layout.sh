#!/usr/bin/env bash
# Checks that an installed tree ties together: the launcher runs a program that is
# installed, names an icon present at every size, and the metainfo names the launcher;
# the licence terms are where Debian looks for them.
# Usage: check-install-layout.sh PREFIX APP_ID VERSION
set -uo pipefail
prefix=$1 id=$2 version=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Value of KEY in the [Desktop Entry] group.
desktop_value() {
  awk -F= -v key="$1" '/^\[/{group=$0} group=="[Desktop Entry]" && $1==key {sub(/^[^=]*=/, ""); print; exit}' "$desktop"
}

# Width and height of a PNG, from its IHDR chunk.
png_size() {
  od -An -tu1 -j16 -N8 "$1" |
    awk '{printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8}'
}

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no launcher at $desktop"
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"
[ "$failures" -eq 0 ] || exit 1

[ "$(desktop_value Name)" = Zerthane ] || fail "launcher Name is '$(desktop_value Name)'"
[ -n "$(desktop_value Comment)" ] || fail "launcher has no Comment"
categories=$(desktop_value Categories)
for category in Education Physics; do
  [[ ";$categories" == *";$category;"* ]] || fail "launcher Categories '$categories' lack $category"
done
# Menus list a launcher once under each main category it names.
main_categories=0
for category in AudioVideo Audio Video Development Education Game Graphics Network Office Science Settings System Utility; do
  [[ ";$categories" == *";$category;"* ]] && main_categories=$((main_categories + 1))
done
[ "$main_categories" -eq 1 ] || fail "launcher Categories '$categories' name $main_categories main categories, not 1"

exec_program=$(desktop_value Exec | awk '{print $1}')
[ -x "$prefix/bin/$exec_program" ] || fail "launcher runs '$exec_program', not an executable in $prefix/bin"

icon=$(desktop_value Icon)
hicolor=$prefix/share/icons/hicolor
[ -f "$hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
for size in 16 32 48 64 128 256; do
  png=$hicolor/${size}x${size}/apps/$icon.png
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon $icon.png"
  elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
    fail "$png is $(png_size "$png"), not ${size}x${size}"
  fi
done

grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "metainfo does not launch $(basename "$desktop")"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
  fail "metainfo does not name the licence GPL-3.0-or-later"
# A version bump needs its own release entry, or software centres show a stale version.
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"

copyright=$prefix/share/doc/zerthane/copyright
if [ ! -f "$copyright" ]; then
  fail "no copyright file at $copyright"
else
  head -n1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "$copyright is not in the machine-readable format"
  grep -q '^License: GPL-3.0-or-later$' "$copyright" || fail "$copyright does not name GPL-3.0-or-later"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install layout under $prefix is complete"
