#pragma once
// Runs the timed tasks once per game-mode frame and deletes the finished ones.

#include <list>
#include <memory>

#include "app/schedule.h"

class CTimeScheduler {
public:
    static bool CreateInstance();
    static void DeleteInstance();
    static CTimeScheduler* GetInstance();

    CTimeScheduler();
    ~CTimeScheduler() = default;

    // Stamps the task's start with the current time and keeps it; null gives null.
    CSchedule* AddSchedule(std::unique_ptr<CSchedule> task);
    void Process();

    size_t Count() const { return m_schedules.size(); }

    bool m_created = false;

private:
    std::list<std::unique_ptr<CSchedule>> m_schedules;
};

extern CTimeScheduler* g_timeScheduler;
