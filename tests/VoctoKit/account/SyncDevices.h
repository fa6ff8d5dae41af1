#pragma once

#include "VoctoKit/account/SyncManager.h"
#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/TestData.h"
#include "support/Testing.h"

#include <QRandomGenerator>

#include <array>

namespace vocto {

/// One device of the user's: its own stores, preferences and session.
struct Device {
    explicit Device(ServiceSession& network, const QString& token = "token")
        : auth(data.settings, data.keychain, network)
        , sync(data.standard, auth, network, data.dictionary, data.snippets)
    {
        auth.saveWebSession(token, "2030-01-01T00:00:00Z", std::nullopt, "apple");
    }

    void pull()
    {
        await(sync.syncDictionary());
        await(sync.syncSnippets());
    }

    /// What must be the same on every device: the entries, and the snippets that are not local-only.
    std::pair<QStringList, QStringList> shared() const
    {
        QStringList entries, snippets;
        for (const auto& entry : data.dictionary.allSnapshots())
            entries.append(uuidString(entry.id) + ' ' + entry.text + " -> " + entry.replacement.value_or("-"));
        for (const auto& snippet : data.snippets.allSnapshots()) {
            if (!snippet.localOnly)
                snippets.append(uuidString(snippet.id) + ' ' + snippet.name + ": " + snippet.content);
        }
        entries.sort();
        snippets.sort();
        return {entries, snippets};
    }

    TestData data;
    AuthManager auth;
    SyncManager sync;
};

/// Random edits of the kind a user makes on the dictionary and snippet pages, pushed as the pages push them, and pulls
/// now and then. Every text is new, so that the service has no reason to refuse one.
class RandomEdits {
public:
    explicit RandomEdits(quint32 seed)
        : m_random(seed)
    {
    }

    int bounded(int limit) { return m_random.bounded(limit); }

    void edit(Device& device)
    {
        const auto text = QString("word%1").arg(++m_counter);
        const auto entries = device.data.dictionary.allSnapshots();
        const auto snippets = device.data.snippets.allSnapshots();
        static constexpr std::array kinds{0, 0, 1, 2, 3, 3, 4, 5, 6, 7};
        switch (kinds[m_random.bounded(int(kinds.size()))]) {
        case 0: {
            const DictionaryEntry entry{
                .text = text, .replacement = m_random.bounded(2) ? std::optional(text + "!") : std::nullopt};
            device.data.dictionary.insert(entry);
            await(device.sync.pushDictionaryAdd(entry.id, entry.text, entry.replacement));
            break;
        }
        case 1:
            if (!entries.empty()) {
                const auto& entry = entries[m_random.bounded(int(entries.size()))];
                await(device.sync.pushDictionaryEdit(entry.id, text, std::nullopt));
                device.data.dictionary.updateText(entry.id, text);
                device.data.dictionary.updateReplacement(entry.id, std::nullopt);
            }
            break;
        case 2:
            if (!entries.empty()) {
                const auto& entry = entries[m_random.bounded(int(entries.size()))];
                device.data.dictionary.deleteByID(entry.id);
                await(device.sync.pushDictionaryDelete(entry.id));
            }
            break;
        case 3: {
            const Snippet snippet{.name = text, .content = "content of " + text, .localOnly = m_random.bounded(3) == 0};
            device.data.snippets.insert(snippet);
            await(device.sync.pushSnippetAdd(snippet.id, snippet.name, snippet.content, sharing(snippet)));
            break;
        }
        case 4:
            if (!snippets.empty()) {
                auto snippet = snippets[m_random.bounded(int(snippets.size()))];
                snippet.content = "edited to " + text;
                device.data.snippets.save(snippet);
                await(device.sync.pushSnippetEdit(snippet.id, snippet.name, snippet.content, sharing(snippet)));
            }
            break;
        case 5:
            if (!snippets.empty()) {
                const auto& snippet = snippets[m_random.bounded(int(snippets.size()))];
                device.data.snippets.remove(snippet);
                await(device.sync.pushSnippetDelete(snippet.id, sharing(snippet)));
            }
            break;
        case 6:
            if (!snippets.empty()) {
                // Made local-only, it leaves the service; made shared, it goes there again.
                auto snippet = snippets[m_random.bounded(int(snippets.size()))];
                snippet.localOnly = !snippet.localOnly;
                device.data.snippets.save(snippet);
                if (snippet.localOnly)
                    await(device.sync.pushSnippetDelete(snippet.id, Sharing::synced));
                else
                    await(device.sync.pushSnippetAdd(snippet.id, snippet.name, snippet.content, Sharing::synced));
            }
            break;
        default:
            device.pull();
        }
    }

    static Sharing sharing(const Snippet& snippet) { return snippet.localOnly ? Sharing::localOnly : Sharing::synced; }

private:
    QRandomGenerator m_random;
    int m_counter = 0;
};

} // namespace vocto
