// Where the program finds its files: the data folder from the program's own
// folder, whatever prefix it was installed under, each folder with exactly
// one trailing slash.

#include "programfiles.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestProgramFolders : public QObject
{
    Q_OBJECT

private slots:
    void trailingSlash_data();
    void trailingSlash();
    void dataFoundFromTheProgram_data();
    void dataFoundFromTheProgram();
};

void TestProgramFolders::trailingSlash_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");

    QTest::newRow("folder without slash") << u"/opt/mavo"_s << u"/opt/mavo/"_s;
    QTest::newRow("folder with slash") << u"/opt/mavo/"_s << u"/opt/mavo/"_s;
    // Root already ends in a slash, so it stays "/" and never becomes "//".
    QTest::newRow("root") << u"/"_s << u"/"_s;
}

void TestProgramFolders::trailingSlash()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    // Each folder must end in exactly one slash so that the file names in dataFoundFromTheProgram
    // can be joined by plain concatenation.
    QCOMPARE(withTrailingSlash(folder), expected);
}

void TestProgramFolders::dataFoundFromTheProgram_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("dataFromProgram");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("data");

    // A relative data path is resolved against the program folder and normalised: /usr/lib/mavo
    // with ../../share/mavo gives /usr/share/mavo/.
    QTest::newRow("installed under /usr")
            << u"/usr/lib/mavo"_s << u"../../share/mavo"_s << u"/usr/lib/mavo/"_s << u"/usr/share/mavo/"_s;
    QTest::newRow("installed under a home folder")
            << u"/home/student/.local/lib/mavo/"_s << u"../../share/mavo"_s
            << u"/home/student/.local/lib/mavo/"_s << u"/home/student/.local/share/mavo/"_s;
    // In the build tree the data lies one level up, beside the app folder, rather than in share.
    QTest::newRow("the build tree") << u"/src/mavo/build/app"_s << u"../content"_s
                                    << u"/src/mavo/build/app/"_s << u"/src/mavo/build/content/"_s;
    // An absolute data path ignores the program folder and is used as it stands, with the slash
    // added.
    QTest::newRow("an absolute data folder")
            << u"/opt/mavo/bin"_s << u"/srv/papers"_s << u"/opt/mavo/bin/"_s << u"/srv/papers/"_s;
    // Spaces and non-ASCII names pass through unchanged; only the "..", the missing slash and the
    // data path are worked on.
    QTest::newRow("a folder name with spaces and kana")
            << u"/home/学生/my apps/lib/mavo"_s << u"../../share/mavo"_s
            << u"/home/学生/my apps/lib/mavo/"_s << u"/home/学生/my apps/share/mavo/"_s;
}

void TestProgramFolders::dataFoundFromTheProgram()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, dataFromProgram);
    QFETCH(QString, program);
    QFETCH(QString, data);

    // The program folder is given without a trailing slash in most rows, so this also checks that
    // beside adds it.
    const ProgramFolders folders = ProgramFolders::beside(programFolder, dataFromProgram);
    QCOMPARE(folders.program, program);
    QCOMPARE(folders.data, data);
    // The paper is looked for in the data folder, but the chime in the program folder; the two
    // must not be swapped.
    QCOMPARE(folders.paper(), data + u"00Mavo.dat"_s);
    QCOMPARE(folders.chime(), program + u"Zikan.wav"_s);
}

QTEST_GUILESS_MAIN(TestProgramFolders)
#include "tst_programfolders.moc"
