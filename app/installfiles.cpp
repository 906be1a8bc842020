// Build step: writes the files an installation carries besides the program.
//
//   mavo_installfiles help-text OUT PROGRAM DATA SHOWN_PROGRAM_DIR SHOWN_DATA_DIR
//       the help document for PROGRAM with the paper in DATA, naming the
//       folders as they will be once installed
//   mavo_installfiles icon ICO PNG
//       the finest 32 x 32 image of the icon file, as PNG

#include "controlparts.h"
#include "helpdocument.h"
#include "installation.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTextStream>

namespace {

int writeHelpText(const QStringList &args)
{
    Installation installation = Installation::read(args.at(1), args.at(2));
    installation.programFolder = withTrailingSlash(args.at(3));
    installation.dataFolder = withTrailingSlash(args.at(4));

    QFile out(args.at(0));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "cannot write " << args.at(0) << ": " << out.errorString() << '\n';
        return 1;
    }
    out.write((HelpDocument::text(installation) + u'\n').toUtf8());
    return out.error() == QFileDevice::NoError ? 0 : 1;
}

int writeIcon(const QStringList &args)
{
    const QImage finest = finestIconImage(args.at(0), QSize(32, 32));
    if (finest.isNull() || !finest.save(args.at(1), "PNG")) {
        QTextStream(stderr) << "cannot make a 32 x 32 PNG of " << args.at(0) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Reading the libraries' particulars may load the web engine, which wants
    // this set before the application exists, as the program sets it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == u"help-text" && args.size() == 5)
        return writeHelpText(args);
    if (command == u"icon" && args.size() == 2)
        return writeIcon(args);
    QTextStream(stderr) << "usage: mavo_installfiles help-text OUT PROGRAM DATA SHOWN_PROGRAM_DIR SHOWN_DATA_DIR\n"
                           "       mavo_installfiles icon ICO PNG\n";
    return 2;
}
