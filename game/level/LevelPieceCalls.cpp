/*
 * Reaches components by registered type name, and their methods and fields through what they
 * describe about themselves. Find walks the running world, Call invokes a described method, and
 * Field goes through FieldAddress, which has the component describe itself to a FieldFinder. The
 * two calls with two arguments cast to the concrete class instead and do nothing when the cast
 * fails.
 */
#include "level/LevelPieceCalls.h"

#include <set>

#include "base/Log.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "scene/World.h"

#include "level/components/DiaoCarControl.h"
#include "level/components/OptionFloor.h"

namespace plumbline {
namespace {

// Depth first, an object before its children, so with several matches the first in hierarchy order
// is returned.
pl::Component* FindIn(pl::Transform& t, const std::string& typeName) {
    if (pl::Component* c = t.gameObject().GetComponentByName(typeName)) return c;
    for (pl::Transform* ch : t.children())
        if (pl::Component* c = FindIn(*ch, typeName)) return c;
    return nullptr;
}

// Keeps the first field that matches; name_ only views the caller's text, which must outlive the
// visit.
class FieldFinder : public pl::ReflectVisitor {
public:
    FieldFinder(const char* name, const pl::FieldOps* ops) : name_(name), ops_(ops) {}
    void OnField(const char* name, void* field, const pl::FieldOps& ops) override {
        // The address of the FieldOps stands for the field's type. A field of the right name but
        // another type is passed over, which is what lets Field cast the void pointer to T.
        if (!found && std::string_view(name) == name_ && &ops == ops_) found = field;
    }
    bool Done() const override { return found != nullptr; }
    void* found = nullptr;

private:
    std::string_view name_;
    const pl::FieldOps* ops_;
};

}  // namespace

pl::Component* LevelPieceCalls::Find(const std::string& typeName) {
    pl::World* w = pl::World::CurrentOrNull();
    if (!w) return nullptr;
    for (pl::GameObject* root : w->roots())
        if (pl::Component* c = FindIn(root->transform(), typeName)) return c;
    return nullptr;
}

pl::Component* LevelPieceCalls::As(pl::Component* c, const std::string& typeName) {
    if (!c) return nullptr;
    if (typeName == c->TypeName()) return c;
    return c->gameObject().GetComponentByName(typeName);
}

void LevelPieceCalls::Call(pl::Component* c, const std::string& method, const pl::MethodArg& arg) {
    if (!c) return;
    if (c->InvokeMethod(method, arg)) return;
    static std::set<std::string> warned;
    const std::string key = std::string(c->TypeName()) + "." + method;
    // The set lives as long as the program and is keyed by type and method, so a call repeated
    // every frame logs one line, while the same method missing on another type still gets its own.
    if (warned.insert(key).second) pl::log::Warn("{} cannot be called on {}", method, c->TypeName());
}

void* LevelPieceCalls::FieldAddress(pl::Component& c, const char* name, const pl::FieldOps* ops) {
    FieldFinder finder(name, ops);
    pl::Reflect r(finder);
    c.Describe(r);
    return finder.found;
}

pl::Component* LevelPieceCalls::OptionFloor() { return Find("OptionFloor"); }

void LevelPieceCalls::UpDownOptionFloor(bool isUp, bool isNeedTween) {
    // The class name needs its namespace here because the member function OptionFloor hides it.
    if (auto* floor = dynamic_cast<plumbline::OptionFloor*>(OptionFloor())) floor->UpDownOptionFloor(isUp, isNeedTween);
}

std::vector<pl::Ref<pl::Transform>> LevelPieceCalls::OptionLevers(pl::Component* optionFloor) {
    if (auto* list = Field<std::vector<pl::Ref<pl::Transform>>>(optionFloor, "optionSelectTransList")) return *list;
    return {};
}

int LevelPieceCalls::GetOptionIndex(pl::Component* optionFloor, const pl::Transform* lever) {
    if (!lever) return -1;
    const auto levers = OptionLevers(optionFloor);
    for (size_t i = 0; i < levers.size(); ++i)
        if (levers[i].Get() == lever) return static_cast<int>(i);
    return -1;
}

void LevelPieceCalls::RotateAndChangeLength(pl::Component* crane, float rotatePara, float lengthPara) {
    if (auto* c = dynamic_cast<plumbline::DiaoCarControl*>(crane)) c->RotateAndChangeLength(rotatePara, lengthPara);
}

}  // namespace plumbline
