# The claw machine: a jaunty arcade loop in G major, a staccato square-wave lead over an
# oom-pah bass, eight bars of 4/4 at 150 beats a minute (12.8 s). Notes end inside their
# slots, so the loop joins without a seam.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

readonly EIGHTH=4410  # samples: 60 / 150 / 2 seconds at 22050 Hz

# Chords, one bar each: G C D G Em C D G.
lead="G5:1 B5:1 D6:1 B5:1 G5:1 B5:1 D6:2   E6:1 D6:1 C6:1 B5:1 A5:2 G5:2
      F#5:1 A5:1 D6:1 A5:1 F#5:1 A5:1 D6:2   B5:2 G5:1 G5:1 G5:2 r:2
      E5:1 G5:1 B5:1 G5:1 E6:2 B5:2   C6:1 B5:1 A5:1 G5:1 E5:2 G5:2
      A5:1 A5:1 B5:1 C6:1 D6:2 F#5:2   G5:2 D5:2 G5:2 r:2"
bass="G2:2 D3:2 G2:2 D3:2   C3:2 G2:2 C3:2 G2:2   D3:2 A2:2 D3:2 A2:2   G2:2 D3:2 G2:2 D3:2
      E2:2 B2:2 E2:2 B2:2   C3:2 G2:2 C3:2 G2:2   D3:2 A2:2 D3:2 A2:2   G2:2 D3:2 G2:2 r:2"

line "$WORK/lead_raw.wav" voice_chip "$EIGHTH" 65 50 "$lead"
# Take the fizz off the square wave's top; the lead is silent at both ends, so the filter
# leaves the loop point alone.
shape "$WORK/lead.wav" "$WORK/lead_raw.wav" vol 0.7 lowpass 3500
line "$WORK/bass.wav" voice_bass "$EIGHTH" 60 60 "$bass"
mix "$WORK/tune.wav" 0.35 "$WORK/lead.wav" 0.6 "$WORK/bass.wav"
finish "$WORK/tune.wav" -3
