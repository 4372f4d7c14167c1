#pragma once
// A small hook or crane level of the test's own, with real physics, routines and tweens: one
// rope from Root to End0 over a floating load, a target, a console, the controller, and
// whatever objects the test adds.
#include <string>

#include "../level/LevelFixture.h"
#include "core/GameData.h"
#include "level/components/OptionFloor.h"

namespace plumbline::test {

inline std::string ChecksScene(const std::string& levelType, const std::string& objects,
                               const std::string& gmExtra = "") {
    return R"(
objects:
  - name: GameData
    components:
      - GameData: {}
  - name: Root
    position: [0, 5, 0]
  - name: Car
    tag: Car
    position: [0, 2, 0]
    components:
      - Rigidbody: {mass: 10, isKinematic: true, useGravity: false}
      - BoxCollider: {size: [1, 1, 1]}
  - name: End0
    position: [0, 2.5, 0]
    components:
      - Rigidbody: {mass: 1, isKinematic: true, useGravity: false}
      - SphereCollider: {radius: 0.1}
      - RopeBodyLink: {}
  - name: Rope0
    components:
      - PhysicsRope: {hangingPoint: "@Root", end: "@End0", restLength: 3}
      - RopeCursor: {}
  - name: Targets
    children:
      - name: Pos0
        position: [0, 2.5, 0]
  - name: Console
    components:
      - OptionFloor: {optionSelectTransList: ["@Console/Lever0"]}
    children:
      - name: Floor
      - name: Lever0
  - name: GM
    components:
      - GameManager:
          levelType: )" + levelType + R"(
          car_rigi: "@Car"
          ropeList: ["@Rope0"]
          suckerTransList: ["@End0"]
          ropeRootPointTrans: "@Root"
          suckerPosTransList: ["@Targets/Pos0"])" + gmExtra + "\n" + objects;
}

class ChecksFixture : public LevelFixture {
protected:
    // Start, then the one end on the one target: the console rises.
    void PlaceEnd() {
        gm_->TriggerStartBtn();
        gm_->SetCurrentRopeAndSucker(true, T("End0"), false);
        gm_->AttachRopeSuckerToTargetPos(gm_->suckerPosTransList[0].Get());
        gm_->SetCurrentRopeAndSucker(false, T("End0"), false);
        Frame();
    }
    bool Active(const std::string& path) {
        pl::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
};

}  // namespace plumbline::test
