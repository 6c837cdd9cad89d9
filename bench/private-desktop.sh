# Sourced by the desktop benchmarks: a fresh X server and private folders for one run.
#   start_private_desktop DISPLAY_NUMBER NAME
# Sets `work` (a new folder under /tmp named after NAME) and HOME, the XDG folders and DISPLAY
# inside it, starts Xvfb on the display, stops it when the script exits, and returns once it
# answers.
start_private_desktop() {
    local display=$1 name=$2
    work=$(mktemp -d "/tmp/$name.XXXX")
    mkdir -p "$work/home" "$work/config" "$work/state" "$work/runtime"
    chmod 700 "$work/runtime"
    export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/runtime
    Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null' EXIT
    export DISPLAY=":$display"
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# Returns once the program of that process id has ended its open: no progress window is shown and
# its resident size holds still for half a second. Exported for the scripts' private session bus.
wait_until_opened() {
    local app=$1 last=0 rss
    for _ in $(seq 600); do
        rss=$(awk '/VmRSS/ {print $2}' "/proc/$app/status")
        if [ "$(xdotool search --onlyvisible --name Opening 2>/dev/null | wc -l)" = 0 ] && [ "$rss" = "$last" ]; then break; fi
        last=$rss
        sleep 0.5
    done
}
export -f wait_until_opened
