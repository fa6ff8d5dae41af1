#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace vocto {

/// A user of this machine that is not the one running the tests.
constexpr uid_t nobody = 65534;

/// Sends `request` to the loopback port as `user`, from a child process, and reports whether any byte of an answer
/// came back. Only root may connect as another user: the caller skips otherwise.
bool answersAnotherUser(quint16 port, uid_t user, const QByteArray& request);

/// A loopback TCP listener of `user` in a child process, for as long as this object lives; port 0 when it could not
/// be had.
struct ListenerOfAnotherUser {
    explicit ListenerOfAnotherUser(uid_t user);
    ~ListenerOfAnotherUser();
    ListenerOfAnotherUser(const ListenerOfAnotherUser&) = delete;
    ListenerOfAnotherUser& operator=(const ListenerOfAnotherUser&) = delete;

    pid_t child = -1;
    quint16 port = 0;
};

} // namespace vocto
