# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the desktops that run in a mount namespace of their own: own_tmp PATH... gives
# the namespace a /tmp of its own, in which the desktop's X server meets no other, and keeps
# in it those folders of the outer /tmp that hold the given paths (the project, the command,
# the working folder), so that they are found where they were.
own_tmp() {
    local keep=() path name
    for path in "$@"; do
        path=$(realpath -m -- "$path")
        case $path in
        /tmp/?*)
            name=${path#/tmp/}
            keep+=("${name%%/*}")
            ;;
        esac
    done
    mount --bind /tmp /mnt
    mount -t tmpfs -o mode=1777 tmpfs /tmp
    for name in "${keep[@]}"; do
        mkdir -p "/tmp/$name"
        mount --bind "/mnt/$name" "/tmp/$name"
    done
    umount /mnt
}
