// The help document: its sections in order, its width, and a file list that
// states what the files really are.

#include "helpdocument.h"
#include "helpfacts.h"
#include "installation.h"
#include "textcells.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

ListedFile file(const QString &name, qint64 bytes, const QDateTime &modified)
{
    ListedFile listed;
    listed.name = name;
    listed.bytes = bytes;
    listed.modified = modified;
    return listed;
}

// An installation as a user's machine might have it.
Installation sample()
{
    const QDateTime day(QDate(2024, 3, 9), QTime(12, 0));
    Installation in;
    in.programFolder = u"/usr/lib/mavo/"_s;
    in.dataFolder = u"/usr/share/mavo/"_s;
    in.libraryFolder = u"/usr/lib/x86_64-linux-gnu/"_s;
    in.paper = file(u"00Mavo.dat"_s, 20361, day);
    in.controlLibraries = {file(u"libQt6Multimedia.so.6.4.2"_s, 866000, day),
                           file(u"libQt6Widgets.so.6.4.2"_s, 7460000, day),
                           file(u"libQt6WebEngineWidgets.so.6.4.2"_s, 134000, day)};
    in.program = file(u"mavo"_s, 7479320, day);
    in.chime = file(u"Zikan.wav"_s, 194084, day);
    in.runtimeLibraries = {file(u"libQt6Core.so.6.4.2"_s, 5169000, day),
                           file(u"libQt6Gui.so.6.4.2"_s, 7417000, day),
                           file(u"libQt6WebEngineCore.so.6.4.2"_s, 154781000, day)};
    return in;
}

} // namespace

class TestHelpDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sectionsInOrder();
    void titleAndMarkers();
    void noLineWiderThanTheBox();
    void installationSaysWhereItRuns_data();
    void installationSaysWhereItRuns();
    void longFolderWrapsInTheBox();
    void particularsSpacedAlike();
    void fileListInOrder();
    void missingFileSaysSo();
    void sizesAndDates_data();
    void sizesAndDates();
    void statesTheRealFiles();
};

void TestHelpDocument::initTestCase()
{
    // Dates are shown in local time: pin it.
    qputenv("TZ", "Asia/Tokyo");
}

void TestHelpDocument::sectionsInOrder()
{
    const QStringList lines = HelpDocument::lines(sample());
    const QStringList headings{u"★はじめに"_s, u"【梱包ファイル】"_s, u"★同梱包ファイルについて"_s,
                               u"※補足"_s, u"★学習手順"_s};
    qsizetype previous = -1;
    for (const QString &heading : headings) {
        const qsizetype at = lines.indexOf(heading);
        QVERIFY2(at > previous, qPrintable(heading));
        previous = at;
    }
    // The three study steps, in order, under the last heading.
    const QStringList steps = lines.mid(lines.indexOf(u"★学習手順"_s));
    const QStringList said{u"「スタート」ボタンをクリックする。"_s,
                           u"問題の解答を選んでチェックボックスをクリックする。"_s,
                           u"制限時間がくるか、全て解答し終わったら「得点」ボタンをクリックする。"_s};
    qsizetype step = 0;
    for (const QString &line : steps) {
        if (step < said.size() && line.contains(said.at(step)))
            ++step;
    }
    QCOMPARE(step, said.size());
}

void TestHelpDocument::titleAndMarkers()
{
    const QStringList lines = HelpDocument::lines(sample());
    // An empty-looking line of full-width spaces, the title four full-width
    // spaces in, then two empty lines.
    QVERIFY(!lines.at(0).isEmpty());
    QCOMPARE(lines.at(0), QString(lines.at(0).size(), QChar(0x3000)));
    QCOMPARE(lines.at(1), u"　　　　○○○○○　ソフトの説明　○○○○○"_s);
    QCOMPARE(lines.at(2), QString());
    QCOMPARE(lines.at(3), QString());
    // The help text marks itself as the file being read.
    QVERIFY(lines.contains(u"　・Mavo.txt　　　　　　　　　　　　　（いま読んでるファイル)"_s));
    // Indents are full-width spaces, never tabs or half-width spaces.
    for (const QString &line : lines) {
        QVERIFY2(!line.startsWith(u' ') && !line.contains(u'\t'), qPrintable(line));
    }
}

void TestHelpDocument::noLineWiderThanTheBox()
{
    // With the real files of this build too: their sizes are the widest text.
    const Installation real = Installation::read(QStringLiteral(MAVO_BUILD_PROGRAM), QStringLiteral(MAVO_BUILD_DATA_DIR), false);
    for (const Installation &in : {sample(), real}) {
        for (const QString &line : HelpDocument::lines(in))
            QVERIFY2(halfWidthCells(line) <= 83, qPrintable(u"%1 cells: %2"_s.arg(halfWidthCells(line)).arg(line)));
    }
}

void TestHelpDocument::installationSaysWhereItRuns_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QStringList>("said");    // lines the section holds
    QTest::addColumn<QStringList>("notSaid"); // lines it must not hold

    const QString menu = u"　始めるときは、アプリケーションのメニューから「数学 模擬試験」を選ぶか、"_s;
    QTest::newRow("installed under /usr")
            << true << u"/usr/lib/mavo/"_s << u"/usr/share/mavo/"_s
            << QStringList{u"　このソフトは次のフォルダにインストールされています。"_s,
                           u"　　　/usr/lib/mavo/"_s, u"　　　/usr/share/mavo/"_s, menu}
            << QStringList{u"　このソフトはインストールされていません。ソースから組み立てたまま、"_s};
    QTest::newRow("installed in a home folder")
            << true << u"/home/student/.local/lib/mavo/"_s << u"/home/student/.local/share/mavo/"_s
            << QStringList{u"　　　/home/student/.local/lib/mavo/"_s,
                           u"　　　/home/student/.local/share/mavo/"_s}
            << QStringList{u"　　　/usr/lib/mavo/"_s};
    QTest::newRow("run from its build tree")
            << false << u"/src/mavo/build/app/"_s << u"/src/mavo/build/content/"_s
            << QStringList{u"　このソフトはインストールされていません。ソースから組み立てたまま、"_s,
                           u"　　　/src/mavo/build/app/"_s, u"　　　/src/mavo/build/content/"_s,
                           u"　　　/src/mavo/build/app/mavo"_s,
                           u"　　　sudo cmake --install . --prefix /usr"_s}
            << QStringList{u"　このソフトは次のフォルダにインストールされています。"_s, menu};
}

void TestHelpDocument::installationSaysWhereItRuns()
{
    QFETCH(bool, installed);
    QFETCH(QString, programFolder);
    QFETCH(QString, dataFolder);
    QFETCH(QStringList, said);
    QFETCH(QStringList, notSaid);

    Installation in = sample();
    in.installed = installed;
    in.programFolder = programFolder;
    in.dataFolder = dataFolder;
    const QStringList lines = HelpDocument::lines(in);
    const QStringList section = lines.mid(lines.indexOf(u"★同梱包ファイルについて"_s),
                                          lines.indexOf(u"※補足"_s) - lines.indexOf(u"★同梱包ファイルについて"_s));
    for (const QString &line : said)
        QVERIFY2(section.contains(line), qPrintable(line));
    for (const QString &line : notSaid)
        QVERIFY2(!section.contains(line), qPrintable(line));
}

void TestHelpDocument::longFolderWrapsInTheBox()
{
    // A folder name of 94 characters: every line stays within the box, and
    // the folder's lines read back as the folder.
    Installation in = sample();
    in.programFolder = u"/home/student/"_s + QString(80, u'x') + u"/lib/mavo/"_s;
    in.dataFolder = u"/home/学生/"_s + QString(30, u'問') + u"/share/mavo/"_s;
    const QStringList lines = HelpDocument::lines(in);
    for (const QString &line : lines)
        QVERIFY2(halfWidthCells(line) <= 83, qPrintable(u"%1 cells: %2"_s.arg(halfWidthCells(line)).arg(line)));

    for (const QString &folder : {in.programFolder, in.dataFolder}) {
        const auto starts = std::find_if(lines.begin(), lines.end(), [&folder](const QString &line) {
            return line.startsWith(u"　　　/"_s) && folder.startsWith(line.mid(3));
        });
        QVERIFY2(starts != lines.end(), qPrintable(folder));
        const qsizetype first = starts - lines.begin();
        QVERIFY2(lines.at(first).mid(3) != folder, "the long folder stands on one line");
        QString joined;
        for (qsizetype i = first; i < lines.size() && lines.at(i).startsWith(u"　　　"_s) && joined.size() < folder.size(); ++i)
            joined += lines.at(i).mid(3);
        QCOMPARE(joined, folder);
    }
}

void TestHelpDocument::particularsSpacedAlike()
{
    // Every particular has a full-width space between its label and its value.
    const QStringList lines = HelpDocument::lines(sample());
    for (const QString &label : {u"【ソフト名】"_s, u"【バージョン】"_s, u"【動作環境】"_s}) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&label](const QString &l) { return l.startsWith(label); });
        QVERIFY2(line != lines.end(), qPrintable(label));
        QVERIFY2(line->mid(label.size()).startsWith(u'　'), qPrintable(*line));
    }
    QVERIFY(lines.contains(u"【バージョン】　" MAVO_VERSION ""_s));
}

void TestHelpDocument::fileListInOrder()
{
    const QList<StatedFile> files = statedFiles(HelpDocument::lines(sample()));
    QStringList names;
    for (const StatedFile &stated : files)
        names << stated.name;
    QCOMPARE(names, (QStringList{u"00Mavo.dat"_s, u"libQt6Multimedia.so.6.4.2"_s, u"libQt6Widgets.so.6.4.2"_s,
                                 u"libQt6WebEngineWidgets.so.6.4.2"_s, u"mavo"_s, u"Zikan.wav"_s,
                                 u"libQt6Core.so.6.4.2"_s, u"libQt6Gui.so.6.4.2"_s,
                                 u"libQt6WebEngineCore.so.6.4.2"_s}));
    QCOMPARE(files.at(4).kilobytes, 7305);
    QCOMPARE(files.at(4).date, u"24/03/09"_s);
    // The folders the files are in.
    const QStringList lines = HelpDocument::lines(sample());
    for (const QString &folder : {u"/usr/lib/mavo/"_s, u"/usr/share/mavo/"_s, u"/usr/lib/x86_64-linux-gnu/"_s})
        QVERIFY2(lines.contains(u"　　　"_s + folder), qPrintable(folder));
}

void TestHelpDocument::missingFileSaysSo()
{
    Installation in = sample();
    in.chime = ListedFile{u"Zikan.wav"_s, -1, {}};
    const QStringList lines = HelpDocument::lines(in);
    const auto chimeLine = std::find_if(lines.begin(), lines.end(),
                                        [](const QString &line) { return line.startsWith(u"　・Zikan.wav"); });
    QVERIFY(chimeLine != lines.end());
    QVERIFY(chimeLine->contains(u"（見つかりません）"));
}

void TestHelpDocument::sizesAndDates_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("size");
    QTest::newRow("empty file") << qint64(0) << u"0KB"_s;
    QTest::newRow("one byte rounds up") << qint64(1) << u"1KB"_s;
    QTest::newRow("exactly 1 KB") << qint64(1024) << u"1KB"_s;
    QTest::newRow("one byte over") << qint64(1025) << u"2KB"_s;
    QTest::newRow("large library") << qint64(154781000) << u"151154KB"_s;
}

void TestHelpDocument::sizesAndDates()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, size);
    QCOMPARE(HelpDocument::sizeInKilobytes(bytes), size);
    // The date as the local calendar has it: late on 31 December in UTC is
    // already the new year in Tokyo.
    const QDateTime lateUtc(QDate(2023, 12, 31), QTime(20, 0), Qt::UTC);
    QCOMPARE(HelpDocument::shortDate(lateUtc), u"24/01/01"_s);
}

void TestHelpDocument::statesTheRealFiles()
{
    // The program in the build tree, its chime, its paper and the libraries
    // this process really uses: each listed file is there with the size and
    // the date the document gives.
    const Installation real = Installation::read(QStringLiteral(MAVO_BUILD_PROGRAM), QStringLiteral(MAVO_BUILD_DATA_DIR), false);
    const QList<StatedFile> files = statedFiles(HelpDocument::lines(real));
    QCOMPARE(files.size(), 9);
    const QStringList folders{real.programFolder, real.dataFolder, real.libraryFolder};
    verifyStatedFiles(files, folders);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(real.program.name, u"mavo"_s);
    QVERIFY(real.libraryFolder.startsWith(u'/'));
}

int main(int argc, char *argv[])
{
    // Reading the libraries' particulars may load the web engine, which wants
    // this set before the application exists, as the program sets it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication app(argc, argv);
    TestHelpDocument test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_helpdocument.moc"
