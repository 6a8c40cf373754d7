#pragma once
// A reader for the granny layer that hands out prepared content for every file it is given,
// so that the model code above the layer can be tested. Installed while it lives.

#include <functional>
#include <memory>

#include "platform/granny/granny.h"

class FakeGrannyReader : public granny::Reader {
public:
    FakeGrannyReader() : m_previous(granny::SetReader(this)) {}
    ~FakeGrannyReader() override { granny::SetReader(m_previous); }
    FakeGrannyReader(const FakeGrannyReader&) = delete;
    FakeGrannyReader& operator=(const FakeGrannyReader&) = delete;

    bool VersionsMatch(int, int, int, int) override { return versionsMatch; }
    std::unique_ptr<granny::File> ReadEntireFileFromMemory(size_t, const uint8_t*) override {
        ++reads;
        if (!makeInfo)
            return nullptr;
        auto file = std::make_unique<granny::File>();
        file->info = makeInfo();
        return file;
    }

    bool versionsMatch = true;
    int reads = 0;
    // Null: every file is unreadable, as with the program's own reader. Its result may be null:
    // a file without information.
    std::function<std::unique_ptr<granny::FileInfo>()> makeInfo;

private:
    granny::Reader* m_previous;
};

// One model of `meshes` rigid meshes of `triangles` triangles each on one skeleton, every mesh
// with the one texture "skin.tga" (2 x 2 white), and `animations` animations of 0.5 s.
inline std::unique_ptr<granny::FileInfo> MakeFakeGrannyModel(int meshes, int triangles,
                                                             int animations = 1) {
    auto info = std::make_unique<granny::FileInfo>();
    granny::Texture t;
    t.fileName = "skin.tga";
    t.width = t.height = 2;
    t.rgba.assign(16, 255);
    info->textures.push_back(t);
    info->materials.push_back(granny::Material{&info->textures[0]});
    info->skeletons.push_back(granny::Skeleton{1});
    info->meshes.resize(size_t(meshes));
    granny::Model model;
    model.skeleton = &info->skeletons[0];
    for (granny::Mesh& mesh : info->meshes) {
        mesh.name = "mesh";
        mesh.vertices.resize(3);
        mesh.vertices[1].position[0] = 10.0f;
        mesh.vertices[2].position[1] = 10.0f;
        for (granny::Pnt332Vertex& v : mesh.vertices)
            v.normal[1] = 1.0f;
        for (int i = 0; i < triangles; ++i)
            mesh.indices.insert(mesh.indices.end(), {0, 1, 2});
        mesh.materials = {&info->materials[0]};
        mesh.groupMaterials = {0};
        model.meshes.push_back(&mesh);
    }
    info->models.push_back(model);
    for (int i = 0; i < animations; ++i)
        info->animations.push_back(granny::Animation{0.5f});
    return info;
}
