#pragma once
// The animations of the skinned models, one per (kind, action), loaded on first use from the
// kind's model files and kept for the run.

#include <memory>
#include <string>
#include <vector>

#include "files/granny_model.h"

class GrannyAnimBank {
public:
    static constexpr int kKinds = 100;
    static constexpr int kActions = 20;
    static constexpr int kUsedKinds = 10;
    static constexpr int kUsedActions = 5;

    GrannyAnimBank();
    ~GrannyAnimBank();

    const granny::Animation* GetAnimation(int kind, int action);
    bool LoadFile(const char* path, int kind, int action);
    void Clear();
    // The file GetAnimation would read for (kind, action); empty when it has none.
    std::string AnimationPath(int kind, int action) const;

    float m_frameRate = 0.0f;
    // Every file read: the table's animations point into them.
    std::vector<std::unique_ptr<granny::File>> m_files;
    int32_t m_artToolValue = 0;
    int32_t m_exporterValue = 0;
    std::unique_ptr<GrannyInstanceRecord> m_record;
    GrannyInstantiation m_sizes;
    std::string m_lastFile;
    const granny::Animation* m_table[kKinds][kActions];
};

extern GrannyAnimBank g_grannyAnimBank;
