/*
 * Reparents the object once, in Start; without a trans_targetParent it stays under its present
 * parent.
 */
#include "level/components/AdjustHangParent.h"

#include "scene/Reflect.h"

namespace plumbline {

void AdjustHangParent::Describe(pl::Reflect& r) { r.Field("trans_targetParent", trans_targetParent); }

void AdjustHangParent::Start() {
    if (pl::Transform* p = trans_targetParent.Get()) transform().SetParent(p, true);
}

}  // namespace plumbline
