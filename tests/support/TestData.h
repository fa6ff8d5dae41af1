#pragma once

#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/SettingsManager.h"
#include "VoctoKit/data/SnippetStore.h"
#include "VoctoKit/data/TranscriptionStore.h"
#include "support/TestKeychainStore.h"

#include <QTemporaryDir>

namespace vocto {

/// The real settings and stores of one installation, in a folder of their own.
struct TestData {
    QTemporaryDir folder;
    TestKeychainStore secrets;
    KeychainHelper keychain{secrets};
    Preferences standard{folder.filePath("standard.json")};
    SettingsManager settings{std::make_unique<Preferences>(folder.filePath("suite.json")), keychain};
    ModelContainer container = ModelContainer::open(folder.path());
    DictionaryStore dictionary{container.mainContext()};
    SnippetStore snippets{container.mainContext()};
    TranscriptionStore history{container};
};

} // namespace vocto
