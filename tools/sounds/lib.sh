# Sourced by every recipe: output format, scratch space and the building blocks the recipes
# share. A recipe is run as `bash recipes/NAME.sh OUT.wav`; it renders into $WORK and calls
# `finish` once, which writes OUT.wav. Every clip is mono, 16-bit, 22050 Hz and rendered without
# dither, so a build writes the same bytes every time.
set -euo pipefail

OUT=${1:?usage: $0 OUT.wav}
SOX=${SOX:-sox}
readonly RATE=22050
readonly -a FMT=(-r "$RATE" -c 1 -b 16 -e signed-integer)
readonly ATTACK=110s       # 5 ms: fast enough to speak, slow enough not to click
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# gen OUT EFFECT... : renders an effect chain (usually starting with synth) from silence.
gen() {
    local out=$1
    shift
    "$SOX" -D "${FMT[@]}" -n "${FMT[@]}" "$out" "$@"
}

# silence OUT LENGTH : LENGTH of silence (seconds, or samples with an s suffix).
silence() { gen "$1" trim 0 "$2"; }

# mix OUT WEIGHT IN [WEIGHT IN]... : sums the inputs, each scaled by its weight. Inputs of
# different lengths are padded at the end.
mix() {
    local out=$1 args=()
    shift
    while (($#)); do
        args+=(-v "$1" "$2")
        shift 2
    done
    if ((${#args[@]} == 3)); then
        "$SOX" -D "${args[@]}" "${FMT[@]}" "$out"
    else
        "$SOX" -D -m "${args[@]}" "${FMT[@]}" "$out"
    fi
}

# concat OUT IN... : the inputs one after another.
concat() {
    local out=$1
    shift
    "$SOX" -D "$@" "${FMT[@]}" "$out"
}

# later OUT IN SECONDS : IN, starting after SECONDS of silence.
later() { "$SOX" -D "$2" "${FMT[@]}" "$1" pad "$3"; }

# shape OUT IN EFFECT... : IN through an effect chain (a filter, say).
shape() {
    local out=$1 in=$2
    shift 2
    "$SOX" -D "$in" "${FMT[@]}" "$out" "$@"
}

# semi NOTE : semitones from A4 to a note name such as C4, F#5 or Bb2.
semi() {
    local name=$1 base acc=0 rest=${1:1}
    case ${name:0:1} in
        C) base=-9 ;; D) base=-7 ;; E) base=-5 ;; F) base=-4 ;;
        G) base=-2 ;; A) base=0 ;; B) base=2 ;;
        *) echo "$0: bad note name '$name'" >&2; exit 1 ;;
    esac
    case $rest in
        \#*) acc=1; rest=${rest:1} ;;
        b*) acc=-1; rest=${rest:1} ;;
    esac
    if [[ ! $rest =~ ^[0-9]$ ]]; then
        echo "$0: bad octave in note name '$name'" >&2
        exit 1
    fi
    echo $((base + acc + 12 * (rest - 4)))
}

# line OUT VOICE UNIT GATE RELEASE "NOTE:UNITS ..." : a one-note-at-a-time part.
#   VOICE    a function printing synth arguments for a semitone offset (see voice_* below)
#   UNIT     samples per rhythm unit (an eighth note, say)
#   GATE     percent of each note's slot that sounds; the rest is silence
#   RELEASE  percent of the sounding part spent fading out (100 = a plucked decay)
# NOTE is a note name or r for a rest. Every note fades in and out to silence inside its own
# slot, so parts join end to start without a click and a whole part loops cleanly.
line() {
    local out=$1 voice=$2 unit=$3 gate=$4 release=$5 notes=$6 i=0 parts=()
    local tok name units slot on part
    for tok in $notes; do
        name=${tok%%:*}
        units=${tok##*:}
        slot=$((units * unit))
        part="$WORK/$(basename "$out" .wav).$i.wav"
        if [[ $name == r ]]; then
            silence "$part" "${slot}s"
        else
            on=$((slot * gate / 100))
            # shellcheck disable=SC2046
            gen "$part" synth "${on}s" $("$voice" "$(semi "$name")") \
                fade q "$ATTACK" fade t 0 "${on}s" "$((on * release / 100))s" pad 0 "$((slot - on))s"
        fi
        parts+=("$part")
        i=$((i + 1))
    done
    concat "$out" "${parts[@]}"
}

# Voices: synth arguments for a note `$1` semitones from A4.
voice_sine() { echo "sine %$1"; }
voice_soft() { echo "sine %$1 triangle mix %$(($1 + 12))"; }
voice_reed() { echo "triangle %$1 square mix %$1"; }
voice_chip() { echo "square %$1"; }
voice_bass() { echo "triangle %$1 sine mix %$(($1 - 12))"; }

# ping OUT FREQ PARTIAL LENGTH : a struck metal sound: a tone and one inharmonic partial
# (FREQ * PARTIAL) dying away together.
ping() {
    gen "$1" synth "$4" sine "$2" sine mix "$(awk "BEGIN { print $2 * $3 }")" \
        fade q 0.002 fade l 0 "$4" "$4"
}

# finish IN PEAK_DB : normalises IN to a peak of PEAK_DB dBFS and writes OUT.
finish() {
    "$SOX" -D "$1" "${FMT[@]}" "$OUT.part.wav" gain -n "$2"
    mv -f "$OUT.part.wav" "$OUT"
}
