# A step of the progress bar: a short tick that rises.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

gen "$WORK/tick.wav" synth 0.07 sine 800:1700 triangle mix 1600:3400 fade q 0.003 0.07 0.04
finish "$WORK/tick.wav" -2
