# Failure: a buzzy two-tone falling a fifth, the second tone sagging as it dies.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

gen "$WORK/hi.wav" synth 0.26 sawtooth %-5 square mix %-5 vol 0.5 lowpass 2800 fade q 0.005 0.26 0.04
gen "$WORK/lo.wav" synth 0.44 sawtooth %-12:%-14 square mix %-12:%-14 vol 0.5 lowpass 2800 fade q 0.005 0.44 0.25
concat "$WORK/both.wav" "$WORK/hi.wav" "$WORK/lo.wav"
finish "$WORK/both.wav" -2
