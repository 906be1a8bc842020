#include "exitdeadline.h"

#include "homefolder.h"

#include <cstdlib>
#include <thread>

void endWithin(std::chrono::milliseconds deadline, int exitCode)
{
    std::thread([deadline, exitCode] {
        std::this_thread::sleep_for(deadline);
        removePrivateRuntimeFolder();
        std::_Exit(exitCode);
    }).detach();
}
