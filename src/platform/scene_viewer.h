#pragma once

#include <QWidget>

struct Scene;
class SceneObject;

// Draws a scene: every face and wall in the order of creation, blended by its material's alpha,
// seen by a camera that orbits the scene's camera target. Faces are filled even-odd, so that the
// holes of a face stay open. It paints through the widget's own painter, so that it draws the same
// on every platform plugin, the offscreen one of the tests included.
class SceneViewer : public QWidget
{
    Q_OBJECT
public:
    SceneViewer(QWidget* parent, const Scene& scene);

    // The camera: pitch and turn in degrees about the target, and the scene's scale on the screen.
    void Orbit(double pitch, double turn);
    void SetScale(double scale);
    double Pitch() const { return pitch_; }
    double Turn() const { return turn_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Scene& scene_;
    double pitch_ = 15.0;
    double turn_ = -25.0;
    double scale_ = 3.5;
};
