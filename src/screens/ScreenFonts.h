#pragma once
// Bold labels follow the display language too: the font swap of the screen
// base changes the regular faces only, so a screen whose texts change with the
// language also moves its bold labels to the language's bold face.

namespace engine {
class SceneObject;
}

namespace brindlex {

// Every label under root (inactive ones included) set in a bold CJK face gets
// the bold face of the stored language.
void SwapBoldFonts(engine::SceneObject* root);

}  // namespace brindlex
