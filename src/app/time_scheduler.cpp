/*
 * Keeps one global scheduler that owns its tasks: AddSchedule stamps and stores them, Process runs
 * the due ones and erases those no longer alive. CreateInstance must come first, since GetInstance
 * gives null until then; a second create returns false and leaves the existing scheduler in place.
 */
#include "app/time_scheduler.h"

#include <new>

#include "app/sound_seams.h"

CTimeScheduler* g_timeScheduler = nullptr;

bool CTimeScheduler::CreateInstance() {
    if (g_timeScheduler)
        return false;
    g_timeScheduler = new (std::nothrow) CTimeScheduler();
    if (g_timeScheduler && !g_timeScheduler->m_created)
        DeleteInstance();
    return g_timeScheduler != nullptr;
}

void CTimeScheduler::DeleteInstance() {
    delete g_timeScheduler;
    g_timeScheduler = nullptr;
}

CTimeScheduler* CTimeScheduler::GetInstance() {
    return g_timeScheduler;
}

CTimeScheduler::CTimeScheduler() : m_created(true) {}

CSchedule* CTimeScheduler::AddSchedule(std::unique_ptr<CSchedule> task) {
    if (!task)
        return nullptr;
    task->m_start = GetSoundSeams().timeNow();
    m_schedules.push_back(std::move(task));
    return m_schedules.back().get();
}

void CTimeScheduler::Process() {
    for (auto it = m_schedules.begin(); it != m_schedules.end();) {
        CSchedule& task = **it;
        // A task whose m_alive is cleared during OnTime stays in the list until the next Process.
        // A task added during OnTime goes to the end and is reached in this same pass, as list
        // iterators stay valid.
        if (task.m_alive) {
            int64_t now = GetSoundSeams().timeNow();
            if (task.IsDue(now))
                task.OnTime(now);
            ++it;
        } else {
            it = m_schedules.erase(it);
        }
    }
}
