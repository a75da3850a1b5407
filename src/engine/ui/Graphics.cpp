// The UI's plain components have no behaviour of their own; this file registers their types.
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
