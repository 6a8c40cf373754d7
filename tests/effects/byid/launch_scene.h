#pragma once
// The effect scene for the routines that launch primitives, with textures that load under any
// name so that a primitive's table reads back by name, and an owner that keeps the messages it
// was sent. Launches are kept two ways: a routine called directly on chosen frames, each launch
// in order with its frame; or the effect stepped through its rows, each step's new primitives
// kept by the frame that launched them. Either way the primitives are not stepped, so they keep
// the values they were launched with.

#include <map>
#include <string>
#include <vector>

#include "byid_scene.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/owner_sprite_steps.h"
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

    // An effect of that id on the owner with its lifetime replaced.
    CVelEffect* StartWith(int id, int lifetime) {
        CVelEffect* e = Start(id);
        EXPECT_NE(e, nullptr) << id;
        if (e)
            e->m_lifetime = lifetime;
        return e;
    }

    // The routine run on the frames first to last (the effect's frame set to each). Stops after
    // a false result.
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

    // One step of the effect: the primitives it launched in it.
    std::vector<CEffectPrim*> StepLaunches(CVelEffect& e) {
        const size_t before = e.m_primList.size();
        g_frameSteps = 1;
        m_lastResult = e.OnProcess();
        if (e.m_primList.size() < before)
            return {};
        return {e.m_primList.begin() + std::ptrdiff_t(before), e.m_primList.end()};
    }
    // Steps frames 0 to frames - 1 (fewer when the effect ends): the launches by frame.
    std::map<int, std::vector<CEffectPrim*>> StepFrames(CVelEffect& e, int frames) {
        std::map<int, std::vector<CEffectPrim*>> out;
        m_lastResult = true;
        for (int f = 0; f < frames && m_lastResult; ++f) {
            const int frame = e.m_frame;
            std::vector<CEffectPrim*> launched = StepLaunches(e);
            if (!launched.empty())
                out[frame] = launched;
        }
        return out;
    }
    static std::vector<int> FramesOf(const std::map<int, std::vector<CEffectPrim*>>& byFrame) {
        std::vector<int> frames;
        for (const auto& [f, prims] : byFrame)
            frames.push_back(f);
        return frames;
    }
    static size_t CountOf(const std::map<int, std::vector<CEffectPrim*>>& byFrame, int kind = -1) {
        size_t n = 0;
        for (const auto& [f, prims] : byFrame)
            for (const CEffectPrim* p : prims)
                n += kind < 0 || p->m_kind == kind;
        return n;
    }

    // The name of a primitive's texture entry.
    static std::string Tex(const CEffectPrim* p, int entry = 0) {
        if (!p->m_textures || entry >= p->m_frameCount)
            return "(none)";
        return NamedTextures::Name(p->m_textures[size_t(entry)]);
    }
    static std::string Tex(const CEffectPrim& p, int entry = 0) { return Tex(&p, entry); }
    static std::string Res(const char* utf8) { return owner_steps::Res(utf8); }
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const HeardWave& w : Heard())
            n += w.name == name;
        return n;
    }
    static std::vector<std::string> Waves() {
        std::vector<std::string> names;
        for (const HeardWave& w : Heard())
            names.push_back(w.name);
        return names;
    }
    int Shakes() const { return m_mode->Count(MM_SHAKE_VIEW); }

    NamedTextures m_textures;
    bool m_lastResult = true;
};
