#include "support/AnotherUser.h"

#include "support/Testing.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vocto {

bool answersAnotherUser(quint16 port, uid_t user, const QByteArray& request)
{
    const pid_t child = fork();
    if (child == 0) {
        // Only system calls from here on: the child of a threaded process must not touch Qt.
        if (setuid(user) != 0)
            _exit(2);
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            _exit(3);
        (void)!write(socket, request.constData(), request.size());
        char answer[64];
        _exit(read(socket, answer, sizeof answer) > 0 ? 1 : 0);
    }
    int status = -1;
    EXPECT_TRUE(eventually([&] { return waitpid(child, &status, WNOHANG) == child; }));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_LT(WEXITSTATUS(status), 2) << "the other user could not even connect";
    return WEXITSTATUS(status) == 1;
}

} // namespace vocto
