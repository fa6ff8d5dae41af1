#include "HunspellBridge/HunspellBridge.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

struct VoctoHunspell {
    VoctoHunspell(const char* affixPath, const char* dictionaryPath)
        : hunspell(affixPath, dictionaryPath, nullptr)
    {
    }

    Hunspell hunspell;
};

namespace {

char* copyOf(const std::string& text)
{
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) {
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
    }
    return copy;
}

} // namespace

extern "C" {

VoctoHunspell* vocto_hunspell_create(const char* affixPath, const char* dictionaryPath)
{
    if (!affixPath || !dictionaryPath)
        return nullptr;
    try {
        return new VoctoHunspell(affixPath, dictionaryPath);
    } catch (...) {
        return nullptr;
    }
}

void vocto_hunspell_destroy(VoctoHunspell* handle)
{
    delete handle;
}

int32_t vocto_hunspell_spell(VoctoHunspell* handle, const char* word)
{
    if (!handle || !word)
        return 0;
    try {
        return handle->hunspell.spell(std::string(word)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int32_t vocto_hunspell_suggest(VoctoHunspell* handle, const char* word, char*** list, int32_t maximum)
{
    if (!list)
        return 0;
    *list = nullptr;
    if (!handle || !word)
        return 0;
    std::vector<std::string> suggestions;
    try {
        suggestions = handle->hunspell.suggest(std::string(word));
    } catch (...) {
        return 0;
    }
    auto count = static_cast<int32_t>(std::min<size_t>(suggestions.size(), INT32_MAX));
    if (maximum > 0 && maximum < count)
        count = maximum;
    if (count == 0)
        return 0;
    auto* array = static_cast<char**>(std::calloc(static_cast<size_t>(count), sizeof(char*)));
    if (!array)
        return 0;
    for (int32_t index = 0; index < count; ++index) {
        array[index] = copyOf(suggestions[static_cast<size_t>(index)]);
        if (!array[index]) {
            vocto_hunspell_free_list(array, index);
            return 0;
        }
    }
    *list = array;
    return count;
}

void vocto_hunspell_free_list(char** list, int32_t count)
{
    if (!list || count <= 0)
        return;
    for (int32_t index = 0; index < count; ++index)
        std::free(list[index]);
    std::free(static_cast<void*>(list));
}

int32_t vocto_hunspell_add(VoctoHunspell* handle, const char* word)
{
    if (!handle || !word)
        return 0;
    try {
        return handle->hunspell.add(std::string(word)) == 0 ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int32_t vocto_hunspell_remove(VoctoHunspell* handle, const char* word)
{
    if (!handle || !word)
        return 0;
    try {
        return handle->hunspell.remove(std::string(word)) == 0 ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

} // extern "C"
