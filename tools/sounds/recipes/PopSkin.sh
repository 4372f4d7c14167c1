# A new tool popping up: a round pop, then a sweep rising out of it.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

gen "$WORK/pop.wav" synth 0.06 sine 900:250 fade q 0.002 0.06 0.05
gen "$WORK/sweep.wav" synth 0.32 sine 350:1800 triangle mix 700:3600 fade q 0.02 0.32 0.12
later "$WORK/sweep_late.wav" "$WORK/sweep.wav" 0.04
mix "$WORK/popsweep.wav" 0.6 "$WORK/pop.wav" 0.45 "$WORK/sweep_late.wav"
finish "$WORK/popsweep.wav" -1
