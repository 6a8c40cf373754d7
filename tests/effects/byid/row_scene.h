#pragma once
// The effect scene with spy routines put in the routine table: each records its name, the
// effect's frame and the arguments of every call. Effects started here live long, and a step
// can mark the owner drawn first so that its display flags start the step clear.

#include <string>
#include <vector>

#include "byid_scene.h"
#include "effects/byid/effect_routines.h"

struct SpiedCall {
    std::string routine;
    int frame;
    effect_rows::CallArgs args;
    std::string texture;
};

class RowScene : public ByIdScene {
protected:
    void SetUp() override {
        ByIdScene::SetUp();
        effect_rows::ResetRoutines();
        Calls().clear();
    }
    void TearDown() override {
        effect_rows::ResetRoutines();
        ByIdScene::TearDown();
    }

    static std::vector<SpiedCall>& Calls() {
        static std::vector<SpiedCall> calls;
        return calls;
    }
    // Calls of one routine, on one frame when frame is not -1.
    static std::vector<SpiedCall> CallsOf(const std::string& routine, int frame = -1) {
        std::vector<SpiedCall> out;
        for (const SpiedCall& c : Calls())
            if (c.routine == routine && (frame < 0 || c.frame == frame))
                out.push_back(c);
        return out;
    }
    // Puts a spy in the entry of that name (at most eight at a time).
    template <int K = 0> static void Spy(const char* name) {
        effect_rows::RoutineEntry* e = effect_rows::FindRoutineEntry(name);
        ASSERT_NE(e, nullptr) << name;
        SpyNames()[K] = name;
        e->fn = &Record<K>;
    }
    // The own routine of an id spied under a name.
    static void SpyOwn(int id, const char* name) {
        SpyNames()[7] = name;
        effect_rows::OwnRoutine(id)->fn = &Record<7>;
    }

    CVelEffect* StartLong(int id, CAbleToMakeEffect* owner = nullptr) {
        CVelEffect* e = (owner ? owner : m_owner)->StartEffectById(id, 0.0f, 0.0f, 0.0f, 0.0f);
        if (e)
            e->m_lifetime = 100000;
        return e;
    }
    // One step after the owner was drawn: its flags are cleared before the rows run.
    void DrawnStep(CRenderObject* owner = nullptr) {
        (owner ? owner : m_owner)->m_isDrawn = 1;
        Step();
    }
    int Shakes() const { return m_mode->Count(MM_SHAKE_VIEW); }

private:
    static std::string* SpyNames() {
        static std::string names[8];
        return names;
    }
    template <int K> static bool Record(CVelEffect& effect, const effect_rows::CallArgs& args) {
        Calls().push_back(
            {SpyNames()[K], effect.m_frame, args, args.texture ? args.texture : "(null)"});
        return true;
    }
};
