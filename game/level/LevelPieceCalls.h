#pragma once
// How the level controller reaches the scene pieces other folders own (the option floor, the
// persons, the clip, the crane, the target points and markers, the step extension): by their
// registered type names and the methods and fields they declare in Describe, so the controller
// needs none of their headers. The two calls taking two arguments, which Describe cannot bind,
// go straight to the option floor and the crane when their headers are part of the build.
#include <string>
#include <vector>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "scene/Component.h"
#include "scene/FieldCodec.h"

namespace pl {
class Transform;
}

namespace plumbline {

class LevelPieceCalls {
public:
    // The first component of that registered type in the running world (inactive objects too).
    static pl::Component* Find(const std::string& typeName);
    // `c` itself when it has that type, else that type's component on c's object.
    static pl::Component* As(pl::Component* c, const std::string& typeName);
    // Calls a described method; quietly nothing when `c` is null; a missing method logs once.
    static void Call(pl::Component* c, const std::string& method, const pl::MethodArg& arg = {});

    // A described field by name and exact type, or nullptr.
    template <class T>
    static T* Field(pl::Component* c, const char* name) {
        return c ? static_cast<T*>(FieldAddress(*c, name, &pl::OpsFor<T>())) : nullptr;
    }

    // Option floor.
    static pl::Component* OptionFloor();
    static void UpDownOptionFloor(bool isUp, bool isNeedTween);
    // Position of `lever` in the floor's lever list, or -1.
    static int GetOptionIndex(pl::Component* optionFloor, const pl::Transform* lever);
    // The lever list of a floor (empty without one).
    static std::vector<pl::Ref<pl::Transform>> OptionLevers(pl::Component* optionFloor);

    // Crane.
    static void RotateAndChangeLength(pl::Component* crane, float rotatePara, float lengthPara);

private:
    static void* FieldAddress(pl::Component& c, const char* name, const pl::FieldOps* ops);
};

}  // namespace plumbline
