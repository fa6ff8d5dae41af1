#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <set>

struct VoctoHunspell;

namespace vocto {

/// One opened hunspell dictionary. It is not safe for use by two threads at once.
class HunspellHandle {
public:
    /// None when either file is missing or hunspell cannot open them. A file that fails its checks is never given
    /// to hunspell; then `refusal`, when given, says why.
    static std::shared_ptr<HunspellHandle> open(
        const QString& affixPath, const QString& dictionaryPath, QString* refusal = nullptr);
    ~HunspellHandle();
    HunspellHandle(const HunspellHandle&) = delete;
    HunspellHandle& operator=(const HunspellHandle&) = delete;

    bool spell(const QString& word) const;
    /// The best suggestions first, at most `maximum`.
    QStringList suggest(const QString& word, int maximum) const;
    /// Teaches the dictionary a word of the user's own, while the handle lives.
    void addPersonalWord(const QString& word);
    /// Forgets a word that `addPersonalWord` taught. A word that the dictionary knows by itself stays right.
    void removePersonalWord(const QString& word);

private:
    explicit HunspellHandle(VoctoHunspell* hunspell)
        : m_hunspell(hunspell)
    {
    }

    VoctoHunspell* m_hunspell;
    /// Only these may be removed: hunspell forbids a word that it is asked to remove, even one of its files.
    std::set<QString> m_addedWords;
};

} // namespace vocto
