/*
 * Turns a scene into one flat list of triangles, outlines, labels and marks, and offers the colour
 * rule and the label painting that go with it. CollectSceneDrawList walks the objects and hands
 * each with its placement to Collector, which opens a surface with the object's material and fills
 * it through SurfaceBuilder. A shape is built in the object's own frame first and moved into the
 * scene's frame last, by a single call of Place. Shading and label painting keep no state of their
 * own between calls.
 */
#include "platform/scene_drawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene_camera.h"
#include "platform/scene_tessellation.h"

namespace {

// Steps round a solid or a ball; 16 gives 22.5 degrees a step.
constexpr int kRoundSegments = 16;
const QColor kConcreteGrey(0xB4, 0xB4, 0xB0);
constexpr double kPartShare = 0.6;
const QColor kPlainGrey(0xC8, 0xC8, 0xC8);

QVector3D ToQt(const SceneVertex& v)
{
    return QVector3D(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

// Each channel is clamped to the range from 0 to 1 that fromRgbF takes, so a red of 1.4 becomes 1.
// The alpha comes from the caller; c.a is not read.
QColor ToColour(const SceneColor& c, double alpha)
{
    return QColor::fromRgbF(static_cast<float>(std::clamp(c.r, 0.0, 1.0)), static_cast<float>(std::clamp(c.g, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.b, 0.0, 1.0)), static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
}

// Collects the triangles of one object in its own frame, then maps them into the scene's.
class SurfaceBuilder
{
public:
    explicit SurfaceBuilder(SceneSurface& surface) : s_(surface) {}

    // The builder adds corners and normals here alone and in step, so normals[i] belongs to
    // corners[i], as Place relies on.
    void Triangle(const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& na, const QVector3D& nb,
                  const QVector3D& nc)
    {
        s_.corners.insert(s_.corners.end(), {a, b, c});
        s_.normals.insert(s_.normals.end(), {na, nb, nc});
    }
    // One normal for all three corners shades the facet evenly. Its direction follows the order a,
    // b, c by the right-hand rule.
    void Flat(const QVector3D& a, const QVector3D& b, const QVector3D& c)
    {
        const QVector3D n = QVector3D::normal(a, b, c);
        Triangle(a, b, c, n, n, n);
    }
    // Splits along the diagonal from a to c, so the corners must follow the rim in order.
    void Quad(const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& d)
    {
        Flat(a, b, c);
        Flat(a, c, d);
    }

    // A round solid along y from y0 to y1, radius r0 at y0 and r1 at y1, closed at both ends.
    void Round(double y0, double y1, double r0, double r1)
    {
        const float slope = static_cast<float>((r0 - r1) / std::max(1e-12, y1 - y0));
        // Each pass adds a side strip of two triangles and its slices of the end discs: a plain
        // cylinder comes to 16 * 4 = 64 triangles.
        for (int i = 0; i < kRoundSegments; ++i) {
            const double a0 = 2.0 * std::numbers::pi * i / kRoundSegments;
            const double a1 = 2.0 * std::numbers::pi * (i + 1) / kRoundSegments;
            auto at = [](double a, double r, double y) {
                return QVector3D(static_cast<float>(r * std::cos(a)), static_cast<float>(y), static_cast<float>(-r * std::sin(a)));
            };
            auto side = [slope](double a) {
                return QVector3D(static_cast<float>(std::cos(a)), slope, static_cast<float>(-std::sin(a))).normalized();
            };
            const QVector3D b0 = at(a0, r0, y0), b1 = at(a1, r0, y0), t0 = at(a0, r1, y1), t1 = at(a1, r1, y1);
            // Neighbouring strips have the same normals at their common edge, so the 16 sides
            // shade as one curve.
            Triangle(b0, b1, t1, side(a0), side(a1), side(a1));
            Triangle(b0, t1, t0, side(a0), side(a1), side(a0));
            const QVector3D down(0.0f, -1.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
            // A radius of 0 is the tip of a cone, where a disc would have no area.
            if (r0 > 0.0)
                Triangle(QVector3D(0.0f, static_cast<float>(y0), 0.0f), b1, b0, down, down, down);
            if (r1 > 0.0)
                Triangle(QVector3D(0.0f, static_cast<float>(y1), 0.0f), t0, t1, up, up, up);
        }
    }

    void Box(double w, double h, double d)
    {
        const float x = static_cast<float>(w / 2.0), y = static_cast<float>(h / 2.0), z = static_cast<float>(d / 2.0);
        const QVector3D p[8] = {{-x, -y, -z}, {x, -y, -z}, {x, y, -z}, {-x, y, -z},
                                {-x, -y, z},  {x, -y, z},  {x, y, z},  {-x, y, z}};
        // The corners of each side run anticlockwise seen from outside, which gives Flat an
        // outward normal.
        Quad(p[4], p[5], p[6], p[7]);  // front
        Quad(p[1], p[0], p[3], p[2]);  // back
        Quad(p[0], p[4], p[7], p[3]);  // left
        Quad(p[5], p[1], p[2], p[6]);  // right
        Quad(p[3], p[7], p[6], p[2]);  // top
        Quad(p[0], p[1], p[5], p[4]);  // bottom
    }

    void Ball(double r)
    {
        constexpr int rings = 8;
        // Gives points of the unit sphere, which serve as normals as they are and as corners once
        // scaled. Ring 0 is the pole at +y, ring 8 the one at -y.
        auto at = [r](int ring, int i) {
            const double polar = std::numbers::pi * ring / rings;
            const double a = 2.0 * std::numbers::pi * i / kRoundSegments;
            return QVector3D(static_cast<float>(std::sin(polar) * std::cos(a)), static_cast<float>(std::cos(polar)),
                             static_cast<float>(std::sin(polar) * std::sin(a)));
        };
        const float radius = static_cast<float>(r);
        for (int ring = 0; ring < rings; ++ring)
            for (int i = 0; i < kRoundSegments; ++i) {
                const QVector3D a = at(ring, i), b = at(ring + 1, i), c = at(ring + 1, i + 1), d = at(ring, i + 1);
                Triangle(a * radius, b * radius, c * radius, a, b, c);
                Triangle(a * radius, c * radius, d * radius, a, c, d);
            }
    }

    // Unrolls an indexed mesh into separate triangles. The mesh must bring three normals for each
    // triangle and indices within its positions.
    void Mesh(const SceneMesh& mesh)
    {
        for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
            const auto& tri = mesh.triangles[t];
            const auto& n = mesh.normals[t];
            Triangle(ToQt(mesh.positions[tri[0]]), ToQt(mesh.positions[tri[1]]), ToQt(mesh.positions[tri[2]]), ToQt(n[0]),
                     ToQt(n[1]), ToQt(n[2]));
        }
    }

    // Maps what was collected into the scene's frame.
    void Place(const QMatrix4x4& placement)
    {
        // The inverse transpose of the placement's 3x3 part keeps normals square to their surface
        // even when the axes are scaled unequally.
        const QMatrix3x3 normalMatrix = placement.normalMatrix();
        // Everything collected so far is moved, so a second call would place the corners twice.
        for (std::size_t i = 0; i < s_.corners.size(); ++i) {
            s_.corners[i] = placement.map(s_.corners[i]);
            const QVector3D& n = s_.normals[i];
            const float* m = normalMatrix.constData();  // column-major
            s_.normals[i] = QVector3D(m[0] * n.x() + m[3] * n.y() + m[6] * n.z(), m[1] * n.x() + m[4] * n.y() + m[7] * n.z(),
                                      m[2] * n.x() + m[5] * n.y() + m[8] * n.z())
                                .normalized();
        }
    }

private:
    SceneSurface& s_;
};

// An arrow line: its shaft and heads along y, then turned onto its direction.
void AddArrow(SurfaceBuilder& b, const SceneArrow& a)
{
    // The heads sit beyond the ends of the shaft: a height of 2 with a top head of 0.5 gives a
    // shaft from -1 to 1 and a tip at 1.5.
    const double half = a.height / 2.0;
    if (a.parts & kArrowLine)
        b.Round(-half, half, a.bottomRadius, a.topRadius);
    if (a.parts & kArrowTop)
        b.Round(half, half + a.topHeadHeight, a.topHeadRadius, 0.0);
    if (a.parts & kArrowBottom)
        b.Round(-half, -half - a.bottomHeadHeight, a.bottomHeadRadius, 0.0);
}

// Turns +y onto the direction about the axis square to both. For (1, 0, 0) the cross product is
// (0, 0, -1) and the angle 90 degrees, which carries y onto x. A direction of zero length gives no
// turn.
QMatrix4x4 YOnto(const SceneVertex& direction)
{
    QMatrix4x4 m;
    const QVector3D d = ToQt(direction).normalized();
    if (d.isNull())
        return m;
    const QVector3D y(0.0f, 1.0f, 0.0f);
    const QVector3D axis = QVector3D::crossProduct(y, d);
    // Rounding can push the dot product just past 1, where acos would give NaN.
    const float angle = static_cast<float>(std::acos(std::clamp(static_cast<double>(QVector3D::dotProduct(y, d)), -1.0, 1.0)) *
                                           180.0 / std::numbers::pi);
    // Along y the cross product vanishes and yields no axis. The same direction needs no turn; the
    // opposite one takes a half turn about x.
    if (axis.length() < 1e-6f) {
        if (QVector3D::dotProduct(y, d) < 0.0f)
            m.rotate(180.0f, 1.0f, 0.0f, 0.0f);
        return m;
    }
    m.rotate(angle, axis.normalized());
    return m;
}

class Collector
{
public:
    explicit Collector(SceneDrawList& list) : list_(list) {}

    void Object(const SceneObject& o, const QMatrix4x4& placement)
    {
        using K = SceneObjectKind;
        switch (o.Kind()) {
        case K::Polygon:
        case K::MultiPolygon:
            Face(o, placement);
            break;
        case K::Cube:
        case K::Cylinder:
        case K::Sphere:
        case K::ArrowLine:
            Solid(o, placement);
            break;
        case K::FreeForm:
            // Solid dereferences the mesh without a test, so the choice has to be made here.
            // Without a mesh, a mark takes the place of the object's origin.
            if (o.mesh)
                Solid(o, placement);
            else
                list_.marks.push_back({placement.map(QVector3D()), QString::fromStdString(o.meshName),
                                       ToColour(o.material.emission, 1.0)});
            break;
        case K::FlatText:
            list_.labels.push_back({placement.map(QVector3D()), QString::fromStdString(o.text), ToColour(o.modulateColor, 1.0)});
            break;
        // Other kinds add nothing, and that includes a proxy: one found among a master's parts is
        // not followed further.
        default:
            break;
        }
    }

private:
    SceneSurface& NewSurface(const SceneObject& o)
    {
        // The returned reference points into the vector, so the caller must be done with it before
        // another surface is added.
        SceneSurface& s = list_.surfaces.emplace_back();
        const SceneMaterial& m = o.material;
        const bool emits = m.emission.a > 0.0;
        // A coloured part shows its colour lit and unlit in equal shares: its colour stays, its
        // turned faces take different shades, and where the light is full it shows pure.
        const SceneColor part{m.emission.r * kPartShare, m.emission.g * kPartShare, m.emission.b * kPartShare, 1.0};
        // An emission alpha above 0 means that the part has a colour. A red of 1 gives 0.6 here
        // and 0.6 as diffuse: at a light of 0.3 it shows 0.6 * 0.3 + 0.6 = 0.78, and from about
        // 0.67 on it reaches 1.
        s.emission = emits ? ToColour(part, 1.0) : QColor(0, 0, 0);
        QColor diffuse = !m.texture.empty() ? kConcreteGrey : emits ? ToColour(part, 1.0) : kPlainGrey;
        diffuse.setAlphaF(static_cast<float>(std::clamp(m.alpha, 0.0, 1.0)));
        s.diffuse = diffuse;
        s.texture = m.texture;
        // An alpha below 1 is not enough: without the blend flag the surface stays among the
        // opaque ones.
        s.transparent = m.blendTransparency && m.alpha < 1.0;
        return s;
    }

    void Face(const SceneObject& o, const QMatrix4x4& placement)
    {
        std::vector<SceneVertex> made;
        const std::vector<SceneVertex>* triangles = &o.triangles;
        if (triangles->empty()) {
            // A face built without its triangles is cut here, for this drawing only.
            made = TriangulateContours(FaceContours(o));
            triangles = &made;
        }
        // Leaving before NewSurface keeps an empty surface out of the list.
        if (triangles->empty())
            return;
        SceneSurface& s = NewSurface(o);
        s.face = true;
        SurfaceBuilder b(s);
        for (std::size_t i = 0; i + 2 < triangles->size(); i += 3)
            b.Flat(ToQt((*triangles)[i]), ToQt((*triangles)[i + 1]), ToQt((*triangles)[i + 2]));
        b.Place(placement);
        // Place moves corners and normals only, so the outlines are mapped here.
        auto outline = [&](const std::vector<SceneVertex>& nodes) {
            std::vector<QVector3D> line;
            for (const SceneVertex& v : nodes)
                line.push_back(placement.map(ToQt(v)));
            s.outlines.push_back(std::move(line));
        };
        if (o.Kind() == SceneObjectKind::Polygon)
            outline(o.nodes);
        for (const auto& [number, nodes] : o.contours)
            outline(nodes);
    }

    void Solid(const SceneObject& o, const QMatrix4x4& placement)
    {
        SceneSurface& s = NewSurface(o);
        SurfaceBuilder b(s);
        using K = SceneObjectKind;
        switch (o.Kind()) {
        case K::Cube:
            b.Box(o.cubeWidth, o.cubeHeight, o.cubeDepth);
            break;
        case K::Cylinder:
            b.Round(-o.height / 2.0, o.height / 2.0, o.radius, o.radius);
            break;
        case K::Sphere:
            b.Ball(o.radius);
            break;
        case K::ArrowLine:
            AddArrow(b, o.arrow);
            break;
        case K::FreeForm:
            b.Mesh(*o.mesh);
            break;
        default:
            break;
        }
        // An arrow with no parts or a mesh without triangles ends here. The surface is still the
        // last one, so pop_back removes the right one; s and b are invalid from then on.
        if (s.corners.empty()) {
            list_.surfaces.pop_back();
            return;
        }
        // An arrow is built along y and turned onto its direction.
        b.Place(o.Kind() == K::ArrowLine ? placement * YOnto(o.direction) : placement);
    }

    SceneDrawList& list_;
};

}  // namespace

SceneDrawList CollectSceneDrawList(const Scene& scene)
{
    SceneDrawList list;
    Collector collector(list);
    for (const SceneObject* object : scene.objects.Descendants()) {
        // Proxies are resolved here because a part's place depends on both objects. Each proxy
        // adds its own copies of the surfaces.
        if (object->Kind() == SceneObjectKind::Proxy) {
            if (!object->master)
                continue;
            // The master's parts again, its own placement moved by the proxy's.
            for (const SceneObject* part : object->master->Descendants())
                collector.Object(*part, SceneProxyPlacement(*object, *part));
            continue;
        }
        collector.Object(*object, ScenePlacement(*object));
    }
    return list;
}

void PaintSceneMarksAndLabels(QPainter& painter, const SceneDrawList& list,
                              const std::function<QPointF(const QVector3D&)>& toScreen)
{
    // The hint, pen, brush and font set in this function stay on the painter afterwards.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const SceneLabel& mark : list.marks) {
        const QPointF at = toScreen(mark.at);
        painter.setPen(mark.colour.darker(150));
        painter.setBrush(mark.colour);
        painter.drawRect(QRectF(at - QPointF(2.0, 2.0), QSizeF(4.0, 4.0)));
    }
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (const SceneLabel& label : list.labels) {
        painter.setPen(label.colour);
        // The point is the left end of the text's baseline, not its top left corner.
        painter.drawText(toScreen(label.at), label.text);
    }
}

QColor ShadeSceneColour(const QColor& diffuse, const QColor& emission, const QVector3D& point, const QVector3D& normal,
                        const Scene& scene, const QVector3D& cameraPosition)
{
    double light = kSceneAmbient;
    auto add = [&](const QVector3D& from, double intensity) {
        const QVector3D toLight = (from - point).normalized();
        // The normal must have length 1 for this to be a cosine. Distance does not weaken a light.
        light += intensity * std::fabs(static_cast<double>(QVector3D::dotProduct(normal, toLight)));
    };
    // A surface square to the view gets 0.3 + 0.7 = 1 and so shows its diffuse colour unchanged.
    if (scene.lights.empty())
        add(cameraPosition, 1.0 - kSceneAmbient);
    for (const SceneLight& l : scene.lights)
        add(ToQt(l.position), l.intensity);
    // Lights can add up past 1, so the clamp comes last: 0.8 at a light of 1.5 gives 1.2 and is
    // cut to 1.
    auto channel = [&](double d, double e) { return std::clamp(d * light + e, 0.0, 1.0); };
    return QColor::fromRgbF(static_cast<float>(channel(diffuse.redF(), emission.redF())),
                            static_cast<float>(channel(diffuse.greenF(), emission.greenF())),
                            static_cast<float>(channel(diffuse.blueF(), emission.blueF())), diffuse.alphaF());
}
