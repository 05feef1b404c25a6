/*
 * Draws the collected scene on the graphics card and writes its labels over the picture. A scene
 * change only sets stale_; the next paintGL then runs Upload, since the context is current there.
 * Upload puts the opaque vertices into a buffer that is kept from frame to frame, but holds the
 * transparent ones in memory, because their order depends on the camera. Texture names get small
 * unit numbers that are stored in the vertices, so a change of the numbers calls for a new upload.
 * Vertices, lights and sort points are all in the scene's frame.
 */
#include "platform/scene_gl_viewer.h"

#include <QPainter>
#include <QSurfaceFormat>
#include <algorithm>
#include <cstddef>
#include <numeric>

#include "platform/scene_drawing.h"
#include "platform/scene_graph.h"

namespace {

// Tied to the four samplers of the fragment shader and its chain of tests on vTexture.
constexpr int kTextureUnits = 4;
// Must equal the size of the light arrays in the fragment shader.
constexpr int kMaxLights = 8;
// Texture repeats per scene unit on a face: an even grain of about 30 cm.
constexpr float kGrain = 5.0f;

// Positions and normals arrive already placed in the scene's frame, so only the camera's matrix is
// applied. The texture unit travels as a float and is rounded back: -1 gives floor(-0.5) = -1, and
// 2 gives floor(2.5) = 2. It is flat, as a blend of unit numbers would mean nothing.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 diffuse;
layout(location = 3) in vec3 emission;
layout(location = 4) in float textureUnit;
uniform mat4 viewProjection;
out vec3 vPosition;
out vec3 vNormal;
out vec4 vDiffuse;
out vec3 vEmission;
flat out int vTexture;
void main()
{
    gl_Position = viewProjection * vec4(position, 1.0);
    vPosition = position;
    vNormal = normal;
    vDiffuse = diffuse;
    vEmission = emission;
    vTexture = int(floor(textureUnit + 0.5));
}
)";

// A texture is laid on along the axis that the normal follows most: a level face with normal (0,
// 1, 0) takes its coordinates from x and z, a wall facing z from x and y. It replaces the diffuse
// colour but not the alpha. The light sum matches ShadeSceneColour, so a change to one belongs in
// the other too.
const char* const kFragmentShader = R"(#version 330 core
in vec3 vPosition;
in vec3 vNormal;
in vec4 vDiffuse;
in vec3 vEmission;
flat in int vTexture;
uniform sampler2D texture0;
uniform sampler2D texture1;
uniform sampler2D texture2;
uniform sampler2D texture3;
uniform int lightCount;
uniform vec3 lightPositions[8];
uniform float lightIntensities[8];
uniform float ambient;
uniform float grain;
out vec4 colour;
void main()
{
    vec3 n = normalize(vNormal);
    vec3 base = vDiffuse.rgb;
    if (vTexture >= 0) {
        vec3 a = abs(n);
        vec2 uv = (a.x >= a.y && a.x >= a.z) ? vPosition.zy : (a.y >= a.z ? vPosition.xz : vPosition.xy);
        uv *= grain;
        if (vTexture == 0) base = texture(texture0, uv).rgb;
        else if (vTexture == 1) base = texture(texture1, uv).rgb;
        else if (vTexture == 2) base = texture(texture2, uv).rgb;
        else base = texture(texture3, uv).rgb;
    }
    float light = ambient;
    for (int i = 0; i < lightCount; ++i)
        light += lightIntensities[i] * abs(dot(n, normalize(lightPositions[i] - vPosition)));
    colour = vec4(clamp(base * light + vEmission, 0.0, 1.0), vDiffuse.a);
}
)";

}  // namespace

// The scene and the camera are kept by reference and must outlive the viewer; each frame reads
// their current values.
SceneGlViewer::SceneGlViewer(QWidget* parent, const Scene& scene, const SceneCamera& camera,
                             std::function<const SceneDrawList&()> drawList)
    : QOpenGLWidget(parent), scene_(scene), camera_(camera), drawList_(std::move(drawList))
{
    setObjectName(QStringLiteral("SceneGlViewer"));
    // The format has to be set before the widget gets its context, which is why it is done in the
    // constructor.
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    setFormat(format);
}

SceneGlViewer::~SceneGlViewer()
{
    if (!ready_)
        return;
    makeCurrent();
    FreeTextures();
    ReleaseBuffers();
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    doneCurrent();
}

// Several changes before the next frame cost a single upload. Loaded textures stay: a new image
// under a known name is picked up only after FreeTextures.
void SceneGlViewer::SceneChanged()
{
    stale_ = true;
    update();
}

void SceneGlViewer::FreeTextures()
{
    if (!ready_ || textures_.empty())
        return;
    makeCurrent();
    for (const auto& [name, id] : textures_)
        glDeleteTextures(1, &id);
    // Both go together, since a unit number is an index into textureUnits_ and its name leads to
    // the texture object in textures_.
    textures_.clear();
    textureUnits_.clear();
    stale_ = true;  // the surfaces learn their texture units again
    doneCurrent();
}

void SceneGlViewer::ReleaseBuffers()
{
    if (opaqueBuffer_)
        glDeleteBuffers(1, &opaqueBuffer_);
    if (transparentBuffer_)
        glDeleteBuffers(1, &transparentBuffer_);
    // Zero stands for no buffer, the value by which Upload knows to generate one.
    opaqueBuffer_ = transparentBuffer_ = 0;
}

namespace {

unsigned CompileShader(QOpenGLFunctions_3_3_Core& gl, unsigned kind, const char* source)
{
    const unsigned shader = gl.glCreateShader(kind);
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    int ok = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failed shader is logged and still returned; the link then fails, and initializeGL stops
    // there.
    if (!ok) {
        char log[1024] = {};
        gl.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        qWarning("3D viewer shader: %s", log);
    }
    return shader;
}

}  // namespace

void SceneGlViewer::initializeGL()
{
    if (!initializeOpenGLFunctions())
        return;
    const unsigned vertex = CompileShader(*this, GL_VERTEX_SHADER, kVertexShader);
    const unsigned fragment = CompileShader(*this, GL_FRAGMENT_SHADER, kFragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion and lives on until the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    int linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        qWarning("3D viewer: the shaders do not link");
        // ready_ stays false, so paintGL clears the picture to white and draws nothing more.
        return;
    }
    glGenVertexArrays(1, &vao_);
    ready_ = true;
    stale_ = true;
}

// Gives the unit of a texture and loads it on first use, so the context must be current. The
// result is -1, meaning the plain diffuse colour, for an empty or unknown name, a null image, or a
// fifth texture once four units are taken.
float SceneGlViewer::TextureUnit(const std::string& name)
{
    if (name.empty())
        return -1.0f;
    const auto known = std::find(textureUnits_.begin(), textureUnits_.end(), name);
    if (known != textureUnits_.end())
        return static_cast<float>(known - textureUnits_.begin());
    const auto image = scene_.textures.find(name);
    if (image == scene_.textures.end() || image->second.isNull() ||
        textureUnits_.size() >= static_cast<std::size_t>(kTextureUnits))
        return -1.0f;
    // Four bytes a pixel make each row a multiple of four, which fits both the row padding of
    // QImage and OpenGL's default alignment.
    const QImage rgba = image->second.convertToFormat(QImage::Format_RGBA8888);
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.constBits());
    // The mipmaps are needed by the minifying filter set next; without them the texture would be
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Coordinates run far past 1, five repeats for each scene unit, so the image has to repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    textures_[name] = id;
    textureUnits_.push_back(name);
    return static_cast<float>(textureUnits_.size() - 1);
}

void SceneGlViewer::Upload()
{
    const SceneDrawList& list = drawList_();
    std::vector<Vertex> opaque;
    transparent_.clear();
    sortPoints_.clear();
    for (const SceneSurface& s : list.surfaces) {
        const float unit = TextureUnit(s.texture);
        std::vector<Vertex>& target = s.transparent ? transparent_ : opaque;
        if (s.transparent) {
            // The mean of all corners stands for the whole surface. A face of two triangles pushes
            // this one point twice, keeping one sort point for each triangle in transparent_.
            QVector3D middle;
            for (const QVector3D& corner : s.corners)
                middle += corner;
            // The lower bound of 1 avoids a division by zero for a surface without corners.
            middle /= static_cast<float>(std::max<std::size_t>(1, s.corners.size()));
            for (std::size_t i = 0; i + 2 < s.corners.size(); i += 3)
                sortPoints_.push_back(s.face ? middle : (s.corners[i] + s.corners[i + 1] + s.corners[i + 2]) / 3.0f);
        }
        for (std::size_t i = 0; i < s.corners.size(); ++i) {
            const QVector3D& p = s.corners[i];
            const QVector3D& n = s.normals[i];
            target.push_back({{p.x(), p.y(), p.z()},
                              {n.x(), n.y(), n.z()},
                              {s.diffuse.redF(), s.diffuse.greenF(), s.diffuse.blueF(), s.diffuse.alphaF()},
                              {s.emission.redF(), s.emission.greenF(), s.emission.blueF()},
                              unit});
        }
    }
    if (!opaqueBuffer_)
        glGenBuffers(1, &opaqueBuffer_);
    if (!transparentBuffer_)
        glGenBuffers(1, &transparentBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, opaqueBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(opaque.size() * sizeof(Vertex)), opaque.data(), GL_STATIC_DRAW);
    opaqueCount_ = static_cast<int>(opaque.size());
    stale_ = false;
}

void SceneGlViewer::paintGL()
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int w = width(), h = height();
    if (!ready_ || w <= 0 || h <= 0)
        return;
    // This has to come before the textures are bound below, because loading one binds it to
    // whichever unit is active.
    if (stale_)
        Upload();

    const QMatrix4x4 view = camera_.View(scene_);
    const QMatrix4x4 viewProjection = camera_.Projection(w, h) * view;
    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "viewProjection"), 1, GL_FALSE, viewProjection.constData());
    float positions[3 * kMaxLights] = {};
    float intensities[kMaxLights] = {};
    int lights = 0;
    if (scene_.lights.empty()) {
        // The camera is the origin of its own frame, so the inverse view takes that origin to its
        // place in the scene, the frame in which the shader lights.
        const QVector3D at = view.inverted().map(QVector3D());
        positions[0] = at.x(), positions[1] = at.y(), positions[2] = at.z();
        intensities[0] = static_cast<float>(1.0 - kSceneAmbient);
        lights = 1;
    }
    for (const SceneLight& l : scene_.lights) {
        // Lights past the eighth are left out, as the shader's arrays end there.
        if (lights == kMaxLights)
            break;
        positions[3 * lights] = static_cast<float>(l.position.x);
        positions[3 * lights + 1] = static_cast<float>(l.position.y);
        positions[3 * lights + 2] = static_cast<float>(l.position.z);
        intensities[lights++] = static_cast<float>(l.intensity);
    }
    glUniform1i(glGetUniformLocation(program_, "lightCount"), lights);
    glUniform3fv(glGetUniformLocation(program_, "lightPositions"), kMaxLights, positions);
    glUniform1fv(glGetUniformLocation(program_, "lightIntensities"), kMaxLights, intensities);
    glUniform1f(glGetUniformLocation(program_, "ambient"), static_cast<float>(kSceneAmbient));
    glUniform1f(glGetUniformLocation(program_, "grain"), kGrain);
    for (int unit = 0; unit < kTextureUnits; ++unit) {
        const std::string sampler = "texture" + std::to_string(unit);
        glUniform1i(glGetUniformLocation(program_, sampler.c_str()), unit);
        glActiveTexture(GL_TEXTURE0 + static_cast<unsigned>(unit));
        // Units without a name are bound to 0; no vertex carries their number, so the shader does
        // not sample them.
        glBindTexture(GL_TEXTURE_2D, static_cast<std::size_t>(unit) < textureUnits_.size()
                                         ? textures_[textureUnits_[static_cast<std::size_t>(unit)]]
                                         : 0);
    }

    glBindVertexArray(vao_);
    // An attribute pointer records the buffer bound at the time of the call, so this must run
    // after each glBindBuffer that switches the source. The numbers 0 to 4 match the locations in
    // the vertex shader.
    auto attributes = [this] {
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, diffuse)));
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, emission)));
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, texture)));
        for (unsigned i = 0; i < 5; ++i)
            glEnableVertexAttribArray(i);
    };

    // The states are set again on each frame because the QPainter used for the labels may leave
    // others behind.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindBuffer(GL_ARRAY_BUFFER, opaqueBuffer_);
    attributes();
    glDrawArrays(GL_TRIANGLES, 0, opaqueCount_);

    if (!transparent_.empty()) {
        // Back to front, seen from this camera.
        const std::size_t triangles = transparent_.size() / 3;
        std::vector<float> depth(triangles);
        // The camera looks along -z, so farther points have smaller z. Depths of -7, -3 and -5
        // give the order 0, 2, 1.
        for (std::size_t t = 0; t < triangles; ++t)
            depth[t] = view.map(sortPoints_[t]).z();
        std::vector<std::size_t> order(triangles);
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Triangles of one face have equal depth, and the stable sort keeps them in their order.
        std::stable_sort(order.begin(), order.end(), [&depth](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
        sorted_.resize(transparent_.size());
        for (std::size_t i = 0; i < triangles; ++i)
            std::copy_n(&transparent_[3 * order[i]], 3, &sorted_[3 * i]);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones in front, but do not hide each
        // other.
        glDepthMask(GL_FALSE);
        glBindBuffer(GL_ARRAY_BUFFER, transparentBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sorted_.size() * sizeof(Vertex)), sorted_.data(),
                     GL_STREAM_DRAW);
        attributes();
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sorted_.size()));
        // Depth writes must be on again before the next frame, or its glClear would leave the old
        // depths in place.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // The bindings are released so that the painter below does not work on the viewer's own
    // objects.
    glBindVertexArray(0);
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);

    const SceneDrawList& list = drawList_();
    if (list.labels.empty() && list.marks.empty())
        return;
    QPainter painter(this);
    PaintSceneMarksAndLabels(painter, list, [&](const QVector3D& p) {
        // The same w and h as in the projection put each label on the point where its object was
        // drawn.
        const QVector3D at = camera_.ToScreen(scene_, p, w, h);
        return QPointF(at.x(), at.y());
    });
}
