/*
 * Parses a layered image into nested layer, action and frame lists plus two fixed count tables,
 * and answers lookups from them. The input gives a version, four skipped bytes and the highest
 * layer index, then an action count per layer and a frame count with 12-byte frames per action.
 * The layer FindLayer returns can go straight to GetOffset, whose answer for -1 is (0, 0).
 */
#include "files/layered_image.h"

#include <new>

#include "files/file.h"
#include "files/file_reader.h"
#include "files/res_mgr.h"

namespace {
constexpr size_t kFrameBytes = 12;
}

std::unique_ptr<CRes> CImfRes::Clone() const {
    return std::unique_ptr<CRes>(new (std::nothrow) CImfRes);
}

bool CImfRes::Load(const char* path) {
    if (!path)
        return false;
    CFile file;
    if (!file.Open(path, CFile::kModeRead, true))
        return false;
    return LoadFromBuffer(file.GetData(), file.GetSize());
}

// Reset keeps the lists, so a load empties them here; the counts go with the layers because
// FindLayer takes its bounds from them.
void CImfRes::Clear() {
    m_layers.clear();
    for (int32_t& count : m_actionCounts)
        count = 0;
    for (int32_t& count : m_frameCounts)
        count = 0;
}

bool CImfRes::LoadFromBuffer(const uint8_t* data, size_t size) {
    Clear();
    CFileReader reader(data, size);
    // A NaN fails the negated comparison below, so it is refused too.
    const float version = reader.F32();
    reader.Skip(4);
    // An index, not a count: -1 means no layers, 14 means all fifteen.
    const int32_t highest = reader.I32();
    // The count tables hold 15 layers of 104 actions: bigger files are refused.
    if (reader.Failed() || !(version >= kLowestVersion) || highest < -1 || highest >= kMaxLayers)
        return false;
    auto refuse = [this] {
        Clear();
        return false;
    };
    for (int32_t l = 0; l <= highest; ++l) {
        const int32_t actionCount = reader.I32();
        if (reader.Failed() || actionCount < 0 || actionCount > kMaxActions)
            return refuse();
        m_actionCounts[l] = actionCount;
        std::vector<ImfAction> layer(static_cast<size_t>(actionCount));
        for (int32_t a = 0; a < actionCount; ++a) {
            const int32_t frameCount = reader.I32();
            // Checked before the lists are sized: with 120 bytes left, a count above 10 is
            // refused.
            if (reader.Failed() || frameCount < 0 ||
                size_t(frameCount) > reader.Remaining() / kFrameBytes)
                return refuse();
            // Rows are 104 wide whatever the layer's action count: layer 2, action 5 is entry 213.
            m_frameCounts[l * kMaxActions + a] = frameCount;
            ImfAction& action = layer[size_t(a)];
            action.priority.resize(size_t(frameCount));
            action.x.resize(size_t(frameCount));
            action.y.resize(size_t(frameCount));
            for (size_t f = 0; f < size_t(frameCount); ++f) {
                action.priority[f] = reader.I32();
                action.x[f] = reader.I32();
                action.y[f] = reader.I32();
            }
        }
        m_layers.push_back(std::move(layer));
    }
    return !reader.Failed() || refuse();
}

int CImfRes::FindLayer(int priority, int action, int frame) const {
    // The priority doubles as a layer number in the count tables, so one past the file's highest
    // layer meets a zero action count and gives -1.
    if (priority < 0 || priority >= kMaxLayers || action < 0 || frame < 0 ||
        action >= m_actionCounts[priority] ||
        frame >= m_frameCounts[priority * kMaxActions + action])
        return -1;
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const std::vector<ImfAction>& actions = m_layers[l];
        if (size_t(action) >= actions.size())
            continue;
        const ImfAction& a = actions[size_t(action)];
        if (size_t(frame) < a.priority.size() && a.priority[size_t(frame)] == priority)
            return static_cast<int>(l);
    }
    return -1;
}

ImfOffset CImfRes::GetOffset(int layer, int action, int frame) const {
    if (layer < 0 || size_t(layer) >= m_layers.size() || action < 0 ||
        size_t(action) >= m_layers[size_t(layer)].size() || frame < 0)
        return {};
    const ImfAction& a = m_layers[size_t(layer)][size_t(action)];
    // x and y were sized alike at load, so this check covers both.
    if (size_t(frame) >= a.x.size())
        return {};
    return {a.x[size_t(frame)], a.y[size_t(frame)]};
}

void RegisterLayeredImageResources() {
    GetResMgr().SetPrototype("imf", std::make_unique<CImfRes>());
}
