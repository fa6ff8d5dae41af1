#include "Vocto/shell/SessionReset.h"

namespace vocto {

void forgetOnSessionLoss(AuthManager& auth, UserData data, const QObject* context)
{
    auth.onAuthLost(
        [data] {
            data.dictionary.deleteAll();
            data.snippets.deleteAll();
            data.sync.resetCursors();
            detach(data.history.deleteAll());
        },
        context);
}

} // namespace vocto
