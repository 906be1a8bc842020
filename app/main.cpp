// Opens the exam window; the program ends when its last window closes.

#include "programwindows.h"
#include "questionview.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QuestionView::prepareApplication(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mavo"));

    // The data folder is fixed when the program is built: the build tree's
    // or the installation's.
    ProgramWindows windows(QStringLiteral(MAVO_DATA_DIR));
    windows.showExamWindow();
    return app.exec();
}
