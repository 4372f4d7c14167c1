# A panel button: a soft, short tick.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

gen "$WORK/tick.wav" synth 0.045 sine 1400:1100 sine mix 2800:2200 fade q 0.002 0.045 0.04
finish "$WORK/tick.wav" -6
