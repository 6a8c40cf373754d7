#pragma once

// Least body of the effect instance until the effect subsystem lands: only the frame counters
// that the weather code reads and writes. The instance ends when m_frame passes m_lifetime.
class CVelEffect {
public:
    virtual ~CVelEffect() = default;

    int m_effectId = 0;
    int m_frame = 0;
    int m_lifetime = 0;
};
