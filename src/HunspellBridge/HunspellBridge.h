#pragma once

/* A flat interface over hunspell, so that no hunspell class, string type or exception reaches the spell checker.
   Words and suggestions are NUL-terminated strings in the dictionary's encoding (UTF-8 for ours). Nothing here locks:
   a handle must be used by one thread at a time. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VoctoHunspell VoctoHunspell;

/* Null when either path is null or the files do not open. */
VoctoHunspell* vocto_hunspell_create(const char* affixPath, const char* dictionaryPath);
void vocto_hunspell_destroy(VoctoHunspell* handle);
/* 1 when the dictionary accepts the word, else 0. */
int32_t vocto_hunspell_spell(VoctoHunspell* handle, const char* word);
/* Stores in *list a heap array of the best suggestions (at most `maximum`; 0 or less means all) and answers their
   count; with no suggestions *list stays null. Release the list with vocto_hunspell_free_list. */
int32_t vocto_hunspell_suggest(VoctoHunspell* handle, const char* word, char*** list, int32_t maximum);
void vocto_hunspell_free_list(char** list, int32_t count);
/* Change the run-time dictionary of this handle only; the files stay as they are. 1 on success, else 0. */
int32_t vocto_hunspell_add(VoctoHunspell* handle, const char* word);
int32_t vocto_hunspell_remove(VoctoHunspell* handle, const char* word);

#ifdef __cplusplus
}
#endif
