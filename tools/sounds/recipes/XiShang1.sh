# A sucker snapping onto its target: a low thump as the cup lands, then a wet pop as the air
# is pushed out.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

gen "$WORK/thump.wav" synth 0.14 sine 150:45 fade q 0.002 0.14 0.12
gen "$WORK/air.wav" synth 0.05 pinknoise bandpass 1400 1.5q fade q 0.003 0.05 0.04
gen "$WORK/pop.wav" synth 0.045 sine 500:1600 fade q 0.002 0.045 0.035
mix "$WORK/wet.wav" 0.6 "$WORK/pop.wav" 0.4 "$WORK/air.wav"
later "$WORK/wet_late.wav" "$WORK/wet.wav" 0.03
mix "$WORK/snap.wav" 0.65 "$WORK/thump.wav" 0.45 "$WORK/wet_late.wav"
finish "$WORK/snap.wav" -1
