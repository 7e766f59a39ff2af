#pragma once
// Names of parameterised test cases from their descriptions: letters and digits kept, anything
// else turned into '_', as GoogleTest requires.
#include <cctype>
#include <string>
#include <utility>

inline std::string CaseName(const char* description)
{
    std::string name;
    for (const char* c = description; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// For INSTANTIATE_TEST_SUITE_P over rows that carry their description in `name`.
struct NameOfCase {
    template <class Info> std::string operator()(const Info& info) const { return CaseName(info.param.name); }
};

// A name for a case that is a typed text: letters and digits kept, the other characters spelled out
// ("-0,09" gives "minus_0_comma_09", "" gives "empty"), so that texts differing in punctuation keep
// names of their own.
inline std::string TextCaseName(const char* text)
{
    static const std::pair<char, const char*> kSpelled[]
        = { { ' ', "space" }, { ',', "comma" }, { '.', "point" }, { '-', "minus" }, { '+', "plus" } };
    std::string name;
    bool inWord = false;
    for (const char* c = text; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            if (!inWord && !name.empty())
                name += '_';
            name += *c;
            inWord = true;
            continue;
        }
        std::string word = "char" + std::to_string(static_cast<unsigned char>(*c));
        for (const auto& [character, spelled] : kSpelled)
            if (*c == character)
                word = spelled;
        name += (name.empty() ? "" : "_") + word;
        inWord = false;
    }
    if (name.empty())
        return "empty";
    // A name of digits alone would read as the index of an unnamed case.
    if (name.find_first_not_of("0123456789") == std::string::npos)
        return "number_" + name;
    return name;
}

// For INSTANTIATE_TEST_SUITE_P over rows whose case is the typed text in `text`.
struct NameOfText {
    template <class Info> std::string operator()(const Info& info) const
    {
        return TextCaseName(info.param.text);
    }
};
