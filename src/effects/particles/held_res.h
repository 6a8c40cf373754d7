#pragma once

#include "files/res_mgr.h"

// Replaces a reference-counted resource a particle holds with the one of a file name (null when
// the resource manager has none), releasing the old one and taking a reference on the new.
template <class T> void ReplaceHeldRes(T*& held, const char* name) {
    if (held)
        held->Release();
    held = name ? dynamic_cast<T*>(GetResMgr().GetRes(name)) : nullptr;
    if (held)
        held->AddRef();
}
