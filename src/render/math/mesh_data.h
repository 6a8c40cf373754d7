#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/uninitialised_allocator.h"
#include "render/math/vector.h"

// A face as the model files store it (24 bytes on disk).
struct ModelFace {
    uint16_t vertexIndex[3] = {0, 0, 0};
    uint16_t texVertexIndex[3] = {0, 0, 0};
    uint16_t textureIndex = 0;
    uint16_t padding = 0;
    int32_t twoSided = 0;    // non-zero: drawn from both sides
    int32_t smoothGroup = 0; // 0..31
};

struct TextureVertex {
    uint32_t colour = 0xFFFFFFFFu;
    float u = 0.0f;
    float v = 0.0f;
};

constexpr int kSmoothGroupCount = 32;

// Lists that their builder writes whole right after sizing them: fresh memory is written once.
using VectorList = std::vector<Vector3d, UninitialisedAllocator<Vector3d>>;
using FaceList = std::vector<ModelFace, UninitialisedAllocator<ModelFace>>;

// The mesh of one model node. The counts are the sizes of the arrays.
struct MeshData {
    VectorList vertices;
    VectorList faceNormals;   // one per face
    VectorList vertexNormals; // three per face, in the order of its vertex indices
    std::vector<TextureVertex> texVertices;
    FaceList faces;
    std::vector<int> groupFaces[kSmoothGroupCount]; // face numbers per smoothing group

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int FaceCount() const { return static_cast<int>(faces.size()); }

    // Face normals, and vertex normals smoothed within each smoothing group: faces of one group
    // share normals at common vertices, a vertex used by two groups gets a hard edge. A face
    // of zero area gets a zero normal and adds nothing to its vertices; a face whose indices or
    // group are out of range (the loader refuses such files) is left with zero normals. The
    // loader has checked its faces and takes the form below.
    void BuildNormals();
    // The same normals for a mesh whose every face is known to name vertices in range and a
    // group below kSmoothGroupCount (the loader has checked them), without testing any face.
    void BuildNormalsOfCheckedFaces();
};

// The points of count records of three floats each, in a row in the file's order (little-endian,
// at any alignment), each made p x rows as Vector3d::Transform sums it and stored as three floats
// to `to`: as many as the vector passes take, every record but the last at least, whose fourth
// float a vector would read past the records. Returns how many; the caller works out the rest.
size_t TransformPointRecords(const uint8_t* records, size_t count, const float rows[4][3],
                             float* to);

// Holds the mesh passes (the points above and the normals' build) to four lanes at a time even
// where the processor has eight, or lets them take eight again; both give the same bits, which
// the tests check.
void HoldMeshPassesToFourLanes(bool hold);
