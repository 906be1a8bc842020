#include "renderlimit.h"

#include <sys/resource.h>

bool RendererMemory::limit(qint64 pid)
{
    const rlimit data{rlim_t(Limit), rlim_t(Limit)};
    return pid > 0 && ::prlimit(pid_t(pid), RLIMIT_DATA, &data, nullptr) == 0;
}
