#pragma once

#include <sys/resource.h>

#include <csignal>

namespace vocto {

/// Every file of this process fills up after that many bytes, as on a full disk: writes past it fail.
class FullFolder {
public:
    explicit FullFolder(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullFolder() { setrlimit(RLIMIT_FSIZE, &m_previous); }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

private:
    rlimit m_previous{};
};

} // namespace vocto
