#pragma once
// 32 named layers and the list of known tags, read from assets/Settings/Layers.yaml.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    // Layer number by name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Layer name, or empty.
    static const std::string& LayerToName(int layer);
    // Bit mask of the named layers (unknown names add nothing).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetName(int layer, std::string name);

    static bool IsKnownTag(std::string_view tag);
    static void AddTag(std::string tag);

    // Reads "layers: {8: Sucker, ...}" and "tags: [...]"; throws DataError.
    static void LoadFile(const std::string& path);
    static void Reset();

private:
    static std::array<std::string, kCount>& names();
    static std::vector<std::string>& tags();
};

}  // namespace pl
