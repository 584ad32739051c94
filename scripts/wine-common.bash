# Sourced by the scripts that run the saver under Wine.

# start_xvfb DIR: starts an Xvfb display of 1920x1080, keeping its files in
# DIR; sets DISPLAY, and TARVEX_XVFB_PID to the server's process id (the
# caller ends it). Xvfb picks a free display and writes its number once it
# is ready.
start_xvfb() {
    local dir=$1
    Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp 9>"$dir/display" 2>"$dir/xvfb.log" &
    TARVEX_XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s $dir/display ]] && break
        sleep 0.1
    done
    if [[ ! -s $dir/display ]]; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=:$(<"$dir/display") TARVEX_XVFB_PID
}

# apply_wine_settings DIR MANAGED: in the prefix WINEPREFIX names, maps the
# faces Windows ships and the saver names to fonts that are here, and sets
# whether a window manager places the windows (Y) or Wine does, frames
# included (N: for a display without one, where Wine would otherwise leave a
# maximised window at its old size). Waits for the prefix's server to end,
# so that what runs next starts with the settings in force.
apply_wine_settings() {
    local settings=$1/settings.reg
    cat >"$settings" <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Courier New"="Liberation Mono"
"Tahoma"="Liberation Sans"
"MS Sans Serif"="Liberation Sans"
"Arial"="Liberation Sans"

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="$2"
REG
    wine regedit /S "$(winepath -w "$settings")"
    wineserver -w
}
