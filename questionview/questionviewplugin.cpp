// The module the program opens once the exam window is shown: the question
// view and, through it, the web engine's libraries.

#include "questionview.h"

#include <QObject>

class QuestionViewPlugin : public QObject, public QuestionViewPort
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuestionViewPort_iid)
    Q_INTERFACES(QuestionViewPort)

public:
    PaperView *makeView(const QString &documentPath, QWidget *parent, Calls calls) override
    {
        return linkedQuestionView().makeView(documentPath, parent, std::move(calls));
    }
};

#include "questionviewplugin.moc"
