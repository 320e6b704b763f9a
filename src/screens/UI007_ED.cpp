/*
 * Plays the ending story as a step machine. Each showing resets the state, fills the credits and
 * enters step 0; SetNextMovie then runs one step per call and stores the number of the next. A
 * step hands control on in one of two ways: it sets the current animator, which Update watches
 * until it stops playing, or it clears the animator and starts a timed task that calls
 * SetNextMovie. Sounds run as separate tasks beside the steps. The last step and the skip button
 * both end in Finish, which hides the screen.
 */
#include "screens/UI007_ED.h"

#include <string>
#include <vector>

#include "audio/AudioSys.h"
#include "audio/SoundBox.h"
#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "gameplay/UI001_Main.h"
#include "present/SceneObjectUtil.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "screens/StoryPlayback.h"

namespace brindlex {

namespace {
// Object entry of each animator entry.
constexpr std::array<int, UI007_ED::COUNT_ANIMATOR> kObjOfAnimator = {0, 1, 2, 4, 5, 7, 10, 11};
constexpr std::array<const char*, UI007_ED::COUNT_TYPEWRITER> kTypewriterLabels = {"Label", "Label1", "Label2"};
// Pairs with kTypewriterLabels by index: typewriter 1 is "Label1" inside movie object 8. Objects
// 3, 6, 8 and 9 have no entry in kObjOfAnimator, so their steps are timed with Wait.
constexpr std::array<int, UI007_ED::COUNT_TYPEWRITER> kObjOfTypewriter = {6, 8, 9};
constexpr int kObjCredits = 11;
constexpr int kTextCreditTitle = 13000;  // + 1 … 6
// One block per credit line. There must be no more blocks than the five entries of mLabel_Name,
// because InitLabels indexes that array by block.
const std::vector<std::vector<int>> kCreditNames = {
    {13008, 13009, 13010}, {13011, 13012, 13013}, {13014, 13015}, {13016, 13017, 13018, 13019, 13020}, {13021}};

engine::SceneObject* Find(const engine::SceneObject* from, const std::string& name) {
    engine::SceneObject* o = SceneObjectUtil::FindChildSceneObjectByName(from, name);
    if (!o) engine::Log::Warning("UI007_ED: no ", name);
    return o;
}
engine::Label* LabelOf(const engine::SceneObject* from, const std::string& name) {
    engine::SceneObject* o = Find(from, name);
    return o ? o->GetComponent<engine::Label>() : nullptr;
}
}  // namespace

UI007_ED::UI007_ED() {
    RegisterMethod("ClickSkip", [this](engine::SceneObject* go) { ClickSkip(go); });
}

// The function object is created on the first call and handed out by reference, so an assignment
// through the result stays in force for later endings. It may be empty: Finish tests it before the
// call.
std::function<void()>& UI007_ED::ContinueGame() {
    static std::function<void()> continueGame = [] {
        if (UI001_Main::IsExist()) UI001_Main::Inst()->DoGoToNextStage();
    };
    return continueGame;
}

void UI007_ED::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    for (int i = 0; i < COUNT_MOVIE_OBJ; ++i) mMovie_ObjList[static_cast<std::size_t>(i)] = Find(root, MOVIE_NAMES[static_cast<std::size_t>(i)]);
    // Needs the object list filled just above. Animator and object numbers drift apart: animator 3
    // sits on object 4, because object 3 has none.
    for (int i = 0; i < COUNT_ANIMATOR; ++i) {
        engine::SceneObject* o = mMovie_ObjList[static_cast<std::size_t>(kObjOfAnimator[static_cast<std::size_t>(i)])].Get();
        engine::Animator* a = o ? o->GetComponent<engine::Animator>() : nullptr;
        if (o && !a) engine::Log::Warning("UI007_ED: no animator on ", o->Name());
        mMovie_AnimatorList[static_cast<std::size_t>(i)] = a;
    }
    for (int k = 0; k < COUNT_TYPEWRITER; ++k)
        mLabel_TypeWrite_List[static_cast<std::size_t>(k)] =
            LabelOf(mMovie_ObjList[static_cast<std::size_t>(kObjOfTypewriter[static_cast<std::size_t>(k)])].Get(),
                    kTypewriterLabels[static_cast<std::size_t>(k)]);
    engine::SceneObject* credits = mMovie_ObjList[kObjCredits].Get();
    for (int k = 1; k <= 6; ++k) {
        engine::SceneObject* line = Find(credits, "L0" + std::to_string(k));
        mLabel_Title[static_cast<std::size_t>(k - 1)] = LabelOf(line, "Label_0" + std::to_string(k));
        if (k <= 5) mLabel_Name[static_cast<std::size_t>(k - 1)] = LabelOf(line, "Label_0" + std::to_string(k) + "a");
    }
    mObj_Skip = Find(root, "Skip");
    mObj_BG = Find(root, "BG");
}

void UI007_ED::OnShow(bool isShow) {
    if (isShow) {
        initData();
        return;
    }
    // Pending waits end with the screen's object; the typing sound is ours to stop.
    StopTypingSound();
    // Update moves on only while this is set, so clearing it keeps a hidden screen from entering
    // the next step.
    mCurrectAnimator = nullptr;
}

void UI007_ED::initData() {
    for (auto& o : mMovie_ObjList) SceneObjectUtil::SetGobjActive(o.Get(), false);
    // Index 11 is the twelfth picture. The answer is taken once and kept for the whole run, so the
    // skip button and the choice made at the end agree.
    mIsFirstViewing = !GData::PlayerData.GotCGList[11];
    SceneObjectUtil::SetGobjActive(mObj_Skip.Get(), !mIsFirstViewing);
    mCurrectMovieObj = nullptr;
    mCurrectAnimator = nullptr;
    StopTypingSound();
    mIdx_CurrectMovie = 0;
    InitLabels();
    // Must come last: step 0 sets the current object and animator, which the lines above clear.
    SetNextMovie();
}

void UI007_ED::InitLabels() {
    for (int k = 1; k <= 6; ++k)
        if (engine::Label* l = mLabel_Title[static_cast<std::size_t>(k - 1)].Get())
            l->SetText(GFunction::GetCommStr(kTextCreditTitle + k));
    for (std::size_t k = 0; k < kCreditNames.size(); ++k) {
        std::string text;
        // The line break goes in only once there is text before it, so 13014 and 13015 become two
        // rows without an empty one at either end.
        for (int id : kCreditNames[k]) text += (text.empty() ? "" : "\n") + GFunction::GetCommStr(id);
        if (engine::Label* l = mLabel_Name[k].Get()) l->SetText(text);
    }
}

bool UI007_ED::SkipShown() const {
    engine::SceneObject* skip = mObj_Skip.Get();
    return skip && skip->ActiveSelf();
}

bool UI007_ED::TypingSoundOn() const { return mSoundBox_sound.Get() != nullptr; }

engine::Label* UI007_ED::TypewriterLabel(int k) const {
    if (k < 0 || k >= COUNT_TYPEWRITER) return nullptr;
    return mLabel_TypeWrite_List[static_cast<std::size_t>(k)].Get();
}

void UI007_ED::Update() {
    if (mCurrectAnimator && !story::IsAnimatorPlaying(mCurrectAnimator.Get())) SetNextMovie();
}

// Each step from 0 to 14 starts exactly one way forward, PlayAnimator or Wait. With neither the
// story would stand still, and with a Wait followed by PlayAnimator it could advance twice.
void UI007_ED::SetNextMovie() {
    const int step = mIdx_CurrectMovie;
    switch (step) {
        case 0:
            SceneObjectUtil::SetGobjActive(mObj_BG.Get(), true);
            ShowMovie(0, false);
            PlayAnimator(0);
            break;
        case 1: Wait(2.0f); break;
        case 2:
            SoundLater(35, 1.55f);
            ShowMovie(1);
            PlayAnimator(1);
            break;
        case 3: Wait(4.0f); break;
        case 4:
            SoundLater(37, 0.65f);
            ShowMovie(2);
            PlayAnimator(2);
            break;
        case 5:
            SoundLater(38, 0.0f);
            ShowMovie(3);
            Wait(6.0f);
            break;
        case 6:
            ShowMovie(4);
            PlayAnimator(3);
            break;
        case 7:
            ShowMovie(5);
            PlayAnimator(4);
            break;
        case 8:
            TypeFor(0, 3.0f);
            ShowMovie(6, false);  // the letter lies over the close-up
            Wait(5.0f);
            break;
        case 9:
            // The close-up under the letter goes with it.
            SceneObjectUtil::SetGobjActive(mMovie_ObjList[5].Get(), false);
            ShowMovie(7);
            PlayAnimator(5);
            break;
        case 10:
            TypeFor(1, 3.0f);
            SceneObjectUtil::SetGobjActive(mObj_BG.Get(), false);
            ShowMovie(8);
            Wait(4.5f);
            break;
        case 11:
            TypeFor(2, 4.0f);
            ShowMovie(9);
            Wait(5.0f);
            break;
        case 12:
            SceneObjectUtil::SetGobjActive(mObj_BG.Get(), true);
            SceneObjectUtil::SetGobjActive(mMovie_ObjList[8].Get(), false);
            ShowMovie(10);
            PlayAnimator(6);
            // A frame ahead, so the picture never shows its unanimated first look.
            if (engine::Animator* a = mCurrectAnimator.Get()) a->Update();
            break;
        case 13:
            ShowMovie(11);
            PlayAnimator(7);
            break;
        case 14: Wait(2.0f); break;
        case 15: Finish(mIsFirstViewing); break;
        default: return;
    }
    // Step 15 leaves 16 here; later calls take the default branch and change nothing until
    // initData sets the step back to 0.
    mIdx_CurrectMovie = step + 1;
}

// With hidePrevious false the old object stays active but is no longer tracked, so a later step
// has to hide it by index, as step 9 does with object 5.
void UI007_ED::ShowMovie(int objIdx, bool hidePrevious) {
    if (hidePrevious) SceneObjectUtil::SetGobjActive(mCurrectMovieObj.Get(), false);
    mCurrectMovieObj = mMovie_ObjList[static_cast<std::size_t>(objIdx)];
    SceneObjectUtil::SetGobjActive(mCurrectMovieObj.Get(), true);
}

void UI007_ED::PlayAnimator(int animIdx) {
    mCurrectAnimator = mMovie_AnimatorList[static_cast<std::size_t>(animIdx)];
    story::PlayFromStart(mCurrectAnimator.Get());
}

void UI007_ED::Wait(float seconds) {
    // Dropped so that Update cannot advance the story while the timer runs.
    mCurrectAnimator = nullptr;
    StartTask(CallNextMovie(seconds));
}

// Starts the sound and the text and schedules the stop, but does not lead to the next step; the
// caller adds its own Wait. That wait should outlast the typing, or this page's stop task could
// silence the next page. Step 8 types for 3 seconds and waits 5, which leaves 2 for reading.
void UI007_ED::TypeFor(int typewriter, float seconds) {
    SoundLater(SOUND_TYPING, 0.0f);
    StartTask(ReadyToStopSound(seconds));
    mCurrectAnimator = nullptr;
    if (engine::Label* label = mLabel_TypeWrite_List[static_cast<std::size_t>(typewriter)].Get()) {
        // The text is fully typed when the typing sound stops.
        const int characters = label->TotalCharacters();
        // Characters per second: 60 characters in 3 seconds give 20. An empty text gets 1 instead
        // of a zero rate.
        label->StartTypewriter(characters > 0 ? static_cast<float>(characters) / seconds : 1.0f);
    }
}

void UI007_ED::SoundLater(int id_sound, float waittime) { StartTask(ReadyToPlaySound(id_sound, waittime)); }

engine::FrameTask UI007_ED::ReadyToPlaySound(int id_sound, float waittime) {
    if (waittime > 0.0f) co_yield engine::WaitForSeconds{waittime};
    if (id_sound != SOUND_TYPING) {
        story::PlaySound(id_sound);
        co_return;
    }
    // Only one typing sound is tracked, so an earlier one must stop before its handle is
    // overwritten.
    StopTypingSound();
    if (AudioSys* audio = AudioSys::Inst()) mSoundBox_sound = audio->PlaySound(id_sound, true);
}

engine::FrameTask UI007_ED::ReadyToStopSound(float waittime) {
    co_yield engine::WaitForSeconds{waittime};
    StopTypingSound();
}

engine::FrameTask UI007_ED::CallNextMovie(float waittime) {
    co_yield engine::WaitForSeconds{waittime};
    SetNextMovie();
}

void UI007_ED::StopTypingSound() {
    if (SoundBox* box = mSoundBox_sound.Get()) box->StopSound();
    mSoundBox_sound = nullptr;
}

void UI007_ED::ClickSkip(engine::SceneObject*) {
    // On the first viewing (no skip button: the back key) play goes on as at the natural end.
    Finish(mIsFirstViewing);
}

// Only the first viewing, which the last memory stage started, moves play on
// to the next stage; a replay from the album leaves the stage where it was.
void UI007_ED::Finish(bool continueGame) {
    // Makes a repeated call harmless: once the screen is hidden, the picture check and the move to
    // the next stage do not run again.
    if (!Visible()) return;
    GFunction::CheckToGetCG();
    story::BackToPlay();
    if (continueGame && ContinueGame()) ContinueGame()();
    Show(false);
}

}  // namespace brindlex
