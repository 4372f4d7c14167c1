/*
 * Tracks the current system and steps its sources once per frame. Each new system remembers the
 * one before it, so nested lifetimes restore the earlier one.
 */
#include "audio/AudioSystem.h"

#include <algorithm>

#include "audio/AudioSource.h"
#include "time/Time.h"

namespace pl {
namespace {
AudioSystem* g_current = nullptr;
}  // namespace

AudioSystem::AudioSystem(AudioBackend backend) : AudioSystem(AudioDevice::Open(backend)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)), previous_(g_current ? g_current->handle() : Handle{}) {
    g_current = this;
}

AudioSystem::~AudioSystem() {
    // Destroying a system that is not current leaves g_current alone.
    if (g_current == this) g_current = static_cast<AudioSystem*>(Object::Resolve(previous_));
}

AudioSystem* AudioSystem::Current() { return g_current; }

void AudioSystem::Update(float dt) {
    // Fields go out first, so changes made this frame apply to the step that follows.
    for (AudioSource* s : sources_) s->Sync();
    device_->Update(dt);
}

void AudioSystem::EndFrame() { Update(Time::unscaledDeltaTime()); }

void AudioSystem::Add(AudioSource* source) {
    // Both OnEnable and Device add a source, so duplicates are expected.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) { std::erase(sources_, source); }

}  // namespace pl
