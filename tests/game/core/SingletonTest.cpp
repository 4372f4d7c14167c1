/*
 * Checks which manager holds the single registration as managers are added and destroyed. The base
 * Awake registers the first one; a second is logged and stays alive without taking its place. A
 * probe manager records what it saw during Awake, and destroying the holder frees the place for
 * the next.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "core/Singleton.h"
#include "scene/ComponentRegistry.h"

namespace plumbline::test {
namespace {

class Manager : public Singleton<Manager> {
    PL_COMPONENT(Manager)
public:
    // -1 means Awake has not run, 0 that this instance was not the registered one, 1 that it was.
    int awakeSeen = -1;  // whether the instance was registered when the override ran
    void Awake() override {
        // The base step does the registering, so the check below has to follow it.
        Singleton<Manager>::Awake();
        awakeSeen = Instance() == this;
    }
};

class SingletonTest : public GameTest {};

TEST_F(SingletonTest, FirstInstanceRegistersAndADuplicateStaysUnregistered) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto* first = world.CreateObject("first")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->awakeSeen, 1) << "an override runs the base step first";

    LogCapture log;
    pl::GameObject* dupObject = world.CreateObject("second");
    auto* second = dupObject->AddComponent<Manager>();
    EXPECT_NE(log.Text().find("instance is aleady exist"), std::string::npos) << log.Text();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(second->awakeSeen, 0);
    EXPECT_FALSE(dupObject->destroyPending()) << "the newcomer is not destroyed";
}

TEST_F(SingletonTest, DestroyingClearsTheRegistration) {
    pl::GameObject* go = world.CreateObject("manager");
    go->AddComponent<Manager>();
    world.Destroy(go);
    // The registration is read after a full frame, which lets the destruction run its course.
    Frame();
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto* next = world.CreateObject("next")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), next) << "a later manager registers afresh";
}

}  // namespace
}  // namespace plumbline::test
