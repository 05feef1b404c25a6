/*
 * Cuts flat contours into triangles with the GLU tessellator. FaceContours gathers pointers into
 * the face, TriangulateContours orients each contour about the outline's normal and feeds it in,
 * and the callbacks gather the corners in a Collector passed along as polygon data. The pointers
 * are borrowed, so the face's nodes and contours must not change during the cut.
 */
#include "platform/scene_tessellation.h"

#include <GL/glu.h>

#include <array>
#include <cmath>
#include <deque>

namespace {

// Compared with lengths of Newell vectors, thus with twice an area in square scene units.
constexpr double kNoArea = 1e-12;

// The sum's length is twice the area, and it points to the side from which the contour runs
// counter-clockwise: the unit square (0,0), (1,0), (1,1), (0,1) gives (0, 0, 2). Using every edge
// makes it indifferent to corners in a straight line.
SceneVertex Newell(const std::vector<SceneVertex>& c)
{
    SceneVertex n;
    const std::size_t count = c.size();
    for (std::size_t i = 0; i < count; ++i) {
        const SceneVertex& a = c[i];
        const SceneVertex& b = c[(i + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

double Dot(const SceneVertex& a, const SceneVertex& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

SceneVertex Cross(const SceneVertex& a, const SceneVertex& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

SceneVertex Minus(const SceneVertex& a, const SceneVertex& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// What the tessellator hands back, collected between its callbacks.
struct Collector
{
    std::deque<std::array<GLdouble, 3>> points;  // stable addresses for the tessellator
    std::vector<SceneVertex> triangles;
};

void OnBegin(GLenum, void*) {}
void OnEdgeFlag(GLboolean, void*) {}  // its presence makes the tessellator emit plain triangles
void OnEnd(void*) {}

void OnVertex(void* vertex, void* data)
{
    const auto* p = static_cast<const GLdouble*>(vertex);
    static_cast<Collector*>(data)->triangles.push_back({p[0], p[1], p[2]});
}

// Called where edges cross or points coincide, to make a new vertex there. It must live until the
// polygon ends, so it joins the input points; the weights go unused because a vertex carries only
// its position.
void OnCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out, void* data)
{
    auto* collector = static_cast<Collector*>(data);
    collector->points.push_back({coords[0], coords[1], coords[2]});
    *out = collector->points.back().data();
}

}  // namespace

SceneVertex ContourNormal(const std::vector<SceneVertex>& contour)
{
    if (contour.size() < 3)
        return {};
    const SceneVertex n = Newell(contour);
    const double length = std::sqrt(Dot(n, n));
    if (length < kNoArea)
        return {};
    return {n.x / length, n.y / length, n.z / length};
}

std::vector<SceneVertex> TriangulateContours(const std::vector<const std::vector<SceneVertex>*>& contours)
{
    if (contours.empty() || !contours.front())
        return {};
    const SceneVertex normal = ContourNormal(*contours.front());
    // An exact test is enough: ContourNormal returns either a unit vector or exact zeros.
    if (Dot(normal, normal) == 0.0)
        return {};

    Collector collector;
    GLUtesselator* tess = gluNewTess();
    if (!tess)
        return {};
    using Callback = _GLUfuncptr;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&OnEnd));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnCombine));
    // The winding is -1 in the outline alone, -1 + 1 = 0 in a hole, -1 + 2 = 1 where two holes
    // overlap and +1 where a hole reaches past the outline; only the first is kept.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NEGATIVE);
    gluTessNormal(tess, normal.x, normal.y, normal.z);

    gluTessBeginPolygon(tess, &collector);
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const std::vector<SceneVertex>* contour = contours[i];
        if (!contour || contour->size() < 3)
            continue;
        const double area = Dot(Newell(*contour), normal);
        if (std::fabs(area) < kNoArea)
            continue;
        // The outline winds -1 about the normal, every hole +1: inside means a winding below 0.
        const bool outline = i == 0;
        // The normal comes from the outline itself, so its area is positive and it is reversed; a
        // hole is reversed only if it runs against the outline.
        const bool reverse = outline ? area > 0.0 : area < 0.0;
        gluTessBeginContour(tess);
        const std::size_t n = contour->size();
        for (std::size_t k = 0; k < n; ++k) {
            const SceneVertex& v = (*contour)[reverse ? n - 1 - k : k];
            collector.points.push_back({v.x, v.y, v.z});
            // The first pointer gives the coordinates, the second comes back in OnVertex. GLU may
            // read both until the polygon ends, so the point is stored before it is passed.
            gluTessVertex(tess, collector.points.back().data(), collector.points.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);

    std::vector<SceneVertex>& t = collector.triangles;
    // Drops an incomplete last triangle, 7 corners becoming 6, so that t[i + 2] below stays in
    // range.
    t.resize(t.size() - t.size() % 3);
    // Every triangle faces the outline's normal, whatever order the tessellator chose.
    for (std::size_t i = 0; i < t.size(); i += 3) {
        if (Dot(Cross(Minus(t[i + 1], t[i]), Minus(t[i + 2], t[i])), normal) < 0.0)
            std::swap(t[i + 1], t[i + 2]);
    }
    // A member of a local is not moved by a plain return, hence the explicit move.
    return std::move(collector.triangles);
}

std::vector<const std::vector<SceneVertex>*> FaceContours(const SceneObject& face)
{
    std::vector<const std::vector<SceneVertex>*> contours;
    if (face.Kind() == SceneObjectKind::Polygon) {
        contours.push_back(&face.nodes);
    } else if (face.Kind() == SceneObjectKind::MultiPolygon) {
        // Looked up by key, since a negative contour number would sort before 0 in the map.
        const auto outline = face.contours.find(0);
        if (outline == face.contours.end())
            return {};
        contours.push_back(&outline->second);
        for (const auto& [number, nodes] : face.contours)
            if (number != 0)
                contours.push_back(&nodes);
    }
    return contours;
}

void TriangulateFace(SceneObject& face)
{
    // Replaces any earlier result, with nothing for other kinds of object; call it again after the
    // nodes or contours change.
    face.triangles = TriangulateContours(FaceContours(face));
}
