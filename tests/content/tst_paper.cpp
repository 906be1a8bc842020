// The question paper agrees with the answer key: the answer cells stand in
// the text in the key's order and grouping, the choice lists have the key's
// boxes, the figures are the pictures the window shows, and every answer,
// worked out again from the problem's own data, is the keyed one.
// The figures' data (the file the figure scripts draw from) agrees with what
// the problems need and with the committed pictures, and that check is shown
// to catch the mistakes that would really be made in the data.
// What a screen reader is given agrees too: every formula is hidden from it
// and followed by its spoken form, every group of answer cells is announced
// once with its letters, cells, fraction part and tab, and each figure's
// description in words, which the window reads from figuredescriptions.json,
// is word for word the paragraph after the figure in the paper and names
// what figures.json draws. What is heard leaves nothing to guess: every sign
// in words, no word twice in a row, every span of more than one term said
// where it begins and ends, and each choice blank says it is ticked on the
// check boxes and among how many options.

#include "answerkey.h"
#include "figuredata.h"
#include "figuredescriptions.h"
#include "paperanswers.h"
#include "spokentext.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// A QTest case: QTest runs its private slots in declaration order, and each slot ending in _data
// supplies the rows of the slot of the same name without the suffix. initTestCase runs first and
// fills m_paper and m_descriptions, which every later slot reads. Failure messages are built so
// the offending text or the joined error list is printed.
class TestPaper : public QObject
{
    Q_OBJECT

private slots:
    // Loads the paper and the figure descriptions once; a missing file or unparsable JSON fails
    // the whole run before any other slot.
    void initTestCase();
    void cellsFollowTheKey_data();
    void cellsFollowTheKey();
    void choiceListsMatchTheBoxes();
    void figures_data();
    void figures();
    void figuresAgreeWithTheirData_data();
    void figuresAgreeWithTheirData();
    void figureChecksCatchMistakes_data();
    void figureChecksCatchMistakes();
    void answersRecomputed_data();
    void answersRecomputed();
    void formulasSpoken_data();
    void formulasSpoken();
    void unspokenMarkupIsCaught_data();
    void unspokenMarkupIsCaught();
    void heardWithoutGuessing_data();
    void heardWithoutGuessing();
    void guessesAreCaught_data();
    void guessesAreCaught();
    void blanksAnnounced_data();
    void blanksAnnounced();
    void answeringFaultsCaught_data();
    void answeringFaultsCaught();
    void figureDescriptions_data();
    void figureDescriptions();
    void descriptionsAreThePapersFigures();
    void paperDescriptionRead_data();
    void paperDescriptionRead();
    void figureDescriptionChecksCatchMistakes_data();
    void figureDescriptionChecksCatchMistakes();
    void figureDescriptionWordsChecked_data();
    void figureDescriptionWordsChecked();
    void descriptionStyleFaultsFound_data();
    void descriptionStyleFaultsFound();

private:
    // The inner HTML of one problem's section, or an empty string when the paper has no such
    // section; callers check for empty.
    QString problemSection(int problem) const;

    // The whole paper as text, decoded as UTF-8 in initTestCase and never changed afterwards.
    QString m_paper;
    // Figure name ("figure1", "figure2") to its description string, as read from
    // figuredescriptions.json.
    QJsonObject m_descriptions;
};

namespace {

// Built once when the program starts; every slot indexes its items through ItemNumber(n).index().
const AnswerKey Key = AnswerKey::paper();

// MAVO_CONTENT_DIR is a string literal macro, joined with "/" at compile time; name is appended
// with no check that the file exists.
QString contentPath(const QString &name)
{
    return QStringLiteral(MAVO_CONTENT_DIR "/") + name;
}

// "1-ｴｵｶｷ" -> problem 1, cells エ オ カ キ (half-width katakana to full-width).
int problemOf(const ExamItem &item)
{
    // Everything before the first hyphen, read as a number; a caption without a number before its
    // hyphen yields 0 and so belongs to no problem 1 to 5.
    return item.tabCaption.section(u'-', 0, 0).toInt();
}

// The figure check of "figure1" or "figure2".
QStringList disagreements(const QString &figure, const QJsonObject &data, const QImage &picture)
{
    // Any name other than "figure1" is checked as figure 2.
    return figure == u"figure1"_s ? figure1Disagreements(data, picture) : figure2Disagreements(data, picture);
}

// `root` with the value at `path` ("lines/thin", "columns/8") replaced.
QJsonValue replaced(const QJsonValue &root, QStringList path, const QJsonValue &value)
{
    // Recurses one path element at a time and rebuilds each container on the way back. For
    // "columns/8", the root object's "columns" array has element 8 replaced and the array is
    // stored back under "columns". An empty path means the whole value is replaced.
    if (path.isEmpty())
        return value;
    // path is taken by value, so removing elements here leaves the caller's list as it was.
    const QString key = path.takeFirst();
    if (root.isArray()) {
        QJsonArray array = root.toArray();
        const int index = key.toInt();
        array[index] = replaced(array.at(index), path, value);
        return array;
    }
    // A key the object lacks reads as an undefined value and is then set, so a path such as
    // "points/H" adds a new member rather than failing.
    QJsonObject object = root.toObject();
    object[key] = replaced(object.value(key), path, value);
    return object;
}

// What the paper hides from screen readers as the eye's markup of a formula
// and what it gives them instead: every formula (<span class="m" hidden>)
// followed by its spoken form (<span class="sr">), and no power, index,
// fraction, root, angle, triangle, absolute value or inequality sign left
// outside one. Each entry says what is wrong; `spoken` gets the spoken forms.
QStringList unspokenMarkup(const QString &html, QStringList *spoken = nullptr)
{
    // Errors collected in the order found: formulas without words first, then an unclosed formula,
    // then marks left outside.
    QStringList errors;
    QString rest;
    bool unclosed = false;
    // spokenFormulas takes each formula and its words out of the html into rest, so the marks
    // searched for below are only those outside every formula.
    for (const SpokenFormula &formula : spokenFormulas(html, &rest, &unclosed)) {
        if (!formula.said)
            errors << u"no spoken form after %1"_s.arg(formula.markup);
        else if (spoken)
            *spoken << formula.words;
    }
    // After an unclosed formula, the rest of the html, that formula included, stays in rest, so
    // its marks are also reported below.
    if (unclosed)
        errors << u"a formula is never closed"_s;
    // Less-than and greater-than are searched for as character references because the raw html
    // writes them that way; "|" matches any vertical bar left in the text.
    const QStringList marks = {u"<sup"_s, u"<sub"_s, u"class=\"frac\""_s, u"class=\"sqrt\""_s,
                               u"∠"_s, u"△"_s, u"|"_s, u"&lt;"_s, u"&gt;"_s};
    for (const QString &mark : marks) {
        // Only the first occurrence of each mark is reported, with up to 30 characters before it
        // and 60 in all for context.
        const qsizetype at = rest.indexOf(mark);
        if (at >= 0)
            errors << u"%1 outside a spoken formula: …%2…"_s.arg(mark, rest.mid(std::max<qsizetype>(0, at - 30), 60));
    }
    return errors;
}

// The spoken words of a piece of the paper, in order.
QStringList spokenWords(const QString &html)
{
    // Only a span whose content has no tag and is not empty matches, so an sr span holding markup
    // is silently left out of the list.
    QStringList words;
    const QRegularExpression sr(u"<span class=\"sr\">([^<>]+)</span>"_s);
    for (const auto &m : sr.globalMatch(html))
        words << m.captured(1);
    return words;
}

// Which part of a fraction the answer cells of item stand in: "分子", "分母"
// or empty, from the markup around them.
QString fractionPart(const QString &html, int item)
{
    // A stack of the class attribute of every open span, innermost last; a closing span pops one
    // entry, and spans with no class push an empty string so openings and closings stay paired.
    // Other elements are not tracked.
    QStringList open;
    const QRegularExpression tag(u"<(/?)span\\b([^>]*)>"_s);
    for (const auto &m : tag.globalMatch(html)) {
        if (!m.captured(1).isEmpty()) {
            if (!open.isEmpty())
                open.removeLast();
            continue;
        }
        const QString attributes = m.captured(2);
        // The closing quote in the pattern keeps item 1 from matching data-item="13". The item's
        // own span is never pushed, since the search ends at it.
        if (attributes.contains(u"data-item=\"%1\""_s.arg(item))) {
            // Searches outward from the innermost enclosing span, so the nearest enclosing "nu" or
            // "de" decides. The class must be exactly "nu" or "de"; a span with further classes is
            // not counted.
            for (auto it = open.crbegin(); it != open.crend(); ++it) {
                if (*it == u"nu"_s)
                    return u"分子"_s;
                if (*it == u"de"_s)
                    return u"分母"_s;
            }
            return {};
        }
        // A span whose class attribute is missing captures an empty string, which keeps the stack
        // aligned with the closing tags.
        open << QRegularExpression(u"class=\"([^\"]*)\""_s).match(attributes).captured(1);
    }
    return {};
}

// The letters after the first hyphen of the tab caption, one per cell; NFKC compatibility
// normalisation turns half-width katakana into full-width, so "1-ｴｵｶｷ" gives エ, オ, カ and キ.
QStringList cellsOf(const ExamItem &item)
{
    QStringList cells;
    const QString letters = item.tabCaption.section(u'-', 1).normalized(QString::NormalizationForm_KC);
    for (QChar letter : letters)
        cells << QString(letter);
    return cells;
}

} // namespace

// The paper file is read whole and decoded as UTF-8.
void TestPaper::initTestCase()
{
    QFile file(contentPath(u"00Mavo.dat"_s));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    m_paper = QString::fromUtf8(file.readAll());
    // The paper must declare the same UTF-8 encoding it is decoded with above.
    QVERIFY(m_paper.contains(u"<meta charset=\"utf-8\">"_s));

    QFile descriptions(contentPath(u"figuredescriptions.json"_s));
    QVERIFY2(descriptions.open(QIODevice::ReadOnly), qPrintable(descriptions.fileName()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(descriptions.readAll(), &error);
    // Only a top-level JSON object is accepted, since descriptions are looked up by figure name.
    QVERIFY2(document.isObject(), qPrintable(error.errorString()));
    m_descriptions = document.object();
}

// The pattern is built per call with the problem number in the id. The lazy match stops at the
// first closing section tag, so a section nested inside a problem would cut it short.
// DotMatchesEverythingOption lets the match span lines.
QString TestPaper::problemSection(int problem) const
{
    // Captures the content between the section's tags; when nothing matches, captured(1) is empty.
    const QRegularExpression section(
        u"<section class=\"problem\" id=\"p%1\">(.*?)</section>"_s.arg(problem),
        QRegularExpression::DotMatchesEverythingOption);
    return section.match(m_paper).captured(1);
}

void TestPaper::cellsFollowTheKey_data()
{
    // One row for each of the paper's five problems.
    QTest::addColumn<int>("problem");
    for (int problem = 1; problem <= 5; ++problem)
        QTest::addRow("problem %d", problem) << problem;
}

// Each group of answer cells in the problem must name its item and hold exactly that item's cell
// letters. The items' order in the text must be the key's order for that problem.
void TestPaper::cellsFollowTheKey()
{
    QFETCH(int, problem);

    const QString text = problemSection(problem);
    QVERIFY2(!text.isEmpty(), "the problem's section is missing");

    // Every group of cells in the problem, in text order.
    const QRegularExpression group(u"<span class=\"cells\"([^>]*)>((?:<span class=\"cell\">[^<]*</span>)+)</span>"_s);
    const QRegularExpression itemAttribute(u"data-item=\"(\\d+)\""_s);
    const QRegularExpression cell(u"<span class=\"cell\">([^<]*)</span>"_s);

    QList<int> items;
    for (const auto &match : group.globalMatch(text)) {
        const auto number = itemAttribute.match(match.captured(1));
        QVERIFY2(number.hasMatch(), qPrintable(u"a group of cells without its item: "_s + match.captured(0)));
        const int n = number.captured(1).toInt();
        // The range check comes before the item is looked up in Key.items().
        QVERIFY(n >= 1 && n <= AnswerKey::ItemCount);

        QStringList cells;
        for (const auto &c : cell.globalMatch(match.captured(2)))
            cells << c.captured(1);
        // For example, an item captioned "1-ｴｵｶｷ" must be written as four cells エ, オ, カ, キ in that
        // order.
        QCOMPARE(cells, cellsOf(Key.items().at(ItemNumber(n).index())));
        items << n;
    }

    QList<int> expected;
    for (const ExamItem &item : Key.items()) {
        if (problemOf(item) == problem)
            expected << item.number.number();
    }
    // Comparing whole lists catches an item missing from the text, one written twice, one from
    // another problem and any change of order.
    QCOMPARE(items, expected);
}

// One choice list may serve several items, listed space-separated in data-items. Every item it
// names must be a ticked choice with as many boxes as the list has options. Every ticked item of
// the key must be served by some list.
void TestPaper::choiceListsMatchTheBoxes()
{
    // Lazy matching up to the first closing ol tag, across lines; a nested ol would end the list
    // early.
    const QRegularExpression list(u"<ol class=\"choices\" data-items=\"([\\d ]+)\">(.*?)</ol>"_s,
                                  QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression option(u"<li>\\s*<span class=\"opt\">(.)</span>"_s);

    QList<int> listed;
    for (const auto &match : list.globalMatch(m_paper)) {
        QStringList labels;
        for (const auto &o : option.globalMatch(match.captured(2)))
            labels << o.captured(1);
        // Every li must begin with an opt label, otherwise the li count and the label count
        // differ.
        QCOMPARE(match.captured(2).count(u"<li"_s), labels.size());

        for (const QString &number : match.captured(1).split(u' ', Qt::SkipEmptyParts)) {
            const ExamItem &item = Key.items().at(ItemNumber(number.toInt()).index());
            QCOMPARE(item.kind, ItemKind::TickedChoice);
            QCOMPARE(labels.size(), item.boxCount);
            listed << item.number.number();
        }
        // Options are labelled ① ② ③ … in order, as the check boxes are.
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(labels.at(i), QString(QChar(0x2460 + i)));
    }

    QList<int> ticked;
    for (const ExamItem &item : Key.items()) {
        if (item.kind == ItemKind::TickedChoice)
            ticked << item.number.number();
    }
    // Sorted so that the order of the lists in the paper does not matter. An item served by two
    // lists appears twice and fails the comparison.
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, ticked);
}

void TestPaper::figures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QSize>("size");

    // The expected width and height in pixels, and the problem whose section must show the
    // picture.
    QTest::newRow("figure 1") << u"figure1.gif"_s << 3 << QSize(326, 227);
    QTest::newRow("figure 2") << u"figure2.gif"_s << 4 << QSize(397, 312);
}

void TestPaper::figures()
{
    QFETCH(QString, file);
    QFETCH(int, problem);
    QFETCH(QSize, size);

    // Files are read from the content directory, the same files the paper's img tags name.
    QFile picture(contentPath(file));
    QVERIFY(picture.open(QIODevice::ReadOnly));
    const QByteArray header = picture.read(10);
    // A GIF begins with a six-byte signature; only the 89a variant is accepted.
    QCOMPARE(header.left(6), QByteArray("GIF89a"));
    // The GIF logical screen width and height are 16-bit little-endian at byte offsets 6 and 8.
    // For example, bytes 0x46 0x01 give 0x46 + 0x01 × 256 = 326, the width of figure 1.
    const auto word = [&header](int at) {
        return int(uchar(header.at(at))) | int(uchar(header.at(at + 1))) << 8;
    };
    QCOMPARE(QSize(word(6), word(8)), size);

    // The problem that uses the figure shows it.
    QVERIFY(problemSection(problem).contains(u"src=\"%1\""_s.arg(file)));
}

void TestPaper::figuresAgreeWithTheirData_data()
{
    QTest::addColumn<QString>("figure");
    QTest::newRow("figure 1: the roads of problem 3") << u"figure1"_s;
    QTest::newRow("figure 2: the points, lines and circle of problem 4") << u"figure2"_s;
}

void TestPaper::figuresAgreeWithTheirData()
{
    QFETCH(QString, figure);

    // The data is rendered into a picture, which must not be null before the two are compared;
    // every disagreement found is joined into the failure message.
    const QJsonObject data = figureData(figure);
    const QImage picture = figurePicture(data);
    QVERIFY(!picture.isNull());
    const QStringList errors = disagreements(figure, data, picture);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u"\n"_s)));
}

// Each row replaces one value in a figure's data, at a slash-separated path of keys and array
// indexes, with a JSON text. The check must then report an error containing the given words. Array
// indexes count from 0, so "columns/8" is column 9.
void TestPaper::figureChecksCatchMistakes_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("reported");

    // Figure 1: the roads as problem 3 walks them against the picture.
    QTest::newRow("figure 1: column 9 also joins C and D, not drawn")
        << u"figure1"_s << u"columns/8"_s << QByteArray(R"(["BC", "CD"])") << u"column 9 lacks the road CD"_s;
    QTest::newRow("figure 1: column 4 loses its road, still drawn")
        << u"figure1"_s << u"columns/3"_s << QByteArray("[]") << u"column 4 shows a road AB"_s;
    QTest::newRow("figure 1: a road from A straight to C")
        << u"figure1"_s << u"columns/0"_s << QByteArray(R"(["AC"])") << u"joins no two neighbouring roads"_s;
    QTest::newRow("figure 1: roads named from the south")
        << u"figure1"_s << u"roads"_s << QByteArray(R"(["D", "C", "B", "A"])") << u"the text names them"_s;
    QTest::newRow("figure 1: roads placed lower than drawn")
        << u"figure1"_s << u"pixels/road_y"_s << QByteArray("[80, 120, 160, 200]") << u"picture: road A is broken"_s;

    // Figure 2: what problem 4's text needs drawn, the coordinates and the picture.
    QTest::newRow("figure 2: thin segment BD left out")
        << u"figure2"_s << u"lines/thin"_s << QByteArray(R"(["FC", "BF", "DC"])") << u"thin lines"_s;
    QTest::newRow("figure 2: FE drawn thin instead of FC")
        << u"figure2"_s << u"lines/thin"_s << QByteArray(R"(["BD", "FE", "BF", "DC"])") << u"thin lines"_s;
    QTest::newRow("figure 2: side FD left out")
        << u"figure2"_s << u"lines/solid"_s << QByteArray(R"(["AB", "BC", "CA", "DE", "EF"])") << u"solid lines"_s;
    QTest::newRow("figure 2: AG not drawn")
        << u"figure2"_s << u"lines/dashed"_s << QByteArray("[]") << u"dashed lines"_s;
    QTest::newRow("figure 2: no circle")
        << u"figure2"_s << u"circles"_s << QByteArray("[]") << u"circles: 0 drawn"_s;
    QTest::newRow("figure 2: circle centre 1/56 too high")
        << u"figure2"_s << u"circles/0/centre"_s << QByteArray(R"(["-3/2", "11/14"])") << u"circle: B is not on it"_s;
    QTest::newRow("figure 2: circle radius too large")
        << u"figure2"_s << u"circles/0/radius_squared"_s << QByteArray(R"("43")") << u"circle: C is not on it"_s;
    QTest::newRow("figure 2: circle drawn as a main line")
        << u"figure2"_s << u"circles/0/line"_s << QByteArray(R"("solid")") << u"calls it a thin line"_s;
    QTest::newRow("figure 2: D moved along DF, off the circle")
        << u"figure2"_s << u"points/D"_s << QByteArray(R"(["-3", "6"])") << u"circle: D is not on it"_s;
    QTest::newRow("figure 2: F not an exact number")
        << u"figure2"_s << u"points/F"_s << QByteArray(R"(["2.2857", "-32/7"])") << u"not an exact number"_s;
    QTest::newRow("figure 2: G listed away from the crossing")
        << u"figure2"_s << u"points/G"_s << QByteArray(R"(["1", "0"])") << u"G is not where BC meets DF"_s;
    QTest::newRow("figure 2: data moved, picture not drawn again")
        << u"figure2"_s << u"pixels/origin"_s << QByteArray("[180, 176]") << u"picture: the circle is not drawn"_s;
}

// The real data must pass first, so that any error found afterwards comes from the replacement.
// The picture is rendered once from the real data and kept, so the changed data is checked against
// the unchanged picture, as the row with the moved origin needs.
void TestPaper::figureChecksCatchMistakes()
{
    QFETCH(QString, figure);
    QFETCH(QString, path);
    QFETCH(QByteArray, value);
    QFETCH(QString, reported);

    const QJsonObject data = figureData(figure);
    const QImage picture = figurePicture(data);
    QVERIFY(!picture.isNull());
    QVERIFY2(disagreements(figure, data, picture).isEmpty(), "the real data must pass first");

    // A JSON document holds only an array or an object, so the value is wrapped in brackets; this
    // lets bare strings such as "43" and numbers such as 248 be parsed, and element 0 is the
    // value.
    const QJsonDocument parsed = QJsonDocument::fromJson("[" + value + "]");
    QVERIFY2(parsed.isArray(), value.constData());
    // The root is an object, so the rebuilt value converts back to one.
    const QJsonObject mistaken = replaced(data, path.split(u'/'), parsed.array().first()).toObject();

    const QStringList errors = disagreements(figure, mistaken, picture);
    QVERIFY2(!errors.isEmpty(), "the mistake went unnoticed");
    // reported needs only to be contained in one error message.
    QVERIFY2(errors.join(u'\n').contains(reported), qPrintable(errors.join(u'\n')));
}

// Every problem's worked answers are merged by item number; an item answered by two problems stops
// the data function there. An item with no worked answer gets the text "(not worked out)", which
// then fails in answersRecomputed because it is neither an accepted answer nor a box number.
void TestPaper::answersRecomputed_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("recomputed");

    QMap<int, QString> answers;
    for (const auto &problem : {problem1Answers(), problem2Answers(), problem3Answers(),
                                problem4Answers(), problem5Answers()}) {
        for (auto it = problem.cbegin(); it != problem.cend(); ++it) {
            QVERIFY2(!answers.contains(it.key()), "an item answered by two problems");
            answers.insert(it.key(), it.value());
        }
    }
    for (const ExamItem &item : Key.items()) {
        // Rows are named by tab caption, so a failure names the item as the window's tabs do.
        QTest::addRow("%s", qPrintable(item.tabCaption))
            << item.number.number() << answers.value(item.number.number(), u"(not worked out)"_s);
    }
}

// A typed item passes when the recomputed text is one of its accepted answers. Any other item must
// give its correct box number as decimal text.
void TestPaper::answersRecomputed()
{
    QFETCH(int, item);
    QFETCH(QString, recomputed);

    const ExamItem &key = Key.items().at(ItemNumber(item).index());
    if (key.kind == ItemKind::TypedAnswer)
        QVERIFY2(key.accepted.contains(recomputed), qPrintable(recomputed));
    else
        QCOMPARE(recomputed, QString::number(key.correctBox));
}

// The part before the first section, from the body tag on, is checked as its own piece, then each
// problem's section. heardWithoutGuessing_data reuses these rows.
void TestPaper::formulasSpoken_data()
{
    QTest::addColumn<QString>("piece");
    const qsizetype body = m_paper.indexOf(u"<body>"_s);
    const qsizetype first = m_paper.indexOf(u"<section"_s);
    QTest::newRow("title and instructions") << m_paper.mid(body, first - body);
    for (int problem = 1; problem <= 5; ++problem)
        QTest::addRow("problem %d", problem) << problemSection(problem);
}

// Calling formulasSpoken_data adds the piece column and the paper's rows, so this only appends the
// solutions, which must open.
void TestPaper::heardWithoutGuessing_data()
{
    formulasSpoken_data();
    // The worked solutions, heard in the paper once the answers are marked.
    QFile solutions(QStringLiteral(MAVO_CONTENT_DIR "/solutions.html"));
    QVERIFY(solutions.open(QIODevice::ReadOnly));
    QTest::newRow("worked solutions") << QString::fromUtf8(solutions.readAll());
}

// All three checks run on each piece and every error found is listed together.
void TestPaper::heardWithoutGuessing()
{
    QFETCH(QString, piece);
    QVERIFY(!piece.isEmpty());
    const QStringList errors = unspokenSigns(piece) + doubledWords(piece) + unmarkedSpans(piece);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
}

// The helpers build formulas, fractions and answer-cell groups in the markup the paper uses, so
// each row goes through the same parsing as the paper. An empty reported means no check may
// complain; otherwise some error must contain reported.
void TestPaper::guessesAreCaught_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("reported"); // empty: heard as it should be

    // A formula is its hidden markup followed at once by the screen reader's words, which is the
    // pattern spokenFormulas looks for.
    const auto formula = [](const QString &markup, const QString &words) {
        return u"<span class=\"m\" aria-hidden=\"true\">%1</span><span class=\"sr\">%2</span>"_s.arg(markup, words);
    };
    const auto fraction = [](const QString &numerator, const QString &denominator) {
        return u"<span class=\"frac\"><span class=\"nu\">%1</span><span class=\"de\">%2</span></span>"_s.arg(
            numerator, denominator);
    };
    const auto blank = [](const QString &letter, int item) {
        return u"<span class=\"cells\" data-item=\"%1\"><span class=\"cell\">%2</span></span>"_s.arg(item).arg(letter);
    };

    // Signs: heard as words, never left to the voice.
    QTest::newRow("sign: −19 in plain text") << u"<p>極小値 −19 をとる。</p>"_s << u"−19"_s;
    QTest::newRow("sign: a hyphen before digits") << u"<li>「-83」と入力します。</li>"_s << u"-83"_s;
    QTest::newRow("sign: the long vowel mark before digits") << u"<li>「ー８３」と入力します。</li>"_s << u"ー８３"_s;
    QTest::newRow("sign: the tab caption 1-ｲｳ") << u"<li>タブ「1-ｲｳ」</li>"_s << u"1-ｲｳ"_s;
    QTest::newRow("sign: 符号（−）") << u"<li>符号（−）</li>"_s << u"符号（−）"_s;
    QTest::newRow("sign: a minus in a formula's words") << formula(u"−3"_s, u"−3"_s) << u"−3"_s;
    // The hyphen is inside an aria-hidden element, so heardText leaves it out and only ハイフン is
    // heard.
    QTest::newRow("sign: hidden, with its words")
        << u"<p>「<span aria-hidden=\"true\">-83</span><span class=\"sr\">半角で ハイフン 83</span>」</p>"_s << QString();

    // Words heard twice in a row.
    QTest::newRow("doubled: 三角形 in the text and the formula")
        << u"<p>相似な三角形 "_s + formula(u"△ABC"_s, u"三角形 ABC"_s) + u"</p>"_s << u"三角形"_s;
    // The markup is hidden, so only the words are checked, and 倍 倍 is a word heard twice in a row.
    QTest::newRow("doubled: a word of a formula") << formula(u"2<i>a</i>"_s, u"a の 2 倍 倍"_s) << u"倍"_s;
    QTest::newRow("doubled: a list after a pause")
        << formula(u"<i>x</i> = −1, 1"_s, u"x イコール マイナス 1、1"_s) << QString();
    // td is a block, so each cell is heard on its own line and the two 3s are never neighbours.
    QTest::newRow("doubled: the same number in two cells")
        << u"<table><tr><td>3</td><td>3</td></tr></table>"_s << QString();
    QTest::newRow("doubled: the same number twice in one cell")
        << u"<table><tr><td>3 3</td></tr></table>"_s << u"「3 3」"_s;
    QTest::newRow("doubled: the formula said once")
        << u"<p>相似な "_s + formula(u"△ABC"_s, u"三角形 ABC"_s) + u"</p>"_s << QString();

    // Spans of more than one term, with their marks left out (the paper's
    // readings before the marks), and read as they should be.
    const QString recurrence = u"<i>a</i><sub><i>n</i>+1</sub> = 2<i>a</i><sub><i>n</i></sub> + 2"_s;
    QTest::newRow("span: an index ended by a pause")
        << formula(recurrence, u"a n プラス 1、イコール 2 a n プラス 2"_s) << u"index"_s;
    QTest::newRow("span: an index never ended")
        << formula(recurrence, u"a 添え字 n プラス 1 イコール a n の 2 倍 プラス 2"_s) << u"index"_s;
    // For the second aₙ the index n is a single term, but its base a has the digit 2 before it, so
    // a coefficient part with tokens 2 is made. It must be heard between の and 倍, and 「2 a n」 has
    // neither; the first a has nothing before it and gets no coefficient.
    QTest::newRow("span: a coefficient said before an indexed letter")
        << formula(recurrence, u"a 添え字 n プラス 1 添え字終わり イコール 2 a n プラス 2"_s) << u"coefficient"_s;
    // 「n プラス 1」 sits between 添え字 and 添え字終わり for the compound index, and 「の 2 倍」 gives the
    // coefficient of the second aₙ.
    QTest::newRow("span: indices and coefficient marked")
        << formula(recurrence, u"a 添え字 n プラス 1 添え字終わり イコール a n の 2 倍 プラス 2"_s) << QString();
    const QString midpoint = u"<i>x</i><sub>2</sub> = "_s
        + fraction(u"<i>x</i><sub>1</sub> + <i>x</i><sub>0</sub>"_s, u"2"_s);
    QTest::newRow("span: a numerator in かっこ")
        << formula(midpoint, u"x 2 イコール 2 分の かっこ x 1 プラス x 0 かっことじ"_s) << u"numerator"_s;
    QTest::newRow("span: a numerator marked")
        << formula(midpoint, u"x 2 イコール 分母が 2、分子が x 1 プラス x 0 の分数"_s) << QString();
    const QString blanks = u"<i>x</i><sub>8</sub> = "_s + fraction(blank(u"ウ"_s, 13), blank(u"オ"_s, 14));
    QTest::newRow("span: a fraction of blanks, denominator first unnamed")
        << formula(blanks, u"x 8 イコール 空欄 オ（分数の分母） 分の 空欄 ウ（分数の分子）"_s) << u"denominator"_s;
    QTest::newRow("span: a fraction of blanks named")
        << formula(blanks, u"x 8 イコール 分母が 空欄 オ（分数の分母）、分子が 空欄 ウ（分数の分子） の分数"_s) << QString();
    const QString difference = u"<i>y</i><sub><i>n</i></sub> = <i>x</i><sub><i>n</i></sub> − "_s + fraction(u"4"_s, u"3"_s);
    // The fraction follows a minus, after the term xₙ, and nothing comes after it, so it is a
    // fraction taken away and must be heard between から and を引いた数.
    QTest::newRow("span: a fraction taken away, x n マイナス 3 a denominator?")
        << formula(difference, u"y n イコール x n マイナス 3 分の 4"_s) << u"fraction taken away"_s;
    QTest::newRow("span: a fraction taken away, marked")
        << formula(difference, u"y n イコール x n から 3 分の 4 を引いた数"_s) << QString();
    QTest::newRow("span: a fraction added, marked")
        << formula(u"<i>x</i> + "_s + fraction(u"1"_s, u"2"_s) + u" = 1"_s, u"x に 2 分の 1 を足した数 イコール 1"_s)
        << QString();
    // Before the minus comes "=" with a space, not a term, so the fraction is not taken from
    // anything and needs no marks.
    QTest::newRow("span: a signed fraction starts its side")
        << formula(u"<i>x</i> = −"_s + fraction(u"7"_s, u"2"_s), u"x イコール マイナス 2 分の 7"_s) << QString();
    // The y after the fraction means the fraction multiplies it, so it is neither added nor taken
    // away.
    QTest::newRow("span: a fraction that multiplies what follows")
        << formula(u"<i>x</i> − "_s + fraction(u"4"_s, u"3"_s) + u"<i>y</i>"_s, u"x マイナス 3 分の 4 y"_s)
        << QString();
    const QString power = u"2<sup>2<i>x</i>+1</sup> − 5·2<sup><i>x</i></sup>"_s;
    QTest::newRow("span: an exponent never ended")
        << formula(power, u"2 の 2 x プラス 1 マイナス 2 の x 乗 の 5 倍"_s) << u"exponent"_s;
    // The 5 before the multiplication dot is the coefficient of 2ˣ and needs の and 倍 around it;
    // かける does not mark it.
    QTest::newRow("span: 5 かける 2 の x 乗, the base unclear")
        << formula(power, u"2 の 2 x プラス 1 乗 マイナス 5 かける 2 の x 乗"_s) << u"coefficient"_s;
    // b and x are both italic letters before the exponent's base, so b is taken as a coefficient
    // of x² and must be marked.
    QTest::newRow("span: b x の 2 乗, the base unclear")
        << formula(u"<i>bx</i><sup>2</sup>"_s, u"b x の 2 乗"_s) << u"coefficient"_s;
    QTest::newRow("span: a power and its coefficient marked")
        << formula(power, u"2 の 2 x プラス 1 乗 マイナス 2 の x 乗 の 5 倍"_s) << QString();
    const QString root = u"<span class=\"sqrt\"><span class=\"rad\"><i>x</i> + 1</span></span>"_s;
    QTest::newRow("span: a root never ended") << formula(root, u"ルート x プラス 1"_s) << u"root"_s;
    QTest::newRow("span: a root marked") << formula(root, u"ルート x プラス 1 ルート終わり"_s) << QString();
    // Both the absolute value, compound because of its minus, and the fraction taken away inside
    // it must be marked.
    const QString absolute = u"|<i>x</i><sub><i>n</i></sub> − "_s + fraction(u"4"_s, u"3"_s) + u"|"_s;
    QTest::newRow("span: an absolute value in かっこ")
        << formula(absolute, u"かっこ x n マイナス 3 分の 4 かっことじ の絶対値"_s) << u"absolute value"_s;
    QTest::newRow("span: an absolute value marked")
        << formula(absolute, u"絶対値 x n から 3 分の 4 を引いた数 絶対値終わり"_s) << QString();
    // The fraction before ∠ is the angle's coefficient; the fraction is also taken away from 90°,
    // so its own marks come into play as well.
    const QString angle = u"90° − "_s + fraction(u"1"_s, u"2"_s) + u"∠BAC"_s;
    QTest::newRow("span: an angle's coefficient before it")
        << formula(angle, u"90 度 マイナス 2 分の 1 角 BAC"_s) << u"coefficient"_s;
    QTest::newRow("span: an angle's coefficient after it")
        << formula(angle, u"90 度 マイナス 角 BAC の 2 分の 1 倍"_s) << QString();
    // The blanks are read as their letters: a blank's cell letters make one token, heard as 「空欄 ケ」
    // and 「空欄 コ」.
    const QString product = fraction(u"4"_s, blank(u"ケ"_s, 17) + u"×"_s + blank(u"コ"_s, 18) + u"<sup><i>n</i>−1</sup>"_s);
    QTest::newRow("span: a denominator of blanks in かっこ")
        << formula(product, u"かっこ 空欄 ケ かける 空欄 コ の n マイナス 1 乗 かっことじ 分の 4"_s) << u"denominator"_s;
    QTest::newRow("span: a denominator of blanks named")
        << formula(product, u"分母が 空欄 コ の n マイナス 1 乗 の 空欄 ケ 倍、分子が 4 の分数"_s) << QString();
}

// The same three checks as heardWithoutGuessing, so each row shows what they catch on the paper
// and what they let pass.
void TestPaper::guessesAreCaught()
{
    QFETCH(QString, html);
    QFETCH(QString, reported);
    const QStringList errors = unspokenSigns(html) + doubledWords(html) + unmarkedSpans(html);
    if (reported.isEmpty()) {
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        return;
    }
    QVERIFY2(!errors.isEmpty(), "the guess went unnoticed");
    QVERIFY2(errors.join(u'\n').contains(reported), qPrintable(errors.join(u'\n')));
}

// Every formula of the piece must be hidden and followed by its words, with no formula mark left
// outside one. The words themselves are then checked.
void TestPaper::formulasSpoken()
{
    QFETCH(QString, piece);
    QVERIFY(!piece.isEmpty());

    QStringList spoken;
    const QStringList errors = unspokenMarkup(piece, &spoken);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    for (const QString &words : spoken) {
        // Words, not the eye's run of digits and letters.
        QVERIFY2(!words.contains(u"<"_s) && !words.contains(u"|"_s), qPrintable(words));
        // A digit next to an ASCII letter is the eye's notation: 「2x」 fails, 「2 x」 passes.
        QVERIFY2(!QRegularExpression(u"\\d[A-Za-z]|[A-Za-z]\\d"_s).match(words).hasMatch(), qPrintable(words));
    }
}

// Each row holds one fault unspokenMarkup must report, with words the error must contain.
void TestPaper::unspokenMarkupIsCaught_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("reported");

    const QString said = u"<span class=\"sr\">x の 2 乗</span>"_s;
    QTest::newRow("a power outside any formula") << u"<p>x<sup>2</sup></p>"_s << u"<sup"_s;
    // The power inside the formula is taken out with it; the index after the spoken words is left
    // in the text.
    QTest::newRow("an index after a spoken formula")
        << u"<span class=\"m\" aria-hidden=\"true\">x<sup>2</sup></span>"_s + said + u" a<sub>n</sub>"_s << u"<sub"_s;
    QTest::newRow("a fraction with no spoken form")
        << u"<span class=\"m\" aria-hidden=\"true\"><span class=\"frac\"><span class=\"nu\">1</span>"
           "<span class=\"de\">2</span></span></span> です"_s
        << u"no spoken form"_s;
    // Without aria-hidden the span does not match the formula pattern, so it is left in the text
    // and its &lt; is found.
    QTest::newRow("a formula left unhidden")
        << u"<span class=\"m\"><i>x</i> &lt; 3</span>"_s + said << u"&lt;"_s;
    QTest::newRow("a root outside") << u"<span class=\"sqrt\"><span class=\"rad\">2</span></span>"_s
                                    << u"class=\"sqrt\""_s;
    QTest::newRow("an angle outside") << u"<p>∠ABC</p>"_s << u"∠"_s;
    QTest::newRow("an absolute value outside") << u"<p>|x|</p>"_s << u"|"_s;
}

// Only faults are listed here, so the check must find something and mention reported.
void TestPaper::unspokenMarkupIsCaught()
{
    QFETCH(QString, html);
    QFETCH(QString, reported);
    const QStringList errors = unspokenMarkup(html);
    QVERIFY2(!errors.isEmpty(), "the mistake went unnoticed");
    QVERIFY2(errors.join(u'\n').contains(reported), qPrintable(errors.join(u'\n')));
}

void TestPaper::blanksAnnounced_data()
{
    QTest::addColumn<int>("item");
    // One row per item of the key, named by its tab caption.
    for (const ExamItem &item : Key.items())
        QTest::addRow("%s", qPrintable(item.tabCaption)) << item.number.number();
}

// The item's announcement is found among the sr words of its own problem by the tab it names.
// Exactly one must name it, and it must give the cell letters, the number of cells, the fraction
// part where the cells stand, and how the item is answered.
void TestPaper::blanksAnnounced()
{
    QFETCH(int, item);
    const ExamItem &key = Key.items().at(ItemNumber(item).index());
    const QString section = problemSection(problemOf(key));
    const QString letters = cellsOf(key).join(QString());
    // The tab as the window's screen reader names it: 第2問 ウエ.
    const QString tab = key.spokenCaption();

    // Exactly one announcement names the item's tab, in the problem's spoken words.
    const QRegularExpression blank(u"空欄 (\\S+?)（([^）]*)）"_s);
    QStringList announced;
    for (const QString &words : spokenWords(section)) {
        for (const auto &m : blank.globalMatch(words)) {
            // Facts are split on 「、」 and compared whole, so the tab fact must be exactly 「解答タブ 」
            // followed by the spoken caption.
            if (m.captured(2).split(u'、').contains(u"解答タブ "_s + tab))
                announced << m.captured(0);
        }
    }
    // Zero means the item is never announced; two means it is announced more than once.
    QCOMPARE(announced.size(), 1);
    const auto said = blank.match(announced.first());
    QCOMPARE(said.captured(1), letters);
    const QStringList facts = said.captured(2).split(u'、');
    // letters has one character per cell, so four cells must be said as 「枠 4 つ」.
    QVERIFY2(facts.contains(u"枠 %1 つ"_s.arg(letters.size())), qPrintable(announced.first()));

    const QString part = fractionPart(section, item);
    // Both ways: the fact must be said when the cells stand in the numerator, and must not be said
    // when they do not.
    QCOMPARE(facts.contains(u"分数の分子"_s), part == u"分子"_s);
    QCOMPARE(facts.contains(u"分数の分母"_s), part == u"分母"_s);
    const QStringList answering = answeringErrors(facts, key);
    QVERIFY2(answering.isEmpty(), qPrintable(answering.join(u'\n')));
}

// Each row picks a key item by tab caption and gives the facts of an announcement, split on 「、」 as
// blanksAnnounced splits them. An empty reported means answeringErrors must find nothing.
void TestPaper::answeringFaultsCaught_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("facts");
    QTest::addColumn<QString>("reported"); // empty: said as it should be

    QTest::newRow("choice of 4, said as typed boxes are")
        << u"2-ｸ"_s << u"枠 1 つ、選択肢の番号、解答タブ 第2問 ク"_s << u"does not say"_s;
    QTest::newRow("choice of 4, its count left out")
        << u"2-ｸ"_s << u"枠 1 つ、選択肢の番号をチェックボックスで選ぶ、解答タブ 第2問 ク"_s << u"4 options"_s;
    QTest::newRow("choice of 4, counted 3")
        << u"2-ｸ"_s << u"枠 1 つ、選択肢の番号をチェックボックスで選ぶ、①〜③の 3 個から 1 つ、解答タブ 第2問 ク"_s
        << u"4 options"_s;
    QTest::newRow("choice of 10, counted as 4")
        << u"5-ｱ"_s << u"枠 1 つ、選択肢の番号をチェックボックスで選ぶ、①〜④の 4 個から 1 つ、解答タブ 第5問 ア"_s
        << u"10 options"_s;
    QTest::newRow("typed answer said to be ticked")
        << u"1-ｱ"_s << u"枠 1 つ、選択肢の番号をチェックボックスで選ぶ、解答タブ 第1問 ア"_s << u"typed blank"_s;
    QTest::newRow("choice of 10, said right")
        << u"5-ｱ"_s << u"枠 1 つ、選択肢の番号をチェックボックスで選ぶ、①〜⑩の 10 個から 1 つ、解答タブ 第5問 ア"_s
        << QString();
    QTest::newRow("typed answer, said right") << u"1-ｱ"_s << u"枠 1 つ、解答タブ 第1問 ア"_s << QString();
}

void TestPaper::answeringFaultsCaught()
{
    QFETCH(QString, caption);
    QFETCH(QString, facts);
    QFETCH(QString, reported);
    // The item is found by caption, so a caption missing from the key fails the row rather than
    // testing nothing.
    const auto item = std::find_if(Key.items().cbegin(), Key.items().cend(),
                                   [&caption](const ExamItem &i) { return i.tabCaption == caption; });
    QVERIFY(item != Key.items().cend());
    const QStringList errors = answeringErrors(facts.split(u'、'), *item);
    if (reported.isEmpty()) {
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        return;
    }
    QVERIFY2(!errors.isEmpty(), "the fault went unnoticed");
    QVERIFY2(errors.join(u'\n').contains(reported), qPrintable(errors.join(u'\n')));
}

void TestPaper::figureDescriptions_data()
{
    QTest::addColumn<QString>("figure");
    QTest::newRow("figure 1: the roads of problem 3") << u"figure1"_s;
    QTest::newRow("figure 2: the points, lines and circle of problem 4") << u"figure2"_s;
}

// Each figure's words in figuredescriptions.json must be word for word the paragraph after the
// figure in the paper, follow the house style, and agree with the figure's data.
void TestPaper::figureDescriptions()
{
    QFETCH(QString, figure);

    // A figure missing from the file, or one whose value is not a string, reads as empty and fails
    // here.
    const QString description = m_descriptions.value(figure).toString();
    QVERIFY2(!description.isEmpty(), "figuredescriptions.json has no words for the figure");
    // The paper says the same right after the figure, in its reading order.
    QCOMPARE(paperFigureDescription(m_paper, figure), description);

    // The figure's number is the last character of its name, so "figure2" must begin 「図2の説明：」;
    // this holds only while figure names end in a single digit.
    QVERIFY(description.startsWith(u"図%1の説明："_s.arg(figure.right(1))));
    const QStringList faults = descriptionStyleFaults(description);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    const QJsonObject data = figureData(figure);
    const QStringList errors = figure == u"figure1"_s ? figure1DescriptionDisagreements(data, description)
                                                      : figure2DescriptionDisagreements(data, description);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
}

// The paper's figures, in order, must be exactly figure 1 and figure 2, and the descriptions file
// must have exactly those keys.
void TestPaper::descriptionsAreThePapersFigures()
{
    QStringList shown;
    const QRegularExpression picture(u"<figure><img src=\"(figure\\d+)\\.gif\""_s);
    for (const auto &match : picture.globalMatch(m_paper))
        shown << match.captured(1);
    QCOMPARE(shown, QStringList({u"figure1"_s, u"figure2"_s}));
    // QJsonObject::keys() comes back sorted, so this works while the paper's order is also the
    // sorted order.
    QCOMPARE(m_descriptions.keys(), shown);
}

// Each row gives a piece of html and the description paperFigureDescription must return for a
// figure, empty when it must find none. The rows set the rules: the paragraph comes right after
// its own figure, it has that figure's id and is the only one, and character references are read.
void TestPaper::paperDescriptionRead_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("description");

    // A figure as the paper writes it: a GIF picture with its caption.
    const auto figure = [](int n) {
        return u"<figure><img src=\"figure%1.gif\" alt=\"図%1\"><figcaption>図%1</figcaption></figure>"_s.arg(n);
    };
    // The description as the paper writes it: an sr paragraph whose id is the figure's name
    // followed by -description, on the next line.
    const auto paragraph = [](int n, const QString &text) {
        return u"\n<p class=\"sr\" id=\"figure%1-description\">%2</p>"_s.arg(n).arg(text);
    };
    const QString words = u"図1の説明：点は A, B の 2 個である。"_s;

    QTest::newRow("right after its figure") << figure(1) + paragraph(1, words) << u"figure1"_s << words;
    QTest::newRow("the second figure")
        << figure(1) + paragraph(1, words) + u"\n"_s + figure(2) + paragraph(2, u"図2の説明"_s) << u"figure2"_s
        << u"図2の説明"_s;
    QTest::newRow("character references read")
        << figure(1) + paragraph(1, u"&lt;A&gt; &amp; &quot;B&quot;"_s) << u"figure1"_s << u"<A> & \"B\""_s;
    QTest::newRow("away from its figure")
        << figure(1) + u"\n<p>道</p>"_s + paragraph(1, words) << u"figure1"_s << QString();
    QTest::newRow("after another figure")
        << figure(2) + paragraph(1, words) << u"figure1"_s << QString();
    QTest::newRow("another figure's paragraph")
        << figure(1) + paragraph(2, words) << u"figure1"_s << QString();
    // Two paragraphs with the same id give no description at all, rather than the first of them.
    QTest::newRow("two paragraphs of the same id")
        << figure(1) + paragraph(1, words) + paragraph(1, words) << u"figure1"_s << QString();
    QTest::newRow("no paragraph") << figure(1) << u"figure1"_s << QString();
}

void TestPaper::paperDescriptionRead()
{
    QFETCH(QString, html);
    QFETCH(QString, figure);
    QFETCH(QString, description);
    QCOMPARE(paperFigureDescription(html, figure), description);
}

// The same row format as figureChecksCatchMistakes_data, but the changed data is checked against
// the description's words instead of the picture.
void TestPaper::figureDescriptionChecksCatchMistakes_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("reported");

    QTest::newRow("figure 1: column 4 loses its road")
        << u"figure1"_s << u"columns/3"_s << QByteArray("[]") << u"north-south roads joining AB"_s;
    QTest::newRow("figure 1: column 2 joins B and C, not C and D")
        << u"figure1"_s << u"columns/1"_s << QByteArray(R"(["BC"])") << u"north-south roads joining BC"_s;
    // The whole columns array is replaced by one of eleven entries, so the column count no longer
    // matches the description.
    QTest::newRow("figure 1: an eleventh column")
        << u"figure1"_s << u"columns"_s
        << QByteArray(R"([["AB", "BC", "CD"], ["CD"], ["BC", "CD"], ["AB"], ["AB", "BC", "CD"], ["CD"], ["BC"],)"
                      R"( ["AB"], ["BC"], ["CD"], ["AB"]])")
        << u"columns: the description counts"_s;
    QTest::newRow("figure 1: roads named otherwise")
        << u"figure1"_s << u"roads"_s << QByteArray(R"(["A", "B", "C", "E"])") << u"east-west roads"_s;
    QTest::newRow("figure 1: column 7 joins C and D, not B and C")
        << u"figure1"_s << u"columns/6"_s << QByteArray(R"(["CD"])") << u"column 7:"_s;
    QTest::newRow("figure 1: column 1 without its road between B and C")
        << u"figure1"_s << u"columns/0"_s << QByteArray(R"(["AB", "CD"])") << u"column 1:"_s;
    QTest::newRow("figure 1: column 3's roads told in the other order")
        << u"figure1"_s << u"columns/2"_s << QByteArray(R"(["CD", "BC"])") << u"column 3:"_s;
    QTest::newRow("figure 1: the east ends drawn at column 10")
        << u"figure1"_s << u"pixels/east_x"_s << QByteArray("248") << u"east ends, east of column"_s;
    QTest::newRow("figure 1: P drawn east of column 1")
        << u"figure1"_s << u"pixels/p_x"_s << QByteArray("60") << u"P: the description puts it west"_s;
    QTest::newRow("figure 2: E moved below BC")
        << u"figure2"_s << u"points/E"_s << QByteArray(R"(["11", "-3"])") << u"points above BC"_s;
    QTest::newRow("figure 2: a point H added")
        << u"figure2"_s << u"points/H"_s << QByteArray(R"(["1", "1"])") << u"points:"_s;
    QTest::newRow("figure 2: D moved left of B")
        << u"figure2"_s << u"points/D"_s << QByteArray(R"(["-9", "7"])") << u"left to right"_s;
    QTest::newRow("figure 2: thin segment BD left out")
        << u"figure2"_s << u"lines/thin"_s << QByteArray(R"(["FC", "BF", "DC"])") << u"thin lines"_s;
    QTest::newRow("figure 2: AG drawn solid")
        << u"figure2"_s << u"lines/dashed"_s << QByteArray("[]") << u"dashed lines"_s;
    QTest::newRow("figure 2: circle through B and C only")
        << u"figure2"_s << u"circles/0/radius_squared"_s << QByteArray(R"("43")") << u"points on the circle"_s;
    QTest::newRow("figure 2: D moved right of G, off the line FG")
        << u"figure2"_s << u"points/D"_s << QByteArray(R"(["7/2", "7"])") << u"lines from G:"_s;
    QTest::newRow("figure 2: F moved along the line FD to D's side of G")
        << u"figure2"_s << u"points/F"_s << QByteArray(R"(["-1", "2"])") << u"lines from G:"_s;
    QTest::newRow("figure 2: AG drawn thin")
        << u"figure2"_s << u"lines"_s
        << QByteArray(R"({"solid": ["AB", "BC", "CA", "DE", "EF", "FD"], "dashed": [],)"
                      R"( "thin": ["BD", "FC", "BF", "DC", "AG"]})")
        << u"lines from G:"_s;
    QTest::newRow("figure 2: a thin segment from G to E")
        << u"figure2"_s << u"lines/thin"_s << QByteArray(R"(["BD", "FC", "BF", "DC", "GE"])") << u"lines from G:"_s;
    QTest::newRow("figure 2: A moved left of C")
        << u"figure2"_s << u"points/A"_s << QByteArray(R"(["4", "8"])") << u"where A lies"_s;
    QTest::newRow("figure 2: E moved left of G")
        << u"figure2"_s << u"points/E"_s << QByteArray(R"(["-1", "3"])") << u"where E lies"_s;
    QTest::newRow("figure 2: A right above C, the angle at C right")
        << u"figure2"_s << u"points/A"_s << QByteArray(R"(["5", "8"])") << u"angles of triangle ABC"_s;
    QTest::newRow("figure 2: D moved round the circle below BC")
        << u"figure2"_s << u"points/D"_s << QByteArray(R"(["-7/2", "-153/28"])") << u"order round the circle"_s;
}

// The description stays as it is and only the data changes. The real data must pass first, so any
// error comes from the one replaced value.
void TestPaper::figureDescriptionChecksCatchMistakes()
{
    QFETCH(QString, figure);
    QFETCH(QString, path);
    QFETCH(QByteArray, value);
    QFETCH(QString, reported);

    const QString description = m_descriptions.value(figure).toString();
    QVERIFY(!description.isEmpty());
    // The lambda picks the figure's check once, so the real and the changed data go through the
    // same one.
    const auto check = [&](const QJsonObject &data) {
        return figure == u"figure1"_s ? figure1DescriptionDisagreements(data, description)
                                      : figure2DescriptionDisagreements(data, description);
    };
    const QJsonObject data = figureData(figure);
    QVERIFY2(check(data).isEmpty(), "the real data must pass first");

    const QJsonDocument parsed = QJsonDocument::fromJson("[" + value + "]");
    QVERIFY2(parsed.isArray(), value.constData());
    const QJsonObject mistaken = replaced(data, path.split(u'/'), parsed.array().first()).toObject();
    const QStringList errors = check(mistaken);
    QVERIFY2(!errors.isEmpty(), "the mistake went unnoticed");
    QVERIFY2(errors.join(u'\n').contains(reported), qPrintable(errors.join(u'\n')));
}

// Each row replaces one passage of a figure's real description, said, with other words, instead;
// an empty instead deletes the passage. The check against the real data must then report an error
// containing reported.
void TestPaper::figureDescriptionWordsChecked_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("instead");
    QTest::addColumn<QString>("reported");

    QTest::newRow("figure 1: the columns' roads not said to line up")
        << u"figure1"_s << u"同じ列の南北の道は、南北に延びる 1 本の直線上に並ぶ。"_s << QString() << u"line up"_s;
    QTest::newRow("figure 1: column 4 told as joining B and C")
        << u"figure1"_s << u"4 列目：道 A と道 B。"_s << u"4 列目：道 B と道 C。"_s << u"column 4:"_s;
    QTest::newRow("figure 1: column 10 left out")
        << u"figure1"_s << u"10 列目：道 C と道 D。"_s << QString() << u"column 10: the description does not say"_s;
    QTest::newRow("figure 1: the east ends told east of column 9 only")
        << u"figure1"_s << u"どれも 10 列目より東"_s << u"どれも 9 列目より東"_s << u"east ends, east of column"_s;
    QTest::newRow("figure 2: the line to A told going up to the left")
        << u"figure2"_s << u"右上へ A まで"_s << u"左上へ A まで"_s << u"lines from G:"_s;
    QTest::newRow("figure 2: the lines from G told counterclockwise")
        << u"figure2"_s << u"左へ B まで（線分 BC の一部、実線）、左上へ D まで（線分 FD の一部、実線）"_s
        << u"左上へ D まで（線分 FD の一部、実線）、左へ B まで（線分 BC の一部、実線）"_s << u"lines from G:"_s;
    QTest::newRow("figure 2: AG told as part of a line")
        << u"figure2"_s << u"（線分 AG、破線）"_s << u"（線分 AG の一部、破線）"_s << u"lines from G:"_s;
    QTest::newRow("figure 2: the lines from G left out")
        << u"figure2"_s << u"G から出る線は"_s << u"G から延びる線は"_s << u"crossings whose lines are told"_s;
    QTest::newRow("figure 2: A told up to the left of C")
        << u"figure2"_s << u"A は G の右上、C の右上"_s << u"A は G の右上、C の左上"_s << u"where A lies"_s;
    QTest::newRow("figure 2: E not placed")
        << u"figure2"_s << u"E は G の右上、C の右上にある。"_s << QString() << u"points placed against G and C"_s;
    QTest::newRow("figure 2: the angle at C told right")
        << u"figure2"_s << u"角 C が鈍角"_s << u"角 C が直角"_s << u"angles of triangle ABC"_s;
    QTest::newRow("figure 2: the circle's points in their names' order")
        << u"figure2"_s << u"点 B, D, C, F を通る"_s << u"点 B, C, D, F を通る"_s << u"order round the circle"_s;
}

void TestPaper::figureDescriptionWordsChecked()
{
    QFETCH(QString, figure);
    QFETCH(QString, said);
    QFETCH(QString, instead);
    QFETCH(QString, reported);

    QString description = m_descriptions.value(figure).toString();
    // The passage must occur exactly once, so the replacement changes one place and a row no
    // longer matching the description fails here rather than testing nothing.
    QCOMPARE(description.count(said), 1);
    description.replace(said, instead);
    const QJsonObject data = figureData(figure);
    const QStringList errors = figure == u"figure1"_s ? figure1DescriptionDisagreements(data, description)
                                                      : figure2DescriptionDisagreements(data, description);
    QVERIFY2(!errors.isEmpty(), "the mistake went unnoticed");
    QVERIFY2(errors.join(u'\n').contains(reported), qPrintable(errors.join(u'\n')));
}

// Descriptions checked for style alone, against no data; an empty reported means no fault may be
// found.
void TestPaper::descriptionStyleFaultsFound_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("reported");

    QTest::newRow("house style kept") << u"図2の説明：点は A, B の 2 個で、B は G の左にある。"_s << QString();
    QTest::newRow("a word twice across a space") << u"円が 1 つあり、点 点 B, D を通る。"_s << u"the word 点 twice"_s;
    QTest::newRow("a point twice across a comma") << u"点 B, D, D, F を通る。"_s << u"the word D twice"_s;
    QTest::newRow("minus sign U+2212 before a digit") << u"D は −7 の位置にある。"_s << u"a sign before a digit: −7"_s;
    QTest::newRow("hyphen-minus before a digit") << u"D は -7 の位置にある。"_s << u"a sign before a digit: -7"_s;
    QTest::newRow("full-width digit") << u"道は ４ 本である。"_s << u"a full-width ４"_s;
    QTest::newRow("full-width comma") << u"道 A，道 B である。"_s << u"a full-width ，"_s;
}

void TestPaper::descriptionStyleFaultsFound()
{
    QFETCH(QString, description);
    QFETCH(QString, reported);

    // When reported is not empty, containing it already implies that some fault was found.
    const QStringList faults = descriptionStyleFaults(description);
    if (reported.isEmpty())
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    else
        QVERIFY2(faults.join(u'\n').contains(reported), qPrintable(faults.join(u'\n')));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; the Q_OBJECT class is declared in
// this .cpp, which is why the moc output is included after it.
QTEST_GUILESS_MAIN(TestPaper)
#include "tst_paper.moc"
