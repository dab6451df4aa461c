// platform/os/Spelling.cpp -- Hunspell behind a small interface.
#include "platform/os/Spelling.h"

#include <hunspell/hunspell.h>

#include <cstdlib>
#include <filesystem>

#include "platform/basic/Errors.h"

namespace os {

// Holds one Hunspell handle per checker: the constructor opens it or raises, so Check and Suggest
// need no null test, and the destructor closes it. FindWords uses no dictionary; its spans cut the
// words to check from a text.
struct SpellChecker::Impl {
    Hunhandle* handle = nullptr;
};

SpellChecker::SpellChecker(const std::string& language) : impl_(std::make_unique<Impl>()) {
    const char* env = std::getenv("QUORLIX_HUNSPELL_DIR");
    const std::filesystem::path dir = env && *env ? env : "/usr/share/hunspell";
    const std::filesystem::path aff = dir / (language + ".aff"), dic = dir / (language + ".dic");
    std::error_code ec;
    // With ec, a path that cannot be examined counts as missing and raises 429 rather than a
    // filesystem exception.
    if (!std::filesystem::is_regular_file(aff, ec) || !std::filesystem::is_regular_file(dic, ec))
        basic::Raise(429);
    impl_->handle = Hunspell_create(aff.c_str(), dic.c_str());
    if (!impl_->handle) basic::Raise(429);
}

SpellChecker::~SpellChecker() {
    if (impl_->handle) Hunspell_destroy(impl_->handle);
}

bool SpellChecker::Check(std::string_view word) const {
    // A string_view need not end in a null, which the C interface relies on.
    const std::string w(word);
    return Hunspell_spell(impl_->handle, w.c_str()) != 0;
}

std::vector<std::string> SpellChecker::Suggest(std::string_view word) const {
    const std::string w(word);
    char** list = nullptr;
    const int n = Hunspell_suggest(impl_->handle, &list, w.c_str());
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.emplace_back(list[i]);
    // The strings go with the list, so they are copied into out before it is freed.
    if (list) Hunspell_free_list(impl_->handle, &list, n);
    return out;
}

std::vector<WordSpan> FindWords(std::string_view text) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    std::vector<WordSpan> words;
    size_t i = 0;
    while (i < text.size()) {
        if (!letter(text[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        // An apostrophe stays only when a letter follows: CAN'T is one span of 5, o' one of 1.
        while (j < text.size() && (letter(text[j]) || (text[j] == '\'' && j + 1 < text.size() && letter(text[j + 1]))))
            ++j;
        words.push_back({i, j - i});
        i = j;
    }
    return words;
}

} // namespace os
