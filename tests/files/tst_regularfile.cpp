// Reading a file the page names in the paper's folder, or the paper or the
// chime wherever they lie: what is read, and what the one line about a
// refusal says it is.

#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include <QHash>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Files whose size the program is told smaller than it is, by inode: as a
// file that someone appends to right after its size was read would be.
QHash<ino_t, off_t> g_claimedSizes;

// Bytes this process has read from files so far.
qint64 bytesRead()
{
    QFile io(u"/proc/self/io"_s);
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return -1;
}

} // namespace

// The program's fstat(), as this test links it: the kernel's answer, but
// for the size of a file that grows.
extern "C" int fstat(int fd, struct stat *status)
{
    const int result = int(::syscall(SYS_fstat, fd, status));
    if (result == 0) {
        const auto claimed = g_claimedSizes.constFind(status->st_ino);
        if (claimed != g_claimedSizes.cend())
            status->st_size = *claimed;
    }
    return result;
}

class TestPaperFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readInFolder_data();
    void readInFolder();
    void readRegularFile_data();
    void readRegularFile();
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
    QVERIFY(QFile::link(u"/proc/self/pagemap"_s, root.filePath(u"paper/pagemap.gif"_s)));
    QVERIFY(::mkfifo(QFile::encodeName(root.filePath(u"paper/pipe.gif"_s)).constData(), 0600) == 0);
    QFile large(root.filePath(u"paper/large.gif"_s));
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(RegularFileSizeLimit + 1));
    // Files of 500 bytes and of 3 MB that claim 10 bytes, as they did when
    // their size was read.
    g_claimedSizes.clear();
    for (const auto &[name, size] : {std::pair(u"paper/grown.txt"_s, 500), std::pair(u"paper/grownlarge.txt"_s, 3 << 20)}) {
        QVERIFY(write(name, QByteArray(size, 'g')));
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(root.filePath(name)).constData(), &status), 0);
        g_claimedSizes.insert(status.st_ino, 10);
    }
    m_folder = QDir(root.filePath(u"paper"_s)).canonicalPath();
}

void TestPaperFile::readInFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ReadFile::Trouble>("trouble");
    QTest::addColumn<QString>("read"); // the contents when read; the problem otherwise

    using T = ReadFile::Trouble;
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
    QTest::newRow("link to a file of the system's") << u"pagemap.gif"_s << T::Outside << u"lies outside the folder"_s;
    QTest::newRow("up with ..") << u"../outside.txt"_s << T::Outside << u"lies outside the folder"_s;
    QTest::newRow("link leading out") << u"link.txt"_s << T::Outside << u"lies outside the folder"_s;
}

void TestPaperFile::readInFolder()
{
    QFETCH(QString, name);
    QFETCH(ReadFile::Trouble, trouble);
    QFETCH(QString, read);

    const ReadFile opened = ::readInFolder(m_folder, name);
    QCOMPARE(opened.trouble, trouble);
    if (trouble == ReadFile::Trouble::None) {
        QCOMPARE(QString::fromUtf8(opened.bytes), read);
    } else {
        QVERIFY(opened.bytes.isEmpty());
        QVERIFY2(opened.problem.startsWith(read), qPrintable(opened.problem));
    }
}

void TestPaperFile::readRegularFile_data()
{
    QTest::addColumn<QString>("path"); // below the test's folder, or absolute
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<ReadFile::Trouble>("trouble");
    QTest::addColumn<QString>("read"); // the contents when read; the problem otherwise

    using T = ReadFile::Trouble;
    QTest::newRow("a file") << u"paper/sub/below.txt"_s << qint64(100) << T::None << u"below"_s;
    QTest::newRow("just at the limit") << u"paper/sub/below.txt"_s << qint64(5) << T::None << u"below"_s;
    QTest::newRow("one byte over") << u"paper/sub/below.txt"_s << qint64(4) << T::TooLarge
                                    << u"is 5 bytes, more than the 4 bytes the program reads"_s;
    // Files that say they are empty and may never end.
    QTest::newRow("a link to /proc/self/pagemap") << u"paper/pagemap.gif"_s << RegularFileSizeLimit << T::NotAFile
                                                  << u"is one of the system's own files"_s;
    QTest::newRow("/proc/self/pagemap itself") << u"/proc/self/pagemap"_s << RegularFileSizeLimit << T::NotAFile
                                               << u"is one of the system's own files"_s;
    QTest::newRow("a file of /sys") << u"/sys/kernel/mm/transparent_hugepage/enabled"_s << RegularFileSizeLimit
                                    << T::NotAFile << u"is one of the system's own files"_s;
    QTest::newRow("a device") << u"/dev/zero"_s << RegularFileSizeLimit << T::NotAFile << u"is a device"_s;
    // Files that grew after their size was read: read whole within the
    // limit, refused past it, having read no more than the limit and a byte.
    QTest::newRow("grown, within the limit") << u"paper/grown.txt"_s << qint64(1000) << T::None << QString(500, u'g');
    QTest::newRow("grown past the limit") << u"paper/grownlarge.txt"_s << qint64(1000) << T::TooLarge
                                          << u"is more than the 1000 bytes the program reads"_s;
}

void TestPaperFile::readRegularFile()
{
    QFETCH(QString, path);
    QFETCH(qint64, limit);
    QFETCH(ReadFile::Trouble, trouble);
    QFETCH(QString, read);

    const QString full = path.startsWith(u'/') ? path : m_dir->filePath(path);
    if (!QFileInfo::exists(full))
        QSKIP("this machine has no such file");
    const qint64 before = bytesRead();
    const ReadFile file = ::readRegularFile(full, limit);
    // What reading /proc/self/io itself adds is a few hundred bytes.
    const qint64 taken = bytesRead() - before;
    QVERIFY2(before >= 0 && taken <= limit + 1 + 4096, qPrintable(u"%1 bytes read"_s.arg(taken)));
    QCOMPARE(file.trouble, trouble);
    if (trouble == ReadFile::Trouble::None)
        QCOMPARE(QString::fromUtf8(file.bytes), read);
    else
        QVERIFY2(file.problem.startsWith(read), qPrintable(file.problem));
}

void TestPaperFile::unreadableFolderIsUnreadable()
{
    if (::geteuid() == 0)
        QSKIP("Folder permissions do not hold for root.");
    QVERIFY(QFile::setPermissions(m_folder + u"/sub"_s, QFile::WriteOwner));
    const ReadFile opened = ::readInFolder(m_folder, u"sub/below.txt"_s);
    QFile::setPermissions(m_folder + u"/sub"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(opened.trouble, ReadFile::Trouble::Unreadable);
    QVERIFY2(opened.problem.startsWith(u"cannot be read (Permission denied)"_s), qPrintable(opened.problem));
}

QTEST_APPLESS_MAIN(TestPaperFile)
#include "tst_regularfile.moc"
