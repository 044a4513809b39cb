# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that start processes of their own. stop_at_exit PID... has the
# processes killed when the script ends, and then all of the script's children waited for;
# remove_at_exit PATH... has the paths removed after that. wait_until COMMAND [ARGUMENT...]
# runs the command until it succeeds, every 50 ms for ten seconds at most, and returns its
# last status.
background_pids=()
background_paths=()

stop_at_exit() {
    background_pids+=("$@")
}

remove_at_exit() {
    background_paths+=("$@")
}

background_cleanup() {
    local pid
    for pid in "${background_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    if [ ${#background_paths[@]} -gt 0 ]; then
        rm -rf "${background_paths[@]}"
    fi
}
trap background_cleanup EXIT

wait_until() {
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    "$@"
}
