#pragma once
// The handlers of the widget gallery layout (content/layouts/gallery.json),
// which shows every widget, tween and effect for a person to click through.
// Its layout type name is "WidgetGallery".

#include <string>

#include "engine/Component.h"

namespace engine {

class Label;

class WidgetGallery : public Component {
public:
    WidgetGallery();

    void Start() override;
    void Update() override;

    int TintIndex() const { return mTint; }

private:
    void Status(const std::string& text);
    template <class T>
    T* Find(const std::string& path) const;

    int mTint = 0;
    bool mTweensForward = true;
    double mBarTime = 0.0;
};

}  // namespace engine
