#!/usr/bin/env bash
# The set-up's package installation against a stand-in package manager: a held lock is
# waited for, a lock held too long and any other failure end the set-up with a message.
# Usage: SetupLockTest.sh <path of scripts/setup.sh>
set -uo pipefail

SETUP="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/bin"

# apt-get: records its subcommand; FAKE_MODE says how it answers. "locked-N" fails on a held
# lock the first N times; "locked" always; "broken" fails otherwise; anything else succeeds.
# A successful install marks the packages installed ("installed": they are from the start).
cat >"$WORK/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
sub=""
for a in "$@"; do
  case "$a" in update | install) sub="$a" ;; esac
done
echo "$sub" >>"$FAKE_DIR/calls"
n=$(wc -l <"$FAKE_DIR/calls")
case "$FAKE_MODE" in
  locked-*)
    if [ "$n" -le "${FAKE_MODE#locked-}" ]; then
      echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
      exit 100
    fi
    ;;
  locked)
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
    exit 100
    ;;
  broken)
    echo "E: Unable to locate package nothing-like-it" >&2
    exit 100
    ;;
esac
[ "$sub" = install ] && touch "$FAKE_DIR/installed"
exit 0
FAKE
cat >"$WORK/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
if [ -e "$FAKE_DIR/installed" ]; then printf 'install ok installed'; else printf 'unknown ok not-installed'; fi
FAKE
cat >"$WORK/bin/sudo" <<'FAKE'
#!/usr/bin/env bash
exec "$@"
FAKE
chmod +x "$WORK/bin/"*

failures=0
# expect <name> <mode> <lock wait> <exit status> <calls> <text the output holds> [<text it lacks>]
expect() {
  local name="$1" mode="$2" wait="$3" want_status="$4" want_calls="$5" holds="$6" lacks="${7:-}"
  export FAKE_DIR="$WORK/$name" FAKE_MODE="$mode"
  mkdir -p "$FAKE_DIR"
  : >"$FAKE_DIR/calls"
  [ "$mode" = installed ] && touch "$FAKE_DIR/installed"
  local out status=0
  out="$(PATH="$WORK/bin:$PATH" APT_LOCK_WAIT="$wait" APT_LOCK_POLL=0 \
    bash -c 'source "$1" && install_missing' _ "$SETUP" 2>&1)" || status=$?
  local calls
  calls="$(tr '\n' ' ' <"$FAKE_DIR/calls" | sed 's/ $//')"
  local ok=1
  [ "$status" -eq "$want_status" ] || ok=0
  [ "$calls" = "$want_calls" ] || ok=0
  grep -qF -- "$holds" <<<"$out" || ok=0
  if [ -n "$lacks" ] && grep -qF -- "$lacks" <<<"$out"; then ok=0; fi
  if [ "$ok" -eq 1 ]; then
    echo "ok: $name"
  else
    echo "FAILED: $name (status $status, calls '$calls')"
    echo "$out" | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
}

expect "LockHeldTwiceIsWaitedFor" locked-2 600 0 "update update update install" \
  "Waiting for another package manager run to finish"
expect "LockHeldTooLongEndsWithAMessage" locked 0 100 "update" \
  "still locked after 0 s"
expect "OtherFailureEndsAtOnce" broken 600 100 "update" \
  "Unable to locate package" "Waiting for another"
expect "NothingMissingRunsNothing" installed 600 0 "" "" "Installing"
exit $((failures > 0))
