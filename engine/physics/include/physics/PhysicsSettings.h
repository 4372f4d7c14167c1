#pragma once
// Project physics settings read from data (assets/Settings/Physics.yaml):
//
//   gravity: [0, -9.81, 0]          # optional
//   fixedTimestep: 0.0166667        # optional
//   substeps: 1                     # optional
//   solverIterations: 10            # optional, contacts
//   constraintIterations: 20        # optional, ropes and joints
//   layers:                         # index: name, for any of the 32 layers
//     0: Default
//     8: Sucker
//   ignoreCollisions:               # pairs of layer names (or indices) that do not collide
//     - [Sucker, SuckerPos]
//
// Malformed data throws std::runtime_error naming the source, line and field.
#include <string>
#include <string_view>

#include "physics/CollisionMatrix.h"
#include "physics/PhysicsTypes.h"

namespace pl {

class PhysicsSettings {
public:
    WorldDef world = DefaultWorldDef();
    CollisionMatrix matrix;

    // Parses settings text; `source` names it in error messages.
    static PhysicsSettings Parse(std::string_view text, std::string_view source);
    // Reads and parses a settings file.
    static PhysicsSettings Load(const std::string& path);
};

}  // namespace pl
