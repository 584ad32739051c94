#!/usr/bin/env bash
# The settings file under fire, through the record writer the dialog's OK
# uses (fire_save_loop):
#   kills   a program saving two records in turn is killed (SIGKILL) at
#           random moments; after every kill the file is byte for byte one
#           of the two records as the store writes them, and the temporary
#           files killed saves leave are counted: one later save removes them.
#   races   two programs save different records at the same moment; both
#           succeed and the file is one of the two records whole.
#   full    on a full file system (a small tmpfs) and in a read-only one,
#           saving fails with the file's name and the system's reason, the
#           old file stays byte for byte, and no temporary file is left.
#           Needs root (mount); skipped, and said so, without it.
#
#   tests/fire/settings-under-fire.sh [--build DIR] [KILLS [ROUNDS]]
#
# DIR (default build/linux) holds tests/fire/fire_save_loop, built already.
# KILLS (default 300) and ROUNDS (default 30) make the short run; the long
# one is e.g. 3000 500. TARVEX_FIRE_SEED repeats a run's random moments;
# TARVEX_FIRE_DELAY_MS is the longest wait before a kill (default 40).
# Prints a summary line per part; exits non-zero at the first fault.
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

build=build/linux
if [[ ${1:-} == --build ]]; then
    build=${2:?--build needs a folder}
    shift 2
fi
kills=${1:-300}
rounds=${2:-30}
seed=${TARVEX_FIRE_SEED:-$((RANDOM * 32768 + RANDOM))}
delayMs=${TARVEX_FIRE_DELAY_MS:-40}
RANDOM=$seed

loop=$build/tests/fire/fire_save_loop
[[ -x $loop ]] || fail "no $loop: build the linux preset first"
loop=$(realpath "$loop")

work=$(mktemp -d /tmp/tarvex-fire.XXXXXX)
mounted=""
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    if [[ -n $mounted ]]; then
        umount "$mounted" 2>/dev/null || umount -l "$mounted" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT


# The loop below runs thousands of times on a busy machine: its waits,
# counts and comparisons are shell builtins, not programs started each time.
mkfifo "$work/never"
exec 9<>"$work/never"
pause_ms() { read -r -t "$(($1 / 1000)).$(printf '%03d' $(($1 % 1000)))" -u 9 || true; }

# How many temporary files of saves lie next to FILE (in LEFT).
temporaries() {
    local found=("$1".tmp.*)
    [[ -e ${found[0]} ]] || found=()
    left=${#found[@]}
}

# A whole file as text (the .reg text holds no zero bytes), in CONTENT.
slurp() {
    CONTENT=""
    if [[ -e $1 ]]; then
        IFS= read -r -d '' CONTENT <"$1" || true
    fi
}

# The two records as the store writes them, for byte comparisons.
"$loop" save "$work/a.reg" a
"$loop" save "$work/b.reg" b
slurp "$work/a.reg"
recordA=$CONTENT
slurp "$work/b.reg"
recordB=$CONTENT
[[ -n $recordA && $recordA != "$recordB" ]] || fail "the two records are written alike"

# WHICH is a or b when FILE is byte for byte record a or record b.
whole_record() {
    slurp "$1"
    if [[ $CONTENT == "$recordA" ]]; then
        which=a
    elif [[ $CONTENT == "$recordB" ]]; then
        which=b
    else
        return 1
    fi
}

# What is wrong with a file that is neither record, for the failure report.
describe() {
    if [[ ! -e $1 ]]; then
        echo "missing"
    else
        echo "$(stat -c %s "$1") bytes, $("$loop" check "$1" | head -1)"
    fi
}

printf 'seed %s, %s kills, %s rounds, %s\n' "$seed" "$kills" "$rounds" "$loop"
printf 'settings files in %s (%s)\n' "$work" "$(df --output=fstype "$work" | tail -1)"

# Kills. The delay before each kill is drawn from 0 to DELAY_MS - 1, which
# spans the program's start (reading the file) and a few saves. A kill that
# finds the file as the one before it left it caught no save finished.
folder=$work/kills/tarvex
mkdir -p "$folder"
file=$folder/registry.reg
cp "$work/a.reg" "$file"
declare -A seen=([a]=0 [b]=0)
changed=0
previous=a
mostLeft=0
leftTotal=0
start=$SECONDS
for ((i = 1; i <= kills; i++)); do
    "$loop" alternate "$file" &
    pid=$!
    pids=("$pid")
    pause_ms $((RANDOM % delayMs))
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    pids=()
    ((status == 137)) || fail "kill $i: the saving program ended by itself with status $status"
    whole_record "$file" || fail "kill $i (seed $seed): the file is no whole record: $(describe "$file")"
    ((++seen[$which]))
    [[ $which == "$previous" ]] || ((++changed))
    previous=$which
    temporaries "$file"
    ((left > mostLeft)) && mostLeft=$left
    leftTotal=$((leftTotal + left))
done
killSeconds=$((SECONDS - start))
temporaries "$file"
leftAtEnd=$left
"$loop" save "$file" b
temporaries "$file"
afterSave=$left
printf 'kills: %d in %d s (delays 0-%d ms), every file whole (record a %d times, b %d times, changed by the killed run %d times); temporary files after a kill: at most %d, %d summed over the kills, %d at the end, %d after one more save\n' \
    "$kills" "$killSeconds" "$((delayMs - 1))" "${seen[a]}" "${seen[b]}" "$changed" "$mostLeft" "$leftTotal" "$leftAtEnd" "$afterSave"
((afterSave == 0)) || fail "a save left $afterSave temporary files of killed saves in place"
((seen[a] > 0 && seen[b] > 0)) || fail "the kills never caught both records: the saves did not run"

# Races. Each program saves its record a few times, reading the file afresh
# before each save as a new run of the dialog would.
folder=$work/races/tarvex
mkdir -p "$folder"
file=$folder/registry.reg
declare -A won=([a]=0 [b]=0)
start=$SECONDS
for ((round = 1; round <= rounds; round++)); do
    saves=$((1 + RANDOM % 4))
    "$loop" save "$file" a "$saves" 2>"$work/race-a.err" &
    first=$!
    "$loop" save "$file" b "$saves" 2>"$work/race-b.err" &
    second=$!
    pids=("$first" "$second")
    statusA=0
    statusB=0
    wait "$first" || statusA=$?
    wait "$second" || statusB=$?
    pids=()
    ((statusA == 0 && statusB == 0)) ||
        fail "round $round: a save failed ($statusA, $statusB): $(cat "$work/race-a.err" "$work/race-b.err")"
    whole_record "$file" || fail "round $round (seed $seed): the file is no whole record: $(describe "$file")"
    ((++won[$which]))
    temporaries "$file"
    ((left == 0)) || fail "round $round: $left temporary files left by saves that ended"
done
printf 'races: %d rounds in %d s, every file whole (record a last %d times, b %d times), no save failed, no temporary file left\n' \
    "$rounds" "$((SECONDS - start))" "${won[a]}" "${won[b]}"

# A failed save: status 2, a message naming the file and REASON, the old
# file unchanged byte for byte, no temporary file.
expect_refused() {
    local what=$1 file=$2 reason=$3 status=0
    cp "$file" "$work/before.reg"
    "$loop" save "$file" b 2>"$work/refused.err" || status=$?
    ((status == 2)) || fail "$what: the save ended with status $status, not as a failure"
    grep -qF "$file" "$work/refused.err" || fail "$what: the message does not name the file: $(cat "$work/refused.err")"
    grep -qF "$reason" "$work/refused.err" || fail "$what: the message does not say '$reason': $(cat "$work/refused.err")"
    cmp -s "$file" "$work/before.reg" || fail "$what: the old file was changed"
    temporaries "$file"
    ((left == 0)) || fail "$what: a temporary file was left"
    printf '%s: refused, old file intact, no temporary file: %s\n' "$what" "$(paste -sd ' ' "$work/refused.err")"
}

if ((EUID != 0)); then
    echo "full disk and read-only folder: skipped (mounting a tmpfs needs root)"
    exit 0
fi
mountPoint=$work/small
mkdir -p "$mountPoint"
mount -t tmpfs -o size=256k,mode=0755 tarvex-fire "$mountPoint"
mounted=$mountPoint
file=$mountPoint/tarvex/registry.reg
"$loop" save "$file" a
# Full: every block taken, down to the last bytes.
dd if=/dev/zero of="$mountPoint/filler" bs=4k 2>/dev/null || true
dd if=/dev/zero of="$mountPoint/filler2" bs=1 2>/dev/null || true
expect_refused "full disk" "$file" "No space left on device"
rm -f "$mountPoint/filler" "$mountPoint/filler2"
"$loop" save "$file" b || fail "full disk: no save once space was freed"
whole_record "$file" && [[ $which == b ]] || fail "full disk: the save after freeing space did not store its record"

mount -o remount,ro "$mountPoint"
expect_refused "read-only file system" "$file" "Read-only file system"
mount -o remount,rw "$mountPoint"

# A folder the user may read but not write to, as an unprivileged user sees
# it (the scratch folder is opened to be passed through).
chmod 0711 "$work"
chmod 0755 "$mountPoint/tarvex"
chmod 0644 "$file"
if setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
    cp "$file" "$work/before.reg"
    status=0
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$loop" save "$file" a 2>"$work/refused.err" || status=$?
    ((status == 2)) || fail "folder without write permission: the save ended with status $status"
    grep -qF "$file" "$work/refused.err" && grep -qF "Permission denied" "$work/refused.err" ||
        fail "folder without write permission: unclear message: $(cat "$work/refused.err")"
    cmp -s "$file" "$work/before.reg" || fail "folder without write permission: the old file was changed"
    temporaries "$file"
    ((left == 0)) || fail "folder without write permission: a temporary file was left"
    printf 'folder without write permission: refused, old file intact, no temporary file: %s\n' "$(paste -sd ' ' "$work/refused.err")"
else
    echo "folder without write permission: skipped (setpriv cannot become nobody here)"
fi
