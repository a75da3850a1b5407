/*
 * Holds what a label says and how it is set: the string, its size, its place in the rectangle and
 * its weight and slant. There is no drawing code here; the type record lists these fields for
 * content to fill and names Graphic's record as its base.
 */
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

// A label, drawn with the UI font at fontSize canvas units inside its rectangle.
class Text final : public Graphic {
public:
    // Numbered row by row, three columns to a row: row 1, column 2 gives 1 * 3 + 2 = 5,
    // MiddleRight.
    enum class Alignment {
        UpperLeft = 0,
        UpperCenter = 1,
        UpperRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        LowerLeft = 6,
        LowerCenter = 7,
        LowerRight = 8,
    };
    // The values combine as bits: Bold 1 with Italic 2 gives 3, BoldItalic.
    enum class Style { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

    std::string text;
    int fontSize = 40;
    Alignment alignment = Alignment::UpperLeft;
    Style fontStyle = Style::Normal;

    static inline const TypeInfo<Text> type{"Text",
                                            Fields{{"text", &Text::text},
                                                   {"fontSize", &Text::fontSize},
                                                   {"alignment", &Text::alignment},
                                                   {"fontStyle", &Text::fontStyle}},
                                            Operations{}, &Graphic::type};
};

} // namespace engine::ui
