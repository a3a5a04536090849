#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command-line tools of the WebAssembly build (scripts/web build), run by Node,
# against the desktop's: every case runs once with each, in a fresh folder, and what
# they print, their exit status and what the folder holds afterwards (names, kinds,
# modes, link targets, contents) must be the same, byte for byte. The desktop's own
# tests say what is right; this says the Node tools do the same.
#   node_cli_test.sh cases|compare-outputs|summary SOURCE_DIR DESKTOP_BIN WEB_BIN WORK_DIR
# "cases" runs the cases below, "compare-outputs" every case of scripts/compare-outputs,
# "summary" orvplot-summary.js against `orvplot --summary`.
# WORK_DIR holds the staged MASTER.MOT and samples. Exit 77 (a skip for ctest) when
# there is no web build or no Node.
set -uo pipefail
part=$1 root=$2 desk_bin=$3 web_bin=$4 work=$5
web_tools=(zeniloft-cli pivara-cli) needed=(zeniloft-cli pivara-cli MASTER.MOT)
if [[ $part == summary ]]; then
  web_tools=(orvplot-summary) needed=(orvplot MASTER.MOT SINGLE.ZNL PRACTICE.CSV)
fi
for t in "${web_tools[@]}"; do
  if [[ ! -f $web_bin/$t.js ]]; then
    echo "node_cli_test: no $t.js in $web_bin (scripts/web build makes one): skipped"
    exit 77
  fi
done
if ! command -v node >/dev/null; then
  echo "node_cli_test: no node: skipped"
  exit 77
fi
desk_bin=$(cd "$desk_bin" && pwd) web_bin=$(cd "$web_bin" && pwd) work=$(cd "$work" && pwd)
for f in "${needed[@]}"; do
  [[ $f == *.* ]] && f=$work/$f || f=$desk_bin/$f
  [[ -e $f ]] || { echo "node_cli_test: $f is missing" >&2; exit 1; }
done

top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
chmod 755 "$top"
failed=0

# The tool as the build runs it: the desktop's executable, or Node on the .js file
# (with node_flags, as README says to start it).
node_flags=(--no-experimental-fetch)
tool() { # desk|web NAME
  if [[ $1 == desk && $2 == orvplot-summary ]]; then
    # On the desktop the summary is an option of the window program.
    printf '%s\n' "$desk_bin/orvplot" --summary
  elif [[ $1 == desk ]]; then
    echo "$desk_bin/$2"
  else
    printf '%s\n' node "${node_flags[@]}" "$web_bin/$2.js"
  fi
}

# What a folder holds: each entry's name, kind, mode and link target or contents' hash.
snapshot() {
  (cd "$1" && find . -mindepth 1 | LC_ALL=C sort | while IFS= read -r f; do
    if [[ -L $f ]]; then
      printf '%q link %s\n' "$f" "$(readlink "$f")"
    elif [[ -d $f ]]; then
      printf '%q dir %s\n' "$f" "$(stat -c %a "$f")"
    else
      printf '%q file %s %s\n' "$f" "$(stat -c %a "$f")" "$(sha256sum <"$f" | cut -c1-64)"
    fi
  done)
}

# One case: NAME SETUP [prefix words...] -- TOOL ARGS...  SETUP is a function run in the
# fresh folder; the prefix (prlimit, setpriv) goes before the tool.
check() {
  local name=$1 setup=$2
  shift 2
  local prefix=()
  while [[ $1 != -- ]]; do
    prefix+=("$1")
    shift
  done
  shift
  local program=$1
  shift
  local side
  for side in desk web; do
    local dir=$top/$side/$name
    mkdir -p "$dir/files"
    chmod 777 "$dir/files"
    local launcher
    mapfile -t launcher < <(tool "$side" "$program")
    (cd "$dir/files" && "$setup")
    local status=0
    (cd "$dir/files" && "${prefix[@]}" "${launcher[@]}" "$@" </dev/null >"$dir/stdout" 2>"$dir/stderr") || status=$?
    echo "$status" >"$dir/status"
    snapshot "$dir/files" >"$dir/snapshot"
    # Folders that someone without rights may not read are opened for the comparison.
    chmod -R u+rwX "$dir/files"
    rm -rf "${dir:?}/files"
  done
  if ! diff -r "$top/desk/$name" "$top/web/$name" >"$top/$name.diff"; then
    echo "DIFFERS: $name: $program $*"
    head -40 "$top/$name.diff"
    failed=$((failed + 1))
  else
    echo "same: $name"
  fi
}

if [[ $part == compare-outputs ]]; then
  # Each sample in each measurement system, the faults a run reports, the batches, the
  # motor listings, pivara's designs.
  "$root/scripts/compare-outputs" "$top/desk" "$(dirname "$desk_bin")" >/dev/null || exit 1
  "$root/scripts/compare-outputs" "$top/web" "$(dirname "$web_bin")" >/dev/null || exit 1
  if ! diff -r "$top/desk" "$top/web" >"$top/compare.diff"; then
    echo "DIFFERS: scripts/compare-outputs"
    head -60 "$top/compare.diff"
    exit 1
  fi
  echo "same: scripts/compare-outputs ($(find "$top/web" -type f | wc -l) files)"
  exit 0
fi

# Set-ups of the folders.
nothing() { :; }

if [[ $part == summary ]]; then
  # A data-point file made once by the desktop's zeniloft-cli, read by both sides.
  mkdir "$top/made"
  cp "$work/MASTER.MOT" "$work/SINGLE.ZNL" "$top/made/"
  (cd "$top/made" && "$desk_bin/zeniloft-cli" run SINGLE.ZNL --data-points >/dev/null) || exit 1
  data_points() { cp "$top/made/ZLOUTPUT.PRN" .; }
  practice() { cp "$work/PRACTICE.CSV" .; }
  # A log that names its events in a column of its own: up at 40 m/s, a drogue at
  # apogee, the main at 100 m, with a blank event field between them.
  event_log() {
    awk 'BEGIN { print "Time,Altitude,Event"
      for (i = -10; i <= 200; i++) { t = i / 10; h = t < 0 ? 0 : (t < 8 ? 40 * t - 2.5 * t * t : 160 - 8 * (t - 8))
        e = i == 0 ? "LAUNCH" : (i == 80 ? "Drogue" : (i == 155 ? "Main deploy" : ""))
        printf "%.1f,%.1f,%s\n", t, h < 0 ? 0 : h, e } }' >events.csv
  }
  # A log the reader cannot sort out alone: two clocks, the height in feet under a name
  # with no unit, a pressure beside it.
  odd_columns() {
    awk 'BEGIN { print "tick;ms;p_hpa;height"
      for (i = 0; i <= 120; i++) { t = i / 10 - 1; h = t < 0 ? 0 : 300 * t - 25 * t * t
        printf "%d;%d;%.2f;%.1f\n", i, i * 100, 1013.25 - h * 0.0366, h < 0 ? 0 : h } }' >odd.csv
  }
  unicode_name() { cp "$top/made/ZLOUTPUT.PRN" 'Fusée été.PRN'; }
  all_kinds() { data_points && practice && event_log && odd_columns; }
  broken() { all_kinds && head -c 3000 "$top/made/ZLOUTPUT.PRN" >CUT.PRN && printf 'x,y\n' >empty.csv; }
  check summary-data-points data_points -- orvplot-summary ZLOUTPUT.PRN
  check summary-practice practice -- orvplot-summary --log PRACTICE.CSV
  check summary-several all_kinds -- orvplot-summary ZLOUTPUT.PRN --log PRACTICE.CSV --log events.csv
  check summary-log-first all_kinds -- orvplot-summary --log events.csv ZLOUTPUT.PRN --log PRACTICE.CSV
  check summary-events event_log -- orvplot-summary --log events.csv
  check summary-odd-columns-guessed odd_columns -- orvplot-summary --log odd.csv
  # The column options, by name and by number, in any letter case, for every log named.
  for words in "--time-column ms --altitude-column height --unit ft" \
    "--time-column 1 --altitude-column 3 --unit HPA" "--altitude-column HEIGHT" \
    "--altitude-column nowhere" "--time-column 9"; do
    read -r -a args <<<"$words"
    check "summary-columns-${words// /_}" all_kinds -- orvplot-summary --log odd.csv "${args[@]}"
  done
  # Files that cannot be read: the others still listed, status 1.
  check summary-missing nothing -- orvplot-summary MISSING.PRN
  check summary-missing-log all_kinds -- orvplot-summary ZLOUTPUT.PRN --log MISSING.CSV --log events.csv
  check summary-broken broken -- orvplot-summary ZLOUTPUT.PRN CUT.PRN --log empty.csv --log .
  check summary-unicode-name unicode_name -- orvplot-summary 'Fusée été.PRN'
  check summary-control-characters nothing -- orvplot-summary --log $'\e]0;owned\a\e[2J.csv'
  # A file-size limit under the standard output: the JSON cut short is a failure.
  check summary-limit-output all_kinds prlimit --fsize=100 -- orvplot-summary ZLOUTPUT.PRN --log PRACTICE.CSV
  # Usage errors: nothing on standard output, status 2.
  for words in "" "--bogus" "--help" "--log" "ZLOUTPUT.PRN --unit" "ZLOUTPUT.PRN --unit furlong" \
    "--log PRACTICE.CSV --time-column" "--unit m"; do
    read -r -a args <<<"$words"
    check "summary-words-${words// /_}" all_kinds -- orvplot-summary "${args[@]}"
  done
  # Started without --no-experimental-fetch it works all the same.
  node_flags=()
  check summary-plain-node all_kinds -- orvplot-summary ZLOUTPUT.PRN --log PRACTICE.CSV
  [[ $failed -eq 0 ]] || { echo "node_cli_test: $failed differences" >&2; exit 1; }
  exit 0
fi
samples() { cp "$work/MASTER.MOT" "$work/SINGLE.ZNL" "$work/THREESTG.ZNL" .; }
old_target() { samples && echo "the old file" >OUT.ZNL; }
mode_640() { old_target && chmod 640 OUT.ZNL; }
link_to_file() { samples && echo "the old file" >T.ZNL && ln -s T.ZNL OUT.ZNL; }
link_to_nothing() { samples && ln -s NOWHERE.ZNL OUT.ZNL; }
link_as_output() { samples && echo "not to be touched" >KEEP && ln -s KEEP ZLOUTPUT.PRN; }
left_temporary() { samples && echo "cut short" >.OUT.ZNL.tmp; }
read_only_file() { old_target && chmod 444 OUT.ZNL; }
read_only_folder() { samples && chmod 555 .; }
old_design() { echo "the old design" >rocket.pv2; }
an_eng_file() {
  samples && printf '; a motor\nT9 18 70 3-5-7 0.0125 0.0250 Test\n0.1 10.0\n0.5 8.0\n0.9 0.0\n;\n' >new.eng
}
control_names() {
  printf 'C6 18 70\n0.1 14\n1.8 0\n' >$'\e]0;owned\a\e[2J.eng'
}
unicode_names() { samples && cp SINGLE.ZNL 'Fusée été.ZNL'; }
sub_folder() { mkdir -p a/b && cp "$work/MASTER.MOT" "$work/SINGLE.ZNL" a/b/ && ln -s a/b lnk; }

nobody=()
if [[ $(id -u) -eq 0 ]] && command -v setpriv >/dev/null; then
  nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# The run the manuals show: the flight's JSON, ZLOUTPUT.PRN and color.set.
check run-single-data-points samples -- zeniloft-cli run SINGLE.ZNL --data-points
check run-threestg samples -- zeniloft-cli run THREESTG.ZNL --set "stage_cd(0)=0.7" --const-g 9.7
check fit-cd samples -- zeniloft-cli fit-cd SINGLE.ZNL --apogee 250 --unit m --save-as FIT.ZNL
check fit-cd-unreachable samples -- zeniloft-cli fit-cd SINGLE.ZNL --apogee 99999 --unit ft
# Started without --no-experimental-fetch the tools work all the same.
node_flags=()
check plain-node-zeniloft samples -- zeniloft-cli run SINGLE.ZNL --data-points
check plain-node-pivara nothing -- pivara-cli --version
node_flags=(--no-experimental-fetch)
# Words, usage errors and files that cannot be read.
for words in "--help" "--version" "" "bogus" "run" "run SINGLE.ZNL --const-mach -5" "run MISSING.ZNL" "run ." \
  "motors" "batch SINGLE.ZNL --mode nothing"; do
  read -r -a args <<<"$words"
  check "zeniloft-cli-words-${words// /_}" samples -- zeniloft-cli "${args[@]}"
done
for words in "--help" "--version" "" "bogus" "open MISSING.PV2" "calc dia_nose=x"; do
  read -r -a args <<<"$words"
  check "pivara-cli-words-${words// /_}" nothing -- pivara-cli "${args[@]}"
done
# Saves and generated files: links, modes, a temporary file a killed save left.
check save-keeps-mode mode_640 -- zeniloft-cli run SINGLE.ZNL --save-as OUT.ZNL
check save-through-link link_to_file -- zeniloft-cli run SINGLE.ZNL --save-as OUT.ZNL
check save-refuses-link-to-nothing link_to_nothing -- zeniloft-cli run SINGLE.ZNL --save-as OUT.ZNL
check data-points-replace-a-link link_as_output -- zeniloft-cli run SINGLE.ZNL --data-points
check save-removes-old-temporary left_temporary -- zeniloft-cli run SINGLE.ZNL --save-as OUT.ZNL
check names-in-utf8 unicode_names -- zeniloft-cli run 'Fusée été.ZNL' --save-as 'Copie à part.ZNL' --data-points
check path-through-link sub_folder -- zeniloft-cli run lnk/../b/SINGLE.ZNL --save-as lnk/../b/X.ZNL --data-points
check control-characters-escaped control_names -- zeniloft-cli import-eng OUT.MOT $'\e]0;owned\a\e[2J.eng'
check control-characters-in-a-name nothing -- zeniloft-cli run $'\e]0;owned\a\e[2J.ZNL'
check pivara-save nothing -- pivara-cli save NEW.PV2 --nose cone --boat-tail dia_nose=1 len_nose=3 num_fins=3
# A file-size limit: the write fails like a full disk, the old files stay whole.
check limit-data-points samples prlimit --fsize=20000 -- zeniloft-cli run THREESTG.ZNL --data-points
check limit-save-as old_target prlimit --fsize=100 -- zeniloft-cli run SINGLE.ZNL --save-as OUT.ZNL
check limit-import an_eng_file prlimit --fsize=1000 -- zeniloft-cli import-eng MASTER.MOT new.eng
check limit-pivara-save old_design prlimit --fsize=10 -- pivara-cli save rocket.pv2
# Without the rights (as nobody, when run as root): refused, nothing changed.
if [[ ${#nobody[@]} -gt 0 || $(id -u) -ne 0 ]]; then
  check read-only-file read_only_file "${nobody[@]}" -- zeniloft-cli run SINGLE.ZNL --save-as OUT.ZNL
  check read-only-folder read_only_folder "${nobody[@]}" -- zeniloft-cli run SINGLE.ZNL --data-points --save-as OUT.ZNL
fi

[[ $failed -eq 0 ]] || { echo "node_cli_test: $failed differences" >&2; exit 1; }
