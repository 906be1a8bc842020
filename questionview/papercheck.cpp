#include "papercheck.h"

#include <QIODevice>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// The length of data's longest start that does not end inside a UTF-8
// sequence; the rest waits for the next piece of the file.
qsizetype completeUtf8Length(const QByteArray &data)
{
    qsizetype lead = data.size() - 1;
    while (lead >= 0 && data.size() - lead <= 3 && (uchar(data.at(lead)) & 0xC0) == 0x80)
        --lead;
    if (lead < 0)
        return data.size();
    const uchar first = uchar(data.at(lead));
    const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return data.size() - lead < length ? lead : data.size();
}

} // namespace

PaperContents inspectPaper(QIODevice &paper)
{
    PaperContents contents;
    bool markupChecked = false;
    bool markup = false;
    qint64 total = 0;
    QByteArray carried;
    while (true) {
        const QByteArray piece = paper.read(1 << 20);
        total += piece.size();
        QByteArray data = carried + piece;
        const bool last = piece.isEmpty();
        const qsizetype complete = last ? data.size() : completeUtf8Length(data);
        carried = data.mid(complete);
        data.truncate(complete);

        if (contents.utf8) {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = utf8.decode(data);
            contents.utf8 = !utf8.hasError();
        }
        // The first character that is not white space opens a tag, a comment
        // or a doctype in any HTML document, in UTF-8 or any other charset
        // built on ASCII.
        if (data.startsWith("\xEF\xBB\xBF") && total == piece.size())
            data.remove(0, 3);
        for (qsizetype i = 0; !markupChecked && i < data.size(); ++i) {
            const char c = data.at(i);
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')
                continue;
            markup = c == '<';
            markupChecked = true;
        }
        if (last)
            break;
    }
    if (total == 0) {
        contents.empty = true;
        contents.problems << u"is empty"_s;
        return contents;
    }
    if (!contents.utf8)
        contents.problems << u"is not UTF-8 text"_s;
    if (!markup)
        contents.problems << u"does not begin with HTML markup"_s;
    return contents;
}
