#pragma once

// Reads the file list back out of a help document: every "・" line that
// gives a size and a date, as the document states them.

#include <QRegularExpression>
#include <QStringList>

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
