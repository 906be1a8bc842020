#pragma once

// The program's own scripts in the question paper's page (pagescripts/*.js
// in the resources). Each is the body of a function of one argument,
// `parameters`, a JSON object, and runs in the program's own script world:
// the paper's scripts never run (the page's JavaScript is off), and this
// world runs all the same. Nothing the program passes is pasted into a
// script's text.

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QWebEngineScript>

#include <functional>

class QWebEnginePage;

namespace ProgramScripts {

// The world the program's scripts run in.
inline constexpr quint32 World = QWebEngineScript::ApplicationWorld;

// The script name (pagescripts/<name>.js) called with parameters, as one
// piece of source.
QString call(const QString &name, const QJsonObject &parameters);

// Runs it in page now; done, if given, gets what it returned.
void run(QWebEnginePage *page, const QString &name, const QJsonObject &parameters,
         const std::function<void(const QVariant &)> &done = {});

// Run at the start of every document the page loads (its main frame), before
// anything of the document's.
QWebEngineScript atDocumentStart(const QString &name, const QJsonObject &parameters);

} // namespace ProgramScripts
