#include "frontend/objfalse.h"

#include "engine/core/GameObject.h"

void objfalse::OnEnable() {
    CancelInvoke(&objfalse::Hide); // shown again before it went: the message stays its full time
    Invoke(&objfalse::Hide, time);
}

void objfalse::Hide() { gameObject().SetActive(false); }
