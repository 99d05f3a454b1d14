// Names of parameterised test cases taken from the name field of their table row, with
// everything but letters and digits turned into '_' (what gtest accepts).
#pragma once

#include <cctype>
#include <string>

struct FCaseName {
    template <typename TParamInfo>
    std::string operator()(const TParamInfo& info) const
    {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};
