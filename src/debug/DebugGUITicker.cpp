/*
 * Runs the console's frame work from a persistent object: one reading of the frame time serves
 * both the frame rate and the automatic taps, and the debug key is checked in between.
 */
#include "debug/DebugGUITicker.h"

#include "debug/DebugGUI.h"
#include "debug/GoldenFinger.h"
#include "engine/InputQueue.h"
#include "engine/Time.h"

namespace brindlex {

void DebugGUITicker::Init() {
    if (engine::SceneObject* obj = Owner()) obj->SetPersistent(true);
}

void DebugGUITicker::Update() {
    const auto now = static_cast<float>(engine::Time::FrameTime());
    DebugGUI& gui = DebugGUI::Inst();
    gui.MeasureFrame(now);
    if (engine::World* world = GetWorld(); world && world->Input().KeyDown(engine::InputKind::DebugKey))
        gui.ToggleShown();
    GoldenFinger::AutoClickFrame(now);
}

}  // namespace brindlex
