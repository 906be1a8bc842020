#pragma once

// Reads the file list back out of a help document: every "・" line that
// gives a size and a date, as the document states them; and checks each
// against the file itself.

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

struct StatedFile
{
    QString name;
    qint64 kilobytes;
    QString date; // yy/mm/dd
};

inline QList<StatedFile> statedFiles(const QStringList &lines)
{
    static const QRegularExpression listed(
            QStringLiteral(u"^　・([!-~]+)[ 　]*（(\\d+)KB　(\\d\\d/\\d\\d/\\d\\d)）"));
    QList<StatedFile> files;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = listed.match(line);
        if (match.hasMatch())
            files.append({match.captured(1), match.captured(2).toLongLong(), match.captured(3)});
    }
    return files;
}

// Each stated file is found in one of folders (each with a trailing "/")
// with the size in KB, rounded up, and the date the document gives.
inline void verifyStatedFiles(const QList<StatedFile> &files, const QStringList &folders)
{
    for (const StatedFile &stated : files) {
        QFileInfo info;
        for (const QString &folder : folders) {
            if (QFileInfo::exists(folder + stated.name))
                info = QFileInfo(folder + stated.name);
        }
        QVERIFY2(info.isFile(), qPrintable(stated.name));
        QCOMPARE((info.size() + 1023) / 1024, stated.kilobytes);
        QCOMPARE(info.lastModified().toString(QStringLiteral("yy/MM/dd")), stated.date);
    }
}
