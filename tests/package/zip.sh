#!/usr/bin/env bash
# Checks the Windows zip given as $1: the read-me and the two savers, each
# built for the Windows it is named for.
set -euo pipefail
zip=$(realpath "$1")
cd "$(dirname "$0")/../.."
version=$(sed -n 's/^project(Tarvex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
failures=0
fail() { echo "FAIL  $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok    $*"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

listed=$(cmake -E tar tf "$zip" | sort)
wanted=$(printf '%s\n' ReadMe.txt Tarvex-32.scr Tarvex-64.scr)
if [[ $listed == "$wanted" ]]; then
    ok "$(basename "$zip") holds ${wanted//$'\n'/, }"
else
    fail "$(basename "$zip") holds: ${listed//$'\n'/, }"
fi
(cd "$work" && cmake -E tar xf "$zip")

# The PE header's machine field tells the two apart.
for pair in "Tarvex-64.scr pei-x86-64" "Tarvex-32.scr pei-i386"; do
    read -r saver format <<<"$pair"
    if x86_64-w64-mingw32-objdump -f "$work/$saver" 2>/dev/null | grep -q "file format $format\$"; then
        ok "$saver is $format"
    else
        fail "$saver is not $format"
    fi
done

readme=$work/ReadMe.txt
before=$failures
grep -q "^Tarvex $version " "$readme" || fail "ReadMe.txt does not name version $version"
[[ $(grep -c $'\r$' "$readme") == $(wc -l <"$readme") ]] || fail "ReadMe.txt has lines without Windows line ends"
if ! grep -q 'Install' "$readme" || ! grep -q 'System32' "$readme"; then
    fail "ReadMe.txt does not say how to install"
fi
((failures > before)) || ok "ReadMe.txt: version $version, Windows line ends"

((failures == 0))
