#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# install_test.sh CMAKE BUILD_DIR SOURCE_DIR WITH_WINDOWS(0|1) VERSION
# Installs into a scratch prefix (with a blank in its name), then checks every file is in
# place, that the desktop entries validate and start the launcher, and that the launcher
# seeds a new working directory without overwriting what the user changed; every program
# answers --version and --help without a display and has its man page when the build
# made them.
set -euo pipefail
cmake=$1 build=$2 src=$3 windows=$4 version=$5
scratch=$(mktemp -d)
# The build's install manifest belongs to the user's own install: keep it as it was.
manifest=$build/install_manifest.txt
had_manifest=0
if [ -f "$manifest" ]; then cp -p "$manifest" "$scratch/manifest.saved"; had_manifest=1; fi
restore() {
  if [ "$had_manifest" = 1 ]; then cp -p "$scratch/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$scratch"
}
trap restore EXIT
prefix="$scratch/my prefix"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
need() { [ -f "$1" ] || fail "missing ${1#"$prefix"/}"; }

"$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log" >&2; exit 1; }

bin=$prefix/bin data=$prefix/share/model_rocket_tools doc=$prefix/share/doc/model_rocket_tools
for program in zeniloft pivara zeniloft-cli pivara-cli orvplot quillan; do
  if [ -f "$build/bin/$program" ]; then
    [ -x "$bin/$program" ] || fail "bin/$program not installed"
  fi
done
[ -x "$bin/zeniloft-cli" ] || fail "bin/zeniloft-cli not installed"
[ -x "$bin/rocketry-start" ] || fail "bin/rocketry-start not installed"

# --version and --help on standard output, status 0, no window: with no display and the
# X11 platform forced, a program that made its window first would abort.
for program in zeniloft pivara zeniloft-cli pivara-cli orvplot quillan rocketry-start; do
  [ -x "$bin/$program" ] || continue
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$bin/$program" --version 2>"$scratch/err") ||
    fail "$program --version failed: $(cat "$scratch/err")"
  [ "${out%%$'\n'*}" = "$program $version" ] || fail "$program --version says: ${out%%$'\n'*}"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$bin/$program" --help 2>"$scratch/err") ||
    fail "$program --help failed: $(cat "$scratch/err")"
  [[ $out == "Usage: $program"* ]] || fail "$program --help does not start with its usage"
  [ -s "$scratch/err" ] && fail "$program --help wrote to standard error: $(cat "$scratch/err")"
  if [ -d "$build/packaging/man" ]; then need "$prefix/share/man/man1/$program.1"; fi
done

need "$data/MASTER.MOT"
for sample in "$src"/data/samples/*.ZNL "$src"/data/pivara/*.PV2 "$src"/data/pivara/*.PVO; do
  need "$data/$(basename "$sample")"
  cmp -s "$sample" "$data/$(basename "$sample")" || fail "$(basename "$sample") differs from its source"
done

need "$doc/manual.css"
# Every manual of the sources, with every picture and page it links to.
for source in "$src"/docs/*.html; do
  manual=$doc/$(basename "$source")
  need "$manual"
  [ -f "$manual" ] || continue
  for ref in $(grep -o -E '(src|href)="[^"#:]+"' "$manual" | sed -E 's/^(src|href)="//; s/"$//' | sort -u); do
    [ -f "$doc/$ref" ] || fail "$(basename "$manual") links to $ref, which is not installed"
  done
done

if [ "$windows" = 1 ]; then
  for program in zeniloft pivara orvplot quillan; do
    entry=$prefix/share/applications/$program.desktop
    need "$entry"
    need "$prefix/share/icons/hicolor/scalable/apps/$program.svg"
    [ -f "$entry" ] || continue
    files=" %f"
    [ "$program" = orvplot ] && files=" %F"
    grep -qx "Exec=\"$bin/rocketry-start\" $program$files" "$entry" || fail "$program.desktop: Exec does not start the launcher: $(grep ^Exec= "$entry")"
    grep -qx "Icon=$program" "$entry" || fail "$program.desktop: wrong icon"
    if command -v desktop-file-validate >/dev/null; then
      desktop-file-validate "$entry" || fail "$program.desktop does not validate"
    else
      echo "desktop-file-validate not found: entries not validated"
    fi
  done
fi

# AppStream metadata: valid, and each names a desktop entry that is installed.
if [ "$windows" = 1 ]; then
  # orvplot and quillan open data-point and .eng files from a file manager: the types are
  # defined and claimed.
  need "$prefix/share/mime/packages/model-rocket-tools.xml"
  grep -qx "MimeType=application/x-zeniloft-data-points;" "$prefix/share/applications/orvplot.desktop" ||
    fail "orvplot.desktop does not claim the data-point files"
  grep -qx "MimeType=application/x-rasp-eng;" "$prefix/share/applications/quillan.desktop" ||
    fail "quillan.desktop does not claim .eng files"
  grep -qx "MimeType=application/x-zeniloft-simulation;" "$prefix/share/applications/zeniloft.desktop" ||
    fail "zeniloft.desktop does not claim .ZNL files"
  grep -qx "MimeType=application/x-pivara-design;application/x-pivara-old-design;" \
    "$prefix/share/applications/pivara.desktop" || fail "pivara.desktop does not claim .PV2 and .PVO files"
  # Each type claimed is defined, by the glob of its files.
  for type_glob in "application/x-zeniloft-simulation *.znl" "application/x-pivara-design *.pv2" \
    "application/x-pivara-old-design *.pvo" "application/x-rasp-eng *.eng"; do
    type=${type_glob% *} glob=${type_glob#* }
    sed -n "\\|<mime-type type=\"$type\">|,\\|</mime-type>|p" "$prefix/share/mime/packages/model-rocket-tools.xml" |
      grep -qF "<glob pattern=\"$glob\"/>" || fail "the mime definition lacks $type ($glob)"
  done
  if command -v xmllint >/dev/null; then
    xmllint --noout "$prefix/share/mime/packages/model-rocket-tools.xml" || fail "the mime definition is not well-formed"
  fi
  for program in zeniloft pivara orvplot quillan; do
    ls "$prefix"/share/metainfo/*."$program".metainfo.xml >/dev/null 2>&1 || fail "no metainfo for $program"
  done
  for file in "$prefix"/share/metainfo/*.metainfo.xml; do
    [ -f "$file" ] || continue
    # Each screenshot is a picture of the manuals, installed with them.
    for picture in $(sed -n 's:.*<image>.*/docs/\(img/[^<]*\)</image>.*:\1:p' "$file"); do
      [ -f "$doc/$picture" ] || fail "$(basename "$file") shows $picture, which is not installed"
    done
    desktop_id=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$file")
    [ -n "$desktop_id" ] && [ -f "$prefix/share/applications/$desktop_id" ] ||
      fail "$(basename "$file") launches \"$desktop_id\", which is not installed"
    if command -v appstreamcli >/dev/null; then
      appstreamcli validate --no-net "$file" >"$scratch/validate.log" 2>&1 ||
        fail "$(basename "$file") does not validate: $(cat "$scratch/validate.log")"
    fi
  done
fi

# The launcher in a new home: the working directory is made and seeded, the program
# runs in it (zeniloft-cli lists MASTER.MOT from the current directory).
home=$scratch/home
mkdir -p "$home"
out=$(HOME=$home "$bin/rocketry-start" zeniloft-cli motors MASTER.MOT) || fail "launcher run failed"
[ -n "$out" ] || fail "zeniloft-cli listed no motors in the working directory"
cmp -s "$data/MASTER.MOT" "$home/rocketry/MASTER.MOT" || fail "MASTER.MOT not seeded"
need "$home/rocketry/THREESTG.ZNL"
need "$home/rocketry/SPORT3.PV2"

# A changed sample and a file of the user's own survive the next start; a deleted
# sample comes back.
echo "mine" >"$home/rocketry/SINGLE.ZNL"
echo "own" >"$home/rocketry/MY.ZNL"
rm "$home/rocketry/CLUSTER.ZNL"
HOME=$home "$bin/rocketry-start" zeniloft-cli motors MASTER.MOT >/dev/null || fail "second launcher run failed"
[ "$(cat "$home/rocketry/SINGLE.ZNL")" = mine ] || fail "the launcher overwrote a changed sample"
[ "$(cat "$home/rocketry/MY.ZNL")" = own ] || fail "the launcher touched the user's own file"
need "$home/rocketry/CLUSTER.ZNL"

# A simulation or design opened from a file manager: zeniloft and pivara run in the
# file's folder with the file, and nothing is copied there (a stand-in program records
# where it ran and what it was given).
for program in zeniloft pivara; do
  mkdir -p "$scratch/fake" "$scratch/their folder"
  printf '#!/bin/sh\npwd > "%s/ran.txt"\necho "$@" >> "%s/ran.txt"\n' "$scratch" "$scratch" >"$scratch/fake/$program"
  chmod +x "$scratch/fake/$program"
  touch "$scratch/their folder/MY ROCKET.ZNL"
  HOME=$home "$bin/rocketry-start" "$scratch/fake/$program" "$scratch/their folder/MY ROCKET.ZNL" ||
    fail "rocketry-start $program FILE failed"
  [ "$(cat "$scratch/ran.txt")" = "$scratch/their folder"$'\n'"./MY ROCKET.ZNL" ] ||
    fail "rocketry-start $program FILE ran as: $(cat "$scratch/ran.txt")"
  [ "$(ls "$scratch/their folder")" = "MY ROCKET.ZNL" ] || fail "rocketry-start $program FILE copied files into the file's folder"
  rm -rf "$scratch/fake" "$scratch/their folder" "$scratch/ran.txt"
done

# WORK_DIR chooses another working directory; a program that is not installed is refused.
WORK_DIR=$scratch/elsewhere HOME=$home "$bin/rocketry-start" zeniloft-cli motors MASTER.MOT >/dev/null || fail "WORK_DIR run failed"
need "$scratch/elsewhere/MASTER.MOT"
if HOME=$home "$bin/rocketry-start" no-such-program 2>/dev/null; then fail "an unknown program was started"; fi

# Uninstalling leaves no installed file and no empty folder of ours behind, and keeps a
# folder that holds something else.
mkdir -p "$prefix/share/applications/theirs" && touch "$prefix/share/applications/theirs/entry.desktop"
bash "$src/scripts/uninstall" "$build" >/dev/null || fail "scripts/uninstall failed"
left=$(find "$prefix" -type f | grep -v '/theirs/entry.desktop$' || true)
[ -z "$left" ] || fail "files left after uninstalling: $left"
empty=$(find "$prefix" -mindepth 1 -type d -empty || true)
[ -z "$empty" ] || fail "empty folders left after uninstalling: $empty"
[ -f "$prefix/share/applications/theirs/entry.desktop" ] || fail "uninstalling removed a file not ours"
[ -d "$prefix" ] || fail "uninstalling removed the prefix itself"

if [ "$failures" -ne 0 ]; then
  echo "install test: $failures failure(s)" >&2
  exit 1
fi
echo "install test: every file in place"
