// What `cmake --install` and the Debian package put on a machine: exactly
// the program and its chime in lib/mavo with a launcher in bin, the data
// folder the installed program reads, the desktop entry and its icon, and a
// help text that states the installed files as they are. Everything goes to
// scratch folders.

#include "helpfacts.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString Prefix = QStringLiteral(MAVO_PREFIX);

// The files under the prefix, relative to it, as an installation must hold them.
QStringList promisedFiles()
{
    return {
            u"bin/mavo"_s,
            u"lib/mavo/Zikan.wav"_s,
            u"lib/mavo/mavo"_s,
            u"share/applications/mavo.desktop"_s,
            u"share/icons/hicolor/32x32/apps/mavo.png"_s,
            u"share/mavo/00Mavo.dat"_s,
            u"share/mavo/Mavo.txt"_s,
            u"share/mavo/figure1.gif"_s,
            u"share/mavo/figure2.gif"_s,
    };
}

struct Run
{
    int exitCode;
    QByteArray output;
};

Run run(const QString &program, const QStringList &arguments, const QString &destDir = {})
{
    QProcess process;
    if (!destDir.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DESTDIR"_s, destDir);
        process.setProcessEnvironment(environment);
    }
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(240000))
        return {-1, "timed out"};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

// Every file and link under root, relative to root, sorted.
QStringList filesUnder(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

class TestInstallation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installsWhatItPromises();
    void launcherStartsTheInstalledProgram();
    void programReadsTheInstalledData();
    void desktopEntry();
    void helpTextStatesTheInstalledFiles();
    void refusesAnotherPrefix();
    void packageHoldsTheSameFiles();

private:
    QTemporaryDir m_root;
    QString m_prefix; // the prefix inside the scratch root
};

void TestInstallation::initTestCase()
{
    QVERIFY(m_root.isValid());
    const Run install = run(QStringLiteral(CMAKE_COMMAND_PATH), {u"--install"_s, QStringLiteral(MAVO_BUILD_DIR)},
                            m_root.path());
    QVERIFY2(install.exitCode == 0, install.output.constData());
    m_prefix = m_root.path() + Prefix;
}

void TestInstallation::installsWhatItPromises()
{
    // Nothing else anywhere under the scratch root.
    QStringList promised;
    for (const QString &file : promisedFiles())
        promised << Prefix.mid(1) + u'/' + file;
    QCOMPARE(filesUnder(m_root.path()), promised);
    const QFileInfo program(m_prefix + u"/lib/mavo/mavo"_s);
    QVERIFY(program.isExecutable());
    // The chime lies beside the program, where the program looks for it.
    QVERIFY(QFileInfo(program.absolutePath() + u"/Zikan.wav"_s).size() > 0);
}

void TestInstallation::launcherStartsTheInstalledProgram()
{
    const QFileInfo launcher(m_prefix + u"/bin/mavo"_s);
    QVERIFY(launcher.isSymLink());
    QCOMPARE(launcher.symLinkTarget(), QFileInfo(m_prefix + u"/lib/mavo/mavo"_s).absoluteFilePath());
    QVERIFY(launcher.isExecutable());
    // Relative, so it holds wherever the tree is unpacked.
    const QByteArray link = QFile::encodeName(launcher.filePath());
    char target[256] = {};
    QVERIFY(readlink(link.constData(), target, sizeof target - 1) > 0);
    QCOMPARE(QByteArray(target), QByteArray("../lib/mavo/mavo"));
}

namespace {

// What the installed program at program writes in its first seconds, off
// screen; it is stopped after that.
QString firstWords(const QString &program)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    run.setProcessEnvironment(environment);
    run.start(program, {});
    if (!run.waitForStarted())
        return u"did not start"_s;
    run.waitForFinished(8000);
    const bool stillRunning = run.state() == QProcess::Running;
    run.kill();
    run.waitForFinished();
    return QString::fromLocal8Bit(run.readAllStandardError()) + (stillRunning ? QString() : u"(ended)"_s);
}

} // namespace

void TestInstallation::programReadsTheInstalledData()
{
    // Unpacked under a folder other than the one it was configured for, the
    // installed program still finds its paper: it looks for its data beside
    // its own folder, not at a path compiled into it.
    for (const QString &file : {u"00Mavo.dat"_s, u"figure1.gif"_s, u"figure2.gif"_s})
        QVERIFY2(QFileInfo(m_prefix + u"/share/mavo/"_s + file).size() > 0, qPrintable(file));
    const QString program = m_prefix + u"/lib/mavo/mavo"_s;
    const QString words = firstWords(program);
    QVERIFY2(!words.contains(u"question paper"_s) && !words.contains(u"(ended)"_s), qPrintable(words));

    // Without its data folder it says so: the paper is looked for there.
    const QString data = m_prefix + u"/share/mavo"_s;
    QVERIFY(QDir().rename(data, data + u".away"_s));
    const QString without = firstWords(program);
    QVERIFY(QDir().rename(data + u".away"_s, data));
    QVERIFY2(without.contains(u"cannot read the question paper"_s) && without.contains(data),
             qPrintable(without));
}

void TestInstallation::desktopEntry()
{
    QFile entry(m_prefix + u"/share/applications/mavo.desktop"_s);
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    QCOMPARE(lines.first(), u"[Desktop Entry]"_s);
    QVERIFY(lines.contains(u"Type=Application"_s));
    QVERIFY(lines.contains(u"Name=数学 模擬試験"_s));
    QVERIFY(lines.contains(u"Exec=%1/bin/mavo"_s.arg(Prefix)));
    QVERIFY(lines.contains(u"Icon=mavo"_s));
    QVERIFY(lines.contains(u"Terminal=false"_s));

    QImageReader icon(m_prefix + u"/share/icons/hicolor/32x32/apps/mavo.png"_s);
    QCOMPARE(icon.format(), QByteArray("png"));
    QCOMPARE(icon.size(), QSize(32, 32));
}

void TestInstallation::helpTextStatesTheInstalledFiles()
{
    QFile help(m_prefix + u"/share/mavo/Mavo.txt"_s);
    QVERIFY(help.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(help.readAll()).split(u'\n');
    QVERIFY(lines.contains(u"★学習手順"_s));
    // The folders as installed.
    QVERIFY(lines.contains(u"　　　%1/lib/mavo/"_s.arg(Prefix)));
    QVERIFY(lines.contains(u"　　　%1/"_s.arg(QStringLiteral(MAVO_INSTALL_FULL_DATA_DIR))));

    // Each file of the installation with the size and date stated; the
    // libraries as this machine has them.
    const QList<StatedFile> files = statedFiles(lines);
    QCOMPARE(files.size(), 9);
    const QStringList installed{m_prefix + u"/lib/mavo/"_s, m_prefix + u"/share/mavo/"_s};
    const QRegularExpression folderLine(u"^　　　(/\\S+/)$"_s);
    QStringList folders = installed;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = folderLine.match(line);
        if (match.hasMatch() && !match.captured(1).startsWith(Prefix + u"/"_s))
            folders << match.captured(1);
    }
    verifyStatedFiles(files, folders);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(files.at(4).name, u"mavo"_s);
}

void TestInstallation::refusesAnotherPrefix()
{
    // The installed program would look for its data under the configured
    // prefix: installing elsewhere is refused and writes nothing.
    QTemporaryDir elsewhere;
    const Run install = run(QStringLiteral(CMAKE_COMMAND_PATH),
                            {u"--install"_s, QStringLiteral(MAVO_BUILD_DIR), u"--prefix"_s, elsewhere.path()});
    QVERIFY(install.exitCode != 0);
    QVERIFY2(install.output.contains("CMAKE_INSTALL_PREFIX"), install.output.constData());
    QCOMPARE(filesUnder(elsewhere.path()), QStringList());
}

void TestInstallation::packageHoldsTheSameFiles()
{
    QTemporaryDir out;
    // Uncompressed: the file list and the dependencies are what is checked.
    const Run pack = run(QStringLiteral(CPACK_COMMAND_PATH),
                         {u"-G"_s, u"DEB"_s, u"--config"_s, QStringLiteral(MAVO_BUILD_DIR "/CPackConfig.cmake"),
                          u"-B"_s, out.path(), u"-D"_s, u"CPACK_DEBIAN_COMPRESSION_TYPE=none"_s});
    QVERIFY2(pack.exitCode == 0, pack.output.constData());
    const QString deb = out.path() + u'/' + QStringLiteral(MAVO_PACKAGE_FILE);
    QVERIFY2(QFileInfo::exists(deb), qPrintable(deb));

    const Run contents = run(u"dpkg-deb"_s, {u"--contents"_s, deb});
    QCOMPARE(contents.exitCode, 0);
    QStringList packaged;
    for (const QByteArray &line : contents.output.split('\n')) {
        if (line.isEmpty() || line.startsWith('d'))
            continue;
        QString path = QString::fromUtf8(line.mid(line.indexOf(" ./") + 2));
        path = path.section(u" -> "_s, 0, 0);
        packaged << path;
    }
    packaged.sort();
    QStringList promised;
    for (const QString &file : promisedFiles())
        promised << Prefix + u'/' + file;
    QCOMPARE(packaged, promised);

    // Dependencies found from the libraries the program links, and the face
    // it finds through fontconfig.
    const Run depends = run(u"dpkg-deb"_s, {u"--field"_s, deb, u"Depends"_s});
    QCOMPARE(depends.exitCode, 0);
    QStringList packages;
    for (const QByteArray &dependency : depends.output.trimmed().split(','))
        packages << QString::fromUtf8(dependency.trimmed()).section(u' ', 0, 0);
    for (const QString &needed : {u"libc6"_s, u"libqt6core6"_s, u"libqt6gui6"_s, u"libqt6widgets6"_s,
                                  u"libqt6multimedia6"_s, u"libqt6webenginewidgets6"_s,
                                  u"libqt6webenginecore6"_s, u"libqt6webchannel6"_s, u"fonts-ipafont-gothic"_s})
        QVERIFY2(packages.contains(needed), qPrintable(needed + u" missing from "_s + packages.join(u", ")));
}

QTEST_GUILESS_MAIN(TestInstallation)
#include "tst_installation.moc"
