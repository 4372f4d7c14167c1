#pragma once
// Starts the attribution service (the advert layer calls Init at its start).
namespace plumbline {

class AttributionEx {
public:
    static constexpr const char* kLogLevel = "info";

    // Starts the service with this build's app token, in the sandbox when isDebug, else in
    // production, and tells SDK_Event it has started. isChinesIOS has no effect.
    static void Init(bool isChinesIOS, bool isDebug);
};

}  // namespace plumbline
