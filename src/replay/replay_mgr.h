#pragma once
// The replay recorder and player. Only its state exists so far: nothing is recorded.

class CReplayMgr {
public:
    static CReplayMgr* GetInstance();
    void SetState(int state) { m_state = state; }
    int GetState() const { return m_state; }

private:
    int m_state = 0;
};
