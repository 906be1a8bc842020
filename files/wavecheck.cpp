#include "wavecheck.h"

#include "printable.h"

#include <QBuffer>
#include <QtEndian>

QString chimeProblem(const QByteArray &bytes)
{
    QBuffer sound;
    sound.setData(bytes);
    sound.open(QIODevice::ReadOnly);
    const qint64 size = sound.size();
    if (size == 0)
        return QStringLiteral("is empty");

    const QByteArray header = sound.read(12);
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return QStringLiteral("is not a WAVE sound");
    // The player waits for the whole of what the header claims.
    if (8 + qint64(qFromLittleEndian<quint32>(header.constData() + 4)) > size)
        return QStringLiteral("is cut short: its header claims more than the file holds");

    int frameBytes = 0; // one sample of every channel; 0 until the format is known
    while (true) {
        const QByteArray chunk = sound.read(8);
        if (chunk.size() < 8)
            return frameBytes ? QStringLiteral("has no sound data") : QStringLiteral("has no sound format");
        const QString id = printable(QString::fromLatin1(chunk.left(4)));
        const qint64 chunkSize = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (sound.pos() + chunkSize > size)
            return QStringLiteral("is cut short: its \"%1\" chunk ends after the file").arg(id);
        // The player steps over chunks by their size alone, not by the pad
        // byte that follows one of odd length, and would lose its way.
        if (chunkSize % 2 && !chunk.startsWith("data"))
            return QStringLiteral("has a \"%1\" chunk of odd length, which the player cannot read past").arg(id);
        if (chunk.startsWith("fmt ")) {
            // 16 bytes of format, up to 40 with the extensions some writers add.
            if (chunkSize < 16 || chunkSize > 40)
                return QStringLiteral("has a format chunk of %1 bytes, not 16 to 40").arg(chunkSize);
            const QByteArray format = sound.read(chunkSize);
            const quint16 tag = qFromLittleEndian<quint16>(format.constData());
            const quint16 channels = qFromLittleEndian<quint16>(format.constData() + 2);
            const quint32 rate = qFromLittleEndian<quint32>(format.constData() + 4);
            const quint16 bits = qFromLittleEndian<quint16>(format.constData() + 14);
            if (tag != 1)
                return QStringLiteral("is not a plain PCM WAVE sound (format %1)").arg(tag);
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return QStringLiteral("has %1-bit samples, not 8, 16, 24 or 32").arg(bits);
            if (channels < 1 || channels > 2)
                return QStringLiteral("has %1 channels, not 1 or 2").arg(channels);
            if (rate < 8000 || rate > 192000)
                return QStringLiteral("has a rate of %1 Hz, not 8000 to 192000").arg(rate);
            frameBytes = channels * bits / 8;
        } else if (chunk.startsWith("data")) {
            if (!frameBytes)
                return QStringLiteral("has no sound format before its sound data");
            if (chunkSize < frameBytes)
                return QStringLiteral("has no sound data");
            // Qt's decoder and the sound server take whole frames only: a
            // sound server refuses the part frame at the end, and the
            // player then hangs on its stream.
            if (chunkSize % frameBytes)
                return QStringLiteral("has sound data of %1 bytes, not a whole number of %2-byte frames")
                        .arg(chunkSize)
                        .arg(frameBytes);
            return QString();
        } else {
            sound.seek(sound.pos() + chunkSize);
        }
    }
}
