#include "papercheck.h"

#include <QIODevice>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// The white space HTML allows before its first tag.
bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

} // namespace

PaperContents inspectPaper(QIODevice &paper)
{
    PaperContents contents;
    // One decoder reads the whole file: it keeps a sequence split between
    // two pieces until the next piece completes it, and drops a byte-order
    // mark at the start.
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool markupChecked = false;
    bool markup = false;
    qint64 total = 0;
    for (QByteArray piece = paper.read(1 << 20); !piece.isEmpty(); piece = paper.read(1 << 20)) {
        total += piece.size();
        const QString text = utf8.decode(piece);
        // The first character that is not white space opens a tag, a comment
        // or a doctype in any HTML document, in UTF-8 or any other charset
        // built on ASCII.
        for (qsizetype i = 0; !markupChecked && i < text.size(); ++i) {
            if (isHtmlSpace(text.at(i)))
                continue;
            markup = text.at(i) == u'<';
            markupChecked = true;
        }
    }
    if (total == 0) {
        contents.empty = true;
        contents.problems << u"is empty"_s;
        return contents;
    }
    // A sequence still open at the end of the file is cut short: no byte of
    // ASCII can continue it, so one more shows it as an error (the decoder
    // decodes when its text is taken).
    const QString afterTheEnd = utf8.decode(QByteArrayView("\n"));
    contents.utf8 = !utf8.hasError();
    if (!contents.utf8)
        contents.problems << u"is not UTF-8 text"_s;
    if (!markup)
        contents.problems << u"does not begin with HTML markup"_s;
    return contents;
}
