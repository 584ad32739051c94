# The settings record of the native tarvex, its file's .reg text form:
# reading it, writing it and checking it. Sourced by the native scenarios'
# support.bash and by the Wayland one (tests/e2e-wayland/support.bash),
# after each has set SETTINGS_FILE and defined fail.
# shellcheck shell=bash disable=SC2034 # the names are the scenarios' to use
: "${SETTINGS_FILE:?the settings file the scenario checks}"
SETTINGS_KEY='HKEY_CURRENT_USER\Software\Tarvex300'
# The 23 values of the settings record, in the writer's order.
SETTING_NAMES=(FirstUse Speed Tracers Erasers Density Scrolling Shocks CustomSubtle CustomOften CellSize
    CustomText FontName FontBold FontMirror FontFlash TextA1 TextA2 TextA3 TextA4 TextA5 TextA6 TextA7 Idle)

# Fills REG with the values under the settings key of the settings file,
# each as "REG_DWORD 0x..." or "REG_SZ text". Empty when there is no file.
declare -A REG
read_settings() {
    local line inKey=0 name data
    REG=()
    [[ -f $SETTINGS_FILE ]] || return 0
    [[ $(head -n 1 "$SETTINGS_FILE" | tr -d '\r\n\357\273\277') == "Windows Registry Editor Version 5.00" ]] \
        || fail "the settings file does not start with the .reg header: $(head -n 1 "$SETTINGS_FILE")"
    while IFS= read -r line; do
        line=${line%$'\r'}
        if [[ $line == \[*\] ]]; then
            [[ $line == "[$SETTINGS_KEY]" ]] && inKey=1 || inKey=0
            continue
        fi
        ((inKey)) || continue
        if [[ $line =~ ^\"([^\"]*)\"=dword:([0-9a-fA-F]{8})$ ]]; then
            REG[${BASH_REMATCH[1]}]="REG_DWORD $(printf '0x%x' "0x${BASH_REMATCH[2]}")"
        elif [[ $line =~ ^\"([^\"]*)\"=\"(.*)\"$ ]]; then
            name=${BASH_REMATCH[1]} data=${BASH_REMATCH[2]}
            data=${data//\\\"/\"} data=${data//\\\\/\\}
            REG[$name]="REG_SZ $data"
        elif [[ -n $line ]]; then
            fail "a line of the settings file is not a value: $line"
        fi
    done <"$SETTINGS_FILE"
}

# Writes the settings file with the given values of the settings key, in
# the .reg text form ("Name"=dword:00000001, "Name"="text").
write_settings() {
    mkdir -p "$(dirname "$SETTINGS_FILE")"
    {
        printf 'Windows Registry Editor Version 5.00\n\n[%s]\n' "$SETTINGS_KEY"
        printf '%s\n' "$@"
        printf '\n'
    } >"$SETTINGS_FILE"
}

# The settings record as .reg lines, from values in the order of
# SETTING_NAMES: a quoted value is a text, any other a number.
record_lines() {
    local index value
    local values=("$@")
    ((${#values[@]} == ${#SETTING_NAMES[@]})) || fail "a record of ${#values[@]} values"
    for index in "${!SETTING_NAMES[@]}"; do
        value=${values[index]}
        if [[ $value == \"* ]]; then
            printf '"%s"=%s\n' "${SETTING_NAMES[index]}" "$value"
        else
            printf '"%s"=dword:%08x\n' "${SETTING_NAMES[index]}" $((value & 0xFFFFFFFF))
        fi
    done
}

write_record() {
    local lines
    mapfile -t lines < <(record_lines "$@")
    write_settings "${lines[@]}"
}

# The stored record is exactly the given values, in the order of
# SETTING_NAMES, and nothing else: numbers as REG_DWORD, quoted texts as
# REG_SZ.
expect_record() {
    local what=$1 index value want
    shift
    local values=("$@")
    read_settings
    ((${#REG[@]} == ${#SETTING_NAMES[@]})) || fail "$what: ${#REG[@]} values stored, not ${#SETTING_NAMES[@]}"
    # Written whole through a temporary file, which is gone once renamed.
    local held
    held=$(find "$(dirname "$SETTINGS_FILE")" -mindepth 1 -printf '%f ')
    [[ $held == "$(basename "$SETTINGS_FILE") " ]] || fail "$what: the settings folder holds $held"
    for index in "${!SETTING_NAMES[@]}"; do
        value=${values[index]}
        if [[ $value == \"* ]]; then
            value=${value#\"} value=${value%\"}
            want="REG_SZ $value"
        else
            want="REG_DWORD $(printf '0x%x' $((value & 0xFFFFFFFF)))"
        fi
        [[ ${REG[${SETTING_NAMES[index]}]:-missing} == "$want" ]] \
            || fail "$what: ${SETTING_NAMES[index]} is '${REG[${SETTING_NAMES[index]}]:-missing}', not '$want'"
    done
}
