/*
 * Reads meshes and textures by name from the resources built into the program. Both paths go
 * through ResourceData, which fetches the bytes, and report a failure through WarnOnce, so the
 * caller gets a null result instead of an error. Meshes are kept for the whole run; texture images
 * are read anew on each call.
 */
#include "view3d/scene_resources.h"

#include <QFile>
#include <map>
#include <set>

#include "platform/core/message_box.h"
#include "platform/scene_mesh.h"
#include "view3d/panel_scene.h"

// Stands outside the unnamed namespace because Qt's Q_INIT_RESOURCE cannot be used inside a
// namespace.
static void InitViewResources()
{
    Q_INIT_RESOURCE(view3d_resources);
}

namespace {

// Each missing part is named once per run, however often the scene is built.
void WarnOnce(const std::string& name, const std::string& reason)
{
    static std::set<std::string> named;
    if (!named.insert(name).second)
        return;
    ShowMessageBox("The 3D view cannot read \"" + name + "\" (" + reason + "); it is shown as a mark.", "Korvesta",
                   MsgButtons::Ok, MsgIcon::Warning);
}

QByteArray ResourceData(const QString& path, std::string& reason)
{
    InitViewResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = "no such resource";
        return {};
    }
    return file.readAll();
}

}  // namespace

std::shared_ptr<const SceneMesh> SceneMeshByName(const std::string& name)
{
    static std::map<std::string, std::shared_ptr<const SceneMesh>> read;
    const auto known = read.find(name);
    if (known != read.end())
        return known->second;
    std::string reason;
    std::shared_ptr<const SceneMesh> mesh;
    const QByteArray data = ResourceData(QStringLiteral(":/view3d/meshes/%1.obj").arg(QString::fromStdString(name)), reason);
    if (!data.isEmpty())
        mesh = ParseObjMesh(data.toStdString(), 1.0 / kSceneLengthDivisor, reason);
    if (!mesh)
        WarnOnce(name, reason);
    // A failed read is stored too, as null, so later builds neither open nor parse that mesh
    // again.
    read[name] = mesh;
    return mesh;
}

QImage ConcreteTextureImage(const std::string& name)
{
    std::string reason;
    const QByteArray data = ResourceData(QStringLiteral(":/view3d/%1.png").arg(QString::fromStdString(name)), reason);
    QImage image;
    if (!data.isEmpty() && !image.loadFromData(data))
        reason = "not an image";
    if (image.isNull())
        WarnOnce(name, reason);
    return image;
}

void LoadConcreteTextures(Scene& scene)
{
    // Assigning by name replaces the image of an earlier build, so repeated builds do not pile up
    // textures.
    for (const char* name : {kConcreteFine, kConcreteCoarse})
        scene.textures[name] = ConcreteTextureImage(name);
}

void FreeConcreteTextures(Scene& scene)
{
    scene.textures.clear();
}
