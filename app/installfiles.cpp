// Build and install step: writes the files the program carries besides
// itself.
//
//   mavo_installfiles help-text build|installed OUT PROGRAM DATA SHOWN_PROGRAM_DIR SHOWN_DATA_DIR
//       the help document for PROGRAM with the paper in DATA, a build run
//       from its build tree or an installation, naming the folders as the
//       program will find them (without DESTDIR)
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

int writeHelpText(const QString &kind, const QStringList &args)
{
    Installation installation = Installation::read(args.at(1), args.at(2), kind == u"installed");
    installation.placeIn(args.at(3), args.at(4));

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
    if (command == u"help-text" && args.size() == 6 && (args.first() == u"build" || args.first() == u"installed"))
        return writeHelpText(args.first(), args.mid(1));
    if (command == u"icon" && args.size() == 2)
        return writeIcon(args);
    QTextStream(stderr) << "usage: mavo_installfiles help-text build|installed OUT PROGRAM DATA SHOWN_PROGRAM_DIR SHOWN_DATA_DIR\n"
                           "       mavo_installfiles icon ICO PNG\n";
    return 2;
}
