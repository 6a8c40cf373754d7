// Model files from arbitrary bytes: an accepted model has indices inside its arrays, normals for
// every face and a parent chain without circles.
#include <cstddef>
#include <cstdint>

#include "files/file_error.h"
#include "files/model.h"
#include "render/world/model_instance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler([](const char*) {});
    // No texture manager behind the loader: every texture is null.
    SetModelTextureSeams(ModelTextureSeams{});
    C3dModelRes model;
    if (!model.LoadFromBuffer("fuzz.rsm", data, size))
        return 0;
    for (const auto& node : model.m_nodes) {
        const MeshData& mesh = *node->mesh;
        if (mesh.vertexNormals.size() != mesh.faces.size() * 3)
            __builtin_trap();
        for (const ModelFace& f : mesh.faces)
            for (int k = 0; k < 3; ++k)
                if (f.vertexIndex[k] >= mesh.vertices.size() ||
                    f.texVertexIndex[k] >= mesh.texVertices.size())
                    __builtin_trap();
        size_t depth = 0;
        for (const ModelNode* p = node->parent; p; p = p->parent)
            if (++depth > model.m_nodes.size())
                __builtin_trap();
    }
    // A placed copy of an accepted model animates, lights and answers its box queries.
    C3dModelInstance instance;
    instance.CopyVolumeBoxes(model);
    if (!instance.SetModel(model))
        return 0;
    instance.SetAnimationSpeed(1.0f);
    for (int step = 0; step < 3; ++step)
        instance.Advance();
    for (int32_t shade = 0; shade <= 3; ++shade) {
        instance.m_shadeType = shade;
        instance.Light(Vector3d{0, -1, 0}, Vector3d{1, 1, 1}, Vector3d{0.3f, 0.3f, 0.3f});
    }
    Vector3d point{0, 0, 0};
    float height = 1000.0f;
    (void)instance.IsInsideVolume(point);
    instance.PushOutOfVolume(point);
    instance.GetVolumeHeight(point, height);
    return 0;
}
