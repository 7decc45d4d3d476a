#pragma once

#include <csignal>
#include <sys/resource.h>

// While alive, no file of this process may grow past a few bytes, as on a full
// disk: writes fail with EFBIG. Works for root too, unlike read-only folders.
class FailingDisk {
public:
    FailingDisk()
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit tiny{16, m_previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FailingDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};
