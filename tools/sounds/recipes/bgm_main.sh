# The main music: a gentle tune in C major over a walking root-and-fifth bass, eight bars of
# 4/4 at 100 beats a minute (19.2 s). Each note fades out inside its own slot, so the last bar
# runs straight back into the first.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@" || exit 1

readonly EIGHTH=6615  # samples: 60 / 100 / 2 seconds at 22050 Hz

# Chords, one bar each: C Am F G C Am F-G C.
melody="E5:2 G5:2 C6:2 G5:2   A5:2 G5:1 E5:1 C5:4   F5:2 A5:2 C6:2 A5:2   G5:4 B4:2 D5:2
        E5:2 G5:2 E5:1 D5:1 C5:2   E5:2 A5:2 G5:2 E5:2   F5:2 A5:2 G5:2 D5:2   C5:6 r:2"
bass="C3:4 G2:4   A2:4 E3:4   F2:4 C3:4   G2:4 D3:4
      C3:4 G2:4   A2:4 E3:4   F2:4 G2:4   C3:8"
# Soft off-beat chord tones that keep the pulse moving.
pulse="r:1 G4:1 r:1 E4:1 r:1 G4:1 r:1 E4:1   r:1 A4:1 r:1 E4:1 r:1 A4:1 r:1 E4:1
       r:1 A4:1 r:1 F4:1 r:1 A4:1 r:1 F4:1   r:1 B4:1 r:1 G4:1 r:1 B4:1 r:1 G4:1
       r:1 G4:1 r:1 E4:1 r:1 G4:1 r:1 E4:1   r:1 A4:1 r:1 E4:1 r:1 A4:1 r:1 E4:1
       r:1 A4:1 r:1 F4:1 r:1 B4:1 r:1 G4:1   r:1 G4:1 r:1 E4:1 r:1 G4:1 r:2"

line "$WORK/melody.wav" voice_soft "$EIGHTH" 92 60 "$melody"
line "$WORK/bass.wav" voice_bass "$EIGHTH" 95 40 "$bass"
line "$WORK/pulse.wav" voice_sine "$EIGHTH" 70 100 "$pulse"
mix "$WORK/tune.wav" 0.45 "$WORK/melody.wav" 0.4 "$WORK/bass.wav" 0.12 "$WORK/pulse.wav"
finish "$WORK/tune.wav" -3
