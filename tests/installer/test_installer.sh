#!/usr/bin/env bash
# Tries the Windows installer as a user would, under Wine on a private X display in a
# fresh Wine prefix: "/SILENT" installs without showing any window, the installed program
# starts and shows its main window, a project file opens in it through its type, and the
# uninstaller removes what was installed, the project file type included.
# Usage: test_installer.sh SETUP.exe
set -euo pipefail
setup=$(realpath "$1")
work=$(mktemp -d)
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    [[ -z "${xvfb:-}" ]] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.data" \
    XDG_CACHE_HOME="$work/home/.cache" TMPDIR="$work/tmp" WINEPREFIX="$work/wineprefix" \
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME" "$TMPDIR"

# -noreset: a server that resets as its last client leaves turns away the next one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
root=$(xdotool search --maxdepth 0 --name '.*' 2>/dev/null || true)

# The windows on the display besides the root window.
visible_windows() { xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -vxc "$root"; }

# The names of the windows on the display besides the root window.
window_names() {
    local window
    for window in $(xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -vx "$root"); do
        printf '"%s" ' "$(xdotool getwindowname "$window" 2>/dev/null)"
    done
}

# Fails if a window shows while the process `$1` runs.
watch_for_windows() {
    while kill -0 "$1" 2>/dev/null; do
        (($(visible_windows) == 0)) || fail "a window showed during $step: $(window_names)"
        sleep 0.1
    done
}

# Runs a command under Wine, and what it starts, until every Wine process has ended;
# fails if a window shows meanwhile.
run_without_window() {
    "$@" &
    local run=$!
    watch_for_windows "$run"
    wait "$run" || fail "$* ended with $?"
    wineserver -w &
    watch_for_windows $!
}

# The checks read the prefix's folders and its saved registry directly, not through more
# Wine commands: under load those checks failed now and then, each time on what a Wine
# command started just after the wineserver ended had read.
user_profile() {
    find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1
}
has_uninstall_entry() {
    grep -A20 -F '[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Trayloft]' \
        "$WINEPREFIX/user.reg" | grep -q '^"UninstallString"='
}
# The value `$2` of the key `$1` in the user's saved registry, as it is written there.
registry_value() {
    KEY="[$1]" VALUE="$2=" awk \
        'index($0, ENVIRON["KEY"] " ") == 1 { inside = 1; next } /^\[/ { inside = 0 }
         inside && index($0, ENVIRON["VALUE"]) == 1 {
             print substr($0, length(ENVIRON["VALUE"]) + 1); exit }' "$WINEPREFIX/user.reg"
}
# Waits up to 30 s for a window titled `$1` (a regular expression).
wait_for_window() {
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
# Ends the program `$1` and Wine with it, and waits until no window is left.
end_program() {
    # Wine's processes notice a stopped wineserver only in their own time: end the program
    # first, and go on once its window is gone.
    kill -KILL "$1"
    wait "$1" || true
    wineserver -k
    wineserver -w
    for _ in $(seq 100); do
        (($(visible_windows) == 0)) && break
        sleep 0.1
    done
    (($(visible_windows) == 0)) || fail "windows stayed after the program ended: $(window_names)"
}

wineboot -i >/dev/null 2>&1
wineserver -w
(($(visible_windows) == 0)) || fail "Wine shows a window of its own"

step="the silent install"
run_without_window wine "$setup" /SILENT
profile=$(user_profile)
folder="$profile/AppData/Local/Programs/Trayloft"
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Trayloft.lnk"
for file in Trayloft.exe UserGuide.pdf Uninstall.exe libstdc++-6.dll Qt6Widgets.dll \
    Qt6PrintSupport.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll; do
    [[ -f "$folder/$file" ]] || fail "not installed: $file"
done
[[ -f "$shortcut" ]] ||
    fail "no Start-menu entry $shortcut; its folder holds: $(ls -A "$(dirname "$shortcut")" 2>&1)"
has_uninstall_entry || fail "no uninstall entry"

# A project file is a Trayloft project, opened by the installed program.
# Keys as the saved registry writes them, each backslash doubled.
dat_type='Software\\Classes\\.dat'
open_command='Software\\Classes\\Trayloft.Project\\shell\\open\\command'
[[ "$(registry_value "$dat_type" @)" == '"Trayloft.Project"' ]] ||
    fail "a .dat file is not a Trayloft project: $(registry_value "$dat_type" @)"
# The command that opens a project, as Windows reads it: the saved registry quotes it and
# escapes its quotes and backslashes.
command=$(registry_value "$open_command" @)
command=${command:1:-1}
command=${command//\\\"/\"}
command=${command//\\\\/\\}
[[ "$command" =~ ^\"(C:\\users\\[^\"]+\\Trayloft\.exe)\"\ \"%1\"$ ]] ||
    fail "a Trayloft project does not open in the installed program: $command"
installed_program=${BASH_REMATCH[1]}

# A fresh install has no data folder yet, so the program makes no update check.
wine "$folder/Trayloft.exe" >/dev/null 2>&1 &
program=$!
wait_for_window '^Trayloft - Project Identification$' ||
    fail "the installed program shows no main window"
end_program "$program"

# Opened as a double-click opens it, with the command its type registers: the project's plan
# shows. (Wine's own "start" reads only the machine's file types, not the user's, which
# Windows reads first.) A new project's record is 520 bytes, every one zero, until its
# first plan is saved.
project="$work/Shop Wall.dat"
head -c 520 /dev/zero >"$project"
wine "$installed_program" "$(winepath -w "$project")" >/dev/null 2>&1 &
program=$!
wait_for_window '^Trayloft - Part 1: ' ||
    fail "the project file did not open in Trayloft: $(window_names)"
end_program "$program"

step="the silent uninstall"
run_without_window wine "$folder/Uninstall.exe" /SILENT
[[ ! -e "$folder" ]] || fail "left behind: $(find "$folder" | head -5 | tr '\n' ' ')"
[[ ! -e "$shortcut" ]] || fail "the Start-menu entry is left behind"
! has_uninstall_entry || fail "the uninstall entry is left behind"
! grep -qF 'Trayloft.Project' "$WINEPREFIX/user.reg" ||
    fail "the project file type is left behind: $(grep -F 'Trayloft.Project' "$WINEPREFIX/user.reg")"
echo "installed silently, started, opened a project file, uninstalled"
