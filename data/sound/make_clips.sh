#!/usr/bin/env bash
# Makes the game's short sound clips with sox (Debian package "sox"): tones, chirps and noise
# bursts, 11025 Hz mono FLAC, a few kilobytes each. Run it again after changing a recipe; the
# clips it writes are committed beside it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
command -v sox >/dev/null || { echo "sox is missing: apt-get install -y sox" >&2; exit 1; }
mkdir -p clips

clip() {  # name, then sox synth arguments and effects
  local name="$1"; shift
  sox -V1 -n -r 11025 -c 1 -b 16 "clips/$name.flac" "$@"
}

clip Button               synth 0.06 sine 1200 fade 0 0.06 0.04 gain -3
clip ButtonQuiz           synth 0.08 sine 900 fade 0 0.08 0.05 gain -3
clip AnswerWrong          synth 0.35 square 180:120 fade 0 0.35 0.2 gain -9
clip Buy                  synth 0.25 sine 660:1320 fade 0 0.25 0.1 gain -4
clip Coin                 synth 0.12 sine 1900 fade 0 0.12 0.08 gain -5
clip MessageError1        synth 0.25 square 220 fade 0 0.25 0.1 gain -10
clip MessageError2        synth 0.3 square 200:150 fade 0 0.3 0.12 gain -10
clip NotificationShow     synth 0.2 sine 700:1100 fade 0 0.2 0.08 gain -4
clip NotificationHide     synth 0.2 sine 1100:700 fade 0 0.2 0.08 gain -4
clip PopupClose           synth 0.1 sine 800:500 fade 0 0.1 0.05 gain -4
clip PopupOpenStandard    synth 0.12 sine 500:800 fade 0 0.12 0.05 gain -4
clip PopupOpenCelebration synth 0.4 sine 523:1046 fade 0 0.4 0.15 gain -3
clip RefillEnergy         synth 0.4 sine 300:1200 fade 0 0.4 0.15 gain -4
clip CountdownSequence    synth 0.15 sine 880 pad 0 0.85 repeat 2 fade 0 3 0.1 gain -5
clip PopUpSwoosh1         synth 0.2 pinknoise fade 0.05 0.2 0.12 gain -12
clip PopUpSwoosh2         synth 0.25 brownnoise fade 0.05 0.25 0.15 gain -10
for i in 1 2 3 4; do
  clip "AnswerCorrect$i"  synth 0.25 sine "$((600 + 100 * i)):$((1200 + 100 * i))" fade 0 0.25 0.1 gain -3
  clip "QuizFinished$i"   synth 0.6 sine "$((400 + 50 * i)):$((900 + 50 * i))" fade 0 0.6 0.3 gain -3
done
for i in 1 2 3 4 5 6 7 8; do
  clip "PointsUp$i"       synth 0.15 sine "$((700 + 80 * i))" fade 0 0.15 0.08 gain -4
done
clip AnswersFlyIn         synth 0.18 whitenoise fade 0.1 0.18 0.08 gain -14
clip AnswersFlyOut        synth 0.18 whitenoise fade 0 0.18 0.12 gain -14
clip PurchaseSuccessful   synth 0.45 sine 784:1568 fade 0 0.45 0.2 gain -3
