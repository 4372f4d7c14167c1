# Success: a bright rising C major arpeggio that lands on a ringing high chord.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

step=0.085
i=0
for note in C5 E5 G5 C6 E6; do
    gen "$WORK/n$i.wav" synth 0.35 $(voice_soft "$(semi "$note")") fade q 0.004 0.35 0.3
    later "$WORK/d$i.wav" "$WORK/n$i.wav" "$(awk "BEGIN { print $i * $step }")"
    i=$((i + 1))
done
# The landing chord rings out to the end.
gen "$WORK/c1.wav" synth 0.6 $(voice_soft "$(semi G5)") fade q 0.004 0.6 0.55
gen "$WORK/c2.wav" synth 0.6 $(voice_soft "$(semi C6)") fade q 0.004 0.6 0.55
gen "$WORK/c3.wav" synth 0.6 $(voice_soft "$(semi G6)") fade q 0.004 0.6 0.55
mix "$WORK/chord.wav" 0.35 "$WORK/c1.wav" 0.35 "$WORK/c2.wav" 0.3 "$WORK/c3.wav"
later "$WORK/chord_late.wav" "$WORK/chord.wav" 0.42
mix "$WORK/flourish.wav" 0.3 "$WORK/d0.wav" 0.3 "$WORK/d1.wav" 0.3 "$WORK/d2.wav" 0.3 "$WORK/d3.wav" \
    0.3 "$WORK/d4.wav" 0.6 "$WORK/chord_late.wav"
finish "$WORK/flourish.wav" -1
