/*
 * Builds a small flat map in memory and can write it to disk. MapFixtureFiles turns one MapFixture
 * into ground, altitude, world, texture and optional model files, which have to agree in size and
 * name because the world record refers to other files by name. WriteMapFixture puts the same bytes
 * below root/data. The loaders are registered by a separate call.
 */
#include "support/world_fixture.h"

#include <fstream>

#include "files/altitude.h"
#include "files/bitmap_res.h"
#include "files/ground.h"
#include "files/model.h"
#include "files/world.h"

#include "support/bitmap_writer.h"
#include "support/map_writers.h"

namespace {

// Makes the parent folders first, because opening a stream creates none. The temporary stream
// closes at the end of its statement, so the file is complete on return.
void Put(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace

std::vector<MapFixtureFile> MapFixtureFiles(const MapFixture& map) {
    std::vector<MapFixtureFile> files;
    const int n = map.cells;

    GroundFixture gnd;
    gnd.width = gnd.height = n;
    gnd.textureNames = {map.groundTexture};
    GndLightmap light{};
    for (int i = 0; i < 64; ++i)
        light[size_t(i)] = 255;
    gnd.lightmaps = {light};
    for (int i = 0; i < n * n; ++i) {
        GndSurface s;
        // Corners 1 and 3 take u = 1, corners 2 and 3 take v = 1: the whole texture spans one
        // cell.
        s.u[1] = s.u[3] = 1.0f;
        s.v[2] = s.v[3] = 1.0f;
        s.colour = 0xFFFFFFFFu;
        gnd.surfaces.push_back(s);
        GndCube c;
        for (float& h : c.height)
            h = map.height;
        // Surface and cube are pushed in the same pass, so index i is the surface just added.
        c.topSurface = i;
        gnd.cubes.push_back(c);
    }
    files.push_back({map.name + ".gnd", WriteGround(gnd)});

    AltitudeFixture gat;
    // The altitude grid has two cells per ground cell and side: 4 ground cells give 8 x 8 = 64
    // altitude cells.
    gat.width = gat.height = n * 2;
    gat.cells.resize(size_t(n) * size_t(n) * 4);
    for (AttrCell& c : gat.cells)
        for (float& h : c.height)
            h = map.height;
    files.push_back({map.name + ".gat", WriteAltitude(gat)});

    WorldFixture rsw;
    // These names are set apart from map.name, so a fixture with another name has to change them
    // too if the record is to point at the files made above.
    rsw.groundFile = map.groundFile;
    rsw.altitudeFile = map.altitudeFile;
    rsw.waterLevel = map.waterLevel;
    rsw.waterType = map.waterType;
    rsw.waveHeight = map.waveHeight;
    rsw.waterAnimSpeed = 3;
    rsw.diffuse = {map.diffuse.x, map.diffuse.y, map.diffuse.z};
    rsw.ambient = {map.ambient.x, map.ambient.y, map.ambient.z};
    for (size_t i = 0; i < map.models.size(); ++i) {
        WorldObjectFixture o;
        o.kind = 1;
        o.model.name = "box" + std::to_string(i);
        o.model.modelName = "box.rsm";
        o.model.nodeName = "root";
        o.model.position = map.models[i];
        o.model.scale = {1, 1, 1};
        rsw.objects.push_back(o);
    }
    for (const WorldSoundRecord& sound : map.sounds) {
        WorldObjectFixture o;
        o.kind = 3;
        o.sound = sound;
        rsw.objects.push_back(o);
    }
    for (const WorldEffectRecord& effect : map.effects) {
        WorldObjectFixture o;
        o.kind = 4;
        o.effect = effect;
        rsw.objects.push_back(o);
    }
    files.push_back({map.name + ".rsw", WriteWorld(rsw)});

    // Without this file the world record still names box.rsm for each placed model.
    if (map.writeModelFile) {
        ModelFixture rsm;
        rsm.nodes = {QuadNode("root", "")};
        files.push_back({"model/box.rsm", WriteModel(rsm)});
    }
    files.push_back({"texture/" + map.groundTexture, MakeSolidBmp(8, 8, map.groundRgb)});
    return files;
}

void WriteMapFixture(const std::filesystem::path& root, const MapFixture& map) {
    for (const MapFixtureFile& file : MapFixtureFiles(map))
        Put(root / "data" / file.name, file.bytes);
}

void RegisterMapFixtureResources() {
    RegisterAltitudeResources();
    RegisterGroundResources();
    RegisterWorldResources();
    RegisterModelResources();
    RegisterPictureResources();
}
