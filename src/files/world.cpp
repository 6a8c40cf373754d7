/*
 * Reads a binary world file into model, sound and effect lists plus water, light and bounds
 * settings. Load passes the file's bytes to LoadFromBuffer, which walks them strictly in order:
 * magic, version, header fields, objects and, for version 2.1, a stored tree. The version decides
 * which fields are present, and the values set by ClearFields stand in for the others. Data that
 * ends early clears the whole object, while an unknown object kind only ends the list. The light
 * colours go out through g_worldLightSeams at the end, and model list storage passes between
 * instances through SpareModelLists.
 */
#include "files/world.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/spare_store.h"
#include "files/file.h"
#include "files/file_error.h"
#include "files/map_read.h"
#include "files/res_mgr.h"
#include "render/math/matrix.h"
#include "render/math/trig_tables.h"

namespace {

constexpr char kMagic[4] = {'D', 'N', 'S', 'W'};
constexpr size_t kTextBytes = 40;
constexpr size_t kLongTextBytes = 80;
constexpr size_t kIgnoredObjectBytes = 108;
constexpr size_t kStoredNodeBytes = 48;
// The file's bytes are read into the storage the last load kept.
CSpareFileBuffer g_spareFile;
// A model object of the oldest form: its kind, two long names and three vectors.
constexpr size_t kSmallestModelBytes = 4 + 2 * kLongTextBytes + 36;

WorldLightSeams g_worldLightSeams;

// The model list of the last world file that went away, emptied with its storage kept: a map's
// thousands of records would otherwise be written into fresh memory, a page fault every 4 KB,
// at every map load. Never destroyed: resources in static objects go away after exit begins.
SpareStore<std::vector<WorldModelRecord>>& SpareModelLists() {
    static auto* spares = new SpareStore<std::vector<WorldModelRecord>>(1);
    return *spares;
}

enum ObjectKind : int32_t { kModel = 1, kIgnored = 2, kSound = 3, kEffect = 4 };

// Versions of the world format (major.minor) and what each added.
struct WorldVersion {
    int major, minor;
};
constexpr WorldVersion kVersionWaterLevel{1, 3}; // also the model records' name and animation
constexpr WorldVersion kVersionAltitudeFile{1, 4};
constexpr WorldVersion kVersionLight{1, 5};
constexpr WorldVersion kVersionBounds{1, 6};
constexpr WorldVersion kVersionUnusedWord{1, 7};
constexpr WorldVersion kVersionWaves{1, 8};
constexpr WorldVersion kVersionWaterAnimation{1, 9};
constexpr WorldVersion kHighestVersion{2, 1};

bool AtLeast(uint8_t major, uint8_t minor, WorldVersion want) {
    // The minor number counts only when the majors are equal, so 2.0 is at least 1.9.
    return major > want.major || (major == want.major && minor >= want.minor);
}

Vector3d ReadVector(CFileReader& reader) {
    Vector3d v;
    v.x = reader.F32();
    v.y = reader.F32();
    v.z = reader.F32();
    return v;
}

float LittleFloat(const uint8_t* p) {
    const uint32_t bits = ReadU32LE(p);
    float f;
    // Copying the bits gives the float without an aliasing or alignment problem.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace

void SetWorldLightSeams(const WorldLightSeams& link) {
    g_worldLightSeams = link;
}

Vector3d WorldEffectRecord::Position() const {
    // Three consecutive floats at bytes 80 to 91 of the raw record; EffectType reads the four
    // bytes that follow.
    return Vector3d{LittleFloat(&bytes[80]), LittleFloat(&bytes[84]), LittleFloat(&bytes[88])};
}

int32_t WorldEffectRecord::EffectType() const {
    return static_cast<int32_t>(ReadU32LE(&bytes[92]));
}

void C3dWorldRes::ClearFields() {
    // Used both before a load, to supply defaults for fields an older version lacks, and after a
    // failed one, to drop what was half read.
    Reset();
    m_groundFile.clear();
    m_altitudeFile.clear();
    m_thirdFile.clear();
    m_waterLevel = 0.0f;
    m_waterType = 0;
    m_waveHeight = 1.0f;
    m_waveSpeed = 2.0f;
    m_wavePitch = 50.0f;
    m_waterAnimSpeed = 3;
    m_lightAngleY = 45;
    m_lightAngleX = 45;
    m_lightDirection = Vector3d{};
    for (int i = 0; i < 3; ++i) {
        m_diffuse[i] = 1.0f;
        m_ambient[i] = 0.3f;
    }
    m_major = 0;
    m_minor = 0;
    const int32_t bounds[4] = {-500, 500, -500, 500};
    std::memcpy(m_bounds, bounds, sizeof m_bounds);
}

C3dWorldRes::~C3dWorldRes() {
    // The records are destroyed here, but clear keeps the capacity, so only bare storage is handed
    // on. A list that never had storage has nothing to give.
    m_models.clear();
    if (m_models.capacity() != 0)
        SpareModelLists().Give(m_models);
}

void C3dWorldRes::Reset() {
    m_models.clear();
    m_effects.clear();
    m_sounds.clear();
    m_storedTree.clear();
    m_objectListCut = false;
}

bool C3dWorldRes::Load(const char* name) {
    Reset();
    return g_spareFile.Read(
        name, [this](const uint8_t* data, uint32_t size) { return LoadFromBuffer(data, size); });
}

bool C3dWorldRes::LoadFromBuffer(const uint8_t* data, size_t size) {
    ClearFields();
    CFileReader reader(data, size);
    if (!ReadMagic(reader, kMagic)) {
        ReportFileError("Invalid Format");
        return false;
    }
    const uint8_t major = reader.U8();
    const uint8_t minor = reader.U8();
    // The limit is one minor step above the highest version: 2.1 passes, while 2.2 and 3.0 are
    // refused.
    if (reader.Failed() ||
        AtLeast(major, minor, {kHighestVersion.major, kHighestVersion.minor + 1})) {
        ReportFileError("C3dWorldRes :: Unsupported Version");
        return false;
    }
    m_major = major;
    m_minor = minor;
    // Failures from here on return through this, so a refused file leaves default values and empty
    // lists.
    auto refuse = [this] {
        ClearFields();
        return false;
    };

    // The first text is not kept, but its bytes must be passed over to reach the ground file name.
    reader.Skip(kTextBytes);
    m_groundFile = FixedText(reader, kTextBytes);
    if (AtLeast(major, minor, kVersionAltitudeFile))
        m_altitudeFile = FixedText(reader, kTextBytes);
    m_thirdFile = FixedText(reader, kTextBytes);
    if (AtLeast(major, minor, kVersionWaterLevel))
        m_waterLevel = reader.F32();
    if (AtLeast(major, minor, kVersionWaves)) {
        m_waterType = reader.I32();
        m_waveHeight = reader.F32();
        m_waveSpeed = HeldFileFloat(reader.F32(), kMaxWaveValue, 2.0f);
        m_wavePitch = HeldFileFloat(reader.F32(), kMaxWaveValue, 50.0f);
    }
    if (AtLeast(major, minor, kVersionWaterAnimation))
        m_waterAnimSpeed = reader.I32();
    if (AtLeast(major, minor, kVersionLight)) {
        m_lightAngleY = reader.I32();
        m_lightAngleX = reader.I32();
        for (float& c : m_diffuse)
            c = reader.F32();
        for (float& c : m_ambient)
            c = reader.F32();
    }
    // Fields are read in file order, not version order: this word from 1.7 stands before the
    // bounds from 1.6. Reordering these steps would misread everything after them.
    if (AtLeast(major, minor, kVersionUnusedWord))
        reader.Skip(4);
    if (AtLeast(major, minor, kVersionBounds))
        for (int32_t& b : m_bounds)
            b = reader.I32();
    // One test covers the whole header, relying on the reader to remember an earlier failed read.
    if (reader.Failed())
        return refuse();

    Matrix light;
    light.MakeRotationX(DegreeToRadian(static_cast<float>(m_lightAngleX)));
    light.RotateY(DegreeToRadian(static_cast<float>(m_lightAngleY)));
    // The light direction is the +y unit vector turned by the two angles; with both at 0 it stays
    // (0, 1, 0). Files older than 1.5 use 45 degrees for each.
    m_lightDirection.Transform(Vector3d{0.0f, 1.0f, 0.0f}, light);

    const int32_t objectCount = reader.I32();
    if (reader.Failed())
        return refuse();
    // Room for as many models as the rest of the file could hold: growing by doubling would
    // move every record a dozen times into fresh memory.
    if (objectCount > 0) {
        // Reset keeps this object's capacity, so a second load reuses its own storage and takes
        // the spare only when it has none.
        if (m_models.capacity() == 0)
            SpareModelLists().Take(m_models);
        // The count comes from the file, so the bytes left put a ceiling on it: a count of 1000000
        // with 20000 bytes remaining reserves 100 records.
        m_models.reserve(std::min(size_t(objectCount), reader.Remaining() / kSmallestModelBytes));
    }
    // A zero or negative count reads no objects. After an unknown kind the loop stops, but the
    // objects already read are kept and the load still succeeds.
    for (int32_t i = 0; i < objectCount && !m_objectListCut; ++i) {
        const int32_t kind = reader.I32();
        if (reader.Failed())
            return refuse();
        switch (kind) {
        case kModel: {
            WorldModelRecord r;
            if (AtLeast(major, minor, kVersionWaterLevel)) {
                r.name = FixedText(reader, kTextBytes);
                r.animType = reader.I32();
                r.animSpeed = reader.F32();
                r.blockType = reader.I32();
                // The negated comparison also catches NaN, which a plain "<= 0" test would let
                // through. Speeds of 0, -2 or 150 become 1, while 100 is kept.
                if (!(r.animSpeed > 0.0f) || r.animSpeed > 100.0f)
                    r.animSpeed = 1.0f;
            }
            r.modelName = FixedText(reader, kLongTextBytes);
            r.nodeName = FixedText(reader, kLongTextBytes);
            r.position = ReadVector(reader);
            r.rotation = ReadVector(reader);
            r.scale = ReadVector(reader);
            m_models.push_back(std::move(r));
            break;
        }
        case kIgnored:
            reader.Skip(kIgnoredObjectBytes);
            break;
        case kSound: {
            WorldSoundRecord r;
            // Limits each name to 79 characters, even when the 80-byte field is filled to its end.
            r.name = FixedText(reader, kLongTextBytes).substr(0, kLongTextBytes - 1);
            r.waveName = FixedText(reader, kLongTextBytes).substr(0, kLongTextBytes - 1);
            r.position = ReadVector(reader);
            r.volume = reader.F32();
            r.values[0] = reader.I32();
            r.values[1] = reader.I32();
            r.range = reader.F32();
            // Files before 2.0 store no cycle; reading one there would shift every later object by
            // four bytes.
            r.cycle = major >= 2 ? reader.F32() : 4.0f;
            m_sounds.push_back(std::move(r));
            break;
        }
        case kEffect: {
            WorldEffectRecord r;
            // The record is kept as raw bytes, and Position and EffectType decode their parts on
            // request.
            reader.Bytes(r.bytes.data(), r.bytes.size());
            m_effects.push_back(r);
            break;
        }
        default:
            // No body size is known for this kind, so what follows cannot be found.
            m_objectListCut = true;
            break;
        }
        // Tested after each object, so a count larger than the data ends at the first short read
        // instead of looping on.
        if (reader.Failed())
            return refuse();
    }

    // After a cut list the reader's position is not the start of the tree, so the tree is left
    // empty.
    if (major == 2 && minor == 1 && !m_objectListCut) {
        // The size is checked before the resize. Each node is four vectors of 12 bytes, 48 in all.
        if (!HasRecords(reader, static_cast<int64_t>(kStoredTreeNodes), kStoredNodeBytes))
            return refuse();
        m_storedTree.resize(kStoredTreeNodes);
        for (StoredTreeNode& node : m_storedTree) {
            node.boxMax = ReadVector(reader);
            node.boxMin = ReadVector(reader);
            node.halfExtents = ReadVector(reader);
            node.centre = ReadVector(reader);
        }
    }

    const int lightmaps = g_worldLightSeams.lightmapSwitch ? g_worldLightSeams.lightmapSwitch() : 1;
    // Without lightmaps the ambient light is raised by half and capped at 1: 0.3 becomes 0.45, and
    // 0.8 becomes 1. A missing switch counts as 1 and changes nothing. The raised values stay in
    // m_ambient.
    if (lightmaps != 1)
        for (float& c : m_ambient)
            c = c * 1.5f > 1.0f ? 1.0f : c * 1.5f;
    // Sent only once everything has been read, so a refused file does not change the current map
    // light.
    if (g_worldLightSeams.setMapLight)
        g_worldLightSeams.setMapLight(Vector3d{m_ambient[0], m_ambient[1], m_ambient[2]},
                                      Vector3d{m_diffuse[0], m_diffuse[1], m_diffuse[2]});
    return true;
}

void RegisterWorldResources() {
    GetResMgr().SetPrototype("rsw", std::make_unique<C3dWorldRes>());
}
