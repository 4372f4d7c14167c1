# The home scene: a calm loop in F major, flowing arpeggios under a slow melody, eight bars of
# 3/4 at 75 beats a minute (19.2 s). The last bar's C chord leads back into the first bar's F.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

readonly EIGHTH=8820  # samples: 60 / 75 / 2 seconds at 22050 Hz

# Chords, one bar each: F Dm Bb C F Am Bb C.
melody="A5:6   F5:4 D5:2   F5:2 Bb5:4   G5:6
        A5:2 C6:2 A5:2   E5:6   D5:2 F5:2 Bb5:2   G5:4 E5:2"
arps="F3:1 C4:1 F4:1 A4:1 F4:1 C4:1     D3:1 A3:1 D4:1 F4:1 D4:1 A3:1
      Bb2:1 F3:1 Bb3:1 D4:1 Bb3:1 F3:1  C3:1 G3:1 C4:1 E4:1 C4:1 G3:1
      F3:1 C4:1 F4:1 A4:1 F4:1 C4:1     A2:1 E3:1 A3:1 C4:1 A3:1 E3:1
      Bb2:1 F3:1 Bb3:1 D4:1 Bb3:1 F3:1  C3:1 G3:1 C4:1 E4:1 C4:1 G3:1"

line "$WORK/melody.wav" voice_sine "$EIGHTH" 95 50 "$melody"
line "$WORK/arps.wav" voice_soft "$EIGHTH" 98 100 "$arps"
mix "$WORK/tune.wav" 0.5 "$WORK/melody.wav" 0.4 "$WORK/arps.wav"
finish "$WORK/tune.wav" -4
