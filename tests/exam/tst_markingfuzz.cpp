// Marking under hostile input: seeded random answer sheets, every typed item
// given mixes of ASCII, full-width forms, the four look-alike signs, spaces,
// lone surrogates, emoji and 100,000-character strings, and every check-box
// group random clicks. An item must be right exactly when its input is one
// of its accepted strings (or its correct box alone is ticked), the total
// must be the points of exactly those items, and nothing may crash.
//
// What counts as right comes from this file's own copy of the paper's key,
// not from the program's table, so a fault in either shows up.
//
// The run is short by default. For a longer one, set
//   MAVO_FUZZ_ROUNDS   answer sheets to mark (default 20000)
//   MAVO_FUZZ_SEED     the generator's seed (default 20270115)
// for example: MAVO_FUZZ_ROUNDS=1000000 build/tests/exam/tst_markingfuzz

#include "examfixture.h"
#include "seededrandom.h"

#include <QTest>

#include <map>
#include <set>
#include <string>
#include <vector>

class TestMarkingFuzz : public QObject
{
    Q_OBJECT

private slots:
    void oracleIsThePapersKey();
    void randomSheets();
};

namespace {

// The paper's key as printed on its answer sheet.
struct KeyRow
{
    int item;
    std::vector<std::u16string> accepted; // typed items
    int boxes;                            // ticked items: 4 or 10
    int correctBox;                       // ticked items
    int points;
};

KeyRow typedRow(int item, std::vector<std::u16string> accepted, int points)
{
    return {item, std::move(accepted), 0, 0, points};
}

KeyRow tickedRow(int item, int boxes, int correctBox, int points)
{
    return {item, {}, boxes, correctBox, points};
}

const std::vector<KeyRow> &paperKey()
{
    static const std::vector<KeyRow> key = {
        typedRow(1, {u"1", u"１"}, 3),
        typedRow(2, {u"32", u"３２"}, 3),
        typedRow(3, {u"-258", u"ー２５８"}, 4),
        typedRow(4, {u"12", u"１２"}, 4),
        typedRow(5, {u"-1", u"ー１"}, 3),
        typedRow(6, {u"13", u"１３"}, 3),
        typedRow(7, {u"23", u"２３"}, 5),
        typedRow(8, {u"427", u"４２７"}, 5),
        typedRow(9, {u"527", u"５２７"}, 5),
        typedRow(10, {u"600", u"６００"}, 5),
        typedRow(11, {u"1", u"１"}, 4),
        typedRow(12, {u"2", u"２"}, 3),
        typedRow(13, {u"43", u"４３"}, 3),
        typedRow(14, {u"32", u"３２"}, 3),
        typedRow(15, {u"0", u"０"}, 3),
        tickedRow(16, 4, 3, 4),
        typedRow(17, {u"3", u"３"}, 5),
        typedRow(18, {u"2", u"２"}, 5),
        typedRow(19, {u"333", u"３３３"}, 5),
        typedRow(20, {u"12", u"１２"}, 5),
        typedRow(21, {u"12", u"１２"}, 4),
        typedRow(22, {u"12", u"１２"}, 4),
        typedRow(23, {u"26", u"２６"}, 4),
        typedRow(24, {u"4", u"４"}, 4),
        typedRow(25, {u"638", u"６３８"}, 4),
        typedRow(26, {u"DG", u"GD", u"ＤＧ", u"ＧＤ"}, 4),
        typedRow(27, {u"FG", u"GF", u"ＦＧ", u"ＧＦ"}, 4),
        tickedRow(28, 4, 4, 5),
        typedRow(29, {u"AGC", u"ＡＧＣ"}, 3),
        typedRow(30, {u"AGD", u"CGF", u"DGA", u"FGC", u"ＡＧＤ", u"ＣＧＦ", u"ＤＧＡ", u"ＦＧＣ"}, 4),
        tickedRow(31, 10, 2, 2),
        tickedRow(32, 10, 8, 2),
        tickedRow(33, 10, 1, 2),
        tickedRow(34, 10, 9, 2),
        typedRow(35, {u"36", u"３６"}, 2),
        typedRow(36, {u"46", u"４６"}, 2),
        typedRow(37, {u"7", u"７"}, 3),
        typedRow(38, {u"4", u"４"}, 3),
        typedRow(39, {u"4", u"４"}, 2),
    };
    return key;
}

std::u16string toU16(const QString &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

// Exactly these code units: no byte-order mark is dropped, no surrogate mended.
QString fromU16(const std::u16string &text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

// The answer as a reader of a failure needs it: its length and its first
// code units in hex.
QString describe(const QString &text)
{
    QStringList units;
    for (qsizetype i = 0; i < std::min<qsizetype>(text.size(), 24); ++i)
        units << QString::number(text.at(i).unicode(), 16).toUpper().rightJustified(4, u'0');
    return u"%1 code units [%2%3]"_s.arg(text.size()).arg(units.join(u' '),
                                                           text.size() > 24 ? u" …"_s : QString());
}

constexpr int LongLength = 100'000;

const char16_t Signs[] = {u'-', u'ー', u'－', u'−'};
const char16_t Spaces[] = {u' ', u'　', u'\t', u'\u00A0', u'\u200B', u'\uFEFF', u'\n', u'\0'};

// One step of the student's (or a paste's) hostile typing.
class AnswerGenerator
{
public:
    explicit AnswerGenerator(SeededRandom &random)
        : m_random(random)
    {
    }

    // Any code unit of the kinds the test is about.
    char16_t unit()
    {
        switch (m_random.below(10)) {
        case 0:
            return char16_t(m_random.between(0x20, 0x7E)); // printable ASCII
        case 1:
            return char16_t(m_random.between(0xFF01, 0xFF5E)); // full-width forms
        case 2:
            return char16_t(u'0' + m_random.below(10));
        case 3:
            return char16_t(u'０' + m_random.below(10));
        case 4:
            return m_random.chance(50) ? char16_t(u'A' + m_random.below(7))
                                       : char16_t(u'Ａ' + m_random.below(7));
        case 5:
            return m_random.pick(Signs);
        case 6:
            return m_random.pick(Spaces);
        case 7:
            return loneSurrogate();
        case 8:
            return char16_t(m_random.between(0xFF61, 0xFF9F)); // half-width katakana
        default:
            return char16_t(m_random.between(0, 0xFFFF)); // anything, surrogates too
        }
    }

    char16_t loneSurrogate()
    {
        return char16_t(m_random.chance(50) ? m_random.between(0xD800, 0xDBFF)
                                            : m_random.between(0xDC00, 0xDFFF));
    }

    // An emoji: a surrogate pair, sometimes with a variation selector and
    // keycap after a digit ("1️⃣").
    std::u16string emoji()
    {
        if (m_random.chance(25))
            return {char16_t(u'0' + m_random.below(10)), u'\uFE0F', u'\u20E3'};
        const char32_t c = char32_t(m_random.between(0x1F300, 0x1F6FF));
        return {char16_t(0xD800 + ((c - 0x10000) >> 10)), char16_t(0xDC00 + ((c - 0x10000) & 0x3FF))};
    }

    std::u16string mix(int length)
    {
        std::u16string text;
        while (int(text.size()) < length) {
            if (m_random.chance(10))
                text += emoji();
            else
                text += unit();
        }
        return text;
    }

    // A character that a reader could take for c.
    char16_t lookAlike(char16_t c)
    {
        if (c == u'-' || c == u'ー' || c == u'－' || c == u'−')
            return m_random.pick(Signs);
        if (c >= u'0' && c <= u'9') {
            const int d = c - u'0';
            // full-width, Arabic-Indic, circled, subscript
            const char16_t forms[] = {char16_t(u'０' + d), char16_t(0x0660 + d),
                                      d == 0 ? u'⓪' : char16_t(u'①' + d - 1), char16_t(0x2080 + d)};
            return m_random.pick(forms);
        }
        if (c >= u'０' && c <= u'９') {
            const int d = c - u'０';
            const char16_t forms[] = {char16_t(u'0' + d), char16_t(0x0660 + d), char16_t(0x2080 + d)};
            return m_random.pick(forms);
        }
        if (c >= u'A' && c <= u'Z') {
            const char16_t forms[] = {char16_t(c + 0x20), char16_t(c - u'A' + u'Ａ'), char16_t(c - u'A' + u'ａ')};
            return m_random.pick(forms);
        }
        if (c >= u'Ａ' && c <= u'Ｚ') {
            const char16_t forms[] = {char16_t(c - u'Ａ' + u'A'), char16_t(c - u'Ａ' + u'a'), char16_t(c + 0x20)};
            return m_random.pick(forms);
        }
        return unit();
    }

    // The other width of c, or c.
    static char16_t otherWidth(char16_t c)
    {
        if (c >= 0x21 && c <= 0x7E)
            return c == u'-' ? u'ー' : char16_t(c - 0x21 + 0xFF01);
        if (c == u'ー')
            return u'-';
        if (c >= 0xFF01 && c <= 0xFF5E)
            return char16_t(c - 0xFF01 + 0x21);
        return c;
    }

    // One to three edits of an accepted answer: most stay wrong, a few come
    // back right (a swapped "DG", a width-flipped one-digit answer).
    std::u16string nearMiss(std::u16string text)
    {
        const int edits = 1 + m_random.below(3);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = text.empty() ? 0 : std::size_t(m_random.below(int(text.size())));
            switch (m_random.below(10)) {
            case 0:
                if (!text.empty())
                    text[at] = lookAlike(text[at]);
                break;
            case 1:
                if (!text.empty())
                    text[at] = otherWidth(text[at]);
                break;
            case 2:
                text.insert(at + (text.empty() ? 0 : m_random.below(2)), 1, unit());
                break;
            case 3:
                if (!text.empty())
                    text.erase(at, 1);
                break;
            case 4:
                if (!text.empty())
                    text.insert(at, 1, text[at]);
                break;
            case 5:
                if (text.size() >= 2) {
                    const std::size_t other = std::size_t(m_random.below(int(text.size())));
                    std::swap(text[at], text[other]);
                }
                break;
            case 6:
                if (m_random.chance(50))
                    text.insert(0, 1, m_random.pick(Spaces));
                else
                    text.push_back(m_random.pick(Spaces));
                break;
            case 7:
                text.insert(at, 1, loneSurrogate());
                break;
            case 8: {
                const std::u16string e = emoji();
                // Sometimes only half of the pair survives, as after a cut.
                text.insert(at, m_random.chance(30) ? e.substr(0, 1) : e);
                break;
            }
            default:
                if (!text.empty())
                    text.resize(at);
                break;
            }
        }
        return text;
    }

    // 100,000 code units, of one of the kinds a paste could bring.
    std::u16string longText(const std::vector<std::u16string> &accepted)
    {
        std::u16string text;
        switch (m_random.below(6)) {
        case 0:
            text = mix(LongLength);
            break;
        case 1: // a right answer and spaces after it
            text = m_random.pick(accepted);
            text.resize(LongLength, m_random.pick(Spaces));
            break;
        case 2: // a right answer over and over
            while (text.size() < std::size_t(LongLength))
                text += m_random.pick(accepted);
            break;
        case 3: // emoji only
            while (text.size() < std::size_t(LongLength))
                text += emoji();
            break;
        case 4: // lone surrogates only
            while (text.size() < std::size_t(LongLength))
                text.push_back(loneSurrogate());
            break;
        default: // one digit
            text.assign(std::size_t(LongLength), char16_t(u'0' + m_random.below(10)));
            break;
        }
        text.resize(LongLength, u'1');
        return text;
    }

private:
    SeededRandom &m_random;
};

struct Counts
{
    qint64 typedCases = 0;
    qint64 tickedCases = 0;
    qint64 longStrings = 0;
    qint64 withLoneSurrogate = 0;
    qint64 withEmoji = 0;
    std::map<char16_t, qint64> withSign;
    std::map<int, qint64> rightByItem;
    std::map<int, qint64> wrongByItem;
    std::set<int> totals;
};

bool hasLoneSurrogate(const std::u16string &text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
                ++i;
            else
                return true;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

bool hasEmoji(const std::u16string &text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] >= 0xD83C && text[i] <= 0xD83D && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            return true;
    }
    return text.find(u'\u20E3') != std::u16string::npos;
}

} // namespace

void TestMarkingFuzz::oracleIsThePapersKey()
{
    // The test's copy and the program's table must describe the same paper;
    // the random run below then checks the marking against the copy.
    const ExamFixture exam;
    QCOMPARE(int(paperKey().size()), AnswerKey::ItemCount);
    for (const KeyRow &row : paperKey()) {
        const ExamItem &item = exam.key.items().at(ItemNumber(row.item).index());
        QCOMPARE(item.number.number(), row.item);
        QCOMPARE(item.points, row.points);
        QCOMPARE(item.kind == ItemKind::TickedChoice, row.boxes > 0);
        if (row.boxes > 0) {
            QCOMPARE(item.boxCount, row.boxes);
            QCOMPARE(item.correctBox, row.correctBox);
            continue;
        }
        std::set<std::u16string> program;
        for (const QString &answer : item.accepted)
            program.insert(toU16(answer));
        QCOMPARE(program, std::set<std::u16string>(row.accepted.begin(), row.accepted.end()));
    }
}

void TestMarkingFuzz::randomSheets()
{
    const qint64 rounds = environmentNumber("MAVO_FUZZ_ROUNDS", 20000);
    const qint64 seed = environmentNumber("MAVO_FUZZ_SEED", 20270115);
    SeededRandom random{std::uint64_t(seed)};
    AnswerGenerator generate(random);

    // Every accepted string of the paper, for answers typed into the wrong box.
    std::vector<std::u16string> anyAccepted;
    std::map<int, std::set<std::u16string>> acceptedByItem;
    for (const KeyRow &row : paperKey()) {
        anyAccepted.insert(anyAccepted.end(), row.accepted.begin(), row.accepted.end());
        acceptedByItem[row.item] = {row.accepted.begin(), row.accepted.end()};
    }

    // The same sheets also go through the session, as the window's Score
    // button hands them over: marked and shown.
    ExamFixture exam;
    Counts counts;

    for (qint64 round = 0; round < rounds; ++round) {
        AnswerSheet sheet;
        std::map<int, bool> expected;
        std::map<int, QString> typed;
        int expectedTotal = 0;
        // About one sheet in twenty carries a 100,000-character answer.
        const int longItem = random.chance(5) ? random.below(39) + 1 : 0;
        // How well this student knows the paper: totals from 0 to 140.
        const int skill = random.below(101);

        for (const KeyRow &row : paperKey()) {
            bool right = false;
            if (row.boxes == 0) {
                std::u16string text;
                const int kind = random.below(100);
                if (row.item == longItem)
                    text = generate.longText(row.accepted);
                else if (random.chance(skill) || kind < 10)
                    text = random.pick(row.accepted);
                else if (kind < 55)
                    text = generate.nearMiss(random.pick(row.accepted));
                else if (kind < 65)
                    text = random.pick(anyAccepted);
                else if (kind < 70)
                    text.clear();
                else
                    text = generate.mix(random.below(12));

                right = acceptedByItem[row.item].count(text) > 0;
                const QString answer = fromU16(text);
                QCOMPARE(answer.size(), qsizetype(text.size()));
                sheet.setAnswer(ItemNumber(row.item), answer);
                exam.sheet.setAnswer(ItemNumber(row.item), answer);
                typed[row.item] = answer;

                ++counts.typedCases;
                counts.longStrings += text.size() == std::size_t(LongLength);
                counts.withLoneSurrogate += hasLoneSurrogate(text);
                counts.withEmoji += hasEmoji(text);
                for (char16_t sign : Signs)
                    counts.withSign[sign] += text.find(sign) != std::u16string::npos;
            } else {
                // Clicks on the group, each turning one box over; sometimes a
                // student who goes straight for one box.
                std::vector<bool> ticked(std::size_t(row.boxes) + 1, false);
                const bool knows = random.chance(skill);
                const int clicks = knows || random.chance(20) ? 1 : random.below(row.boxes + 3);
                for (int c = 0; c < clicks; ++c) {
                    const int box = knows || random.chance(30) ? row.correctBox : random.below(row.boxes) + 1;
                    ticked[std::size_t(box)] = !ticked[std::size_t(box)];
                    sheet.setTicked(ItemNumber(row.item), box, ticked[std::size_t(box)]);
                }
                for (int box = 1; box <= row.boxes; ++box)
                    exam.sheet.setTicked(ItemNumber(row.item), box, ticked[std::size_t(box)]);

                right = ticked[std::size_t(row.correctBox)];
                for (int box = 1; box <= row.boxes; ++box)
                    right = right && (box == row.correctBox || !ticked[std::size_t(box)]);
                ++counts.tickedCases;
            }
            expected[row.item] = right;
            expectedTotal += right ? row.points : 0;
            ++(right ? counts.rightByItem : counts.wrongByItem)[row.item];
        }

        const Marking marking = mark(exam.key, sheet);
        counts.totals.insert(expectedTotal);
        if (random.chance(30))
            exam.session.start();
        exam.score();

        for (const auto &[item, right] : expected) {
            if (marking.right[ItemNumber(item)] != right || exam.view.markShown(item) != right) {
                QFAIL(qPrintable(u"seed %1, sheet %2, item %3 should be %4; answer %5"_s.arg(seed)
                                     .arg(round)
                                     .arg(item)
                                     .arg(right ? u"right"_s : u"wrong"_s,
                                          typed.count(item) ? describe(typed[item]) : u"(ticks)"_s)));
            }
        }
        if (marking.total != expectedTotal || exam.view.score != expectedTotal) {
            QFAIL(qPrintable(u"seed %1, sheet %2: total %3, shown %4, expected %5"_s.arg(seed)
                                 .arg(round)
                                 .arg(marking.total)
                                 .arg(exam.view.score.value_or(-1))
                                 .arg(expectedTotal)));
        }
    }

    // The generator reached both sides of every item and every hostile kind.
    if (rounds >= 1000) {
        for (const KeyRow &row : paperKey()) {
            QVERIFY2(counts.rightByItem[row.item] * 20 >= rounds, qPrintable(u"item %1"_s.arg(row.item)));
            QVERIFY2(counts.wrongByItem[row.item] * 5 >= rounds, qPrintable(u"item %1"_s.arg(row.item)));
        }
        // Totals across the whole range, full marks and none among them.
        QVERIFY(counts.totals.size() >= 100);
        QVERIFY(counts.totals.count(0) && counts.totals.count(140));
        QVERIFY(counts.longStrings > 0);
        QVERIFY(counts.withLoneSurrogate > 0);
        QVERIFY(counts.withEmoji > 0);
        for (char16_t sign : Signs)
            QVERIFY(counts.withSign[sign] > 0);
    }

    qint64 right = 0;
    for (const auto &[item, n] : counts.rightByItem)
        right += n;
    qInfo().noquote() << u"seed %1: %2 sheets, %3 typed and %4 ticked cases (%5 right), %6 of 100,000 "
                         u"characters, %7 with a lone surrogate, %8 with an emoji, %9 different totals; no disagreement"_s
                             .arg(seed)
                             .arg(rounds)
                             .arg(counts.typedCases)
                             .arg(counts.tickedCases)
                             .arg(right)
                             .arg(counts.longStrings)
                             .arg(counts.withLoneSurrogate)
                             .arg(counts.withEmoji)
                             .arg(counts.totals.size());
}

QTEST_GUILESS_MAIN(TestMarkingFuzz)
#include "tst_markingfuzz.moc"
