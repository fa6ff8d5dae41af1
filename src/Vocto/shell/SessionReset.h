#pragma once

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/account/SyncManager.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/SnippetStore.h"
#include "VoctoKit/data/TranscriptionStore.h"

namespace vocto {

/// The user's data on this machine, which goes with the session however it ends: the dictionary, the snippets,
/// the sync cursors and the history.
struct UserData {
    DictionaryStore& dictionary;
    SnippetStore& snippets;
    SyncManager& sync;
    TranscriptionStore& history;
};

/// Empties `data` each time the session is lost, among the session-lost handlers in the order they were added.
void forgetOnSessionLoss(AuthManager& auth, UserData data, const QObject* context);

} // namespace vocto
