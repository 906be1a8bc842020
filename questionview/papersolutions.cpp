#include "papersolutions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace Qt::StringLiterals;

namespace {

// Takes out what is shown, then parses the solutions in an inert template
// (nothing in it loads or runs) and moves each into its problem's section.
// A solution whose problem is not in the page is left out.
const char PutScript[] = R"(
(function (solutions) {
    for (const shown of document.querySelectorAll('section.solution'))
        shown.remove();
    if (!solutions)
        return;
    const made = document.createElement('template');
    made.innerHTML = solutions;
    for (const solution of Array.from(made.content.children)) {
        const problem = /^s([0-9]+)$/.exec(solution.id);
        const section = problem && document.getElementById('p' + problem[1]);
        if (section && solution.matches('section.solution'))
            section.append(solution);
    }
})(%1[0]);
)";

} // namespace

PaperSolutions::PaperSolutions(QWebEnginePage *page, std::function<void()> changed, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_changed(std::move(changed))
{
    setObjectName(u"paperSolutions"_s);
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok && !m_solutions.isEmpty())
            put();
    });
}

void PaperSolutions::show(const QString &solutions)
{
    if (solutions == m_solutions)
        return;
    m_solutions = solutions;
    put();
    m_changed();
}

void PaperSolutions::put()
{
    // The HTML goes in as a JSON string: nothing in it can end the script.
    const QByteArray text = QJsonDocument(QJsonArray{m_solutions}).toJson(QJsonDocument::Compact);
    m_page->runJavaScript(QString::fromLatin1(PutScript).arg(QString::fromUtf8(text)),
                          QWebEngineScript::ApplicationWorld);
}
