#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace vocto {

/// Turns SIGTERM and SIGINT into an ordinary quit on the main thread, so that a session's end or a Ctrl+C in the
/// terminal tidies up as a quit from within does. One per process.
class QuitSignals final : public QObject {
    Q_OBJECT

public:
    QuitSignals();
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

Q_SIGNALS:
    void quitRequested(int signal);

private:
    void readSignal();

    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace vocto
