#include "render/math/mesh_data.h"

namespace {

bool FaceInRange(const ModelFace& f, size_t vertexCount) {
    return f.vertexIndex[0] < vertexCount && f.vertexIndex[1] < vertexCount &&
           f.vertexIndex[2] < vertexCount;
}

} // namespace

void MeshData::BuildNormals() {
    const size_t faceCount = faces.size();
    const size_t vertexCount = vertices.size();
    faceNormals.assign(faceCount, Vector3d{});
    vertexNormals.assign(faceCount * 3, Vector3d{});

    for (size_t i = 0; i < faceCount; ++i) {
        const ModelFace& f = faces[i];
        if (!FaceInRange(f, vertexCount))
            continue;
        const Vector3d& v0 = vertices[f.vertexIndex[0]];
        const Vector3d& v1 = vertices[f.vertexIndex[1]];
        const Vector3d& v2 = vertices[f.vertexIndex[2]];
        Vector3d a, b, n;
        a.Subtract(v2, v0);
        b.Subtract(v2, v1);
        n.Cross(b, a);
        float len = n.Length();
        if (len > 0.0f)
            n.Set(n.x * (1.0f / len), n.y * (1.0f / len), n.z * (1.0f / len));
        faceNormals[i] = n;
    }

    for (auto& list : groupFaces)
        list.clear();
    for (size_t i = 0; i < faceCount; ++i) {
        const ModelFace& f = faces[i];
        if (f.smoothGroup >= 0 && f.smoothGroup < kSmoothGroupCount && FaceInRange(f, vertexCount))
            groupFaces[f.smoothGroup].push_back(static_cast<int>(i));
    }

    std::vector<Vector3d> scratch(vertexCount);
    for (const auto& list : groupFaces) {
        if (list.empty())
            continue;
        for (auto& s : scratch)
            s = Vector3d{};
        for (int fi : list) {
            const ModelFace& f = faces[static_cast<size_t>(fi)];
            const uint16_t* idx = f.vertexIndex;
            // A vertex named twice by one face still takes that face's normal once.
            scratch[idx[0]].Add(faceNormals[static_cast<size_t>(fi)]);
            if (idx[1] != idx[0])
                scratch[idx[1]].Add(faceNormals[static_cast<size_t>(fi)]);
            if (idx[2] != idx[0] && idx[2] != idx[1])
                scratch[idx[2]].Add(faceNormals[static_cast<size_t>(fi)]);
        }
        for (auto& s : scratch) {
            float len = s.Length();
            if (len > 0.0f)
                s.Set(s.x * (1.0f / len), s.y * (1.0f / len), s.z * (1.0f / len));
        }
        for (int fi : list) {
            const ModelFace& f = faces[static_cast<size_t>(fi)];
            for (int k = 0; k < 3; ++k)
                vertexNormals[static_cast<size_t>(fi) * 3 + static_cast<size_t>(k)] =
                    scratch[f.vertexIndex[k]];
        }
    }
}

void MeshData::FreeArrays() {
    faces.clear();
    vertices.clear();
    texVertices.clear();
    faceNormals.clear();
    vertexNormals.clear();
}
