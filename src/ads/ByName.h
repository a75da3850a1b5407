#pragma once

#include <string>

namespace ads {

// Calls an operation without arguments on the first active component of a type, both named as in
// the type tables. This is how the ad layer reaches screens that sit above it (their types are
// linked in, but not known to it at compile time). False when the type, the operation or an
// active component is missing.
bool CallOnFirstActive(const char* typeName, const char* operationName);

} // namespace ads
