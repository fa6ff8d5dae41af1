#include "VoctoKit/dictation/DeepgramTokenManager.h"

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/APIClient.h"
#include "VoctoKit/service/VoctoError.h"

namespace vocto {

namespace {

const Logger logger{"token-manager"};

constexpr auto retryPause = 10s;
constexpr auto cyclePause = 30s;

bool isSignedOutFailure(const VoctoError& error)
{
    return error.kind() == VoctoError::Case::notAuthenticated || error.kind() == VoctoError::Case::unauthorized;
}

} // namespace

/// One run of the refresh loop. Cancelling it ends every wait of the run at once.
struct DeepgramTokenManager::Loop {
    bool isCancelled = false;
    std::vector<Promise<>> waits;

    void cancel()
    {
        isCancelled = true;
        for (const auto& wait : std::exchange(waits, {}))
            wait.reject(std::make_exception_ptr(Cancelled{}));
    }
    void checkCancelled() const
    {
        if (isCancelled)
            throw Cancelled{};
    }
};

DeepgramTokenManager::DeepgramTokenManager(AuthManager& authManager, ServiceSession& session, Clock& clock)
    : m_authManager(authManager)
    , m_session(session)
    , m_clock(clock)
{
}

DeepgramTokenManager::~DeepgramTokenManager()
{
    if (m_refreshLoop)
        m_refreshLoop->cancel();
}

int DeepgramTokenManager::refreshDelay(int expiresIn)
{
    return std::max(expiresIn - 60, 30);
}

void DeepgramTokenManager::start()
{
    if (m_refreshLoop)
        return;
    m_refreshLoop = std::make_shared<Loop>();
    logger.info("Token manager started");
    detach(refreshLoop(m_refreshLoop));
}

void DeepgramTokenManager::stop()
{
    endLoop();
    dropToken();
    logger.info("Token manager stopped");
}

void DeepgramTokenManager::invalidate()
{
    endLoop();
    dropToken();
    logger.info("Token invalidated (auth lost)");
}

void DeepgramTokenManager::pause()
{
    endLoop();
    logger.info("Token manager paused (cache preserved)");
}

Task<QString> DeepgramTokenManager::fetchTokenNow()
{
    const auto [token, expiresIn] = co_await fetchToken();
    store(token, expiresIn);
    endLoop();
    start();
    co_return token;
}

void DeepgramTokenManager::endLoop()
{
    if (const auto loop = std::exchange(m_refreshLoop, nullptr))
        loop->cancel();
}

void DeepgramTokenManager::store(const QString& token, int expiresIn)
{
    m_expiresIn = expiresIn;
    if (m_token != token) {
        m_token = token;
        Q_EMIT tokenChanged();
    }
}

void DeepgramTokenManager::dropToken()
{
    if (m_token) {
        m_token.reset();
        Q_EMIT tokenChanged();
    }
}

Task<std::pair<QString, int>> DeepgramTokenManager::fetchToken() const
{
    const auto sessionToken = m_authManager.sessionToken();
    if (!sessionToken)
        throw VoctoError::notAuthenticated();
    const auto answer = co_await APIClient(*sessionToken, m_session).fetchDeepgramToken();
    co_return std::pair(answer.token, answer.expiresIn);
}

Task<> DeepgramTokenManager::wait(std::shared_ptr<Loop> loop, Duration delay)
{
    loop->checkCancelled();
    const Promise<> elapsed;
    loop->waits.push_back(elapsed);
    const auto timer = m_clock.after(delay, [elapsed] { elapsed.resolve(); });
    co_await elapsed.task();
    std::erase_if(loop->waits, [&](const auto& wait) { return wait.isSettled(); });
}

Task<std::pair<QString, int>> DeepgramTokenManager::fetchWithRetries(std::shared_ptr<Loop> loop)
{
    for (int attempt = 1;; ++attempt) {
        try {
            auto fetched = co_await fetchToken();
            loop->checkCancelled();
            co_return fetched;
        } catch (const std::exception& error) {
            loop->checkCancelled();
            const auto* known = dynamic_cast<const VoctoError*>(&error);
            if (known && isSignedOutFailure(*known))
                throw;
            logger.error("Token fetch attempt {}/{} failed: {}", attempt, attempts, error);
            if (attempt == attempts)
                throw;
        }
        co_await wait(loop, retryPause);
    }
}

Task<> DeepgramTokenManager::refreshLoop(std::shared_ptr<Loop> loop)
{
    try {
        if (m_token) {
            const auto delay = refreshDelay(m_expiresIn);
            logger.info("Token pre-cached, next refresh in {}s", delay);
            co_await wait(loop, std::chrono::seconds(delay));
        }
        while (!loop->isCancelled) {
            std::optional<QString> failure;
            try {
                const auto [token, expiresIn] = co_await fetchWithRetries(loop);
                store(token, expiresIn);
                const auto delay = refreshDelay(expiresIn);
                logger.info("Token cached, next refresh in {}s", delay);
                co_await wait(loop, std::chrono::seconds(delay));
                continue;
            } catch (const std::exception& error) {
                failure = messageOf(error);
                if (const auto* known = dynamic_cast<const VoctoError*>(&error); known && isSignedOutFailure(*known))
                    failure.reset();
            }
            dropToken();
            if (!failure) {
                logger.info("Not authenticated, pausing token refresh");
                break;
            }
            logger.error("Token refresh failed after retries: {}", *failure);
            co_await wait(loop, cyclePause);
        }
    } catch (const Cancelled&) {
        // The manager may be gone: touch nothing.
        co_return;
    }
    if (m_refreshLoop == loop)
        m_refreshLoop.reset();
}

} // namespace vocto
