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
    faceNormals.clear();
    faceNormals.reserve(faceCount);
    vertexNormals.assign(faceCount * 3, Vector3d{});

    size_t groupSizes[kSmoothGroupCount] = {};
    for (size_t i = 0; i < faceCount; ++i) {
        const ModelFace& f = faces[i];
        Vector3d n;
        if (FaceInRange(f, vertexCount)) {
            const Vector3d& v0 = vertices[f.vertexIndex[0]];
            const Vector3d& v1 = vertices[f.vertexIndex[1]];
            const Vector3d& v2 = vertices[f.vertexIndex[2]];
            Vector3d a, b;
            a.Subtract(v2, v0);
            b.Subtract(v2, v1);
            n.Cross(b, a);
            float len = n.Length();
            if (len > 0.0f)
                n.Set(n.x * (1.0f / len), n.y * (1.0f / len), n.z * (1.0f / len));
            if (f.smoothGroup >= 0 && f.smoothGroup < kSmoothGroupCount)
                ++groupSizes[f.smoothGroup];
        }
        faceNormals.push_back(n);
    }

    for (int g = 0; g < kSmoothGroupCount; ++g) {
        groupFaces[g].clear();
        groupFaces[g].reserve(groupSizes[g]);
    }
    for (size_t i = 0; i < faceCount; ++i) {
        const ModelFace& f = faces[i];
        if (f.smoothGroup >= 0 && f.smoothGroup < kSmoothGroupCount && FaceInRange(f, vertexCount))
            groupFaces[f.smoothGroup].push_back(static_cast<int>(i));
    }

    // Sums per vertex of one group at a time; only the vertices the group's faces name are
    // touched, normalised and cleared again, so many groups do not cost a pass over every vertex.
    std::vector<Vector3d> scratch(vertexCount);
    std::vector<uint16_t> touched;
    std::vector<uint8_t> seen(vertexCount, 0);
    for (const auto& list : groupFaces) {
        if (list.empty())
            continue;
        touched.clear();
        for (int fi : list) {
            const ModelFace& f = faces[static_cast<size_t>(fi)];
            const uint16_t* idx = f.vertexIndex;
            const Vector3d& n = faceNormals[static_cast<size_t>(fi)];
            // A vertex named twice by one face still takes that face's normal once.
            for (int k = 0; k < 3; ++k) {
                if ((k >= 1 && idx[k] == idx[0]) || (k == 2 && idx[2] == idx[1]))
                    continue;
                if (!seen[idx[k]]) {
                    seen[idx[k]] = 1;
                    touched.push_back(idx[k]);
                }
                scratch[idx[k]].Add(n);
            }
        }
        for (uint16_t v : touched) {
            Vector3d& s = scratch[v];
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
        for (uint16_t v : touched) {
            scratch[v] = Vector3d{};
            seen[v] = 0;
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
