#pragma once
// The ending story: sixteen steps of animations, a still picture, typed
// letter pages with their typing sound, and the credits roll; then play goes
// on at the stage after the last memory stage. It gives the twelfth memory
// picture when it ends; the skip button is there only once that picture is in.

#include <array>
#include <functional>

#include "app/UISingleton.h"
#include "engine/FrameTask.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class Label;
}  // namespace engine

namespace brindlex {

class SoundBox;

class UI007_ED : public UISingleton<UI007_ED> {
public:
    static constexpr int COUNT_ANIMATOR = 8;
    static constexpr int COUNT_MOVIE_OBJ = 12;
    static constexpr int COUNT_TYPEWRITER = 3;
    static constexpr int COUNT_STEP = 16;
    static constexpr int SOUND_TYPING = 19;
    static constexpr std::array<const char*, COUNT_MOVIE_OBJ> MOVIE_NAMES = {
        "01", "02", "03", "04", "05", "051", "06", "07", "08", "081", "09", "10"};

    UI007_ED();

    void Update() override;

    void SetNextMovie();
    void InitLabels();
    void ClickSkip(engine::SceneObject* go);
    void DoEscape() { ClickSkip(nullptr); }

    // How play goes on after the ending; the main screen's next stage unless replaced (tests).
    static std::function<void()>& ContinueGame();

    // The step SetNextMovie runs next.
    int NextStep() const { return mIdx_CurrectMovie; }
    bool SkipShown() const;
    bool IsFirstViewing() const { return mIsFirstViewing; }
    bool TypingSoundOn() const;
    engine::SceneObject* CurrentMovieObj() const { return mCurrectMovieObj.Get(); }
    engine::Label* TypewriterLabel(int k) const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void initData();
    void ShowMovie(int objIdx, bool hidePrevious = true);
    void PlayAnimator(int animIdx);
    void Wait(float seconds);
    void TypeFor(int typewriter, float seconds);
    void SoundLater(int id_sound, float waittime);
    void StopTypingSound();
    void Finish(bool continueGame);
    engine::FrameTask ReadyToPlaySound(int id_sound, float waittime);
    engine::FrameTask ReadyToStopSound(float waittime);
    engine::FrameTask CallNextMovie(float waittime);

    std::array<engine::Handle<engine::Animator>, COUNT_ANIMATOR> mMovie_AnimatorList;
    std::array<engine::Handle<engine::SceneObject>, COUNT_MOVIE_OBJ> mMovie_ObjList;
    std::array<engine::Handle<engine::Label>, COUNT_TYPEWRITER> mLabel_TypeWrite_List;
    engine::Handle<engine::SceneObject> mCurrectMovieObj;
    engine::Handle<engine::Animator> mCurrectAnimator;
    engine::Handle<engine::SceneObject> mObj_Skip;
    engine::Handle<engine::SceneObject> mObj_BG;
    std::array<engine::Handle<engine::Label>, 6> mLabel_Title;
    std::array<engine::Handle<engine::Label>, 5> mLabel_Name;
    engine::Handle<SoundBox> mSoundBox_sound;
    int mIdx_CurrectMovie = 0;
    bool mIsFirstViewing = true;  // the twelfth picture was not in when it started
};

}  // namespace brindlex
