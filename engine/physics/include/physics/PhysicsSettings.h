#pragma once
// Project physics settings read from data (assets/Settings/Physics.yaml):
//
//   gravity: [0, -9.81, 0]          # optional
//   fixedTimestep: 0.0166667        # optional
//   substeps: 1                     # optional
//   solverIterations: 10            # optional, contacts
//   constraintIterations: 20        # optional, ropes and joints
//   layers:                         # optional index: name, for any of the 32 layers
//     8: Sucker
//   ignoreCollisions:               # pairs of layer names (or indices) that do not collide
//     - [Sucker, SuckerPos]
//
// Parsing starts from `base` (for instance with the project's layer names already set) and
// changes only what the text names. Malformed data throws DataError naming source, line, field.
#include <string>
#include <string_view>

#include "physics/CollisionMatrix.h"
#include "physics/PhysicsTypes.h"

namespace pl {

class PhysicsSettings {
public:
    WorldDef world = DefaultWorldDef();
    CollisionMatrix matrix;

    // Parses settings text over `base` (or the defaults); `source` names it in error messages.
    static PhysicsSettings Parse(std::string_view text, std::string_view source, const PhysicsSettings& base);
    static PhysicsSettings Parse(std::string_view text, std::string_view source);
    // Reads and parses a settings file over `base` (or the defaults).
    static PhysicsSettings Load(const std::string& path, const PhysicsSettings& base);
    static PhysicsSettings Load(const std::string& path);
};

}  // namespace pl
