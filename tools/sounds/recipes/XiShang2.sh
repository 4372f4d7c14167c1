# A second suction snap: a tighter, higher thump and a quicker double pop, so repeated snaps do
# not sound identical.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

gen "$WORK/thump.wav" synth 0.11 sine 190:60 fade q 0.002 0.11 0.09
gen "$WORK/pop1.wav" synth 0.035 sine 650:1900 fade q 0.002 0.035 0.03
gen "$WORK/pop2.wav" synth 0.03 sine 800:2200 fade q 0.002 0.03 0.025
gen "$WORK/air.wav" synth 0.04 pinknoise bandpass 1800 1.5q fade q 0.003 0.04 0.03
later "$WORK/pop1_late.wav" "$WORK/pop1.wav" 0.025
later "$WORK/pop2_late.wav" "$WORK/pop2.wav" 0.07
later "$WORK/air_late.wav" "$WORK/air.wav" 0.025
mix "$WORK/snap.wav" 0.55 "$WORK/thump.wav" 0.4 "$WORK/pop1_late.wav" 0.3 "$WORK/pop2_late.wav" \
    0.3 "$WORK/air_late.wav"
finish "$WORK/snap.wav" -1
