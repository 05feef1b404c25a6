#include "platform/scene_viewer.h"

#include <QImage>
#include <QMatrix4x4>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "platform/scene_graph.h"

namespace {

// A concrete-like texture per texture name: fine or coarse grain on a grey ground.
const QImage& TextureImage(const std::string& name)
{
    static const QImage fine = [] {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(QColor(0xC8, 0xC8, 0xC4));
        for (int i = 0; i < 140; ++i)
            image.setPixelColor((i * 37) % 32, (i * 11 + i / 3) % 32, QColor(0xA8, 0xA8, 0xA4));
        return image;
    }();
    static const QImage coarse = [] {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(QColor(0xA0, 0xA0, 0x9C));
        for (int i = 0; i < 60; ++i) {
            const int x = (i * 29) % 31, y = (i * 13 + i / 2) % 31;
            for (int d = 0; d < 2; ++d)
                image.setPixelColor(x + d, y + d, QColor(0x78, 0x78, 0x74));
        }
        return image;
    }();
    return name == "Beton_Grob" ? coarse : fine;
}

QMatrix4x4 Placement(const SceneObject& object)
{
    QMatrix4x4 matrix;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        QMatrix4x4 own;
        own.translate(float(o->position.x), float(o->position.y), float(o->position.z));
        own.rotate(float(o->turnAngle), 0.0f, 1.0f, 0.0f);
        own.rotate(float(o->pitchAngle), 1.0f, 0.0f, 0.0f);
        own.rotate(float(o->rollAngle), 0.0f, 0.0f, 1.0f);
        // A flat text's scale sizes its letters, which are drawn in screen pixels.
        if (o->Kind() != SceneObjectKind::FlatText)
            own.scale(float(o->scale.x), float(o->scale.y), float(o->scale.z));
        matrix = own * matrix;
    }
    return matrix;
}

}  // namespace

SceneViewer::SceneViewer(QWidget* parent, const Scene& scene)
    : QWidget(parent), scene_(scene)
{
    setObjectName(QStringLiteral("SceneViewer"));
}

void SceneViewer::Orbit(double pitch, double turn)
{
    pitch_ = std::clamp(pitch_ + pitch, -89.0, 89.0);
    turn_ += turn;
    update();
}

void SceneViewer::SetScale(double scale)
{
    scale_ = scale;
    update();
}

void SceneViewer::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);

    QMatrix4x4 camera;
    camera.rotate(float(pitch_), 1.0f, 0.0f, 0.0f);
    camera.rotate(float(turn_), 0.0f, 1.0f, 0.0f);
    if (scene_.cameraTarget)
        camera *= Placement(*scene_.cameraTarget).inverted();
    const double pixels = std::min(width(), height()) / 12.0 * scale_;
    const QPointF centre(width() / 2.0, height() / 2.0);
    auto project = [&](const QMatrix4x4& placement, const SceneVertex& v) {
        const QVector3D p = camera.map(placement.map(QVector3D(float(v.x), float(v.y), float(v.z))));
        return QPointF(centre.x() + p.x() * pixels, centre.y() - p.y() * pixels);
    };

    for (const SceneObject* object : scene_.objects.Descendants()) {
        if (object->Kind() != SceneObjectKind::Polygon && object->Kind() != SceneObjectKind::MultiPolygon)
            continue;
        const QMatrix4x4 placement = Placement(*object);
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        auto addContour = [&](const std::vector<SceneVertex>& nodes) {
            if (nodes.size() < 3)
                return;
            path.moveTo(project(placement, nodes.front()));
            for (std::size_t i = 1; i < nodes.size(); ++i)
                path.lineTo(project(placement, nodes[i]));
            path.closeSubpath();
        };
        if (object->Kind() == SceneObjectKind::Polygon)
            addContour(object->nodes);
        for (const auto& [number, nodes] : object->contours)
            addContour(nodes);
        painter.setOpacity(std::clamp(object->material.alpha, 0.0, 1.0));
        QBrush brush(Qt::lightGray);
        if (!object->material.texture.empty())
            brush.setTextureImage(TextureImage(object->material.texture));
        painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 0.6));
        painter.setBrush(brush);
        painter.drawPath(path);
    }

    // Balls, arrows and labels mark points inside the solid: drawn over the layers, so that the
    // concrete never hides them.
    painter.setOpacity(1.0);
    auto colourOf = [](const SceneColor& c) {
        return QColor::fromRgbF(float(std::clamp(c.r, 0.0, 1.0)), float(std::clamp(c.g, 0.0, 1.0)),
                                float(std::clamp(c.b, 0.0, 1.0)));
    };
    auto drawPart = [&](const SceneObject* object, const QMatrix4x4& placement) {
        const QColor colour = colourOf(object->material.emission);
        switch (object->Kind()) {
        case SceneObjectKind::Sphere: {
            const double r = std::max(2.0, object->radius * pixels);
            painter.setPen(QPen(colour.darker(150), 0.8));
            painter.setBrush(colour);
            painter.drawEllipse(project(placement, {}), r, r);
            break;
        }
        case SceneObjectKind::Cube: {
            const double w = object->cubeWidth / 2.0, h = object->cubeHeight / 2.0, d = object->cubeDepth / 2.0;
            painter.setPen(QPen(colour.darker(150), 0.6));
            painter.setBrush(colour);
            // The box's six faces, each by its four corners' signs.
            static const int faces[6][4][3] = {
                {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
                {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
                {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}, {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},
            };
            for (const auto& face : faces) {
                QPolygonF polygon;
                for (const auto& c : face)
                    polygon << project(placement, {c[0] * w, c[1] * h, c[2] * d});
                painter.drawPolygon(polygon);
            }
            break;
        }
        case SceneObjectKind::FreeForm: {
            // Until the meshes are read, a mesh shows as a small mark at its place.
            painter.setPen(QPen(colour.darker(150), 0.6));
            painter.setBrush(colour);
            painter.drawRect(QRectF(project(placement, {}) - QPointF(2.0, 2.0), QSizeF(4.0, 4.0)));
            break;
        }
        case SceneObjectKind::Cylinder: {
            painter.setPen(QPen(colour, std::max(1.0, 2.0 * object->radius * pixels), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(project(placement, {0.0, -object->height / 2.0, 0.0}),
                             project(placement, {0.0, object->height / 2.0, 0.0}));
            break;
        }
        case SceneObjectKind::ArrowLine: {
            const SceneArrow& a = object->arrow;
            const SceneVertex d = object->direction;
            auto along = [&](double t) { return SceneVertex{d.x * t, d.y * t, d.z * t}; };
            const QPointF bottom = project(placement, along(-a.height / 2.0));
            const QPointF top = project(placement, along(a.height / 2.0));
            painter.setBrush(colour);
            if (a.parts & kArrowLine) {
                painter.setPen(QPen(colour, std::max(1.0, 2.0 * a.topRadius * pixels), Qt::SolidLine, Qt::FlatCap));
                painter.drawLine(bottom, top);
            }
            painter.setPen(QPen(colour, 1.0));
            // A head is a cone from the shaft's end outwards; seen from the camera, a triangle.
            auto head = [&](double base, double tipOffset, double radius) {
                const QPointF b = project(placement, along(base));
                const QPointF tip = project(placement, along(base + tipOffset));
                QPointF axis = tip - b;
                const double length = std::hypot(axis.x(), axis.y());
                const QPointF across = length > 1e-9 ? QPointF(-axis.y(), axis.x()) / length : QPointF(1.0, 0.0);
                const QPointF half = across * std::max(2.0, radius * pixels);
                painter.drawPolygon(QPolygonF({b + half, tip, b - half}));
            };
            if (a.parts & kArrowTop)
                head(a.height / 2.0, a.topHeadHeight, a.topHeadRadius);
            if (a.parts & kArrowBottom)
                head(-a.height / 2.0, -a.bottomHeadHeight, a.bottomHeadRadius);
            break;
        }
        case SceneObjectKind::FlatText: {
            painter.setPen(colourOf(object->modulateColor));
            QFont font = painter.font();
            font.setPixelSize(11);
            painter.setFont(font);
            painter.drawText(project(placement, {}), QString::fromStdString(object->text));
            break;
        }
        default:
            break;
        }
    };
    for (const SceneObject* object : scene_.objects.Descendants()) {
        if (object->Kind() == SceneObjectKind::Proxy && object->master) {
            // The master's parts again, moved from the master's placement to the proxy's.
            const QMatrix4x4 move = Placement(*object) * Placement(*object->master).inverted();
            for (const SceneObject* part : object->master->Descendants())
                drawPart(part, move * Placement(*part));
            continue;
        }
        drawPart(object, Placement(*object));
    }
}
