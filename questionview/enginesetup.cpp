#include "enginesetup.h"

#include <QCoreApplication>

#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback port that this program holds and nobody listens on: bound,
// never listening, so every connection to it is refused at once, and no
// other program can take it while this one runs (a fixed port, however
// unlikely, could have a listener that carries the page's traffic on).
// 9 where no port can be had at all, which a listener is still unlikely on.
int deadProxyPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (socket >= 0)
            ::close(socket);
        return 9;
    }
    return ntohs(address.sin_port); // the socket stays open while the program runs
}

} // namespace

void prepareWebEngine(int &argc, char **&argv)
{
    // The engine takes the switches that follow "--webEngineArgs" among the
    // application's arguments when it starts. The request interceptor sees
    // every request a page makes, but not the sockets of a peer connection: a
    // script could still reach any address through the STUN and TURN servers
    // it names. So no UDP at all except through a proxy (and a proxy carries
    // none), and every connection, loopback addresses included, goes to a
    // proxy that refuses it (see deadProxyPort()): TURN over TCP included,
    // nothing gets through.
    static char engineSwitches[] = "--webEngineArgs";
    static char noUdp[] = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    static std::string deadProxy = "--proxy-server=127.0.0.1:" + std::to_string(deadProxyPort());
    static char loopbackToo[] = "--proxy-bypass-list=<-loopback>";
    static std::vector<char *> arguments;

    static const bool prepared = [&] {
        // The question view's web engine shares the application's GL
        // contexts. Its libraries are opened only later, with the view's
        // module, too late to set this themselves.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        // On Linux the engine builds a page's accessibility tree only when
        // this is set; it then follows Qt's own activation, so the paper
        // reaches a screen reader (one started later too) and costs nothing
        // while none runs.
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
            qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");

        arguments.assign(argv, argv + argc);
        arguments.insert(arguments.end(), {engineSwitches, noUdp, deadProxy.data(), loopbackToo});
        arguments.push_back(nullptr);
        return true;
    }();
    Q_UNUSED(prepared);
    argc = int(arguments.size()) - 1;
    argv = arguments.data();
}
