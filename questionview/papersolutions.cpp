#include "papersolutions.h"

#include "pagenames.h"
#include "programscripts.h"

#include <QFile>
#include <QJsonObject>
#include <QWebEnginePage>

#include <utility>

using namespace Qt::StringLiterals;

PaperSolutions::PaperSolutions(QWebEnginePage *page, QString solutions, std::function<void()> changed,
                               QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_solutions(std::move(solutions))
    , m_changed(std::move(changed))
{
    setObjectName(u"paperSolutions"_s);
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok && m_shown)
            put();
    });
}

QString PaperSolutions::builtIn()
{
    QFile solutions(u":/solutions.html"_s);
    return solutions.open(QIODevice::ReadOnly) ? QString::fromUtf8(solutions.readAll()) : QString();
}

void PaperSolutions::show(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    put();
    m_changed();
}

void PaperSolutions::put()
{
    ProgramScripts::run(m_page, u"solutions"_s,
                        {{u"solutions"_s, m_shown ? m_solutions : QString()},
                         {u"solutionClass"_s, QString::fromLatin1(PageNames::SolutionClass)},
                         {u"solutionPrefix"_s, QString::fromLatin1(PageNames::SolutionPrefix)},
                         {u"problemPrefix"_s, QString::fromLatin1(PageNames::ProblemPrefix)}});
}
