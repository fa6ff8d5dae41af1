#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace vocto {

/// A user of this machine that is not the one running the tests.
constexpr uid_t nobody = 65534;

/// Sends `request` to the loopback port as `user`, from a child process, and reports whether any byte of an answer
/// came back. Only root may connect as another user: the caller skips otherwise.
bool answersAnotherUser(quint16 port, uid_t user, const QByteArray& request);

} // namespace vocto
