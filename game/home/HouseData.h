#pragma once
// One decoratable kind of the house (the sofa, the walls, the character...) with its styles.
// Its name is the name of its icon, of its part object in the home scene and, followed by "_"
// and a style id, of each style's icon.
#include <map>
#include <string>

#include "home/HouseStyleData.h"

namespace plumbline {

class HouseData {
public:
    // A DefaultSelectID below this means the kind shows nothing until a style is chosen.
    static constexpr int kNoDefault = 0;

    int id = 0;
    std::string kindsName;
    int defaultSelectID = -1;
    std::map<int, HouseStyleData> m_HouseStyleDataDic;

    int ID() const { return id; }
    const std::string& KindsName() const { return kindsName; }
    int DefaultSelectID() const { return defaultSelectID; }
    bool HasDefault() const { return defaultSelectID >= kNoDefault; }
    // The style `id`, or nullptr.
    const HouseStyleData* Style(int styleId) const {
        auto it = m_HouseStyleDataDic.find(styleId);
        return it == m_HouseStyleDataDic.end() ? nullptr : &it->second;
    }
    int StyleCount() const { return static_cast<int>(m_HouseStyleDataDic.size()); }
};

}  // namespace plumbline
