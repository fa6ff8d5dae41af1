#include "Vocto/shell/SessionReset.h"

#include "VoctoKit/base/Log.h"

namespace vocto {

namespace {

const Logger logger("app");

/// One store that cannot be emptied must not keep the others, or the handlers after this one, from running.
void tryToEmpty(const char* what, const std::function<void()>& empty)
{
    try {
        empty();
    } catch (const std::exception& error) {
        logger.warning("The {} could not be deleted with the session: {}", what, error);
    }
}

} // namespace

void forgetOnSessionLoss(AuthManager& auth, UserData data, const QObject* context)
{
    auth.onAuthLost(
        [data] {
            tryToEmpty("dictionary", [&] { data.dictionary.deleteAll(); });
            tryToEmpty("snippets", [&] { data.snippets.deleteAll(); });
            data.sync.resetCursors();
            detach(data.history.deleteAll());
        },
        context);
}

} // namespace vocto
