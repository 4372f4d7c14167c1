#pragma once
// One row of a level, bonus or tool table.
#include <optional>
#include <string>

#include "core/RecordText.h"

namespace plumbline {

struct LevelData {
    int ID = 0;
    // The row's Info attribute: a title or name, or a scene or tool number in the order tables.
    std::string LevelStr;

    // LevelStr read as a decimal number (the order tables); nullopt when it is not one.
    std::optional<int> Number() const { return RecordText::ParseInt(LevelStr); }
};

}  // namespace plumbline
