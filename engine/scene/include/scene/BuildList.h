#pragma once
// Scene names in build order; the index is the scene's build index.
#include <string>
#include <vector>

namespace pl {

class BuildList {
public:
    void Set(std::vector<std::string> names) { names_ = std::move(names); }
    // Reads "scenes: [A, B, ...]" from a YAML file; throws DataError.
    void LoadFile(const std::string& path);
    int IndexOf(const std::string& name) const;
    const std::string& NameAt(int index) const;
    int count() const { return static_cast<int>(names_.size()); }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace pl
