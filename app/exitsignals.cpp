#include "exitsignals.h"

#include <QSocketNotifier>

#include <array>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> Signals{SIGTERM, SIGINT, SIGHUP};

// The handler's end and the event loop's end of one socket pair; one set of
// handlers for the process.
int g_sockets[2] = {-1, -1};

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full socket already holds a wake-up; the byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &byte, 1);
    errno = saved;
}

} // namespace

void ExitSignals::catchEarly()
{
    if (g_sockets[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_sockets) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Signals)
        ::sigaction(signal, &action, nullptr);
}

ExitSignals::ExitSignals(std::function<void()> exit, QObject *parent)
    : QObject(parent)
    , m_exit(std::move(exit))
{
    catchEarly();
    if (g_sockets[1] < 0)
        return;
    m_notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(g_sockets[1], bytes, sizeof bytes) > 0) {
        }
        m_exit();
    });
}

ExitSignals::~ExitSignals()
{
    if (!m_notifier)
        return;
    // Back to the default: a signal after this ends the process at once.
    for (const int signal : Signals)
        ::signal(signal, SIG_DFL);
    delete m_notifier;
    ::close(g_sockets[0]);
    ::close(g_sockets[1]);
    g_sockets[0] = g_sockets[1] = -1;
}
