#include "rootstart.h"

#include <QStringList>

bool sandboxRefusesRoot(bool root, const QProcessEnvironment &environment)
{
    if (!root || environment.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")))
        return false;
    const QStringList flags = environment.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"))
                                      .split(u' ', Qt::SkipEmptyParts);
    return !flags.contains(QStringLiteral("--no-sandbox"));
}

const char RootRefusal[] =
        "mavo: 管理者（root）のままでは始まりません。ふつうのユーザーで mavo と入力してください"
        "（root で動かすほかないときは QTWEBENGINE_DISABLE_SANDBOX=1 mavo）。"
        " / mavo will not start as root (the web engine's sandbox refuses it): start it as an ordinary user,"
        " or as root with QTWEBENGINE_DISABLE_SANDBOX=1 mavo.\n";
