# Sourced by the scripts that run the saver under Wine.

# start_xvfb DIR: starts an Xvfb display of 1920x1080, keeping its files in
# DIR; sets DISPLAY, and TARVEX_XVFB_PID to the server's process id (the
# caller ends it). Xvfb picks a free display, or the one TARVEX_XVFB_DISPLAY
# names (a number), and writes its number once it is ready. It does not
# reset when its last client leaves, which would turn the next one away.
start_xvfb() {
    local dir=$1 chosen=()
    [[ -n ${TARVEX_XVFB_DISPLAY:-} ]] && chosen=(":$TARVEX_XVFB_DISPLAY")
    Xvfb "${chosen[@]}" -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp -noreset 9>"$dir/display" 2>"$dir/xvfb.log" &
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

# link_wine_fonts: puts Wine's own fonts (fonts-wine: Tahoma, MS Sans
# Serif, Marlett for the frame buttons, ...) into the Windows font folder of
# the prefix WINEPREFIX names, where Wine finds them as Windows would.
# Debian's Wine looks for them only under its data folder followed by
# "../fonts", a path it cannot open, and would draw those faces in others.
link_wine_fonts() {
    local fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    ln -sf /usr/share/wine/fonts/* "$fonts/"
}

# apply_wine_settings DIR MANAGED: gives the prefix WINEPREFIX names Wine's
# own fonts, maps the faces Windows ships and the saver names that Wine has
# none of to their metric twins here (and drops the replacements of Wine's
# own faces that prefixes made earlier still hold), and sets whether a
# window manager places the windows (Y) or Wine does, frames included (N:
# for a display without one, where Wine would otherwise leave a maximised
# window at its old size). Waits for the prefix's server to end, so that
# what runs next starts with the settings in force.
apply_wine_settings() {
    local settings=$1/settings.reg
    link_wine_fonts
    cat >"$settings" <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Courier New"="Liberation Mono"
"Arial"="Liberation Sans"
"Tahoma"=-
"MS Sans Serif"=-

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="$2"
REG
    # Right after the prefix is made an import can fail, as the scenarios'
    # own were seen to; once more, a moment later, it goes through.
    if ! wine regedit /S "$(winepath -w "$settings")"; then
        echo "the import of the Wine settings failed; trying it once more" >&2
        sleep 2
        wine regedit /S "$(winepath -w "$settings")"
    fi
    wineserver -w
}
