# The option-floor hum, played in a loop while a handle is held: a soft low tone with a slow
# swell. Every part repeats a whole number of times in the clip's one second (110, 220 and
# 330 Hz, a 2 Hz swell), so the end runs into the start without a seam.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

gen "$WORK/hum.wav" synth 22050s sine 110 sine mix 220 sine mix 330 tremolo 2 30
finish "$WORK/hum.wav" -4
