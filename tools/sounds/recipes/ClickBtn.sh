# A hard mechanical push button: a sharp click as it goes down and a smaller clack as it comes
# back up.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

gen "$WORK/tick.wav" synth 0.012 whitenoise vol 0.5 highpass 2500 fade q 0.0005 0.012 0.01
gen "$WORK/body.wav" synth 0.03 square 1900:900 fade q 0.001 0.03 0.028
mix "$WORK/down.wav" 0.6 "$WORK/tick.wav" 0.4 "$WORK/body.wav"
gen "$WORK/up.wav" synth 0.02 square 2600:1400 fade q 0.001 0.02 0.018 vol 0.5
later "$WORK/up_late.wav" "$WORK/up.wav" 0.07
mix "$WORK/click.wav" 0.7 "$WORK/down.wav" 0.5 "$WORK/up_late.wav"
finish "$WORK/click.wav" -1
