#!/bin/sh
# Screenshots of every screen at 720 x 1280, and of the menu and the play view at five window shapes, into
# docs/screens/ (NAME-WxH.png). Each is the game's own screenshot at the end of a script that reaches the
# screen as a player does, with clicks and waits, in a headless frame of exactly that size.
# Usage: tools/screens.sh [BUILD_DIR] [OUT_DIR]
set -e
build=$(realpath "${1:-build/debug}")
out=$(realpath -m "${2:-docs/screens}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy

# A level the gun cannot hold: six rows of high numbers come in at once, and one ball a turn.
printf '0 60 10 1 500 6 0 50\n0 0 0 0 0 0 0 0\n2 2 2 2 1\n' >"$work/lost.txt"
menu='wait 3'
wheel="$menu;click ButtonPlay;wait 2"
map="$wheel;click ButtonCloseDaily;wait 0.5"
play='level 1;click PanelGuideStart;wait-aim;aim 65;frames 20'
won='level 1;click PanelGuideStart'
for angle in 60 120 75 105 90 50 130 65 115 80 100 70; do won="$won;wait-aim;shoot $angle"; done
# Four wins in a run, the first play four days back: the rate prompt comes after the fourth.
rate="clock 2026-12-05T10:00:00;pref float Start_DAY_PLAY 335;pref int Start_DAY_PLAY_DAY 739950;level 1"
for win in 1 2 3 4; do rate="$rate;${won#level 1;};wait 6"; [ $win -lt 4 ] && rate="$rate;click ButtonReplay;wait 1"; done
lost="level-text 3 $work/lost.txt;level 3;wait 0.5"
for turn in 1 2 3 4 5 6 7 8; do lost="$lost;wait-aim;shoot 12"; done

# One screen a line: its name, then its script with ";" between the commands.
screens() {
    cat <<EOF
start|frames 2
menu|$menu
shop-locked-set|$menu;click ButtonShop;wait 1;drag 360 987 80 987;wait 1.5
loading|frames 8;click ButtonPlay;frames 1
map|$map
wheel|$wheel
wheel-spinning|$wheel;click ButtonSpin;wait 1
wheel-result|$wheel;click ButtonSpin;wait 6.5
gift|pref int ShowGiftBox1 1;pref int Level20 1;pref int ImageCharacter 19;$map;click GiftBox1;wait 2
level-start|$map;click Level1;wait 1
play|$play
pause|level 1;click PanelGuideStart;wait-aim;click ButtonPause;wait 0.5
complete|$won;wait 3
rate|$rate
failed|$lost;wait 2
skill-shop|pref int NumberSkill0 0;level 5;wait-aim;click ButtonOkGuide;wait-aim;click ButtonSkill0;wait 0.5
guide|level 5;wait-aim;wait 0.5
EOF
}

# Writes screen $1 at size $2 from the script $3.
shoot() {
    data=$(mktemp -d -p "$work")
    # One seed for all, so the boards and so the pictures come out the same each time.
    printf 'seed 7;%s;screenshot %s\n' "$3" "$out/$1-$2.png" | tr ';' '\n' |
        "$build/tarrow" --headless --data-dir "$data" --window "$2" --script - >"$work/$1-$2.log" 2>&1 ||
        { echo "screens.sh: $1 at $2 failed:" >&2; tail -3 "$work/$1-$2.log" >&2; exit 1; }
    echo "$out/$1-$2.png"
}

screens | while IFS='|' read -r name script; do shoot "$name" 720x1280 "$script"; done
for size in 540x960 1280x720 360x1200 1920x1080; do
    screens | while IFS='|' read -r name script; do
        case $name in menu | play) shoot "$name" "$size" "$script" ;; esac
    done
done
