# Coins bursting out: several metallic pings at slightly different pitches, tumbling over each
# other.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

args=()
i=0
for entry in "2093 0.00" "2637 0.05" "2349 0.09" "2960 0.14" "2217 0.20" "2794 0.27"; do
    read -r freq at <<<"$entry"
    ping "$WORK/p$i.wav" "$freq" 1.41 0.3
    later "$WORK/d$i.wav" "$WORK/p$i.wav" "$at"
    args+=(0.3 "$WORK/d$i.wav")
    i=$((i + 1))
done
mix "$WORK/burst.wav" "${args[@]}"
finish "$WORK/burst.wav" -1
