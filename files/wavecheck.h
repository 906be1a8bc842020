#pragma once

// The check of the chime before it reaches Qt's player: a RIFF WAVE file of
// plain PCM samples (8, 16, 24 or 32 bits, mono or stereo, at a real rate)
// whose chunks all end within the file and are of even length, with sound
// data of whole frames (one sample of every channel), at least one. A bad
// file is named once, in plain words, and never reaches the player's
// decoder, which would fail on it with a message of its own, wait for ever
// for data that is not there, or read gigabytes a chunk size claims. Qt Core
// only.

#include <QByteArray>
#include <QString>

// What keeps the chime, the bytes of its file, from being played, in plain
// words after its name ("is not a WAVE sound"); empty when Qt's player
// plays it.
QString chimeProblem(const QByteArray &bytes);
