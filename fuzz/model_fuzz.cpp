// Model files from arbitrary bytes: an accepted model has indices inside its arrays, normals for
// every face and a parent chain without circles.
#include <cstddef>
#include <cstdint>

#include "files/file_error.h"
#include "files/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler([](const char*) {});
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
    return 0;
}
