#include "spokentext.h"

#include "answerkey.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QStringList VoidElements = {u"img"_s, u"br"_s, u"meta"_s, u"hr"_s, u"input"_s, u"link"_s, u"wbr"_s};
const QStringList Blocks = {u"p"_s,  u"li"_s, u"h1"_s, u"h2"_s, u"h3"_s, u"h4"_s, u"div"_s, u"ol"_s, u"ul"_s, u"table"_s,
                            u"tr"_s, u"td"_s, u"th"_s, u"figure"_s, u"figcaption"_s, u"section"_s, u"main"_s};
// Signs between terms, as the markup writes them.
const QString Signs = u"+−=<>·×:"_s;

QString readReferences(QString text)
{
    return text.replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s)
        .replace(u"&nbsp;"_s, u" "_s)
        .replace(u"&quot;"_s, u"\""_s)
        .replace(u"&amp;"_s, u"&"_s);
}

QStringList wordsOf(const QString &text)
{
    static const QRegularExpression space(u"[\\s、]+"_s);
    return text.split(space, Qt::SkipEmptyParts);
}

// A formula's markup as a tree: elements with their tag and class, text
// nodes with an empty tag.
struct Node
{
    QString tag;
    QString cls;
    QString text;
    QList<Node> children;
};

Node parsed(const QString &markup)
{
    static const QRegularExpression token(u"<(/?)([A-Za-z]+)([^>]*)>|[^<]+"_s);
    static const QRegularExpression classAttribute(u"class=\"([^\"]*)\""_s);
    Node root;
    QList<Node *> open{&root};
    for (const auto &m : token.globalMatch(markup)) {
        if (m.captured(2).isEmpty()) {
            open.last()->children << Node{{}, {}, readReferences(m.captured(0)), {}};
        } else if (!m.captured(1).isEmpty()) {
            if (open.size() > 1)
                open.removeLast();
        } else if (!VoidElements.contains(m.captured(2))) {
            open.last()->children << Node{m.captured(2), classAttribute.match(m.captured(3)).captured(1), {}, {}};
            open << &open.last()->children.last();
        }
    }
    return root;
}

bool hasClass(const Node &node, const QString &name)
{
    return node.cls.split(u' ').contains(name);
}

const Node *childOfClass(const Node &node, const QString &name)
{
    for (const Node &child : node.children) {
        if (hasClass(child, name))
            return &child;
    }
    return nullptr;
}

// One step of a row of markup: a character (italic when in <i>), or an
// element that stands as one piece (index, exponent, fraction, root, blank).
struct Unit
{
    QChar ch;
    bool italic = false;
    const Node *node = nullptr;
};

void flatten(const QList<Node> &nodes, bool italic, QList<Unit> &units)
{
    for (const Node &node : nodes) {
        if (node.tag.isEmpty()) {
            for (QChar ch : node.text)
                units << Unit{ch, italic, nullptr};
        } else if (node.tag == u"sub" || node.tag == u"sup" || hasClass(node, u"frac"_s) || hasClass(node, u"sqrt"_s)
                   || hasClass(node, u"cells"_s)) {
            units << Unit{{}, italic, &node};
        } else {
            flatten(node.children, italic || node.tag == u"i", units);
        }
    }
}

// Numbers, letters and the letters of each blank, as the listener must
// hear them inside a part's marks.
void markupTokens(const QList<Unit> &units, QStringList &tokens);

void markupTokens(const Node &node, QStringList &tokens)
{
    if (hasClass(node, u"cells"_s)) {
        QString letters;
        for (const Node &cell : node.children) {
            for (const Node &text : cell.children)
                letters += text.text;
        }
        tokens << letters;
        return;
    }
    if (hasClass(node, u"frac"_s)) {
        for (const Node &part : node.children)
            markupTokens(part, tokens);
        return;
    }
    QList<Unit> units;
    flatten(node.children, false, units);
    markupTokens(units, tokens);
}

void markupTokens(const QList<Unit> &units, QStringList &tokens)
{
    QString number;
    for (const Unit &unit : units) {
        if (!unit.node && unit.ch.isDigit()) {
            number += unit.ch;
            continue;
        }
        if (!number.isEmpty())
            tokens << std::exchange(number, QString());
        if (unit.node)
            markupTokens(*unit.node, tokens);
        else if (unit.ch.isLetter() && unit.ch.unicode() < 128)
            tokens << QString(unit.ch);
    }
    if (!number.isEmpty())
        tokens << number;
}

QStringList spokenTokens(const QString &words)
{
    static const QRegularExpression token(u"空欄 ([ァ-ヺ]+)|(\\d+)|([A-Za-z])"_s);
    QStringList tokens;
    for (const auto &m : token.globalMatch(words))
        tokens << m.captured(m.lastCapturedIndex());
    return tokens;
}

// More than one term: a sign between terms, or a blank.
bool compound(const QList<Unit> &units)
{
    return std::any_of(units.cbegin(), units.cend(), [](const Unit &unit) {
        if (!unit.node)
            return Signs.contains(unit.ch);
        if (hasClass(*unit.node, u"cells"_s))
            return true;
        QList<Unit> inside;
        flatten(unit.node->children, false, inside);
        return compound(inside);
    });
}

struct Part
{
    QString kind;
    QStringList tokens;
};

QList<Unit> unitsOf(const Node *node)
{
    QList<Unit> units;
    if (node)
        flatten(node->children, false, units);
    return units;
}

bool isCoefficient(const Unit &unit)
{
    if (unit.node)
        return hasClass(*unit.node, u"frac"_s) || hasClass(*unit.node, u"cells"_s);
    return unit.ch.isDigit() || (unit.italic && unit.ch.isLetter());
}

// The coefficient written before units[at] (a power's or an index's base, or
// an angle sign), with or without a multiplication sign between.
void coefficientBefore(const QList<Unit> &units, qsizetype at, QList<Part> &parts)
{
    qsizetype end = at;
    if (end > 0 && !units.at(end - 1).node && (units.at(end - 1).ch == u'·' || units.at(end - 1).ch == u'×'))
        --end;
    qsizetype start = end;
    while (start > 0 && isCoefficient(units.at(start - 1)))
        --start;
    if (start == end)
        return;
    Part part{u"coefficient"_s, {}};
    markupTokens(units.mid(start, end - start), part.tokens);
    parts << part;
}

// Where the base of the index or exponent units[at] begins (a number, a
// letter or a blank), -1 when there is none.
qsizetype baseStart(const QList<Unit> &units, qsizetype at)
{
    if (at == 0)
        return -1;
    const Unit &base = units.at(at - 1);
    if (base.node)
        return hasClass(*base.node, u"cells"_s) ? at - 1 : -1;
    qsizetype start = at - 1;
    while (base.ch.isDigit() && start > 0 && !units.at(start - 1).node && units.at(start - 1).ch.isDigit())
        --start;
    return base.ch.isLetterOrNumber() ? start : -1;
}

bool afterLog(const QList<Unit> &units, qsizetype at)
{
    QString before;
    for (qsizetype i = std::max<qsizetype>(0, at - 3); i < at; ++i)
        before += units.at(i).node ? QChar() : units.at(i).ch;
    return before == u"log";
}

// The unit next to units[at] in direction step (-1, +1), spaces passed
// over; nullptr at either end.
const Unit *neighbour(const QList<Unit> &units, qsizetype at, int step)
{
    for (qsizetype i = at + step; i >= 0 && i < units.size(); i += step) {
        if (units.at(i).node || !units.at(i).ch.isSpace())
            return &units.at(i);
    }
    return nullptr;
}

// A fraction added to or taken from the term before it, and multiplied by
// nothing after it: 「x n マイナス 3 分の 4」 leaves x n マイナス 3 to be
// heard as its denominator.
QString addedFraction(const QList<Unit> &units, qsizetype at)
{
    const Unit *sign = neighbour(units, at, -1);
    if (!sign || sign->node || (sign->ch != u'−' && sign->ch != u'+'))
        return {};
    const Unit *term = neighbour(units, sign - units.constData(), -1);
    if (!term || !(term->node || term->ch.isLetterOrNumber() || term->ch == u')'))
        return {};
    const Unit *after = neighbour(units, at, 1);
    if (after && (after->node || !u"+−=<>≦≧≠,)"_s.contains(after->ch)))
        return {};
    return sign->ch == u'−' ? u"fraction taken away"_s : u"fraction added"_s;
}

void collectParts(const QList<Unit> &units, QList<Part> &parts)
{
    const auto add = [&parts](const QString &kind, const QList<Unit> &inside) {
        Part part{kind, {}};
        markupTokens(inside, part.tokens);
        parts << part;
    };
    for (qsizetype at = 0; at < units.size(); ++at) {
        const Unit &unit = units.at(at);
        if (!unit.node) {
            if (unit.ch == u'∠')
                coefficientBefore(units, at, parts);
            if (unit.ch == u'|') {
                qsizetype close = at + 1;
                while (close < units.size() && (units.at(close).node || units.at(close).ch != u'|'))
                    ++close;
                const QList<Unit> inside = units.mid(at + 1, close - at - 1);
                if (compound(inside))
                    add(u"absolute value"_s, inside);
                collectParts(inside, parts);
                at = close;
            }
            continue;
        }
        const Node &node = *unit.node;
        if (node.tag == u"sub" || node.tag == u"sup") {
            const QList<Unit> inside = unitsOf(&node);
            if (!afterLog(units, at)) {
                if (compound(inside))
                    add(node.tag == u"sub" ? u"index"_s : u"exponent"_s, inside);
                if (const qsizetype base = baseStart(units, at); base >= 0)
                    coefficientBefore(units, base, parts);
            }
            collectParts(inside, parts);
        } else if (hasClass(node, u"frac"_s)) {
            const QList<Unit> numerator = unitsOf(childOfClass(node, u"nu"_s));
            const QList<Unit> denominator = unitsOf(childOfClass(node, u"de"_s));
            if (const QString kind = addedFraction(units, at); !kind.isEmpty())
                add(kind, {unit});
            if (compound(numerator) || compound(denominator)) {
                add(u"numerator"_s, numerator);
                add(u"denominator"_s, denominator);
            }
            collectParts(numerator, parts);
            collectParts(denominator, parts);
        } else if (hasClass(node, u"sqrt"_s)) {
            const QList<Unit> radicand = unitsOf(childOfClass(node, u"rad"_s));
            if (compound(radicand))
                add(u"root"_s, radicand);
            collectParts(radicand, parts);
        }
    }
}

// The words that open and close each kind of part.
const QMap<QString, std::pair<QString, QString>> Marks = {
    {u"index"_s, {u"添え字"_s, u"添え字終わり"_s}},
    {u"exponent"_s, {u"の"_s, u"乗"_s}},
    {u"denominator"_s, {u"分母が"_s, u"分子が"_s}},
    {u"numerator"_s, {u"分子が"_s, u"の分数"_s}},
    {u"root"_s, {u"ルート"_s, u"ルート終わり"_s}},
    {u"absolute value"_s, {u"絶対値"_s, u"絶対値終わり"_s}},
    {u"coefficient"_s, {u"の"_s, u"倍"_s}},
    {u"fraction taken away"_s, {u"から"_s, u"を引いた数"_s}},
    {u"fraction added"_s, {u"に"_s, u"を足した数"_s}},
};

// Whether every token is among the heard ones, as often as it is written.
bool heardAmong(const QStringList &tokens, QStringList heard)
{
    for (const QString &token : tokens) {
        if (!heard.removeOne(token))
            return false;
    }
    return true;
}

// Each part against the spoken words: some opening word of its kind, not
// yet taken by another part of that kind, up to the first closing word
// after it with no other opening word between, holds the part's numbers,
// letters and blanks.
QStringList unmarked(const QList<Part> &parts, const QString &spoken)
{
    QStringList errors;
    const QStringList words = wordsOf(spoken);
    QMap<QString, QSet<qsizetype>> taken;
    for (const Part &part : parts) {
        const auto &[begin, end] = Marks.value(part.kind);
        bool heard = false;
        for (qsizetype open = 0; open < words.size() && !heard; ++open) {
            if (words.at(open) != begin || taken[part.kind].contains(open))
                continue;
            const qsizetype close = words.indexOf(end, open + 1);
            if (close < 0)
                break;
            const QStringList inside = words.mid(open + 1, close - open - 1);
            if (inside.contains(begin))
                continue; // another span of the kind opens inside: this one is not closed here
            if (heardAmong(part.tokens, spokenTokens(inside.join(u' ')))) {
                taken[part.kind].insert(open);
                heard = true;
            }
        }
        if (!heard) {
            errors << u"the %1 %2 is not heard between 「%3」 and 「%4」: %5"_s.arg(
                part.kind, part.tokens.join(u' '), begin, end, spoken);
        }
    }
    return errors;
}

} // namespace

QString heardText(const QString &html)
{
    static const QRegularExpression tag(u"<(/?)([A-Za-z][A-Za-z0-9]*)([^>]*)>"_s);
    QString heard;
    QList<bool> hidden; // for each open element, whether it hides its content
    int hiddenDepth = 0;
    qsizetype at = 0;
    for (const auto &m : tag.globalMatch(html)) {
        if (hiddenDepth == 0)
            heard += html.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        const QString name = m.captured(2).toLower();
        if (Blocks.contains(name))
            heard += u'\n';
        if (VoidElements.contains(name))
            continue;
        if (m.captured(1).isEmpty()) {
            const bool hides = m.captured(3).contains(u"aria-hidden=\"true\""_s);
            hidden << hides;
            hiddenDepth += hides;
        } else if (!hidden.isEmpty()) {
            hiddenDepth -= hidden.takeLast();
        }
    }
    if (hiddenDepth == 0)
        heard += html.mid(at);
    return readReferences(heard);
}

QStringList unspokenSigns(const QString &html)
{
    // A minus or a hyphen anywhere (−83, 符号（−）, the tab caption 1-ｲｳ), or
    // the long vowel mark typed as one before a digit (ー８３).
    static const QRegularExpression sign(u"[−\\-]|ー\\s*[0-9０-９]"_s);
    const QString heard = heardText(html);
    QStringList errors;
    for (const auto &m : sign.globalMatch(heard)) {
        errors << u"a sign left to the voice: …%1…"_s.arg(
            heard.mid(std::max<qsizetype>(0, m.capturedStart() - 20), 40).simplified());
    }
    return errors;
}

QStringList doubledWords(const QString &html)
{
    // Within a block: a table's cells, a list's items and paragraphs are
    // heard one at a time, so 3 in one cell and 3 in the next are not a
    // word said twice.
    QStringList errors;
    // Words either side of a pause 「、」 are a list (「マイナス 1、1」, the
    // point 「かっこ 0、0 かっことじ」), not a word said twice.
    static const QRegularExpression space(u"\\s+"_s);
    for (const QString &block : heardText(html).split(u'\n')) {
        const QStringList words = block.split(space, Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < words.size(); ++i) {
            if (words.at(i - 1).endsWith(u'、') || words.at(i).startsWith(u'、'))
                continue;
            const QString before = words.at(i - 1).section(u'、', -1);
            const QString word = words.at(i).section(u'、', 0, 0);
            if (word == before || (word.size() >= 2 && before.endsWith(word)))
                errors << u"heard twice: 「%1 %2」"_s.arg(before, word);
        }
    }
    return errors;
}

QList<SpokenFormula> spokenFormulas(const QString &html, QString *outside, bool *unclosed)
{
    static const QRegularExpression formula(u"<span class=\"m(?: nb)?\" aria-hidden=\"true\">"_s);
    static const QRegularExpression tag(u"<(/?)span\\b[^>]*>"_s);
    static const QRegularExpression words(u"^<span class=\"sr\">([^<>]+)</span>"_s);
    QList<SpokenFormula> found;
    QString rest = html;
    if (unclosed)
        *unclosed = false;
    for (auto start = formula.match(rest); start.hasMatch(); start = formula.match(rest, start.capturedStart())) {
        int depth = 0;
        qsizetype end = -1;
        for (auto t = tag.globalMatch(rest, start.capturedStart()); t.hasNext();) {
            const auto m = t.next();
            depth += m.captured(1).isEmpty() ? 1 : -1;
            if (depth == 0) {
                end = m.capturedEnd();
                break;
            }
        }
        if (end < 0) {
            if (unclosed)
                *unclosed = true;
            break;
        }
        const auto said = words.match(rest.mid(end));
        found.append({rest.mid(start.capturedStart(), end - start.capturedStart()), said.captured(1), said.hasMatch()});
        rest.remove(start.capturedStart(), end - start.capturedStart() + said.capturedLength());
    }
    if (outside)
        *outside = rest;
    return found;
}

QStringList unmarkedSpans(const QString &html)
{
    QStringList errors;
    for (const SpokenFormula &formula : spokenFormulas(html)) {
        if (!formula.said)
            continue; // a formula without words is unspokenMarkup's to report
        const Node root = parsed(formula.markup);
        QList<Unit> units;
        flatten(root.children, false, units);
        QList<Part> parts;
        collectParts(units, parts);
        errors << unmarked(parts, readReferences(formula.words));
    }
    return errors;
}

QStringList answeringErrors(const QStringList &facts, const ExamItem &item)
{
    static const QRegularExpression options(u"^①〜(.)の (\\d+) 個から 1 つ$"_s);
    const QString ticked = u"選択肢の番号をチェックボックスで選ぶ"_s;
    QStringList counts;
    for (const QString &fact : facts) {
        if (options.match(fact).hasMatch())
            counts << fact;
    }
    QStringList errors;
    if (item.kind != ItemKind::TickedChoice) {
        if (!counts.isEmpty() || std::any_of(facts.cbegin(), facts.cend(), [](const QString &fact) {
                return fact.contains(u"チェックボックス"_s) || fact.contains(u"選択肢"_s);
            }))
            errors << u"a typed blank is said to be ticked: %1"_s.arg(facts.join(u'、'));
        return errors;
    }
    if (!facts.contains(ticked))
        errors << u"a choice blank does not say 「%1」: %2"_s.arg(ticked, facts.join(u'、'));
    const auto said = options.match(counts.value(0));
    if (counts.size() != 1 || said.captured(2).toInt() != item.boxCount
        || said.captured(1) != QString(QChar(0x2460 + item.boxCount - 1)))
        errors << u"a choice of %1 options is said to have: %2"_s.arg(item.boxCount).arg(counts.join(u'、'));
    return errors;
}
