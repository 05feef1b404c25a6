#include "platform/scene_viewer.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/scene_drawing.h"
#include "platform/scene_gl_viewer.h"
#include "platform/scene_graph.h"

namespace {

// A grey of the concrete where its texture image is missing.
const QColor kNoTextureGrey(0xB4, 0xB4, 0xB0);

bool ProbeOpenGL()
{
    if (qEnvironmentVariable("RDTQ_SOFTWARE_VIEWER") == QLatin1String("1"))
        return false;
    // Other platforms (offscreen above all) make a context but cannot show an OpenGL widget.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland"))
        return false;
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    const QSurfaceFormat made = context.format();
    context.doneCurrent();
    return made.version() >= qMakePair(3, 3);
}

// The scene as the camera sees it: every surface's corners on the screen with their depths, one
// surface's corners after another's. A greater depth is nearer the camera.
struct ProjectedScene
{
    const Scene& scene;
    const SceneDrawList& list;
    QMatrix4x4 view;
    QVector3D cameraPosition;
    double pixels;  // per unit of the scene
    QPointF centre;
    std::vector<QPointF> screen;
    std::vector<float> depths;
    std::vector<std::size_t> offsets;  // each surface's first corner in screen and depths

    QPointF Project(const QVector3D& p, float& depth) const
    {
        const QVector3D c = view.map(p);
        depth = c.z();
        return QPointF(centre.x() + c.x() * pixels, centre.y() - c.y() * pixels);
    }
    std::size_t BaseOf(const SceneSurface& s) const
    {
        return offsets[static_cast<std::size_t>(&s - list.surfaces.data())];
    }
};

// Projects the corners of all the surfaces of `list` for a picture of w x h pixels.
ProjectedScene ProjectScene(const Scene& scene, const SceneDrawList& list, const SceneCamera& camera, int w, int h)
{
    const QMatrix4x4 view = camera.View(scene);
    ProjectedScene p{scene, list, view, view.inverted().map(QVector3D()), camera.PixelsPerUnit(w, h),
                     QPointF(w / 2.0, h / 2.0), {}, {}, {}};
    for (const SceneSurface& s : list.surfaces) {
        p.offsets.push_back(p.screen.size());
        for (const QVector3D& corner : s.corners) {
            float depth = 0.0f;
            p.screen.push_back(p.Project(corner, depth));
            p.depths.push_back(depth);
        }
    }
    return p;
}

// A face on the screen. A face is flat: its depth on the screen is a plane, d = a·x + b·y + c,
// none when it is seen edge on.
struct Face
{
    float depth;  // of its middle
    const SceneSurface* surface;
    QRectF bounds;
    bool flat = false;
    double a = 0.0, b = 0.0, c = 0.0;
    double DepthAt(const QPointF& p) const { return a * p.x() + b * p.y() + c; }
};

// The faces, back to front by their middles, as the OpenGL viewer blends them, each with the
// plane of its depths.
std::vector<Face> SortedFaces(const ProjectedScene& p)
{
    std::vector<Face> faces;
    for (const SceneSurface& s : p.list.surfaces) {
        if (!s.face || s.corners.empty())
            continue;
        const std::size_t base = p.BaseOf(s);
        Face f{0.0f, &s, QRectF()};
        QPolygonF outline;
        for (std::size_t i = 0; i < s.corners.size(); ++i) {
            f.depth += p.depths[base + i];
            outline << p.screen[base + i];
        }
        f.depth /= static_cast<float>(s.corners.size());
        f.bounds = outline.boundingRect();
        for (std::size_t i = 0; i + 2 < s.corners.size() && !f.flat; i += 3) {
            const QPointF p0 = p.screen[base + i], p1 = p.screen[base + i + 1], p2 = p.screen[base + i + 2];
            const double d0 = p.depths[base + i], d1 = p.depths[base + i + 1], d2 = p.depths[base + i + 2];
            const double x1 = p1.x() - p0.x(), y1 = p1.y() - p0.y(), x2 = p2.x() - p0.x(), y2 = p2.y() - p0.y();
            const double area = x1 * y2 - x2 * y1;
            if (std::abs(area) < 1.0)  // less than a pixel: edge on
                continue;
            f.a = ((d1 - d0) * y2 - (d2 - d0) * y1) / area;
            f.b = ((d2 - d0) * x1 - (d1 - d0) * x2) / area;
            f.c = d0 - f.a * p0.x() - f.b * p0.y();
            f.flat = true;
        }
        faces.push_back(f);
    }
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth < b.depth; });
    return faces;
}

// Paints one face: its texture or colour, darkened by the light on it, then its outlines.
void PaintFace(QPainter& painter, const ProjectedScene& p, const Face& f)
{
    const QPen edge(QColor(0x50, 0x50, 0x50), 0.6);
    const SceneSurface& s = *f.surface;
    const std::size_t base = p.BaseOf(s);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (std::size_t i = 0; i + 2 < s.corners.size(); i += 3)
        path.addPolygon(QPolygonF({p.screen[base + i], p.screen[base + i + 1], p.screen[base + i + 2], p.screen[base + i]}));
    const QColor lit = ShadeSceneColour(QColor(255, 255, 255), QColor(0, 0, 0), s.corners.front(), s.normals.front(),
                                        p.scene, p.cameraPosition);
    const double alpha = s.diffuse.alphaF();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(alpha);
    const auto texture = p.scene.textures.find(s.texture);
    if (texture != p.scene.textures.end() && !texture->second.isNull())
        painter.setBrush(QBrush(texture->second));
    else
        painter.setBrush(s.texture.empty() ? s.diffuse : kNoTextureGrey);
    painter.drawPath(path);
    // The light on the face: a shade of black over the grain.
    painter.setOpacity(alpha * std::clamp(1.0 - lit.redF(), 0.0, 1.0));
    painter.setBrush(Qt::black);
    painter.drawPath(path);
    painter.setOpacity(alpha);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    for (const auto& outline : s.outlines) {
        QPolygonF line;
        for (const QVector3D& corner : outline) {
            float depth = 0.0f;
            line << p.Project(corner, depth);
        }
        painter.drawPolygon(line);
    }
}

// One triangle of a solid on the screen.
struct Triangle
{
    float depth;  // of its middle
    const SceneSurface* surface;
    std::size_t first;  // first corner
};

// The triangles of the solids, back to front by their middles.
std::vector<Triangle> SortedSolidTriangles(const ProjectedScene& p)
{
    std::vector<Triangle> triangles;
    for (const SceneSurface& s : p.list.surfaces) {
        if (s.face)
            continue;
        const std::size_t base = p.BaseOf(s);
        for (std::size_t i = 0; i + 2 < s.corners.size(); i += 3)
            triangles.push_back({(p.depths[base + i] + p.depths[base + i + 1] + p.depths[base + i + 2]) / 3.0f, &s, i});
    }
    std::stable_sort(triangles.begin(), triangles.end(), [](const Triangle& a, const Triangle& b) { return a.depth < b.depth; });
    return triangles;
}

// Which faces stand before the solids: a second picture that keeps, for every pixel of a solid,
// 1 + the number of the set of faces before it there (0 for none), and each set's faces with the
// bounds of its pixels.
struct FacesBeforeSolids
{
    QImage coveredBy;
    std::map<std::vector<std::size_t>, int> setNumbers;
    std::vector<QRectF> setBounds;
};

// The number of the set of faces that stand before a solid's triangle at `depth`, 0 for none:
// judged by each face's own depth where the triangle lies. A set is numbered when it first comes
// up; its bounds grow by the triangle's.
int FacesBeforeTriangle(FacesBeforeSolids& covered, const std::vector<Face>& faces, const QPointF (&corners)[3],
                        float depth)
{
    const QPointF middle = (corners[0] + corners[1] + corners[2]) / 3.0;
    const QRectF bounds = QPolygonF({corners[0], corners[1], corners[2]}).boundingRect().adjusted(-1, -1, 1, 1);
    std::vector<std::size_t> before;
    for (std::size_t k = 0; k < faces.size(); ++k)
        if (faces[k].flat && faces[k].bounds.intersects(bounds) && faces[k].DepthAt(middle) > depth)
            before.push_back(k);
    if (before.empty())
        return 0;
    const auto known = covered.setNumbers.try_emplace(before, static_cast<int>(covered.setNumbers.size()) + 1);
    const int number = known.first->second;
    if (known.second)
        covered.setBounds.push_back(bounds);
    else
        covered.setBounds[static_cast<std::size_t>(number - 1)] |= bounds;
    return number;
}

// Paints the solids over the faces, back to front triangle by triangle, each lit by its own
// normal, and keeps which faces stand before each of their pixels: as the OpenGL viewer's depth
// test shows a solid, every face before it covers it and none behind it does.
FacesBeforeSolids PaintSolids(QPainter& painter, const ProjectedScene& p, const std::vector<Face>& faces, int w, int h)
{
    FacesBeforeSolids covered{QImage(w, h, QImage::Format_RGB32), {}, {}};
    covered.coveredBy.fill(0);
    QPainter sets(&covered.coveredBy);
    for (const Triangle& t : SortedSolidTriangles(p)) {
        const SceneSurface& s = *t.surface;
        const std::size_t base = p.BaseOf(s);
        const std::size_t i = t.first;
        const QPointF corners[3] = {p.screen[base + i], p.screen[base + i + 1], p.screen[base + i + 2]};
        const int number = FacesBeforeTriangle(covered, faces, corners, t.depth);

        const QVector3D normal = (s.normals[i] + s.normals[i + 1] + s.normals[i + 2]).normalized();
        const QVector3D centre3 = (s.corners[i] + s.corners[i + 1] + s.corners[i + 2]) / 3.0f;
        const QColor colour = ShadeSceneColour(s.diffuse, s.emission, centre3, normal, p.scene, p.cameraPosition);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setOpacity(s.diffuse.alphaF());
        painter.setPen(QPen(colour, 1.0));
        painter.setBrush(colour);
        painter.drawPolygon(corners, 3);
        const QColor mark = QColor::fromRgb(static_cast<QRgb>(number));
        sets.setPen(QPen(mark, 1.0));
        sets.setBrush(mark);
        sets.drawPolygon(corners, 3);
    }
    sets.end();
    return covered;
}

// Lays each set of faces once more over the pixels of the solids that it stands before.
void PaintFacesOverSolids(QPainter& painter, const ProjectedScene& p, const std::vector<Face>& faces,
                          const FacesBeforeSolids& covered)
{
    for (const auto& [faceList, number] : covered.setNumbers) {
        const QRect area = covered.setBounds[static_cast<std::size_t>(number - 1)].toAlignedRect().adjusted(-1, -1, 1, 1) &
                           covered.coveredBy.rect();
        if (area.isEmpty())
            continue;
        const QImage mask =
            covered.coveredBy.copy(area).createMaskFromColor(QColor::fromRgb(static_cast<QRgb>(number)).rgb(), Qt::MaskOutColor);
        QRegion region(QBitmap::fromImage(mask));
        region.translate(area.topLeft());
        if (region.isEmpty())
            continue;
        painter.save();
        painter.setClipRegion(region);
        for (std::size_t k : faceList)
            PaintFace(painter, p, faces[k]);
        painter.restore();
    }
}

}  // namespace

bool SceneViewer::OpenGLAvailable()
{
    static const bool available = ProbeOpenGL();
    return available;
}

SceneViewer::SceneViewer(QWidget* parent, const Scene& scene, bool openGL) : QWidget(parent), scene_(scene)
{
    setObjectName(QStringLiteral("SceneViewer"));
    if (openGL && OpenGLAvailable()) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        gl_ = new SceneGlViewer(this, scene_, camera_, [this]() -> const SceneDrawList& { return DrawList(); });
        // The mouse goes on to this widget's parent, as it does over the painted picture.
        gl_->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(gl_);
    }
}

SceneViewer::~SceneViewer() = default;

QWidget* SceneViewer::DrawingWidget()
{
    return gl_ ? static_cast<QWidget*>(gl_) : this;
}

void SceneViewer::Orbit(double pitch, double turn)
{
    camera_.Orbit(pitch, turn);
    DrawingWidget()->update();
}

void SceneViewer::SetView(double pitch, double turn)
{
    camera_.SetView(pitch, turn);
    DrawingWidget()->update();
}

void SceneViewer::SetScale(double scale)
{
    camera_.scale = scale;
    DrawingWidget()->update();
}

void SceneViewer::SceneChanged()
{
    list_.reset();
    if (gl_)
        gl_->SceneChanged();
    DrawingWidget()->update();
}

void SceneViewer::FreeTextures()
{
    if (gl_)
        gl_->FreeTextures();
    DrawingWidget()->update();
}

const SceneDrawList& SceneViewer::DrawList()
{
    if (!list_)
        list_ = std::make_unique<SceneDrawList>(CollectSceneDrawList(scene_));
    return *list_;
}

void SceneViewer::paintEvent(QPaintEvent* /*event*/)
{
    if (gl_)
        return;
    QPainter painter(this);
    PaintScene(painter);
}

void SceneViewer::PaintScene(QPainter& painter)
{
    painter.fillRect(rect(), Qt::white);
    const int w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    const ProjectedScene projected = ProjectScene(scene_, DrawList(), camera_, w, h);
    const std::vector<Face> faces = SortedFaces(projected);
    for (const Face& f : faces)
        PaintFace(painter, projected, f);
    const FacesBeforeSolids covered = PaintSolids(painter, projected, faces, w, h);
    PaintFacesOverSolids(painter, projected, faces, covered);
    painter.setOpacity(1.0);
    PaintSceneMarksAndLabels(painter, projected.list, [&projected](const QVector3D& p) {
        float depth = 0.0f;
        return projected.Project(p, depth);
    });
}
