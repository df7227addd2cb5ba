#include "bubble/BubbleController.h"
#include "bubble/BubbleScene.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"

#include <QImage>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The bubble view's controller on a window that is never shown: its 3D view is made as on the GPU
// context's notice, and the pictures, the scanner's answers and the tool orders are played by the test.
class TestBubbleController : public QObject
{
    Q_OBJECT
    std::unique_ptr<QQuickView> window;
    std::unique_ptr<BubbleController> bubble;
    QTemporaryDir dir;

    void showPicture()
    {
        const QString file = dir.filePath("picture.png");
        QImage picture(256, 128, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QVERIFY(picture.save(file));
        GlobalEventDispatcher::instance()->dispatchEvent(
            GlobalEvent::PANORAMA_SHOW, QVariantMap{{"source", QUrl::fromLocalFile(file).toString()}});
        QTRY_VERIFY_WITH_TIMEOUT(bubble->isPanoramaShown(), 10000);
    }

private Q_SLOTS:
    void init()
    {
        DynamicConfig::instance()->resetForTests();
        window = std::make_unique<QQuickView>();
        window->resize(540, 960);
        bubble = std::make_unique<BubbleController>(window.get());
        bubble->init3DView(window->engine(), 4096);
        bubble->listenForPanorama();
    }
    void cleanup()
    {
        bubble.reset();
        window.reset();
    }

    void theViewIsMadeHiddenWithItsOrbitCamera()
    {
        QQuickItem *view3D = bubble->view3D();
        QVERIFY(view3D);
        QCOMPARE(view3D->parentItem(), window->contentItem());
        QVERIFY(!view3D->isVisible());
        QVERIFY(view3D->findChild<QObject *>("orbitCamera"));
        // The antialiasing is the 3D view's, 8 samples once markers, lines or labels are in it (see the
        // bubble tools' test); the empty view and the window itself are not multisampled.
        const QObject *environment = view3D->property("environment").value<QObject *>();
        QVERIFY(environment);
        QCOMPARE(environment->property("antialiasingMode").toString(), QString("NoAA"));
        QCOMPARE(environment->property("antialiasingQuality").toString(), QString("VeryHigh"));
        QVERIFY(window->requestedFormat().samples() <= 1);
    }

    void ordersAndUndoCountOnlyWhileAPictureIsShown()
    {
        QSignalSpy undoVisible(bubble.get(), &BubbleTools::undoVisible);
        bubble->panoramaOrder_Handler("Distance");
        bubble->undoClick_Handler();
        QCOMPARE(bubble->currentTool(), QString("Move"));
        QCOMPARE(undoVisible.count(), 0);

        showPicture();
        bubble->panoramaOrder_Handler("Distance");
        QCOMPARE(bubble->currentTool(), QString("Distance"));
        QCOMPARE(undoVisible.takeFirst(), QVariantList{false});
        bubble->panoramaOrder_Handler("Move");
        QCOMPARE(undoVisible.takeFirst(), QVariantList{false});

        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::PANORAMA_HIDE);
        QVERIFY(!bubble->isPanoramaShown());
        bubble->panoramaOrder_Handler("Distance");
        QCOMPARE(bubble->currentTool(), QString("Move"));
    }
};

QTEST_MAIN(TestBubbleController)
#include "tst_BubbleController.moc"
