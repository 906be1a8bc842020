#include "questionviewmodule.h"

#include "printable.h"
#include "troublelog.h"

#include <QPluginLoader>

#include <future>

using namespace Qt::StringLiterals;

struct QuestionViewModule::Module
{
    explicit Module(const QString &moduleFile)
        : file(moduleFile)
        , loader(moduleFile)
    {
    }

    // The loader forgets the name of a file that is not there.
    const QString file;
    QPluginLoader loader; // an absolute name: no search along library paths
    std::future<bool> opening;
    TroubleLog trouble{u"Scriptlet1"_s};
};

QuestionViewModule::QuestionViewModule(const QString &moduleFile)
    : m_module(std::make_unique<Module>(moduleFile))
{
}

QuestionViewModule::~QuestionViewModule()
{
    if (m_module->opening.valid())
        m_module->opening.wait();
}

void QuestionViewModule::openInBackground()
{
    // Only loading here: the plugin's object, a QObject, is made on the main
    // thread when the view is first asked for. The loader is not touched by
    // the main thread until then.
    if (!m_module->opening.valid())
        m_module->opening = std::async(std::launch::async, [module = m_module.get()] { return module->loader.load(); });
}

PaperView *QuestionViewModule::makeView(const QString &documentPath, QWidget *parent, Calls calls)
{
    if (m_module->opening.valid())
        m_module->opening.wait();
    QObject *plugin = m_module->loader.instance();
    auto *port = qobject_cast<QuestionViewPort *>(plugin);
    if (!port) {
        const QString why = plugin ? u"a plugin of another kind"_s : m_module->loader.errorString();
        m_module->trouble.report(u"module"_s, u"the question paper's view cannot be loaded from %1: %2"_s.arg(
                                                      printable(m_module->file), printable(why)));
        return nullptr;
    }
    return port->makeView(documentPath, parent, std::move(calls));
}
