/*
 * Draws the console's current page anew each frame from the state in DebugGUI, and writes clicks,
 * edits and drags back to it. Draw opens the window and picks the page by mode; a page changes the
 * mode for the next frame. The cheats page parses the two input strings, calls GoldenFinger and
 * keeps the answer's message for display. Sizes are in canvas units and are multiplied by the
 * scale s on their way to ImGui.
 */
#include "debug/DebugGUIWindow.h"

#ifdef BRX_DEBUG_GUI

#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "debug/DebugGUI.h"
#include "debug/GoldenFinger.h"

namespace brindlex {

namespace {

constexpr float kCanvasHeight = 1280.0f;
constexpr float kImGuiFontPixels = 13.0f;  // ImGui's own font
constexpr float kButtonFont = 28.0f;
constexpr float kLogFont = 50.0f;
// ImGui's small built-in face blown up to the phone's text sizes is coarse and
// crowds the fields and the log; those two use half the size.
constexpr float kSmallFace = 0.5f;

// A window 1920 pixels high gives 1.5. With no height known yet the scale is 1, never 0, because
// Draw divides by it.
float Scale() {
    const float h = ImGui::GetIO().DisplaySize.y;
    return h > 0.0f ? h / kCanvasHeight : 1.0f;
}

// The height is scaled here, but the width is taken as screen pixels; ImGui stretches a width of
// -1 to the right edge.
bool Button(const std::string& text, float s, float width = -1.0f) {
    return ImGui::Button(text.c_str(), ImVec2(width, DebugGUI::BTN_HEIGHT * s));
}

// An input field over one of the console's strings.
void Input(const char* id, std::string& value, float s) {
    // Holds 63 characters and the closing zero. The string is written back only on an edit, so a
    // longer one is shown cut but stays whole until then.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s", value.c_str());
    ImGui::PushItemWidth(-1.0f);
    ImGui::SetWindowFontScale(62.0f * s / kImGuiFontPixels * kSmallFace);
    if (ImGui::InputText(id, buffer, sizeof buffer)) value = buffer;
    // The font scale belongs to the window and lasts until set again, so the widgets after the
    // field need the button size here.
    ImGui::SetWindowFontScale(kButtonFont * s / kImGuiFontPixels);
    ImGui::PopItemWidth();
}

// The page is rebuilt every frame while a cheat answers only in the frame of its click, so the
// message has to outlive the call.
std::string& LastResult() {
    static std::string text;
    return text;
}
void Show(const GoldenFinger::Result& r) { LastResult() = r.message; }

// Shared by two pages: on the small FPS page it opens the menu, and on the menu it shrinks the
// window to the FPS page.
void FrameRateButton(DebugGUI& gui, float s) {
    char text[48];
    std::snprintf(text, sizeof text, "FPS : %.1f", static_cast<double>(gui.FPS()));
    if (Button(text, s))
        gui.SetUIMode(gui.UIMode() == DebugGUIMode::FPS ? DebugGUIMode::DebugGUI : DebugGUIMode::FPS);
}

// All cheats share the two fields. Text that does not parse makes the click do nothing and leaves
// the last message standing.
void ShowGoldenFinger(DebugGUI& gui, float s) {
    if (Button("Debug UI", s)) gui.SetUIMode(DebugGUIMode::DebugGUI);
    // A size of 0, 0 takes the rest of the window, so the cheats scroll while the button above
    // stays in place.
    ImGui::BeginChild("cheats", ImVec2(0, 0), false);
    Input("##input1", gui.mInputStr, s);
    Input("##input2", gui.mInputStr_2, s);
    const auto n1 = [&gui] { return GoldenFinger::ParseInt(gui.mInputStr); };
    if (Button("Set Stage", s))
        if (auto n = n1()) Show(GoldenFinger::SetStage(*n));
    if (Button("Clear stage", s)) Show(GoldenFinger::ClearStage());
    if (Button("Set Diamond", s))
        if (auto n = n1()) Show(GoldenFinger::SetDiamond(*n));
    if (Button("Set Money", s))
        if (auto v = GoldenFinger::ParseDecimal(gui.mInputStr)) Show(GoldenFinger::SetMoney(*v));
    if (Button("Clear Skill", s)) Show(GoldenFinger::ClearSkill());
    if (Button("Clear Playerprefs", s)) Show(GoldenFinger::ClearPrefs());
    if (Button("Call AD", s)) Show(GoldenFinger::CallAD());
    if (Button("Set Auto Click", s))
        if (auto n = n1()) Show(GoldenFinger::SetAutoClick(*n));
    if (Button("Set Archieve Value", s)) {
        auto kind = n1();
        auto value = GoldenFinger::ParseDecimal(gui.mInputStr_2);
        if (kind && value) Show(GoldenFinger::SetAchievementValue(*kind, *value));
    }
    if (Button("Clear Archieve", s)) Show(GoldenFinger::ClearAchievements());
    if (Button("Get Device Id", s)) Show(GoldenFinger::DeviceId());
    const auto& ads = GoldenFinger::Ads();
    // Without the hook the ads count as showing, and a click then brings ToggleShowAD's refusal.
    const bool showing = !ads.isShowAD || ads.isShowAD();
    if (Button(showing ? "Close AD" : "Show AD", s)) Show(GoldenFinger::ToggleShowAD());
    // Beyond the classic page: memory pictures (input 1: 1 to 12, input 2: 1 in, 0 out) and tutorials.
    if (Button("Set Memory", s)) {
        auto picture = n1();
        auto got = GoldenFinger::ParseInt(gui.mInputStr_2);
        if (picture && got) Show(GoldenFinger::SetMemory(*picture, *got != 0));
    }
    if (Button("Skip Tutorials", s)) Show(GoldenFinger::SetTutorialsDone(true));
    if (Button("Reset Tutorials", s)) Show(GoldenFinger::SetTutorialsDone(false));
    // Passed as an argument, not as the format, so a percent sign in a message is printed as it
    // is.
    if (!LastResult().empty()) ImGui::TextWrapped("%s", LastResult().c_str());
    ImGui::EndChild();
}

void ShowLog(DebugGUI& gui, float s) {
    // Two buttons and the gap between them fill the row: 500 wide with a gap of 8 gives 246 each.
    const float half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
    if (Button("Debug UI", s, half)) gui.SetUIMode(DebugGUIMode::DebugGUI);
    ImGui::SameLine();
    if (Button("Clear", s, half)) gui.ClearLog();
    ImGui::BeginChild("log", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
    ImGui::SetWindowFontScale(kLogFont * s / kImGuiFontPixels * kSmallFace);
    ImGui::PushTextWrapPos(0.0f);  // the log's own width: the window's
    const std::string text = "Log :" + gui.LogText();
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::EndChild();
}

}  // namespace

void DebugGUIWindow::Draw() {
    DebugGUI& gui = DebugGUI::Inst();
    if (!gui.Shown()) return;
    const float s = Scale();
    DebugGUI::Rect& rect = gui.WindowRect();
    // The place is set only when the window appears, since setting it every frame would undo a
    // drag. The size is set every frame because a page change alters it.
    ImGui::SetNextWindowPos(ImVec2(rect.x * s, rect.y * s), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(rect.width * s, rect.height * s), ImGuiCond_Always);
    ImGui::GetStyle().ScrollbarSize = 25.0f * s;
    if (ImGui::Begin("DebugGUI", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse)) {
        // ImGui takes a factor, not a size: at s = 1.5 the 28 becomes 42 pixels, or 42 / 13 =
        // 3.23.
        ImGui::SetWindowFontScale(kButtonFont * s / kImGuiFontPixels);
        switch (gui.UIMode()) {
            case DebugGUIMode::FPS: FrameRateButton(gui, s); break;
            case DebugGUIMode::DebugGUI:
                FrameRateButton(gui, s);
                if (Button("Golden Finger", s)) gui.SetUIMode(DebugGUIMode::GoldenFinger);
                if (Button("Show Log", s)) gui.SetUIMode(DebugGUIMode::ShowLog);
                break;
            case DebugGUIMode::GoldenFinger: ShowGoldenFinger(gui, s); break;
            case DebugGUIMode::ShowLog: ShowLog(gui, s); break;
        }
        // Dragged: the place is kept for the next page.
        const ImVec2 pos = ImGui::GetWindowPos();
        // Back to canvas units, so the place survives a change of scale: 210 pixels at s = 1.5 is
        // stored as 140.
        rect.x = pos.x / s;
        rect.y = pos.y / s;
    }
    // ImGui wants End for each Begin, even one that returned false, so it stays outside the if.
    ImGui::End();
}

}  // namespace brindlex

#else

namespace brindlex {
// An empty body lets callers call Draw without testing the build switch.
void DebugGUIWindow::Draw() {}
}  // namespace brindlex

#endif  // BRX_DEBUG_GUI
