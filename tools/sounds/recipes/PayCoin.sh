# Paying coins: two coins clinking together, then a cash-register ding.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

ping "$WORK/c1.wav" 3136 1.5 0.12
ping "$WORK/c2.wav" 3520 1.5 0.1
later "$WORK/c2_late.wav" "$WORK/c2.wav" 0.06
ping "$WORK/ding.wav" 1319 2.0 0.6
ping "$WORK/ding5.wav" 1976 2.0 0.5
mix "$WORK/bell.wav" 0.6 "$WORK/ding.wav" 0.4 "$WORK/ding5.wav"
later "$WORK/bell_late.wav" "$WORK/bell.wav" 0.17
mix "$WORK/pay.wav" 0.4 "$WORK/c1.wav" 0.4 "$WORK/c2_late.wav" 0.6 "$WORK/bell_late.wav"
finish "$WORK/pay.wav" -1
