# The sanitizers' options for whole runs of tarvex from a sanitizer build,
# for the runners that start them (scripts/native-e2e, scripts/wayland-e2e,
# scripts/stress): a leak ends the run with status 23, past the libraries'
# own that tests/e2e-native/lsan.supp names, and undefined behaviour stops
# it with a stack.
# shellcheck shell=bash disable=SC2034 # environment is the caller's

# Fills ENVIRONMENT with NAME=VALUE words for a run of the tarvex in the
# build folder given, with the AddressSanitizer options after it added;
# none when that build has no AddressSanitizer.
sanitizer_environment() {
    environment=()
    grep -q '^TARVEX_SANITIZE:STRING=.*address' "$1/CMakeCache.txt" 2>/dev/null || return 0
    local suppressions option more=""
    for option in "${@:2}"; do
        more+=":$option"
    done
    suppressions=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e-native/lsan.supp")
    environment=(
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23$more"
        "LSAN_OPTIONS=suppressions=$suppressions:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    )
}
