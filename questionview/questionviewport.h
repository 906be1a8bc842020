#pragma once

// How the exam window gets its question paper's view, Scriptlet1, without
// knowing the web engine: through this one interface. The program has it
// from the view's module, opened once the exam window is shown
// (questionviewmodule.h); tests link the view in (linkedQuestionView() in
// questionview.h). It is also the interface the module offers as a Qt plugin.

#include <QString>
#include <QtPlugin>

#include <functional>

class QWidget;

class QuestionViewPort
{
public:
    // What the view tells the window.
    struct Calls
    {
        std::function<void()> chimeAsked;      // the paper's script raised its event
        std::function<void()> paperShownAgain; // its renderer ended; the paper is loaded again
    };

    virtual ~QuestionViewPort() = default;

    // Scriptlet1 in parent, showing the paper at documentPath (loading at
    // once); nullptr when no view can be had.
    virtual QWidget *makeView(const QString &documentPath, QWidget *parent, Calls calls) = 0;
    // Shows the worked solutions (HTML: one <section class="solution"
    // id="sN"> per problem N) in a view makeView() made, each at the end
    // of its problem; empty takes them out again.
    virtual void showSolutions(QWidget *view, const QString &solutions) = 0;
};

#define QuestionViewPort_iid "org.example.mavo.QuestionViewPort/3"
Q_DECLARE_INTERFACE(QuestionViewPort, QuestionViewPort_iid)
