#!/bin/sh
# Plays the opening in a real window under Xvfb, from the start scene to the first aim, with xdotool
# pressing at the controls' places on the 540 x 960 window, and keeps a screenshot of each step: the start
# bar, the menu, the shop on a locked set, the daily wheel, the map, the map dragged up, the first aim. The loading bar is up for three frames only, so
# its picture is taken by a headless script at that frame, drawn by the same renderer.
# Usage: tools/menu-window-run.sh [BUILD_DIR] [OUT_DIR]
set -e
build=$(realpath "${1:-build/debug}")
out=${2:-/tmp/tarrow-window}
mkdir -p "$out"
data=$(mktemp -d)
export SDL_RENDER_DRIVER=software

xvfb-run -a -s "-screen 0 1080x1920x24" sh -c "
    '$build/tarrow' --data-dir '$data' --frames 2 --screenshot '$out/1-start-bar.png'
    '$build/tarrow' --data-dir '$data' &
    game=\$!
    sleep 4
    win=\$(xdotool search --sync --name tarrow | head -1)
    press() { xdotool mousemove --window \$win \$1 \$2 click 1; sleep 0.5; }
    import -window \$win '$out/2-menu.png'
    press 270 620                                  # SHOP
    sleep 1
    xdotool mousemove --window \$win 400 270 mousedown 1
    for x in 370 330 290 250 220; do xdotool mousemove --window \$win \$x 270; sleep 0.05; done
    xdotool mouseup 1; sleep 1.5                   # the list snaps to set 1, locked
    import -window \$win '$out/3-shop-locked-set.png'
    press 455 130                                  # close the shop
    press 270 740                                  # PLAY: loading, then the map with the day's wheel
    sleep 1.5
    import -window \$win '$out/4-daily-wheel.png'
    press 489 210                                  # close the wheel
    import -window \$win '$out/5-map.png'
    drag() {
        xdotool mousemove --window \$win 30 \$1 mousedown 1
        for y in \$2; do xdotool mousemove --window \$win 30 \$y; sleep 0.03; done
        xdotool mouseup 1; sleep \$3
    }
    drag 300 '340 380 420 460 500 540 580 620 660 700' 2.5   # a finger pulling the map down shows higher levels
    import -window \$win '$out/6-map-dragged.png'
    drag 800 '760 720 680 640 600 560 520 480 440 400 360 320 280 240 200' 4   # and back to the foot of the map
    press 270 680                                  # level 1's button
    press 270 595                                  # the start panel's PLAY
    sleep 1.5
    press 270 480                                  # level 1's touch-to-start guide
    sleep 2
    import -window \$win '$out/7-first-aim.png'
    kill \$game
"
printf 'frames 8\nclick ButtonPlay\nframes 1\nexpect scene == "SceneLoading"\nscreenshot %s\n' \
    "$out/4-loading-bar.png" | "$build/tarrow" --headless --data-dir "$data" --script -
rm -rf "$data"
