/*
 * Holds one process-wide compatibility value, written through a bindable operation and read by a
 * free function, so readers need no component reference.
 */
#include "frontend/UICompatibility.h"

namespace frontend {

namespace {
int compatibility = 0;
} // namespace

const engine::TypeInfo<UICompatibility> UICompatibility::type{
    "UICompatibility", engine::Fields{},
    engine::Operations{{"SetCompatibility", &UICompatibility::SetCompatibility}}};

void UICompatibility::SetCompatibility(int value) { compatibility = value; }

int TouchControlsCompatibility() { return compatibility; }

} // namespace frontend
