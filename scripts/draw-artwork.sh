#!/usr/bin/env bash
# Draws the supplied pictures (status, source, provider, flags, logos) with
# ImageMagick. Run by hand after changing the artwork; the results are kept
# in resources/ so that building needs no ImageMagick.
set -euo pipefail

convert=/usr/bin/convert
root="$(cd "$(dirname "$0")/.." && pwd)/resources"
image="$root/program/image"
ui="$root/ui"
mkdir -p "$image" "$ui" "$root/program/Languages/English" "$root/program/Languages/Norsk"
font=DejaVu-Sans-Bold

# Status pictures: a 24 px disc in the state's colour with a white sign.
status() { # file colour sign
  "$convert" -size 24x24 xc:none -fill "$2" -stroke '#333333' -strokewidth 1 -draw 'circle 12,12 12,1' \
    -fill white -stroke none -font "$font" -pointsize 15 -gravity center -annotate +0+0 "$3" \
    -background none "$image/$1"
}
status okpay.gif '#2e8b3a' '✓'
status notpay.gif '#c0392b' '–'
status denpay.gif '#7b1e1e' '✕'
status refpay.gif '#6c3fa0' '↶'
status waitpay.gif '#e0a000' '…'
status nostatus.gif '#9a9a9a' '?'
status firstwarning.gif '#e67e22' '1'
status secwarning.gif '#d35400' '2'
status collection.gif '#34495e' '§'
status shredding.gif '#555555' '#'

# Source and provider pictures: a 120 x 48 card with the name.
card() { # file background foreground text
  "$convert" -size 120x48 xc:"$2" -fill none -stroke '#00000040' -draw 'rectangle 0,0 119,47' \
    -fill "$3" -stroke none -font "$font" -pointsize 13 -gravity center -annotate +0+0 "$4" "$image/$1"
}
card source_own.gif '#f4f1e6' '#1d4e89' $'VAZ Pay\nBills'
card source_salesmanager.gif '#e8f1fb' '#0b5394' $'ShopFactory\nSalesManager'
card source_faktura.gif '#eef7ee' '#2d6a2d' $'Easy\nFaktura'
card source_imagic.gif '#fbefe6' '#8a4b12' $'iMagic\nReservation'
card provider_cardia.gif '#ffffff' '#b3122e' 'Cardia'
card provider_paypal.gif '#ffffff' '#003087' 'PayPal'
card provider_netaxept.gif '#ffffff' '#00594f' 'netaxept.no'
card provider_interpay.gif '#ffffff' '#1a1a6e' 'InterPay'
card provider_worldpay.gif '#ffffff' '#c8102e' 'WorldPay'

# Flags, 32 x 22.
"$convert" -size 32x22 xc:'#ba0c2f' -fill white -draw 'rectangle 8,0 13,21' -draw 'rectangle 0,8 31,13' \
  -fill '#00205b' -draw 'rectangle 9,0 12,21' -draw 'rectangle 0,9 31,12' "$root/program/Languages/Norsk/flag.gif"
"$convert" -size 32x22 xc:'#012169' -stroke white -strokewidth 4 -draw 'line 0,0 31,21' -draw 'line 31,0 0,21' \
  -stroke '#c8102e' -strokewidth 1.5 -draw 'line 0,0 31,21' -draw 'line 31,0 0,21' -stroke none \
  -fill white -draw 'rectangle 13,0 18,21' -draw 'rectangle 0,8 31,13' \
  -fill '#c8102e' -draw 'rectangle 14,0 17,21' -draw 'rectangle 0,9 31,12' "$root/program/Languages/English/flag.gif"

# Program logo, card picture and the SalesManager button.
"$convert" -size 96x64 xc:none -fill '#1d4e89' -draw 'roundrectangle 2,6 93,57 10,10' \
  -fill '#ece1b5' -draw 'rectangle 2,18 93,28' -fill white -font "$font" -pointsize 20 -gravity south \
  -annotate +0+10 'VAZ' "$ui/logo.png"
"$convert" -size 64x40 xc:none -fill '#2e8b3a' -draw 'roundrectangle 1,1 62,38 6,6' \
  -fill '#ece1b5' -draw 'rectangle 8,10 22,20' -fill white -draw 'rectangle 8,28 54,31' "$ui/card.png"
"$convert" -size 56x56 xc:none -fill '#0b5394' -draw 'roundrectangle 2,2 53,53 8,8' \
  -fill white -draw 'polygon 12,20 44,20 40,38 16,38' -draw 'circle 20,44 20,41' -draw 'circle 38,44 38,41' \
  -stroke white -strokewidth 2 -draw 'line 8,14 13,20' "$ui/salesmanager.png"

# Magnifier of the search buttons.
"$convert" -size 20x20 xc:none -fill none -stroke '#1d4e89' -strokewidth 2.5 -draw 'circle 8,8 8,2' \
  -strokewidth 3.5 -draw 'line 12.5,12.5 18,18' "$ui/search.png"

# A status code outside the known ones.
status unknownstatus.gif '#d0d0d0' '·'

# The program's icon for menus and window lists, at the usual sizes, drawn as
# packaging/icons/com.vazpay.VazPay.svg is.
icons="$(cd "$(dirname "$0")/.." && pwd)/packaging/icons"
icon256="$(mktemp --suffix=.png)"
"$convert" -size 256x256 xc:none -fill '#1d4e89' -draw 'roundrectangle 16,16 239,239 44,44' \
  -fill white -draw 'roundrectangle 44,70 211,185 14,14' -fill '#ece1b5' -draw 'rectangle 44,92 211,115' \
  -fill '#b5e1ec' -draw 'roundrectangle 62,134 101,161 5,5' \
  -fill none -stroke '#2e8b3a' -strokewidth 14 -draw 'polyline 132,152 150,170 186,130' "$icon256"
for size in 16 24 32 48 64 128 256; do
  "$convert" "$icon256" -resize "${size}x${size}" "$icons/com.vazpay.VazPay-$size.png"
done
rm -f "$icon256"
