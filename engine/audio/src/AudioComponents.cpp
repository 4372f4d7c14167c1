/*
 * Registers AudioSource as a component and AudioClip as a loadable resource, whose name is looked
 * up in the audio folder first and then as given.
 */
#include "audio/AudioComponents.h"

#include <string>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "scene/ComponentRegistry.h"
#include "scene/Resources.h"

namespace pl {
namespace {

std::shared_ptr<AudioClip> LoadClipAsset(const std::string& name) {
    auto path = Resources::FindFile(std::string(kAudioAssetFolder) + "/" + name, {".wav"});
    if (!path) path = Resources::FindFile(name, {".wav"});
    // Null means either that no file was found or that Load refused it.
    return path ? AudioClip::Load(*path) : nullptr;
}

}  // namespace

void RegisterAudioComponents() {
    ComponentRegistry::Instance().Register<AudioSource>();
    Resources::RegisterLoader<AudioClip>(LoadClipAsset);
}

}  // namespace pl
