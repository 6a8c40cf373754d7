#pragma once
// The effect scene for the routines that launch primitives: a routine run frame by frame with
// every launch kept in order (its frame and primitive), textures that load under any name so a
// primitive's table reads back by name, and an owner that keeps the messages it was sent.

#include <string>
#include <vector>

#include "byid_scene.h"
#include "effects/byid/effect_routines.h"
#include "named_textures.h"

// An owner that notes every message sent to it before handling it.
class MessagedOwner : public StayingOwner {
public:
    struct Got {
        int message;
        intptr_t a, b, c;
    };
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        m_got.push_back({message, a, b, c});
        return StayingOwner::SendMsg(sender, message, a, b, c, d);
    }
    int Count(int message) const {
        int n = 0;
        for (const Got& g : m_got)
            n += g.message == message;
        return n;
    }
    std::vector<Got> m_got;
};

struct LaunchRecord {
    int frame;
    CEffectPrim* prim;
};

class LaunchScene : public ByIdScene {
protected:
    void SetUp() override {
        ByIdScene::SetUp();
        effect_rows::ResetRoutines();
    }
    void TearDown() override {
        effect_rows::ResetRoutines();
        ByIdScene::TearDown();
    }

    CVelEffect* Effect(int id, int lifetime) {
        CVelEffect* e = Start(id);
        if (e)
            e->m_lifetime = lifetime;
        return e;
    }
    // The routine run on the frames first to last (the effect's frame set to each); the
    // primitives are not stepped, so every launch stays readable. Stops after a false result.
    static std::vector<LaunchRecord> RunFrames(effect_rows::RoutineEntry& routine, CVelEffect& e,
                                               int first, int last,
                                               const effect_rows::CallArgs& args = {},
                                               int* falseAt = nullptr) {
        std::vector<LaunchRecord> out;
        EXPECT_NE(routine.fn, nullptr) << routine.name;
        if (!routine.fn)
            return out;
        for (int f = first; f <= last; ++f) {
            e.m_frame = f;
            const size_t before = e.m_primList.size();
            const bool result = routine.fn(e, args);
            for (size_t i = before; i < e.m_primList.size(); ++i)
                out.push_back({f, e.m_primList[i]});
            if (!result) {
                if (falseAt)
                    *falseAt = f;
                break;
            }
        }
        return out;
    }
    static std::vector<LaunchRecord> RunOwn(int id, CVelEffect& e, int first, int last,
                                            const effect_rows::CallArgs& args = {},
                                            int* falseAt = nullptr) {
        return RunFrames(*effect_rows::OwnRoutine(id), e, first, last, args, falseAt);
    }
    static std::string Tex(const CEffectPrim* p, int entry = 0) {
        if (!p->m_textures || entry >= p->m_frameCount)
            return "(none)";
        return NamedTextures::Name(p->m_textures[size_t(entry)]);
    }
    static int CountKind(const std::vector<LaunchRecord>& records, int kind) {
        int n = 0;
        for (const LaunchRecord& r : records)
            n += r.prim->m_kind == kind;
        return n;
    }
    static std::vector<int> Frames(const std::vector<LaunchRecord>& records) {
        std::vector<int> frames;
        for (const LaunchRecord& r : records)
            frames.push_back(r.frame);
        return frames;
    }
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const HeardWave& w : Heard())
            n += w.name == name;
        return n;
    }
    int Shakes() const { return m_mode->Count(MM_SHAKE_VIEW); }

    NamedTextures m_textures;
};
