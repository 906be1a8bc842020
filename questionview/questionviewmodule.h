#pragma once

// The program's question view, from its module file (plugins/questionview.so
// below the program's folder). Nothing of it is opened before the exam window
// is on screen: openInBackground() then opens the module and, with it, the
// web engine's libraries on another thread while the window paints;
// makeView() waits for that, if need be, when the window asks for the view
// after its first paint (without openInBackground() it opens the module
// itself). A module that cannot be opened is named once on standard error;
// the exam goes on without its paper.

#include "questionviewport.h"

#include <memory>

class QuestionViewModule : public QuestionViewPort
{
public:
    explicit QuestionViewModule(const QString &moduleFile);
    // Waits for a module still opening: its libraries' set-up must not run
    // on while the program ends.
    ~QuestionViewModule() override;

    // Once the application exists; more calls change nothing.
    void openInBackground();

    PaperView *makeView(const QString &documentPath, QWidget *parent, Calls calls) override;

private:
    struct Module;
    std::unique_ptr<Module> m_module;
};
