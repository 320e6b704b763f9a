#pragma once
// Work that finishes in a later frame (resource load, web request). A frame
// task yields a std::shared_ptr to one and resumes in the first frame after
// IsDone() turns true. Producers either call Complete() or override IsDone().

#include <string>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    virtual bool IsDone() const { return mDone; }
    // 0..1; 1 once done.
    virtual float Progress() const { return mDone ? 1.0f : mProgress; }
    // Empty unless the operation failed.
    const std::string& Error() const { return mError; }

    void SetProgress(float progress) { mProgress = progress; }
    void Complete() { mDone = true; mProgress = 1.0f; }
    void Fail(std::string error) { mError = std::move(error); Complete(); }

private:
    bool mDone = false;
    float mProgress = 0.0f;
    std::string mError;
};

}  // namespace engine
