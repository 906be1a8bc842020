// Opening a file the page names in the paper's folder: what is read, and
// what the one line about a refusal says it is.

#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestPaperFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void openInFolder_data();
    void openInFolder();
    void unreadableFolderIsUnreadable();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder; // the paper's folder, canonical
};

void TestPaperFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QDir root(m_dir->path());
    const auto write = [&root](const QString &name, const QByteArray &contents) {
        QFile file(root.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    };
    QVERIFY(root.mkpath(u"paper/sub"_s));
    QVERIFY(write(u"paper/figure1.gif"_s, "GIF89a") && write(u"paper/sub/below.txt"_s, "below")
            && write(u"outside.txt"_s, "outside"));
    QVERIFY(QFile::link(u"figure1.gif"_s, root.filePath(u"paper/same.gif"_s)));
    QVERIFY(QFile::link(root.filePath(u"outside.txt"_s), root.filePath(u"paper/link.txt"_s)));
    QVERIFY(::mkfifo(QFile::encodeName(root.filePath(u"paper/pipe.gif"_s)).constData(), 0600) == 0);
    QFile large(root.filePath(u"paper/large.gif"_s));
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(RegularFileSizeLimit + 1));
    m_folder = QDir(root.filePath(u"paper"_s)).canonicalPath();
}

void TestPaperFile::openInFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<OpenedFile::Trouble>("trouble");
    QTest::addColumn<QString>("read"); // the contents when read; the problem otherwise

    using T = OpenedFile::Trouble;
    QTest::newRow("beside the paper") << u"figure1.gif"_s << T::None << u"GIF89a"_s;
    QTest::newRow("in a folder below") << u"sub/below.txt"_s << T::None << u"below"_s;
    QTest::newRow("doubled slash") << u"sub//below.txt"_s << T::None << u"below"_s;
    QTest::newRow("link inside") << u"same.gif"_s << T::None << u"GIF89a"_s;
    QTest::newRow("missing") << u"figure9.gif"_s << T::Missing << u"is missing"_s;
    QTest::newRow("missing in a missing folder") << u"none/figure9.gif"_s << T::Missing << u"is missing"_s;
    QTest::newRow("name with a NUL") << QString(u"figure1.gif\0x"_s) << T::Missing << u"is missing"_s;
    QTest::newRow("a folder below, by name") << u"sub"_s << T::NotAFile << u"is a folder, not a file"_s;
    QTest::newRow("a folder below, with a slash") << u"sub/"_s << T::NotAFile << u"is a folder, not a file"_s;
    QTest::newRow("named pipe") << u"pipe.gif"_s << T::NotAFile << u"is a named pipe, not a file"_s;
    QTest::newRow("larger than the limit") << u"large.gif"_s << T::TooLarge << u"is 16 MB, more than the 16 MB"_s;
    QTest::newRow("up with ..") << u"../outside.txt"_s << T::Outside << u"lies outside the folder"_s;
    QTest::newRow("link leading out") << u"link.txt"_s << T::Outside << u"lies outside the folder"_s;
}

void TestPaperFile::openInFolder()
{
    QFETCH(QString, name);
    QFETCH(OpenedFile::Trouble, trouble);
    QFETCH(QString, read);

    const OpenedFile opened = ::openInFolder(m_folder, name);
    QCOMPARE(opened.trouble, trouble);
    if (trouble == OpenedFile::Trouble::None) {
        QVERIFY(opened.file && opened.file->isOpen());
        QCOMPARE(QString::fromUtf8(opened.file->readAll()), read);
    } else {
        QVERIFY(!opened.file);
        QVERIFY2(opened.problem.startsWith(read), qPrintable(opened.problem));
    }
}

void TestPaperFile::unreadableFolderIsUnreadable()
{
    if (::geteuid() == 0)
        QSKIP("Folder permissions do not hold for root.");
    QVERIFY(QFile::setPermissions(m_folder + u"/sub"_s, QFile::WriteOwner));
    const OpenedFile opened = ::openInFolder(m_folder, u"sub/below.txt"_s);
    QFile::setPermissions(m_folder + u"/sub"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(opened.trouble, OpenedFile::Trouble::Unreadable);
    QVERIFY2(opened.problem.startsWith(u"cannot be read (Permission denied)"_s), qPrintable(opened.problem));
}

QTEST_APPLESS_MAIN(TestPaperFile)
#include "tst_regularfile.moc"
