#pragma once
// Names of parameterised test cases from their descriptions: letters and digits kept, anything
// else turned into '_', as GoogleTest requires.
#include <cctype>
#include <string>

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
