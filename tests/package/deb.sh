#!/usr/bin/env bash
# Checks the Debian package given as $1 as a user gets it: its control
# fields and files, the man page and desktop entries, lintian, then an
# install with dpkg (as root) where the program runs, by itself and in the
# xscreensaver daemon (which needs build/linux's end-to-end helpers built),
# and a purge that leaves nothing behind. Where a tarvex package is
# installed already, that one is left alone: the install and purge go into
# a throw-away root instead, and the daemon's run is left out.
set -euo pipefail
deb=$(realpath "$1")
cd "$(dirname "$0")/../.."
version=$(sed -n 's/^project(Tarvex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
hack=/usr/libexec/xscreensaver/tarvex
# The Qt half, among the package's private libraries.
module=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tarvex/tarvex-qt.so
failures=0
fail() { echo "FAIL  $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok    $*"; }

# dpkg -i and -P need root: sudo when not run as root.
as_root=()
if ((EUID != 0)); then
    as_root=(sudo)
fi

work=$(mktemp -d)
# dpkg as the round trip runs it, and where its files land: the system
# itself, or a throw-away root (set below).
dpkg=(dpkg)
target=
installed=false
cleanup() {
    if $installed; then
        "${as_root[@]}" "${dpkg[@]}" -P tarvex >/dev/null || true
    fi
    # A throw-away root holds files owned by root.
    "${as_root[@]}" rm -rf "$work"
}
trap cleanup EXIT

# Control fields: the dependencies are dpkg-shlibdeps' (nothing is listed
# by hand), so the libraries the program and its dialog module link must be
# among them (Qt's the module's alone; the Wayland client library and
# xkbcommon the Wayland backend's).
field() { dpkg-deb --field "$deb" "$1"; }
before=$failures
[[ $(field Package) == tarvex ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$(field Architecture)'"
[[ $(field Section) == x11 && $(field Priority) == optional ]] || fail "Section/Priority are '$(field Section)/$(field Priority)'"
[[ $(basename "$deb") == "tarvex_${version}_$(dpkg --print-architecture).deb" ]] || fail "file name $(basename "$deb")"
depends=$(field Depends)
depended=$(sed -E 's/ \([^)]*\)//g; s/, /\n/g' <<<"$depends")
for library in libc6 libstdc++6 libx11-6 libxext6 libfreetype6 libfontconfig1 libqt6widgets6 libwayland-client0 \
    libxkbcommon0; do
    grep -qxF "$library" <<<"$depended" || fail "Depends lacks $library: $depends"
done
((failures > before)) || ok "control: tarvex $version, Depends: $depends"

# Exactly these files, and nothing else a build might have slipped in.
expected=(
    ./usr/bin/tarvex
    ".$module"
    ./usr/libexec/xscreensaver/tarvex
    ./usr/share/applications/screensavers/tarvex.desktop
    ./usr/share/applications/tarvex-settings.desktop
    ./usr/share/doc/tarvex/changelog.gz
    ./usr/share/doc/tarvex/copyright
    ./usr/share/icons/hicolor/16x16/apps/tarvex.png
    ./usr/share/icons/hicolor/32x32/apps/tarvex.png
    ./usr/share/icons/hicolor/48x48/apps/tarvex.png
    ./usr/share/man/man6/tarvex.6.gz
    ./usr/share/xscreensaver/config/tarvex.xml
)
dpkg-deb --contents "$deb" >"$work/contents"
actual=$(awk '$1 !~ /^d/ { print $6 }' "$work/contents" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [[ $actual == "$wanted" ]]; then
    ok "contents: ${#expected[@]} files"
else
    fail "contents differ (- wanted, + packaged):"
    diff <(echo "$wanted") <(echo "$actual") | grep '^[<>]' | sed 's/^</-/; s/^>/+/' >&2 || true
fi
grep -Eq '^-rwxr-xr-x root/root .* \./usr/libexec/xscreensaver/tarvex$' "$work/contents" || fail "the hack is not an executable owned by root"
grep -Fq './usr/bin/tarvex -> ../libexec/xscreensaver/tarvex' "$work/contents" || fail "bin/tarvex is not the relative link to the hack"
grep -Eq "^-rw-r--r-- root/root .* \.${module//./\\.}\$" "$work/contents" || fail "the dialog module is not a file of mode 644 owned by root"

dpkg-deb -x "$deb" "$work/root"
root=$work/root
for elf in "$hack" "$module"; do
    if readelf -S "$root$elf" | grep -Eq '\.(symtab|debug_info)'; then
        fail "$elf is not stripped"
    else
        ok "$elf is stripped"
    fi
done

# gzip -9n: no name and no time in the header (bytes 3 to 7 all zero), so
# the page gives the same bytes on every build.
for gz in usr/share/man/man6/tarvex.6.gz usr/share/doc/tarvex/changelog.gz; do
    header=$(od -An -tx1 -j3 -N5 "$root/$gz" | tr -d ' \n')
    if gzip -t "$root/$gz" && [[ $header == 0000000000 ]]; then
        ok "$gz: gzip without name or time"
    else
        fail "$gz: not gzip -n (flags and time: $header)"
    fi
done

before=$failures
page_gz=$root/usr/share/man/man6/tarvex.6.gz
rendered=$(MANWIDTH=80 man --warnings -l "$page_gz" 2>"$work/man.err")
groff_warnings=$(zcat "$page_gz" | groff -man -ww -z 2>&1)
if [[ -s $work/man.err || -n $groff_warnings ]]; then
    fail "man page warnings: $(cat "$work/man.err") $groff_warnings"
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS SWITCHES FILES ENVIRONMENT "SEE ALSO"; do
    grep -qx "$section" <<<"$rendered" || fail "man page has no $section section"
done
grep -q 'tarvex - digital rain screen saver' <<<"$rendered" || fail "man page NAME line missing"
grep -q 'xscreensaver-settings(1)' <<<"$rendered" || fail "man page does not refer to xscreensaver-settings(1)"
((failures > before)) || ok "man page renders without warnings, with its sections"

for entry in usr/share/applications/screensavers/tarvex.desktop usr/share/applications/tarvex-settings.desktop; do
    if report=$(desktop-file-validate "$root/$entry" 2>&1); then
        ok "$entry validates"
    else
        fail "$entry: $report"
    fi
done
grep -qx "Exec=$hack --root" "$root/usr/share/applications/screensavers/tarvex.desktop" || fail "the screensaver entry does not run $hack --root"

# Lintian's errors and warnings fail the check; its lesser findings are
# shown (docs/packaging.md says which remain and why).
if report=$(lintian --fail-on error,warning --display-info --pedantic "$deb" 2>"$work/lintian.err"); then
    ok "lintian: no errors or warnings"
    [[ -z $report ]] || echo "$report"
else
    fail "lintian: $report $(grep -v 'running with root privileges' "$work/lintian.err")"
fi

# Installed for real. A lock keeps two runs from installing at once. A
# tarvex package already here is the user's and is left alone: then the
# package goes into an empty root of its own, where nothing depends on it
# and nothing it depends on is installed.
exec {lock}>/tmp/tarvex-package-test.lock
flock "$lock"
present=$(dpkg-query -W -f='${db:Status-Status}' tarvex 2>/dev/null || true)
if [[ -n $present && $present != not-installed ]]; then
    users=$(dpkg-query -W -f='${Version} (${db:Status-Status})' tarvex)
    verified=$(dpkg --verify tarvex 2>&1 || true)
    target=$work/root-for-dpkg
    mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
    touch "$target/var/lib/dpkg/status"
    dpkg=(dpkg --root="$target" --force-depends)
    echo "note  tarvex $users is installed here and is left alone; the install and purge go into a throw-away root"
    echo "      instead, and the xscreensaver daemon's run of the installed hack is left out (it would run that one)"
fi
installed=true
if ! "${as_root[@]}" "${dpkg[@]}" -i "$deb" >"$work/dpkg-i.log" 2>&1; then
    fail "dpkg -i: $(cat "$work/dpkg-i.log")"
    exit 1
fi
[[ $(dpkg-query ${target:+--admindir="$target/var/lib/dpkg"} -W -f='${db:Status-Status}' tarvex) == installed ]] ||
    fail "dpkg -i left tarvex not installed"
mapfile -t owned < <(dpkg-query ${target:+--admindir="$target/var/lib/dpkg"} -L tarvex)
if [[ -z $target ]]; then
    [[ $(command -v tarvex) == /usr/bin/tarvex ]] || fail "tarvex on PATH is not /usr/bin/tarvex"
fi
[[ $(readlink -f "$target/usr/bin/tarvex") == "$target$hack" && -x $target$hack ]] ||
    fail "/usr/bin/tarvex is not the installed hack"
for elf in "$hack" "$module"; do
    if missing=$(ldd "$target$elf" | grep 'not found'); then
        fail "libraries of $elf not found: $missing"
    fi
done
# The rain modes link none of Qt: only the dialog module does, and the
# program loads it for a dialog or a message box.
if linked=$(ldd "$target$hack" | grep -Eo '(libQt6|libicu)[^ ]*'); then
    fail "the hack links Qt: $(tr '\n' ' ' <<<"$linked")"
else
    ok "the hack links no Qt; the dialog module links $(ldd "$target$module" | grep -c 'libQt6') of Qt's libraries"
fi
# The one on the path when installed for real; the root's own hack, not
# what its link may point to outside the root, otherwise.
tarvex=tarvex
[[ -z $target ]] || tarvex=$target$hack

# With no display the program must get as far as asking for one: it loaded
# every library and read its command line.
status=0
output=$(env -u DISPLAY timeout 20 "$tarvex" /s 2>&1) || status=$?
if [[ $status == 1 && $output == *"cannot open the X display"* ]]; then
    ok "installed tarvex runs (exits 1 with no display)"
else
    fail "tarvex /s without a display: status $status, '$output'"
fi

before=$failures
status=0
help=$(env -u DISPLAY timeout 20 "$tarvex" --help 2>&1) || status=$?
((status == 0)) || fail "tarvex --help exits $status: $help"
status=0
version_output=$(env -u DISPLAY timeout 20 "$tarvex" --version 2>&1) || status=$?
[[ $status == 0 && $version_output == "tarvex $version" ]] || fail "tarvex --version exits $status, prints '$version_output'"
# Both ways: every option --help names is in the man page, and every
# option the man page names is one --help knows (as --X, --no-X or --[no-]X).
page=$(zcat "$page_gz" | sed 's/\\-/-/g')
# "--[no-]X" names two options; "--no-" alone is the prefix, not one.
options() {
    sed -E 's/--\[no-\]([a-z0-9-]+)/--\1 --no-\1/g' | grep -oE -- '--[a-z0-9][a-z0-9-]*' | grep -v -- '-$' | sort -u
}
mapfile -t from_help < <(options <<<"$help")
mapfile -t from_page < <(options <<<"$page")
for option in "${from_help[@]}"; do
    grep -qE -- "$option([^a-z0-9-]|$)" <<<"$page" || fail "man page lacks $option"
done
for option in "${from_page[@]}"; do
    name=${option#--}
    name=${name#no-}
    grep -qE -- "--(no-|\[no-\])?$name([^a-z0-9-]|$)" <<<"$help" || fail "--help lacks $option"
done
((failures > before)) || ok "--help and --version; the ${#from_help[@]} options of --help and the ${#from_page[@]} of the man page agree"

# The real xscreensaver daemon, given "tarvex --root" as a user writes it,
# finds the installed hack in its own folder of savers and runs it, mapping
# no Qt; and the installed program shows its dialog from the installed
# module.
if [[ -n $target ]]; then
    echo "skip  xscreensaver running the installed tarvex --root: the installed hack is the user's, not this package's"
    echo "skip  the installed tarvex's dialog: the installed hack is the user's, not this package's"
else
    if TARVEX_E2E_INSTALLED=1 scripts/native-e2e xscreensaver-daemon >"$work/daemon.log" 2>&1; then
        ok "xscreensaver runs the installed tarvex --root, which maps no Qt (tests/e2e-native/xscreensaver-daemon.sh)"
    else
        fail "xscreensaver with the installed tarvex: $(tail -5 "$work/daemon.log")"
    fi
    if TARVEX_E2E_INSTALLED=1 scripts/native-e2e config-dialog >"$work/dialog.log" 2>&1; then
        ok "the installed tarvex shows its dialog from $module (tests/e2e-native/config-dialog.sh)"
    else
        fail "the installed tarvex's dialog: $(tail -5 "$work/dialog.log")"
    fi
fi

"${as_root[@]}" "${dpkg[@]}" -P tarvex >/dev/null
installed=false
left=()
for path in "${owned[@]}"; do
    if [[ ! -d $target$path && (-e $target$path || -L $target$path) ]]; then
        left+=("$path")
    fi
done
[[ ! -e $target/usr/share/doc/tarvex ]] || left+=(/usr/share/doc/tarvex)
where=${target:+" in a throw-away root"}
if ((${#left[@]} == 0)); then
    ok "installed with dpkg -i, purged with dpkg -P$where: nothing left"
else
    fail "left after dpkg -P$where: ${left[*]}"
fi
if [[ -n $target ]]; then
    if [[ $(dpkg-query -W -f='${Version} (${db:Status-Status})' tarvex) == "$users" &&
        $(dpkg --verify tarvex 2>&1 || true) == "$verified" ]]; then
        ok "the tarvex installed here is as it was: $users, its files as dpkg --verify found them"
    else
        fail "the tarvex installed here changed: $(dpkg-query -W -f='${Version} (${db:Status-Status})' tarvex)"
    fi
fi

((failures == 0))
