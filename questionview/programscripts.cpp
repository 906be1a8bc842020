#include "programscripts.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

namespace ProgramScripts {

namespace {

// Read once; a script missing from the resources is a fault of the build,
// which the tests of each script find.
QString body(const QString &name)
{
    static QHash<QString, QString> read;
    auto found = read.constFind(name);
    if (found == read.cend()) {
        QFile file(u":/pagescripts/%1.js"_s.arg(name));
        found = read.insert(name, file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
    }
    return *found;
}

} // namespace

QString call(const QString &name, const QJsonObject &parameters)
{
    // JSON is a JavaScript literal: whatever the values hold, they stay
    // values.
    return u"(function (parameters) {\n'use strict';\n%1\n})(%2);"_s.arg(
            body(name), QString::fromUtf8(QJsonDocument(parameters).toJson(QJsonDocument::Compact)));
}

void run(QWebEnginePage *page, const QString &name, const QJsonObject &parameters,
         const std::function<void(const QVariant &)> &done)
{
    page->runJavaScript(call(name, parameters), World, done);
}

QWebEngineScript atDocumentStart(const QString &name, const QJsonObject &parameters)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(call(name, parameters));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(World);
    script.setRunsOnSubFrames(false);
    return script;
}

} // namespace ProgramScripts
