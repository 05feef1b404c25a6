/*
 * Turns OBJ text into a SceneMesh: the text is parsed, the positions are scaled, then the corner
 * indices are walked three at a time, checked and given normals. All positions are kept, used or
 * not, so the loader's indices hold unchanged. Triangles and normals are appended together, so
 * entry i of one belongs to entry i of the other.
 */
#include "platform/scene_mesh.h"

#include <tiny_obj_loader.h>

#include <cmath>

std::shared_ptr<const SceneMesh> ParseObjMesh(const std::string& text, double unit, std::string& error)
{
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    if (!reader.ParseFromString(text, std::string(), config)) {
        error = reader.Error().empty() ? "not OBJ data" : reader.Error();
        return nullptr;
    }
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    auto mesh = std::make_shared<SceneMesh>();
    // The loader stores x, y, z in one flat array: 12 values make 4 positions.
    const std::size_t count = attrib.vertices.size() / 3;
    mesh->positions.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        mesh->positions.push_back({attrib.vertices[3 * i] * unit, attrib.vertices[3 * i + 1] * unit,
                                   attrib.vertices[3 * i + 2] * unit});
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const auto& indices = shape.mesh.indices;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::array<unsigned, 3> triangle{};
            std::array<SceneVertex, 3> normals{};
            bool valid = true;
            for (int c = 0; c < 3; ++c) {
                const tinyobj::index_t& index = indices[i + static_cast<std::size_t>(c)];
                // One bad corner drops the whole triangle, as its positions are looked up by these
                // indices below.
                if (index.vertex_index < 0 || static_cast<std::size_t>(index.vertex_index) >= count) {
                    valid = false;
                    break;
                }
                triangle[static_cast<std::size_t>(c)] = static_cast<unsigned>(index.vertex_index);
                const std::size_t n = static_cast<std::size_t>(index.normal_index);
                // A corner without a usable normal keeps the zero vector, which marks it for the
                // fallback below. With two normals (6 values), index 1 passes as 5 < 6 and index 2
                // fails as 8 is not.
                if (index.normal_index >= 0 && 3 * n + 2 < attrib.normals.size())
                    normals[static_cast<std::size_t>(c)] = {attrib.normals[3 * n], attrib.normals[3 * n + 1],
                                                            attrib.normals[3 * n + 2]};
            }
            if (!valid)
                continue;
            const SceneVertex& a = mesh->positions[triangle[0]];
            const SceneVertex& b = mesh->positions[triangle[1]];
            const SceneVertex& c = mesh->positions[triangle[2]];
            const SceneVertex u{b.x - a.x, b.y - a.y, b.z - a.z};
            const SceneVertex v{c.x - a.x, c.y - a.y, c.z - a.z};
            // The cross product points to the side from which a, b, c run counter-clockwise:
            // (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
            SceneVertex face{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
            const double length = std::sqrt(face.x * face.x + face.y * face.y + face.z * face.z);
            // A triangle without area would divide by zero here; it stays in the mesh with a zero
            // face normal.
            if (length > 0.0)
                face = {face.x / length, face.y / length, face.z / length};
            for (SceneVertex& normal : normals)
                if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 0.0)
                    normal = face;
            mesh->triangles.push_back(triangle);
            mesh->normals.push_back(normals);
        }
    }
    if (mesh->triangles.empty()) {
        error = "no triangles";
        return nullptr;
    }
    return mesh;
}
