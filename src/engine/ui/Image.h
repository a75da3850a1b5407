#pragma once

#include "engine/core/Fraction.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

// A picture by name (the renderer draws each name as a styled shape with its icon or label),
// tinted by its colour. A filled image shows only fillAmount (0..1, clamped) of itself: bars grow
// from the fill origin (0 left/bottom, 1 right/top), radial fills sweep from their origin
// (0 bottom, 1 right, 2 top, 3 left), clockwise unless fillClockwise is false.
class Image final : public Graphic {
public:
    enum class Kind { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    std::string sprite;
    Kind imageType = Kind::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    Fraction fillAmount = 1.0f;
    bool preserveAspect = false;

    static inline const TypeInfo<Image> type{"Image",
                                             Fields{{"sprite", &Image::sprite},
                                                    {"imageType", &Image::imageType},
                                                    {"fillMethod", &Image::fillMethod},
                                                    {"fillOrigin", &Image::fillOrigin},
                                                    {"fillClockwise", &Image::fillClockwise},
                                                    {"fillAmount", &Image::fillAmount},
                                                    {"preserveAspect", &Image::preserveAspect}},
                                             Operations{}, &Graphic::type};
};

} // namespace engine::ui
