#include "FuzzInput.h"
#include "server/RequestStream.h"

// The bytes of a connection to the local service as its listener follows them, request by request, ahead of the
// HTTP server: the same bytes must be judged alike however they are cut into pieces.

namespace {

using namespace vocto::local;

struct Run {
    RequestStream::Outcome::Kind kind = RequestStream::Outcome::Kind::passOn;
    QByteArray answer;
    int heads = 0;
};

Run follow(const QByteArray& bytes, qsizetype piece)
{
    Run run;
    RequestStream stream([&run](const RequestHead& head) -> std::optional<QByteArray> {
        ++run.heads;
        vocto::fuzz::check(head.contentLength >= 0, "a length is never negative");
        vocto::fuzz::check(!head.method.isEmpty() && !head.target.isEmpty(), "a head has its request line");
        for (const auto& [name, value] : head.headers)
            vocto::fuzz::check(!name.isEmpty() && !name.contains(':'), "a header field has a name");
        if (head.contentLength > 4096 || head.path().contains("deny"))
            return QByteArray("refused");
        return std::nullopt;
    });
    for (qsizetype start = 0; start < bytes.size(); start += piece) {
        const auto outcome = stream.take(bytes.mid(start, piece));
        if (outcome.kind != RequestStream::Outcome::Kind::passOn) {
            run.kind = outcome.kind;
            run.answer = outcome.answer;
            return run;
        }
    }
    return run;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const vocto::fuzz::FuzzInput input(data, size);
    const auto bytes = input.rest();
    const auto whole = follow(bytes, std::max<qsizetype>(1, bytes.size()));
    const auto pieces = follow(bytes, 1 + input.choice() % 17);
    vocto::fuzz::check(whole.kind == pieces.kind && whole.answer == pieces.answer && whole.heads == pieces.heads,
        "the pieces are judged as the whole");
    if (whole.kind == RequestStream::Outcome::Kind::refuse)
        vocto::fuzz::check(whole.answer == "refused" || whole.answer.startsWith("HTTP/1.1 4"), "a refusal answers");
    const auto end = bytes.indexOf("\r\n\r\n");
    if (end >= 0)
        parseRequestHead(bytes.left(end + 4));
    return 0;
}
