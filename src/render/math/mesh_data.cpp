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
    faceNormals.resize(faceCount);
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
        faceNormals[i] = n;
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

    // Sums per vertex of one group at a time. A mark per vertex says whether its sum belongs to
    // the current group and whether it is normalised yet, so nothing is cleared between groups
    // and only the vertices the group's faces name are touched.
    std::vector<Vector3d> scratch(vertexCount);
    std::vector<uint32_t> mark(vertexCount, 0);
    for (int g = 0; g < kSmoothGroupCount; ++g) {
        const std::vector<int>& list = groupFaces[g];
        if (list.empty())
            continue;
        const uint32_t summing = 2 * static_cast<uint32_t>(g) + 1;
        const uint32_t normalised = summing + 1;
        for (int fi : list) {
            const uint16_t* idx = faces[static_cast<size_t>(fi)].vertexIndex;
            const Vector3d& n = faceNormals[static_cast<size_t>(fi)];
            // A vertex named twice by one face still takes that face's normal once.
            for (int k = 0; k < 3; ++k) {
                if ((k >= 1 && idx[k] == idx[0]) || (k == 2 && idx[2] == idx[1]))
                    continue;
                Vector3d& s = scratch[idx[k]];
                if (mark[idx[k]] != summing) {
                    mark[idx[k]] = summing;
                    s = Vector3d{};
                }
                s.Add(n);
            }
        }
        for (int fi : list) {
            const uint16_t* idx = faces[static_cast<size_t>(fi)].vertexIndex;
            for (int k = 0; k < 3; ++k) {
                Vector3d& s = scratch[idx[k]];
                if (mark[idx[k]] == summing) {
                    mark[idx[k]] = normalised;
                    float len = s.Length();
                    if (len > 0.0f)
                        s.Set(s.x * (1.0f / len), s.y * (1.0f / len), s.z * (1.0f / len));
                }
                vertexNormals[static_cast<size_t>(fi) * 3 + static_cast<size_t>(k)] = s;
            }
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
