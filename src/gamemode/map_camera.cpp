// The camera on map entry and under the right button.

#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "world/view.h"

void CGameMode::SetupView() {
    m_isOutdoor = g_session.IsIndoorMap(m_rswName) ? 0 : 1;
    int found = 0;
    g_session.GetViewPoint(m_rswName, found);
    m_hasViewLimits = found ? 1 : 0;
    if (m_isOutdoor)
        m_baseViewAngle = 45.0f;
    if (m_view)
        m_view->m_focus = m_view->m_focusTarget;
}
