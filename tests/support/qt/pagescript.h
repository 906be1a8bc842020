#pragma once

// Waiting on a QWebEngine page from a test: for a signal, for the value of
// a script run in the page, and for the exam window's question paper; and
// pressing the paper's sound button as the student does.

#include "examwindow.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>

// Every wait here is on an event; the bound only keeps a test that never
// sees it from waiting for good. On two cores at a load of 12 the ten
// megabytes of tst_questionview's large paper took a minute to load.
constexpr int LoadTimeout = 120000;

// QTRY_ and qWaitFor() nap 10 ms between batches of events, and WebEngine
// does its work in many small hops: a page load would take over a second.
// Waiting inside a real event loop on a signal takes a few milliseconds.
inline bool waitUntil(QSignalSpy &spy, const std::function<bool()> &done)
{
    while (!done()) {
        if (!spy.wait(LoadTimeout))
            return done();
    }
    return true;
}

// Runs script in the page and waits for its value; an invalid QVariant if it
// never comes back. In the program's own script world by default, as the
// program reads and changes the page: the paper's own scripts are off.
inline QVariant evaluate(QWebEnginePage *page, const QString &script,
                         quint32 world = QWebEngineScript::ApplicationWorld)
{
    struct Answer
    {
        std::optional<QVariant> value;
        QEventLoop loop;
    };
    auto answer = std::make_shared<Answer>();
    page->runJavaScript(script, world, [answer](const QVariant &value) {
        answer->value = value;
        answer->loop.quit();
    });
    QTimer::singleShot(LoadTimeout, &answer->loop, &QEventLoop::quit);
    if (!answer->value)
        answer->loop.exec();
    return answer->value.value_or(QVariant());
}

// Shows window and waits until its question paper's view, made after the
// window's first paint, has finished its first load; the view, or nullptr
// if it never came. ok tells whether that load succeeded.
inline QWebEngineView *showWithLoadedPaper(ExamWindow &window, bool *ok)
{
    std::unique_ptr<QSignalSpy> loads;
    const QMetaObject::Connection made =
        QObject::connect(&window, &ExamWindow::questionPaperShown, &window, [&] {
            loads = std::make_unique<QSignalSpy>(window.findChild<QWebEngineView *>(QStringLiteral("Scriptlet1")),
                                                 &QWebEngineView::loadFinished);
        });
    QSignalSpy shown(&window, &ExamWindow::questionPaperShown);
    window.show();
    const bool loaded = waitUntil(shown, [&] { return loads != nullptr; })
        && waitUntil(*loads, [&] { return !loads->isEmpty(); });
    QObject::disconnect(made);
    if (!loaded)
        return nullptr;
    *ok = loads->first().first().toBool();
    return window.findChild<QWebEngineView *>(QStringLiteral("Scriptlet1"));
}

// Presses the paper's sound button (#sound) in view as a student does, from
// the keyboard: a click a script makes rings nothing.
inline void pressSoundButton(QWebEngineView *view)
{
    evaluate(view->page(), QStringLiteral("document.getElementById('sound').focus()"));
    QTest::keyClick(view->focusProxy(), Qt::Key_Space);
}
