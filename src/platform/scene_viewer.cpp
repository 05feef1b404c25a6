#include "platform/scene_viewer.h"

#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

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
    const SceneDrawList& list = DrawList();
    const QMatrix4x4 view = camera_.View(scene_);
    const QVector3D cameraPosition = view.inverted().map(QVector3D());
    const double pixels = camera_.PixelsPerUnit(w, h);
    const QPointF centre(w / 2.0, h / 2.0);
    auto project = [&](const QVector3D& p, float& depth) {
        const QVector3D c = view.map(p);
        depth = c.z();
        return QPointF(centre.x() + c.x() * pixels, centre.y() - c.y() * pixels);
    };

    // Faces go back to front as a whole, solids triangle by triangle.
    struct Item
    {
        float depth;
        const SceneSurface* surface;
        std::size_t first;  // first corner of the triangle; faces: 0
    };
    std::vector<Item> items;
    std::vector<QPointF> screen;
    std::vector<std::size_t> offsets;
    for (const SceneSurface& s : list.surfaces) {
        offsets.push_back(screen.size());
        float sum = 0.0f;
        float triangle[3] = {};  // the depths of the current triangle's corners
        for (std::size_t i = 0; i < s.corners.size(); ++i) {
            float depth = 0.0f;
            screen.push_back(project(s.corners[i], depth));
            sum += depth;
            triangle[i % 3] = depth;
            if (!s.face && i % 3 == 2)
                items.push_back({(triangle[0] + triangle[1] + triangle[2]) / 3.0f, &s, i - 2});
        }
        if (s.face && !s.corners.empty())
            items.push_back({sum / static_cast<float>(s.corners.size()), &s, 0});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });

    const QPen edge(QColor(0x50, 0x50, 0x50), 0.6);
    for (const Item& item : items) {
        const SceneSurface& s = *item.surface;
        const std::size_t base = offsets[static_cast<std::size_t>(&s - list.surfaces.data())];
        if (s.face) {
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            for (std::size_t i = 0; i + 2 < s.corners.size(); i += 3)
                path.addPolygon(QPolygonF({screen[base + i], screen[base + i + 1], screen[base + i + 2], screen[base + i]}));
            const QColor lit = ShadeSceneColour(QColor(255, 255, 255), QColor(0, 0, 0), s.corners.front(), s.normals.front(),
                                                scene_, cameraPosition);
            const double alpha = s.diffuse.alphaF();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setOpacity(alpha);
            const auto texture = scene_.textures.find(s.texture);
            if (texture != scene_.textures.end() && !texture->second.isNull())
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
                for (const QVector3D& p : outline) {
                    float depth = 0.0f;
                    line << project(p, depth);
                }
                painter.drawPolygon(line);
            }
            continue;
        }
        const std::size_t i = item.first;
        const QVector3D normal = (s.normals[i] + s.normals[i + 1] + s.normals[i + 2]).normalized();
        const QVector3D middle = (s.corners[i] + s.corners[i + 1] + s.corners[i + 2]) / 3.0f;
        const QColor colour = ShadeSceneColour(s.diffuse, s.emission, middle, normal, scene_, cameraPosition);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setOpacity(s.diffuse.alphaF());
        painter.setPen(QPen(colour, 1.0));
        painter.setBrush(colour);
        const QPointF corners[3] = {screen[base + i], screen[base + i + 1], screen[base + i + 2]};
        painter.drawPolygon(corners, 3);
    }

    painter.setOpacity(1.0);
    PaintSceneMarksAndLabels(painter, list, [&](const QVector3D& p) {
        float depth = 0.0f;
        return project(p, depth);
    });
}
