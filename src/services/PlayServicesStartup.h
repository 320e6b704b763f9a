#pragma once
// The start-up of the push-message and Play Games services on the current
// hub, as Main's start-up hooks run it:
//   hooks.initPlugin  -> (the ad service's start, then) PlayServicesStartup::InitPlugin()
//   hooks.libraryInit -> PlayServicesStartup::LibraryInit()
//   hooks.isSignedIn  -> PlayUtil::IsSignedIn

namespace brindlex {

class PlayServicesStartup {
public:
    // Push-message handlers subscribed and the device registered; the rules'
    // Play Games outlet installed; Play Games initialised and signed in.
    static void InitPlugin();
    // The custom-event analytics service's user id is the device's id.
    static void LibraryInit();
    // Takes the rules' Play Games outlet out again (end of the run, tests).
    static void Shutdown();
};

}  // namespace brindlex
