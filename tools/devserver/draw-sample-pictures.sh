#!/bin/sh
# Draws the sample's pictures (three app icons and the promotion) with ImageMagick into sample/pictures.
set -eu
out="$(dirname "$0")/sample/pictures"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$out"

# Tarrow Blocks: numbered tiles on a board.
convert -size 256x256 xc:none -fill '#1E2433' -draw 'roundrectangle 0,0 255,255 48,48' \
    -fill '#4FC3F7' -draw 'roundrectangle 28,28 100,100 14,14' \
    -fill '#FFD54F' -draw 'roundrectangle 110,28 182,100 14,14' \
    -fill '#81C784' -draw 'roundrectangle 28,110 100,182 14,14' \
    -fill '#F06292' -draw 'roundrectangle 192,110 228,146 8,8' \
    -fill '#FF8A65' -draw 'roundrectangle 110,110 182,182 14,14' \
    -fill white -draw 'circle 146,222 146,234' \
    -font "$font" -pointsize 40 -fill '#1E2433' \
    -draw "text 50,80 '3'" -draw "text 132,80 '7'" -draw "text 50,162 '5'" -draw "text 122,162 '12'" \
    "$out/app1.png"

# Tarrow Bubbles: bubbles rising on purple.
convert -size 256x256 xc:none -fill '#5E35B1' -draw 'roundrectangle 0,0 255,255 48,48' \
    -fill '#B39DDB' -draw 'circle 90,150 90,205' \
    -fill '#F48FB1' -draw 'circle 175,95 175,130' \
    -fill '#80DEEA' -draw 'circle 170,200 170,222' \
    -fill '#FFF59D' -draw 'circle 70,60 70,80' \
    -fill 'rgba(255,255,255,0.7)' -draw 'circle 72,130 72,142' -draw 'circle 165,85 165,93' \
    "$out/app2.png"

# Tarrow Rockets: a rocket climbing past the stars.
convert -size 256x256 xc:none -fill '#0D47A1' -draw 'roundrectangle 0,0 255,255 48,48' \
    -fill '#FFF59D' -draw 'circle 50,60 50,64' -draw 'circle 200,40 200,44' -draw 'circle 215,170 215,173' \
    -draw 'circle 40,190 40,193' \
    -fill '#ECEFF1' -draw 'polygon 128,30 160,90 160,180 96,180 96,90' \
    -fill '#E53935' -draw 'polygon 96,140 66,196 96,180' -draw 'polygon 160,140 190,196 160,180' \
    -fill '#29B6F6' -draw 'circle 128,110 128,126' \
    -fill '#FF9800' -draw 'polygon 104,184 152,184 128,236' \
    "$out/app3.png"

# The promotion: Tarrow Bubbles with a call to play.
convert -size 600x400 gradient:'#7E57C2-#311B92' \
    -fill '#B39DDB' -draw 'circle 480,290 480,370' \
    -fill '#F48FB1' -draw 'circle 540,120 540,160' \
    -fill '#80DEEA' -draw 'circle 400,170 400,200' \
    -fill 'rgba(255,255,255,0.7)' -draw 'circle 455,265 455,282' \
    -font "$font" -fill white -pointsize 56 -draw "text 40,120 'TARROW'" -draw "text 40,185 'BUBBLES'" \
    -fill '#FFD54F' -pointsize 34 -draw "text 40,250 'New game - play free!'" \
    -fill '#43A047' -draw 'roundrectangle 40,290 260,360 30,30' \
    -fill white -pointsize 36 -draw "text 88,338 'PLAY'" \
    "$out/promo.png"
