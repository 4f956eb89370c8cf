#!/usr/bin/env bash
# quit_signals.sh SHELTER WORK [days]: a headless run told to stop by SIGTERM, SIGINT or SIGHUP
# mid-run writes its quit save, prints its summary line and exits 0. With "days" the run is a
# long --days run, whose summary checksum is the hash of the state it saved last: the main file
# must hold exactly those bytes.
set -u
shelter=$1 work=$2 mode=${3:-frames}
if [ "$mode" = days ]; then
  run=(--headless --days 10000)
  summary='^days [0-9]* liveDay [0-9]* time [0-9:]* checksum [0-9a-f]*$'
else
  run=(--headless --frames 1000000000)
  summary='^frames [0-9]* time .* checksum '
fi

# The day run's checksum of a file (FNV-1a style; bash arithmetic wraps at 64 bits like it).
fnv1a() {
  local h=1469598103934665603 b
  for b in $(od -An -v -tu1 "$1"); do
    h=$(( (h ^ b) * 1099511628211 ))
  done
  printf '%016x\n' "$h"
}

status=0
for sig in TERM INT HUP; do
  dir=$work/$mode-$sig
  rm -rf "$dir"
  mkdir -p "$dir"
  "$shelter" "${run[@]}" --data-dir "$dir/data" >"$dir/out" 2>"$dir/err" &
  pid=$!
  # The new game's first save marks a run that is in its chapter.
  for _ in $(seq 600); do [ -s "$dir/data/MainData.data" ] && break; sleep 0.1; done
  if [ ! -s "$dir/data/MainData.data" ]; then
    echo "$sig: no save appeared"; kill -KILL $pid; status=1; continue
  fi
  sleep 0.5
  before=$(stat -c %.9Y "$dir/data/MainData.data")
  sleep 1.1
  kill -"$sig" $pid
  wait $pid
  rc=$?
  after=$(stat -c %.9Y "$dir/data/MainData.data")
  if [ $rc != 0 ]; then echo "$sig: exit code $rc"; status=1; fi
  if ! grep -q "$summary" "$dir/out"; then echo "$sig: no summary line"; status=1; fi
  if [ "$before" = "$after" ]; then echo "$sig: the quit save was not written"; status=1; fi
  if [ "$mode" = days ]; then
    printed=$(sed -n 's/.* checksum \([0-9a-f]*\)$/\1/p' "$dir/out")
    saved=$(fnv1a "$dir/data/MainData.data")
    [ "$printed" = "$saved" ] || { echo "$sig: the main file ($saved) is not the state the run ended with ($printed)"; status=1; }
  fi
  ls "$dir/data" | grep -q '\.tmp$' && { echo "$sig: a temp file was left"; status=1; }
  [ $status = 0 ] || { echo "--- stderr:"; tail -5 "$dir/err"; }
done
exit $status
