#!/usr/bin/env bash
# expect_exit.sh CODE TEXT -- COMMAND...: COMMAND exits with CODE and its stderr has a line holding
# TEXT; that line is short (a message, not a dump: 200 characters, or EXPECT_MAX_LINE). The command gets 60 s.
set -u
code=$1 text=$2
shift 3
err=$(mktemp)
timeout 60 "$@" >/dev/null 2>"$err"
rc=$?
line=$(grep -F -- "$text" "$err" | head -1)
status=0
if [ "$rc" != "$code" ]; then echo "exit code $rc, expected $code"; status=1; fi
if [ -z "$line" ]; then echo "no stderr line holds: $text"; status=1; fi
if [ "${#line}" -gt "${EXPECT_MAX_LINE:-200}" ]; then echo "message of ${#line} characters"; status=1; fi
[ $status = 0 ] || { echo "--- stderr:"; head -c 2000 "$err"; }
rm -f "$err"
exit $status
