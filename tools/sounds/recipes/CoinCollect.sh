# A coin landing in the counter: one bright chime.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

ping "$WORK/lo.wav" 1568 2.76 0.45
ping "$WORK/hi.wav" 2093 2.0 0.4
later "$WORK/hi_late.wav" "$WORK/hi.wav" 0.04
mix "$WORK/chime.wav" 0.5 "$WORK/lo.wav" 0.5 "$WORK/hi_late.wav"
finish "$WORK/chime.wav" -1
