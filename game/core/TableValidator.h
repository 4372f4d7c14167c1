#pragma once
// Checks the level, bonus and tool table documents for `plumbline validate`: every document of
// every language and variant exists and parses, every row has a numeric ID and an Info, the
// order tables number their rows 1..n and point at rows of their title tables in both languages
// and, for levels and bonus levels, at scenes that exist.
#include <string>
#include <vector>

namespace plumbline {

class TableValidator {
public:
    // One message per problem: "path:line: field 'x': what".
    static std::vector<std::string> Check();
};

}  // namespace plumbline
