#pragma once
// The size of the screen (or window) the game is shown on, in pixels. The window
// backend keeps it current; without one it is the canvas size.

namespace engine {

class Screen {
public:
    static int Width() { return sWidth; }
    static int Height() { return sHeight; }
    static void SetSize(int width, int height) {
        if (width > 0 && height > 0) {
            sWidth = width;
            sHeight = height;
        }
    }

private:
    static inline int sWidth = 720;
    static inline int sHeight = 1280;
};

}  // namespace engine
