#pragma once

#include <ctime>

// CPU seconds of this thread: what the work costs, whatever else the machine runs.
inline double SecondiCpu()
{
    timespec adesso{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &adesso);
    return static_cast<double>(adesso.tv_sec) + static_cast<double>(adesso.tv_nsec) / 1e9;
}
