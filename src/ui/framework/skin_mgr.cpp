#include "ui/framework/skin_mgr.h"

#include "ui/framework/ui_singletons.h"

std::string CSkinMgr::GetSkinName(int index) const {
    if (index == -1)
        return g_basicSkinName;
    return std::string();
}
