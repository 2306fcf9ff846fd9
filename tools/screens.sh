#!/bin/sh
# Screenshots of the menu and the play view at five window shapes, each taken by the game's own --screenshot
# in a real window under Xvfb, into docs/screens/ (menu-WxH.png, play-WxH.png).
# Usage: tools/screens.sh [BUILD_DIR] [OUT_DIR]
set -e
build=$(realpath "${1:-build/debug}")
out=$(realpath -m "${2:-docs/screens}")
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy

xvfb-run -a -s "-screen 0 1920x1200x24" sh -c "
    for size in 540x960 720x1280 1280x720 360x1200 1920x1080; do
        '$build/tarrow' --data-dir '$data' --window \$size --frames 150 --screenshot '$out/menu-'\$size'.png'
        '$build/tarrow' --data-dir '$data' --window \$size --level 1 --frames 150 --screenshot '$out/play-'\$size'.png'
    done
"
