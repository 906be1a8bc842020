#include "webenginesetup.h"

#include "paperscheme.h"

#include <QCoreApplication>

#include <vector>

void prepareWebEngine(int &argc, char **&argv)
{
    // The engine takes the switches that follow "--webEngineArgs" among the
    // application's arguments when it starts. The request interceptor sees
    // every request a page makes, but not the sockets of a peer connection: a
    // script could still reach any address through the STUN and TURN servers
    // it names. So no UDP at all except through a proxy (and a proxy carries
    // none), and every connection, loopback addresses included, goes to a
    // proxy on a local port that only the system could listen on: nothing
    // gets through it.
    static char engineSwitches[] = "--webEngineArgs";
    static char noUdp[] = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    static char deadProxy[] = "--proxy-server=127.0.0.1:9";
    static char loopbackToo[] = "--proxy-bypass-list=<-loopback>";
    static std::vector<char *> arguments;

    static const bool prepared = [&] {
        // The question view's web engine shares the application's GL contexts.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        // On Linux the engine builds a page's accessibility tree only when
        // this is set; it then follows Qt's own activation, so the paper
        // reaches a screen reader (one started later too) and costs nothing
        // while none runs.
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
            qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
        PaperScheme::registerWithEngine();

        arguments.assign(argv, argv + argc);
        arguments.insert(arguments.end(), {engineSwitches, noUdp, deadProxy, loopbackToo});
        arguments.push_back(nullptr);
        return true;
    }();
    Q_UNUSED(prepared);
    argc = int(arguments.size()) - 1;
    argv = arguments.data();
}
