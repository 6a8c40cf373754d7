// Which rows of a window surface a record drawn again changes: a record that differs from the
// one that made the pixels in a few calls, one for one, is carried out over the rows those calls
// reach, before and after, and no others.

#include <algorithm>
#include <cstring>
#include <utility>

#include "render/device/dc_bitmap.h"
#include "render/device/text_dc.h"

namespace {

// Two calls that draw alike: the same kind, arguments, source and stamp, and the same data bytes
// wherever each record keeps them.
template <class Command>
bool SameCall(const Command& a, const std::vector<uint32_t>& aData, const Command& b,
              const std::vector<uint32_t>& bData) {
    if (a.kind != b.kind || a.source != b.source || a.stamp != b.stamp ||
        a.dataSize != b.dataSize || std::memcmp(a.arg, b.arg, sizeof a.arg) != 0)
        return false;
    return a.dataSize == 0 ||
           std::memcmp(aData.data() + a.dataAt, bData.data() + b.dataAt, a.dataSize) == 0;
}

} // namespace

bool CDCBitmap::CallRows(const Command& c, const std::vector<uint32_t>& data, int& top,
                         int& bottom) const {
    const int32_t* a = c.arg;
    switch (c.kind) {
    case kFillCall:
        top = a[0] ? a[2] : 0;
        bottom = a[0] ? a[4] : m_height;
        return true;
    case kCopyCall:
    case kBitmapCall:
        top = a[1];
        bottom = int(std::min<int64_t>(int64_t(a[1]) + a[3], kMaxRows));
        return true;
    case kBlitCall:
        // A surface that copies itself reads the rows it writes.
        if (c.source == this)
            return false;
        top = a[1];
        bottom = int(std::min<int64_t>(int64_t(a[1]) + a[3], kMaxRows));
        return true;
    case kTextureCall:
        top = a[1];
        bottom = int(std::min<int64_t>(int64_t(a[1]) + a[8], kMaxRows));
        return true;
    case kTextCall:
        if (!TextBytesRows(static_cast<text::TextFont*>(const_cast<void*>(c.source)), a[1],
                           reinterpret_cast<const char*>(data.data() + c.dataAt), c.dataSize, a[2],
                           top, bottom))
            top = bottom = 0;
        return true;
    default:
        return false;
    }
}

bool CDCBitmap::ChangedRows(int& top, int& bottom) const {
    if (!m_doneValid || m_pending.size() != m_done.size())
        return false;
    int low = m_height, high = 0;
    for (size_t i = 0; i < m_pending.size(); ++i) {
        const Command& now = m_pending[i];
        const Command& before = m_done[i];
        if (now.kind != before.kind)
            return false;
        if (SameCall(now, m_pendingData, before, m_doneData))
            continue;
        for (const auto& [c, data] : {std::pair{&now, &m_pendingData}, {&before, &m_doneData}}) {
            int t = 0, b = 0;
            if (!CallRows(*c, *data, t, b))
                return false;
            if (t < b) {
                low = std::min(low, t);
                high = std::max(high, b);
            }
        }
    }
    top = std::max(low, 0);
    bottom = std::min(high, m_height);
    if (top >= bottom)
        top = bottom = 0;
    return true;
}
