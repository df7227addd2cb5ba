/*
 * Checks the geometry that ties the picture to the sphere around the camera: texture position to
 * direction and back, the mirrored scene axis, the camera's orbit, the texture size and the
 * picking of a screen point. The pieces must agree with one another, since picking sends a ray
 * from the orbiting camera to the sphere and reads the hit back as u and v. The tests therefore
 * check known directions first and then round trips and whole picks. Vectors hold floats, so
 * comparisons allow a small absolute error.
 */
#include "bubble/SphereLayout.h"
#include "bubble/SpherePicking.h"

#include <QtTest>

namespace
{
bool near(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-4f;
}

constexpr QSizeF kView(540, 960);
} // namespace

class TestSphereLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textureLayout_data()
    {
        QTest::addColumn<double>("u");
        QTest::addColumn<double>("v");
        QTest::addColumn<QVector3D>("direction");
        QTest::newRow("top") << 0.3 << 0.0 << QVector3D(0, 1, 0);
        QTest::newRow("bottom") << 0.7 << 1.0 << QVector3D(0, -1, 0);
        // The rows fit x = cos(2 pi u) sin(pi v), y = cos(pi v), z = -sin(2 pi u) sin(pi v). At
        // the poles sin(pi v) is 0, so u has no influence there.
        QTest::newRow("left edge, horizon: +x") << 0.0 << 0.5 << QVector3D(1, 0, 0);
        QTest::newRow("quarter: -z") << 0.25 << 0.5 << QVector3D(0, 0, -1);
        QTest::newRow("half: -x") << 0.5 << 0.5 << QVector3D(-1, 0, 0);
        QTest::newRow("three quarters: +z") << 0.75 << 0.5 << QVector3D(0, 0, 1);
    }

    void textureLayout()
    {
        QFETCH(double, u);
        QFETCH(double, v);
        QFETCH(QVector3D, direction);
        QVERIFY(near(SphereLayout::direction(u, v), direction));
    }

    void inverseGivesBackThePoint_data()
    {
        QTest::addColumn<double>("u");
        QTest::addColumn<double>("v");
        // The poles are left out because u cannot be recovered there, and u stops at 0.99 because
        // 1 is the same direction as 0. For u 0 the inverse has to answer 0, not 1.
        for (double u : {0.0, 0.1, 0.375, 0.5, 0.74, 0.99})
            for (double v : {0.05, 0.5, 2.0 / 3, 0.95})
                QTest::addRow("u %.3f v %.3f", u, v) << u << v;
    }

    void inverseGivesBackThePoint()
    {
        QFETCH(double, u);
        QFETCH(double, v);
        // Any length: the picking hands over scene points on the sphere.
        const QPointF back = SphereLayout::textureCoordinates(SphereLayout::direction(u, v) * 1000);
        QVERIFY2(qAbs(back.x() - u) < 1e-5 && qAbs(back.y() - v) < 1e-5,
                 qPrintable(QString("%1 %2").arg(back.x()).arg(back.y())));
    }

    void mirrorOnlyFlipsZ()
    {
        QCOMPARE(SphereLayout::toScene(QVector3D(1, 2, 3)), QVector3D(1, 2, -3));
        // Flipping z twice restores the vector, so the way to the scene and the way back are the
        // same operation.
        QCOMPARE(SphereLayout::fromScene(SphereLayout::toScene(QVector3D(1, 2, 3))), QVector3D(1, 2, 3));
    }

    void orbit()
    {
        QVERIFY(near(SphereLayout::orbitPosition(0, 0), QVector3D(0, 0, 100)));
        // Pan turns about the vertical axis from +z towards +x, tilt lifts towards +y, and the
        // distance from the origin stays 100.
        QVERIFY(near(SphereLayout::orbitPosition(90, 0), QVector3D(100, 0, 0)));
        QVERIFY(near(SphereLayout::orbitPosition(0, 90), QVector3D(0, 100, 0)));
        QVERIFY(qAbs(SphereLayout::orbitPosition(45, 30).length() - 100) < 1e-4);
    }

    // The engine's camera at the orbit looks where the picking says the centre of the view is.
    void engineCameraLooksAtTheOrigin()
    {
        for (double pan : {45.0, -120.0, 200.0}) {
            for (double tilt : {30.0, -60.0, 0.0}) {
                const QVector3D scene = SphereLayout::toScene(SphereLayout::orbitPosition(pan, tilt));
                // A Qt Quick 3D camera looks along its own -z axis, so the rotated -z must point
                // from the camera's place to the origin.
                const QVector3D forward =
                    SphereLayout::lookAtOrigin(scene).rotatedVector(QVector3D(0, 0, -1));
                QVERIFY(near(forward, -scene.normalized()));
                const QVector3D up = SphereLayout::lookAtOrigin(scene).rotatedVector(QVector3D(0, 1, 0));
                // The camera must not hang upside down. The tilts stay short of 90 degrees, where
                // the up vector lies flat and its y would be 0.
                QVERIFY(up.y() > 0);
            }
        }
    }

    void textureSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("maxSide");
        QTest::addColumn<QSize>("texture");
        // Sides that are both powers of two within the limit are kept. Otherwise the texture is a
        // square on the longer side's next power of two: 1200 gives 2048.
        QTest::newRow("scan width: square of the next power")
            << QSize(1200, 600) << 16384 << QSize(2048, 2048);
        QTest::newRow("powers of two unchanged") << QSize(2048, 1024) << 16384 << QSize(2048, 1024);
        QTest::newRow("largest preview unchanged") << QSize(8192, 4096) << 16384 << QSize(8192, 4096);
        QTest::newRow("power of two over the cap") << QSize(8192, 4096) << 4096 << QSize(4096, 4096);
        // The next power above 3000 is 4096, over the limit; the largest power of two within 3000
        // is 2048.
        QTest::newRow("odd cap rounds down") << QSize(3000, 1500) << 3000 << QSize(2048, 2048);
        QTest::newRow("exactly a power on the long side") << QSize(1024, 600) << 16384 << QSize(1024, 1024);
        QTest::newRow("tall") << QSize(300, 700) << 16384 << QSize(1024, 1024);
    }

    void textureSize()
    {
        QFETCH(QSize, picture);
        QFETCH(int, maxSide);
        QFETCH(QSize, texture);
        QCOMPARE(SphereLayout::textureSize(picture, maxSide), texture);
    }

    // Stretched, not cropped: the picture's corners land in the texture's corners.
    void resizeFillsTheSquare()
    {
        QImage picture(120, 60, QImage::Format_RGBA8888);
        picture.fill(Qt::red);
        for (int y = 0; y < 60; ++y)
            for (int x = 60; x < 120; ++x)
                picture.setPixelColor(x, y, Qt::blue);
        const QImage texture = SphereLayout::autoResizeBitmapData(picture, 16384);
        QCOMPARE(texture.size(), QSize(128, 128));
        // Twice as wide as high, the picture would leave part of the square empty if its
        // proportions were kept. Colours close to opposite corners show that it fills the square.
        QCOMPARE(texture.pixelColor(2, 125), QColor(Qt::red));
        QCOMPARE(texture.pixelColor(125, 2), QColor(Qt::blue));
        // A picture that already fits is handed back with the same pixel memory, not copied.
        QVERIFY(SphereLayout::autoResizeBitmapData(texture, 16384).constBits() == texture.constBits());
    }

    void pickingAtTheStart()
    {
        // The centre ray passes through the origin, so it points opposite to the camera's place:
        // 30 degrees below the horizon gives v (90 + 30) / 180 = 2/3, and pan 45 gives u 0.25 + 45
        // / 360 = 0.375.
        const auto hit = SpherePicking::pick({45, 30, 100, 110}, {270, 480}, kView, 1000);
        QVERIFY(hit);
        QVERIFY(qAbs(hit->u - 0.375) < 1e-5);
        QVERIFY(qAbs(hit->v - 2.0 / 3) < 1e-5);
        QVERIFY(qAbs(hit->point.length() - 1000) < 0.01);
    }

    // u grows to the right and v downward on screen: the picture is not mirrored.
    void pickingIsNotMirrored()
    {
        const SpherePicking::Camera camera{0, 0, 100, 60};
        const auto centre = SpherePicking::pick(camera, {270, 480}, kView, 1000);
        const auto right = SpherePicking::pick(camera, {500, 480}, kView, 1000);
        const auto below = SpherePicking::pick(camera, {270, 900}, kView, 1000);
        QVERIFY(centre && right && below);
        QVERIFY(qAbs(centre->u - 0.25) < 1e-5 && qAbs(centre->v - 0.5) < 1e-5);
        QVERIFY(right->u > centre->u);
        QVERIFY(qAbs(right->v - 0.5) < 1e-5);
        QVERIFY(below->v > centre->v);
    }

    // The view's top edge is half the field of view above its centre, as seen from the camera.
    void pickingFollowsTheFieldOfView()
    {
        // With the camera at the origin, the angle on screen equals the angle on the sphere. Half
        // of 90 is 45 degrees above the horizon, so v is (90 - 45) / 180 = 0.25.
        const SpherePicking::Camera camera{0, 0, 0, 90};
        const auto top = SpherePicking::pick(camera, {270, 0}, kView, 1000);
        QVERIFY(top);
        QVERIFY(qAbs(top->v - 0.25) < 1e-5);
        // A view without size gives no hit.
        QVERIFY(!SpherePicking::pick(camera, {270, 0}, QSizeF(0, 0), 1000));
    }
};

QTEST_GUILESS_MAIN(TestSphereLayout)
#include "tst_SphereLayout.moc"
