#!/usr/bin/env bash
# quit_signals.sh SHELTER WORK: a headless run told to stop by SIGTERM, SIGINT or SIGHUP mid-run
# writes its quit save, prints its summary line and exits 0.
set -u
shelter=$1 work=$2
status=0
for sig in TERM INT HUP; do
  dir=$work/$sig
  rm -rf "$dir"
  mkdir -p "$dir"
  "$shelter" --headless --frames 1000000000 --data-dir "$dir/data" >"$dir/out" 2>"$dir/err" &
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
  if ! grep -q '^frames [0-9]* time .* checksum ' "$dir/out"; then echo "$sig: no summary line"; status=1; fi
  if [ "$before" = "$after" ]; then echo "$sig: the quit save was not written"; status=1; fi
  ls "$dir/data" | grep -q '\.tmp$' && { echo "$sig: a temp file was left"; status=1; }
  [ $status = 0 ] || { echo "--- stderr:"; tail -5 "$dir/err"; }
done
exit $status
