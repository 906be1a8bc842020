#include "exitdeadline.h"

#include "homefolder.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAVO_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MAVO_LEAK_CHECK 1
#endif
#ifdef MAVO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

void endWithin(std::chrono::milliseconds deadline, int exitCode)
{
    std::thread([deadline, exitCode] {
        std::this_thread::sleep_for(deadline);
        removePrivateRuntimeFolder();
        std::_Exit(exitCode);
    }).detach();
}

void endProgram(int exitCode)
{
    removePrivateRuntimeFolder();
    std::fflush(nullptr);
#ifdef MAVO_LEAK_CHECK
    // The sanitizers' build checks for leaks in an exit handler too, which
    // is skipped here: it checks now.
    __lsan_do_leak_check();
#endif
    std::_Exit(exitCode);
}
