#pragma once
// Groups the widgets below it: its depth orders whole groups, its alpha
// multiplies theirs (nested panels multiply too).

#include "engine/Component.h"

namespace engine {

class Panel : public Component {
public:
    int Depth() const { return mDepth; }
    void SetDepth(int depth) { mDepth = depth; }
    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = alpha; }

private:
    int mDepth = 0;
    float mAlpha = 1.0f;
};

}  // namespace engine
