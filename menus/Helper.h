#pragma once
// The mouse's movement this frame along one axis, as the mouse-driven page drag reads it.

enum class MouseAxis { x = 0, y = 1 };

class Helper {
public:
    // The engine's reading of "Mouse X" for x, "Mouse Y" for y, and 0 for any other value.
    static float GetMouseAxis(MouseAxis axis);
};
