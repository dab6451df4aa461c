// platform/os/Spelling.h -- spell checking of words through Hunspell and the dictionaries
// installed on the system (/usr/share/hunspell).
//
//     os::SpellChecker speller;            // error 429 when no dictionary is installed
//     if (!speller.Check("BRAKS")) for (auto& s : speller.Suggest("BRAKS")) ...
//
// Words are plain ASCII letters and apostrophes; words written in capitals are checked and
// suggested in capitals.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace os {

class SpellChecker {
public:
    // The dictionary of `language` ("en_US"): its .aff and .dic file in the folder of
    // $QUORLIX_HUNSPELL_DIR, else /usr/share/hunspell. Raises run-time error 429 ("ActiveX
    // component can't create object") when they are not there.
    explicit SpellChecker(const std::string& language = "en_US");
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    bool Check(std::string_view word) const;
    std::vector<std::string> Suggest(std::string_view word) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The words of a text: runs of letters and apostrophes (an apostrophe only inside a word),
// as (start, length) in bytes.
struct WordSpan {
    size_t Start = 0;
    size_t Length = 0;
};
std::vector<WordSpan> FindWords(std::string_view text);

} // namespace os
