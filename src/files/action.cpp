/*
 * Turns the bytes of an action file into nested lists of actions, frames and layers, and answers
 * lookups into them by index. Load opens the file and passes its bytes to LoadFromBuffer, which
 * checks the header and then reads in strict file order, with the version deciding which fields
 * exist. Counts from the file are compared with the bytes left before storage is sized by them. A
 * failure after the header empties the actions, names and delays. Lookups outside the range give a
 * default value instead of failing.
 */
#include "files/action.h"

#include <cmath>
#include <cstring>
#include <new>

#include "files/file.h"
#include "files/file_error.h"
#include "files/file_reader.h"
#include "files/res_mgr.h"
#include "files/sprite.h"

namespace {

constexpr size_t kMinFrameBytes = 36; // two rectangles and the layer count

// Versions of the action format and what each added.
constexpr uint16_t kVersionColouredLayers = 0x200; // colour, scale, angle, type; event indexes
constexpr uint16_t kVersionEventNames = 0x201;
constexpr uint16_t kVersionDelays = 0x202;
constexpr uint16_t kVersionAttachPoints = 0x203;
constexpr uint16_t kVersionYScale = 0x204;
constexpr uint16_t kVersionLayerSize = 0x205;

// Must match the reads in LoadFromBuffer: four 32-bit fields make 16 bytes; colour, one scale,
// angle and type make 32; the second scale makes 36; width and height make 44.
size_t LayerBytes(uint16_t version) {
    if (version < kVersionColouredLayers)
        return 16;
    if (version < kVersionYScale)
        return 32;
    return version < kVersionLayerSize ? 36 : 44;
}

// (offset - half of size x scale) / scale, truncated toward zero; the offset stays as stored
// when the scale cannot divide.
int32_t AdjustAxis(int32_t offset, int32_t size, float scale) {
    if (!(scale != 0.0f) || !std::isfinite(scale))
        return offset;
    // An odd size rounds its half up, so 5 gives 3. With offset 10 and scale 2 the result is (10 -
    // 3 * 2) / 2 = 2.
    const int32_t half = size / 2 + size % 2;
    const double value = (double(offset) - double(half) * scale) / double(scale);
    // Converting a double outside the int32_t range is undefined, so such a result also leaves the
    // offset alone.
    if (!std::isfinite(value) || value >= 2147483647.0 || value <= -2147483648.0)
        return offset;
    return static_cast<int32_t>(value);
}

void ReadRect(CFileReader& reader, int32_t (&rect)[4]) {
    for (int32_t& v : rect)
        v = reader.I32();
}

} // namespace

void ActLayer::AdjustToSprite(int32_t frameWidth, int32_t frameHeight, bool halvedX, bool halvedY) {
    const int32_t w = halvedX ? frameWidth * 2 : frameWidth;
    const int32_t h = halvedY ? frameHeight * 2 : frameHeight;
    x = AdjustAxis(x, w, xScale);
    y = AdjustAxis(y, h, yScale);
}

// The fallback layer has sprite index -1, so a bad index draws nothing. The returned reference
// lasts only while the layer list is unchanged.
const ActLayer& ActMotion::GetLayer(int index) const {
    static const ActLayer kEmpty;
    if (index < 0 || size_t(index) >= layers.size())
        return kEmpty;
    return layers[size_t(index)];
}

// Gives a new empty resource, not a copy of the loaded content, or null when memory runs out.
std::unique_ptr<CRes> CActRes::Clone() const {
    return std::unique_ptr<CRes>(new (std::nothrow) CActRes);
}

bool CActRes::Load(const char* path) {
    if (!path)
        return false;
    CFile file;
    if (!file.Open(path, CFile::kModeRead, true)) {
        ReportFileError((std::string("Cannot find File : ") + path).c_str());
        return false;
    }
    // The parser copies what it keeps, so the file's buffer need only live through this call.
    return LoadFromBuffer(path, file.GetData(), file.GetSize());
}

bool CActRes::LoadFromBuffer(const char* path, const uint8_t* data, size_t size) {
    CFileReader reader(data, size);
    char magic[2] = {};
    reader.Bytes(magic, 2);
    const uint16_t version = reader.U16();
    const uint16_t actionCount = reader.U16();
    // The header takes 16 bytes: magic, version, action count and these ten unread ones. Failing a
    // header check returns before earlier content is touched.
    reader.Skip(10);
    if (reader.Failed() || magic[0] != 'A' || magic[1] != 'C') {
        ReportFileError("Illegal file format");
        ReportFileError(path ? path : "");
        return false;
    }
    if (version >= kFirstUnsupportedVersion) {
        ReportFileError("Unsupported Version. Content may be corrupted");
        return false;
    }
    std::string spriteName;
    // Swaps the last four characters for the sprite extension, so "a/b.act" becomes "a/b.spr". A
    // shorter or null path leaves the name empty and no sprite is looked up.
    if (path && std::strlen(path) >= 4)
        spriteName = std::string(path, std::strlen(path) - 4) + ".spr";
    CSprRes* sprite = nullptr;
    // Kept apart from the pointer so that a failed lookup is not repeated for each layer.
    bool spriteAsked = false;

    // SetActionCount keeps delays that already exist, so without this a reload from a version with
    // no delays would inherit the old ones.
    m_delays.clear();
    SetActionCount(actionCount);
    m_maxLayerCount = 0;
    auto refuse = [this] {
        SetActionCount(0);
        return false;
    };
    const size_t layerBytes = LayerBytes(version);
    for (auto& action : m_actions) {
        const uint32_t frameCount = reader.U32();
        // Bounds the count by the smallest possible frame: with 360 bytes left, more than 10
        // frames is refused before memory is taken.
        if (reader.Failed() || frameCount > reader.Remaining() / kMinFrameBytes)
            return refuse();
        action.resize(frameCount);
        for (ActMotion& motion : action) {
            ReadRect(reader, motion.rect1);
            ReadRect(reader, motion.rect2);
            motion.layerCount = reader.I32();
            if (reader.Failed() || motion.layerCount < 0 || motion.layerCount > kMaxLayers ||
                size_t(motion.layerCount) > reader.Remaining() / layerBytes)
                return refuse();
            if (motion.layerCount > m_maxLayerCount)
                m_maxLayerCount = motion.layerCount;
            motion.layers.resize(size_t(motion.layerCount));
            for (ActLayer& layer : motion.layers) {
                layer.x = reader.I32();
                layer.y = reader.I32();
                layer.spriteIndex = reader.I32();
                layer.mirror = reader.I32();
                // Older layers keep the default colour and scale, and their offsets stay as
                // stored.
                if (version < kVersionColouredLayers)
                    continue;
                reader.Bytes(layer.color, 4);
                layer.xScale = reader.F32();
                layer.yScale = version >= kVersionYScale ? reader.F32() : layer.xScale;
                layer.angle = reader.I32();
                layer.spriteType = reader.I32();
                if (version >= kVersionLayerSize) {
                    layer.width = reader.I32();
                    layer.height = reader.I32();
                }
                // Checked before the offset is adjusted, so values from a failed read are not
                // used.
                if (reader.Failed())
                    return refuse();
                if (layer.spriteIndex == -1)
                    continue;
                // The layer carries its own full size here, so neither the sprite file nor
                // doubling for halved frames is needed.
                if (version >= kVersionLayerSize) {
                    layer.AdjustToSprite(layer.width, layer.height, false, false);
                    continue;
                }
                if (!spriteAsked) {
                    spriteAsked = true;
                    if (!spriteName.empty())
                        sprite = dynamic_cast<CSprRes*>(GetResMgr().GetRes(spriteName.c_str()));
                }
                // Without the sprite or the frame the size is unknown, and the offset stays as
                // stored.
                if (const SprFrame* frame =
                        sprite ? sprite->GetFrame(layer.spriteType, layer.spriteIndex) : nullptr)
                    layer.AdjustToSprite(frame->width, frame->height, frame->halvedX != 0,
                                         frame->halvedY != 0);
            }
            if (version >= kVersionColouredLayers) {
                // Read even when it is then discarded, because the field takes up four bytes in
                // version 0x200 as well.
                motion.eventIndex = reader.I32();
                if (version < kVersionEventNames) // no names for the indexes yet
                    motion.eventIndex = -1;
            }
            if (version >= kVersionAttachPoints) {
                motion.attachCount = reader.I32();
                // Each point takes 16 bytes in the file: three values that are kept and four bytes
                // skipped.
                if (reader.Failed() || motion.attachCount < 0 ||
                    size_t(motion.attachCount) > reader.Remaining() / 16)
                    return refuse();
                motion.attachPoints.resize(size_t(motion.attachCount));
                for (ActAttachPoint& point : motion.attachPoints) {
                    for (int32_t& v : point.value)
                        v = reader.I32();
                    reader.Skip(4);
                }
            }
            // Catches reads that ran out since the last check, including the layers of versions
            // before 0x200.
            if (reader.Failed())
                return refuse();
        }
    }
    if (version >= kVersionEventNames) {
        const uint32_t eventCount = reader.U32();
        if (reader.Failed() || eventCount > reader.Remaining() / kEventNameBytes)
            return refuse();
        m_events.reserve(eventCount);
        for (uint32_t i = 0; i < eventCount; ++i) {
            const char* field = reinterpret_cast<const char*>(reader.Here());
            // The name must end within its 40 bytes, and the count check above keeps this search
            // inside the data.
            const void* zero = std::memchr(field, 0, kEventNameBytes);
            if (!zero)
                return refuse();
            m_events.emplace_back(field, static_cast<const char*>(zero) - field);
            reader.Skip(kEventNameBytes);
        }
    }
    if (version >= kVersionDelays) {
        if (reader.Remaining() / 4 < m_actions.size())
            return refuse();
        // SetActionCount gave m_delays one entry per action, so this loop reads exactly as many
        // floats as were just checked for.
        for (float& delay : m_delays)
            delay = HeldFileFloat(reader.F32(), kMaxDelay, kDefaultDelay);
    }
    return !reader.Failed() || refuse();
}

void CActRes::Reset() {
    m_actions.clear();
    m_events.clear();
}

// Drops the old actions and names but keeps delays that still fit: going from 3 to 5 actions
// preserves the first three and gives the last two the default. A negative count acts as zero.
void CActRes::SetActionCount(int n) {
    Reset();
    if (n < 0)
        n = 0;
    m_actions.resize(size_t(n));
    m_delays.resize(size_t(n), kDefaultDelay);
}

const std::vector<ActMotion>& CActRes::GetAction(int index) const {
    static const std::vector<ActMotion> kEmpty;
    if (index < 0 || size_t(index) >= m_actions.size())
        return kEmpty;
    return m_actions[size_t(index)];
}

// A bad action yields an empty frame list, so the one frame check covers both indexes.
const ActMotion& CActRes::GetMotion(int action, int frame) const {
    static const ActMotion kEmpty;
    const std::vector<ActMotion>& frames = GetAction(action);
    if (frame < 0 || size_t(frame) >= frames.size())
        return kEmpty;
    return frames[size_t(frame)];
}

// Gives 1 for an unknown or empty action, so the result cannot tell whether frames exist. Frame 0
// of such an action is the empty motion from GetMotion.
int CActRes::GetMotionCount(int action) const {
    const size_t count = GetAction(action).size();
    return count ? static_cast<int>(count) : 1;
}

// The text belongs to m_events and stays valid only until that list changes.
const char* CActRes::GetEventName(int index) const {
    if (index < 0 || size_t(index) >= m_events.size())
        return "";
    return m_events[size_t(index)].c_str();
}

float CActRes::GetDelay(int action) const {
    if (action < 0 || size_t(action) >= m_delays.size())
        return kDefaultDelay;
    return m_delays[size_t(action)];
}

// The registered object is empty, and its Clone makes further empty ones to load into.
void RegisterActionResources() {
    GetResMgr().SetPrototype("act", std::make_unique<CActRes>());
}
