/*
 * Starts the image package loader against the shared registry, the event dispatcher and the page
 * cache on disk, and checks what comes out. The loader turns each item's SVG drawing into a
 * texture, or takes ready pages from the cache, then fires a completion event; by then the
 * registry holds the texture ids and the atlas. Lookups, display objects and the image provider
 * draw on that result, so their tests wait for the event first. init resets the registry but not
 * the cache, so a test that needs a cold start removes the cache itself.
 */
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "loader/AtlasCache.h"
#include "loader/AtlasImage.h"
#include "loader/AtlasPacker.h"
#include "loader/IconAtlas.h"
#include "loader/IconFit.h"
#include "loader/IconImageProvider.h"
#include "loader/ImagePackageLoader.h"
#include "loader/ImageTint.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <QtTest>

#include <memory>

namespace
{
// Counts the completion events and notes what the registry held when each arrived.
class CompletionRecorder
{
public:
    // The dispatcher is a singleton and outlives the recorder, so the destructor has to take the
    // listener off, or a later start would call into a dead object.
    CompletionRecorder()
    {
        GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::IMAGE_PACKAGE_LOAD_COMPLETE, this,
                                                            &CompletionRecorder::record);
    }
    ~CompletionRecorder() { GlobalEventDispatcher::instance()->removeAllListeners(this); }
    void record(GlobalEvent &)
    {
        ++count;
        idsAtEvent = DynamicConfig::instance()->getValue("textureIDs").toStringList();
        packageAtEvent = DynamicConfig::instance()->object("imageDataPackage");
    }
    int count = 0;
    QStringList idsAtEvent;
    QObject *packageAtEvent = nullptr;
};

// Alpha above 64 means more than a quarter opaque, so faint edge pixels do not count. A null image
// has no pixels and gives false.
bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 64)
                return true;
    return false;
}

// Works out the texture size from the drawing file itself instead of asking the atlas. It relies
// on IconFit, whose rule fitRule checks on its own.
QSize expectedPixels(const ImagePackageLoader::Item &item)
{
    QSvgRenderer renderer(ImagePackageLoader::drawingFile(item.symbol));
    return IconFit::pixels(IconFit::fit(renderer.viewBoxF().size(), item.box));
}

// The cache as the loader sees it at the layout factor now in the registry.
AtlasCache cache()
{
    // The factor is read on each call, so call this after setStage; once the factor has changed,
    // the same call asks for pages of another factor.
    return AtlasCache(ImagePackageLoader::GROUP, ImagePackageLoader::VERSION,
                      DynamicConfig::instance()->number("scale"));
}
} // namespace

class TestIconAtlas : public QObject
{
    Q_OBJECT

    DynamicConfig *config = DynamicConfig::instance();

    // The loader's constructor takes no arguments, so these values have to be in the registry
    // before a loader is made.
    void setStage(double scale, int width, int height)
    {
        config->setValue("scale", scale);
        config->setValue("StageWidth", width);
        config->setValue("StageHeight", height);
    }

    // A full start of the loader; returns it once the completion has arrived.
    std::unique_ptr<ImagePackageLoader> start(CompletionRecorder &recorder)
    {
        auto loader = std::make_unique<ImagePackageLoader>();
        // QTRY_COMPARE leaves its function with a bare return, which does not compile where a
        // value is returned; the void lambda gives it a place to do so. After a timeout the test
        // counts as failed and the loader is still returned.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(recorder.count, 1, 20000); }();
        return loader;
    }

private Q_SLOTS:
    void init()
    {
        config->resetForTests();
        setStage(1, 540, 960);
    }

    void fitRule_data()
    {
        QTest::addColumn<QSizeF>("drawing");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QSizeF>("fitted");
        // The factor is the smaller of the two side ratios: min(65/200, 65/100) = 0.325 gives 65 x
        // 32.5.
        QTest::newRow("wide drawing, square box") << QSizeF(200, 100) << QSizeF(65, 65) << QSizeF(65, 32.5);
        QTest::newRow("tall drawing, square box") << QSizeF(50, 100) << QSizeF(40, 40) << QSizeF(20, 40);
        QTest::newRow("same proportions fill the box")
            << QSizeF(64, 64) << QSizeF(32.5, 32.5) << QSizeF(32.5, 32.5);
        QTest::newRow("square drawing, wide box") << QSizeF(100, 100) << QSizeF(115, 75) << QSizeF(75, 75);
        // min(110/10, 80/5) = 11, so the drawing grows to 110 x 55.
        QTest::newRow("grown, not only shrunk") << QSizeF(10, 5) << QSizeF(110, 80) << QSizeF(110, 55);
        // A zero side leaves nothing to fit, and the result is the default QSizeF, which is -1 x
        // -1 and not 0 x 0.
        QTest::newRow("empty drawing") << QSizeF(0, 10) << QSizeF(65, 65) << QSizeF();
        QTest::newRow("empty box") << QSizeF(10, 10) << QSizeF(0, 0) << QSizeF();
    }

    void fitRule()
    {
        QFETCH(QSizeF, drawing);
        QFETCH(QSizeF, box);
        QFETCH(QSizeF, fitted);
        const QSizeF result = IconFit::fit(drawing, box);
        QCOMPARE(result, fitted);
        if (!fitted.isEmpty()) {
            QVERIFY(result.width() <= box.width() + 1e-9 && result.height() <= box.height() + 1e-9);
            QVERIFY(qFuzzyCompare(result.width(), box.width()) ||
                    qFuzzyCompare(result.height(), box.height()));
        }
    }

    void packerKeepsRectanglesApartOnTheirPages_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<int>("pageSide");
        QTest::addColumn<int>("pages");
        QList<QSize> phone;
        // Takes the boxes and not the fitted sizes. A fitted drawing never exceeds its box, so
        // this is the harder case for a single page.
        for (const auto &item : ImagePackageLoader::items(0.5, 540, 960))
            phone.append(IconFit::pixels(item.box));
        QTest::newRow("the app's boxes at scale 0.5") << phone << AtlasPacker::kPageSide << 1;
        // A page of 100 takes two across (80) and three down (90), six in all, so 30 need five
        // pages.
        QTest::newRow("small ones spill over") << QList<QSize>(30, QSize(40, 30)) << 100 << 5;
        // 300 px cannot fit a page of 100, so that rectangle needs a wider page; the others fit
        // together, 50 + 40 = 90, which makes two pages.
        QTest::newRow("one larger than a page") << QList<QSize>{{50, 50}, {300, 20}, {40, 40}} << 100 << 2;
        QTest::newRow("zero size still gets a pixel") << QList<QSize>{{0, 0}, {10, 10}} << 100 << 1;
    }

    void packerKeepsRectanglesApartOnTheirPages()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(int, pageSide);
        QFETCH(int, pages);
        const auto layout = AtlasPacker::pack(sizes, pageSide);
        QCOMPARE(layout.pageSizes.size(), pages);
        QCOMPARE(layout.placements.size(), sizes.size());
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            const auto &a = layout.placements[i];
            // Placements come in the order of the sizes and are not turned; a zero side is raised
            // to one pixel.
            QCOMPARE(a.rect.size(), sizes[i].expandedTo(QSize(1, 1)));
            QVERIFY(QRect(QPoint(0, 0), layout.pageSizes[a.page]).contains(a.rect));
            for (qsizetype j = i + 1; j < sizes.size(); ++j) {
                const auto &b = layout.placements[j];
                QVERIFY2(a.page != b.page || !a.rect.intersects(b.rect),
                         qPrintable(QString("%1 / %2").arg(i).arg(j)));
            }
        }
    }

    void firstStartRasterizesEveryItem()
    {
        cache().remove();
        CompletionRecorder recorder;
        // Built directly and not through start(), because the count has to be read before the
        // event loop runs.
        auto loader = std::make_unique<ImagePackageLoader>();
        QCOMPARE(recorder.count, 0); // the completion comes after the constructor
        QTRY_COMPARE_WITH_TIMEOUT(recorder.count, 1, 20000);

        const auto items = ImagePackageLoader::items(1, 540, 960);
        QCOMPARE(items.size(), 48);
        QCOMPARE(items[0].box, QSizeF(405, 405));
        // Item name and drawing are separate: this item is looked up by its own name but drawn
        // from another symbol. The texture ids checked below carry the symbol.
        QCOMPARE(items[1].itemName, QString("QV_Logo_Main_inactive"));
        QCOMPARE(items[1].symbol, QString("QV_Logo_Main"));

        IconAtlas *atlas = loader->atlas();
        QVERIFY(!atlas->loadedFromCache());
        QCOMPARE(recorder.packageAtEvent, atlas);
        QCOMPARE(recorder.idsAtEvent, atlas->textureIds());
        QCOMPARE(recorder.idsAtEvent.size(), items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            QVERIFY2(recorder.idsAtEvent[i].contains(items[i].symbol), qPrintable(recorder.idsAtEvent[i]));
            const QImage image = atlas->itemImage(items[i].itemName);
            QCOMPARE(image.size(), expectedPixels(items[i]));
            QVERIFY2(hasInk(image), qPrintable(items[i].itemName));
        }
        QVERIFY(cache().exists());

        // The pages as they are, and on the control bar's blue so the white glyphs show.
        for (int page = 0; page < atlas->pageCount(); ++page) {
            const QImage raw = atlas->page(page);
            raw.save(QStringLiteral(QV_BUILD_DIR "/atlas-page-%1.png").arg(page));
            QImage preview(raw.size(), QImage::Format_ARGB32_Premultiplied);
            preview.fill(QColor(0x006AB3));
            QPainter(&preview).drawImage(0, 0, raw);
            preview.save(QStringLiteral(QV_BUILD_DIR "/atlas-page-%1-preview.png").arg(page));
        }
    }

    void secondStartUsesTheCacheOnlyAtTheSameScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("fromCache");
        // The logo's box is three quarters of the stage width, 405 for 540 and 225 for 300; 120 *
        // 225 / 405 = 66.7 then rounds to 67.
        QTest::addColumn<QSize>("logo");
        // Another window at the same factor: the cache wins, the logo keeps the first start's size.
        QTest::newRow("same scale, smaller window") << 1.0 << true << QSize(405, 120);
        // Another factor: the cached pages would be blurred or oversized, so they are rebuilt.
        QTest::newRow("another scale") << 2.0 << false << QSize(225, 67);
    }
    void secondStartUsesTheCacheOnlyAtTheSameScale()
    {
        QFETCH(double, scale);
        QFETCH(bool, fromCache);
        cache().remove();
        QImage firstLogo;
        QStringList firstIds;
        {
            // The scope ends the first loader and recorder, so the first recorder cannot count the
            // second start's event.
            CompletionRecorder recorder;
            auto loader = start(recorder);
            firstLogo = loader->atlas()->itemImage("QV_Logo_Main_Screen");
            firstIds = loader->atlas()->textureIds();
        }
        QCOMPARE(firstLogo.size(), QSize(405, 120)); // the wide logo fitted into its square box
        config->resetForTests();
        setStage(scale, 300, 400);
        CompletionRecorder recorder;
        auto loader = start(recorder);
        IconAtlas *atlas = loader->atlas();
        QCOMPARE(atlas->loadedFromCache(), fromCache);
        QCOMPARE(atlas->textureIds(), firstIds);
        QCOMPARE(config->getValue("textureIDs").toStringList(), firstIds);
        QTEST(atlas->itemImage("QV_Logo_Main_Screen").size(), "logo");
        const auto settings = ImagePackageLoader::items(scale, 300, 400).value(20);
        QCOMPARE(settings.itemName, QString("Settings_icon"));
        // Holds in the cached row too, where the texture was drawn for the 540 px stage: this
        // icon's size depends on the factor and not on the window.
        QCOMPARE(atlas->itemImage("Settings_icon").size(), expectedPixels(settings));
        if (fromCache)
            QCOMPARE(atlas->itemImage("QV_Logo_Main_Screen"), firstLogo);

        // The rebuilt cache now serves this factor.
        QVERIFY(cache().exists());
    }

    void aDamagedCacheIsRebuilt_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("page cut short") << "truncate-page";
        QTest::newRow("page missing") << "remove-page";
        QTest::newRow("index not JSON") << "garbage-index";
        QTest::newRow("index of another version") << "other-version";
        QTest::newRow("texture outside its page") << "bad-rect";
    }

    void aDamagedCacheIsRebuilt()
    {
        QFETCH(QString, damage);
        cache().remove();
        {
            CompletionRecorder recorder;
            start(recorder);
        }
        const QString folder = cache().folder();
        // The file is closed between reading and writing because an open QFile cannot be opened
        // again; the second close comes with the end of the lambda, before the next start reads
        // the index.
        const auto rewriteIndex = [&](auto change) {
            QFile file(folder + "/index.json");
            QVERIFY(file.open(QIODevice::ReadOnly));
            QByteArray text = file.readAll();
            file.close();
            change(text);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        };
        // The text replacements rely on the exact spacing in the index. If that changed, nothing
        // would be replaced, the cache would load, and the loadedFromCache check below would fail
        // instead of passing unnoticed.
        if (damage == "truncate-page")
            QVERIFY(QFile::resize(folder + "/page0.argb", 100));
        else if (damage == "remove-page")
            QVERIFY(QFile::remove(folder + "/page0.argb"));
        else if (damage == "garbage-index")
            rewriteIndex([](QByteArray &text) { text = "{ not json"; });
        else if (damage == "other-version")
            rewriteIndex([](QByteArray &text) { text.replace("\"version\": \"1\"", "\"version\": \"0\""); });
        else if (damage == "bad-rect")
            rewriteIndex([](QByteArray &text) { text.replace("\"x\": 0,", "\"x\": 99999,"); });

        config->resetForTests();
        setStage(1, 540, 960);
        CompletionRecorder recorder;
        auto loader = start(recorder);
        QVERIFY(!loader->atlas()->loadedFromCache());
        QCOMPARE(loader->atlas()->textureIds().size(), 48);
        QVERIFY(hasInk(loader->atlas()->itemImage("Settings_icon")));
        QVERIFY(cache().exists());
        // Reads the new cache back: the page size comes from its index, and readPage has to accept
        // the page file with it.
        QCOMPARE(cache().readPage(0, cache().readIndex()->pageSizes[0])->size(),
                 loader->atlas()->page(0).size());
    }

    void lookupsByItemAndByDrawingName()
    {
        CompletionRecorder recorder;
        auto loader = start(recorder);
        IconAtlas *atlas = loader->atlas();

        // Without a parent the caller owns the object, and each call makes a new one even for the
        // same item.
        std::unique_ptr<AtlasImage> small(atlas->createDisplayObject("QV_Logo_Main_inactive"));
        std::unique_ptr<AtlasImage> again(atlas->createDisplayObject("QV_Logo_Main_inactive"));
        QVERIFY(small.get() != again.get());
        QCOMPARE(small->image().size(), QSize(110, 80));
        QCOMPARE(small->size(), QSizeF(110, 80));

        const QImage screenLogo = config->getTextureByName("QV_Logo_Main_Screen").value<QImage>();
        QCOMPARE(screenLogo.size(), QSize(405, 120));
        QCOMPARE(config->getTextureByName("Back_icon").value<QImage>(), atlas->itemImage("Back_icon"));
        QCOMPARE(config->getTextureByName("Folder_back_icon").value<QImage>(),
                 atlas->itemImage("Folder_back_icon"));
        // Ignoring case, the first name is the tail of the second, so a loose match could return
        // the wrong texture.
        QVERIFY(atlas->itemImage("Back_icon") != atlas->itemImage("Folder_back_icon"));
        QVERIFY(!config->getTextureByName("folder_back_icon").isValid());
        QVERIFY(!config->getTextureByName("QV_Logo_Main_Inactive").isValid());

        // An unknown name still yields an object, with a null image and zero size, so the result
        // can be used without a null check.
        std::unique_ptr<AtlasImage> unknown(atlas->createDisplayObject("No_such_icon"));
        QVERIFY(unknown->image().isNull());
        QCOMPARE(unknown->size(), QSizeF(0, 0));
    }

    void displayObjectsDrawTheirItem()
    {
        CompletionRecorder recorder;
        auto loader = start(recorder);
        QQuickWindow window;
        window.resize(200, 100);
        window.setColor(Qt::black);
        loader->atlas()->createDisplayObject("Quad_icon", window.contentItem());
        AtlasImage *tinted = loader->atlas()->createDisplayObject("Quad_icon", window.contentItem());
        // At 70 px the squares cover x 0 to 69 and 100 to 169, so the probes at 35 and 135 hit the
        // centres and 85 falls in the gap.
        tinted->setX(100);
        tinted->setTint(QColor(0x3E83BA));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QImage shot;
        // Grabs again until the tint has reached a frame; the last grab stays in shot, so the
        // other two probes read the same picture.
        QTRY_VERIFY((shot = window.grabWindow()).pixelColor(135, 35) == QColor(0x3E83BA));
        QCOMPARE(shot.pixelColor(35, 35), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(85, 35), QColor(Qt::black)); // between the two 70 px squares

        tinted->setTint(QColor()); // back to the texture's own colours
        QTRY_VERIFY(window.grabWindow().pixelColor(135, 35) == QColor(Qt::white));
    }

    void tintMultipliesColours_data()
    {
        QTest::addColumn<QColor>("pixel"); // unpremultiplied
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("white takes the tint")
            << QColor(255, 255, 255) << QColor(0x3E83BA) << QColor(0x3E83BA);
        QTest::newRow("black stays black") << QColor(0, 0, 0) << QColor(0x3E83BA) << QColor(0, 0, 0);
        // Channel times tint over 255: 128 * 241 / 255 = 121 for blue, while 0xFF leaves red and
        // green at 128.
        QTest::newRow("grey darkens the tint")
            << QColor(128, 128, 128) << QColor(0xFFFFF1) << QColor(128, 128, 121);
        QTest::newRow("no tint keeps the colours") << QColor(10, 200, 30) << QColor() << QColor(10, 200, 30);
        QTest::newRow("alpha is kept")
            << QColor(255, 255, 255, 102) << QColor(0x3E83BA) << QColor(0x3E, 0x83, 0xBA, 102);
    }

    void tintMultipliesColours()
    {
        QFETCH(QColor, pixel);
        QFETCH(QColor, tint);
        QFETCH(QColor, expected);
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(pixel);
        const QColor got = ImageTint::multiply(image, tint).pixelColor(1, 1);
        QCOMPARE(got.alpha(), expected.alpha());
        // Two steps of tolerance leave room for rounding, as premultiplied alpha would bring it:
        // at alpha 102 one step is 255 / 102 = 2.5, an error of up to 1.25.
        for (const auto &[a, b] : {std::pair{got.red(), expected.red()},
                                   {got.green(), expected.green()},
                                   {got.blue(), expected.blue()}})
            QVERIFY2(qAbs(a - b) <= 2,
                     qPrintable(
                         QString("%1 vs %2").arg(got.name(QColor::HexArgb), expected.name(QColor::HexArgb))));
    }

    void imageProviderServesTintedTextures()
    {
        CompletionRecorder recorder;
        auto loader = start(recorder);
        // The provider is given no atlas, so it finds the textures through shared state and has
        // something to serve only after a start.
        IconImageProvider provider;
        QSize size;
        const QImage tinted = provider.requestImage("Quad_icon?tint=3E83BA", &size, QSize());
        QCOMPARE(size, QSize(70, 70));
        QCOMPARE(tinted.pixelColor(35, 35), QColor(0x3E83BA));
        QCOMPARE(provider.requestImage("Quad_icon", &size, QSize()).pixelColor(35, 35), QColor(Qt::white));
        QCOMPARE(provider.requestImage("Quad_icon?tint=zz", &size, QSize()).pixelColor(35, 35),
                 QColor(Qt::white));
        // A side of 0 leaves that side free: 70 x 70 scaled to a width of 20 keeps its
        // proportions.
        QCOMPARE(provider.requestImage("Quad_icon?tint=FFFFF1", &size, QSize(20, 0)).size(), QSize(20, 20));
        QVERIFY(provider.requestImage("Unknown_icon?tint=3E83BA", &size, QSize()).isNull());
        // The variable was filled by earlier calls, so this shows that a miss writes the size as
        // well.
        QCOMPARE(size, QSize(0, 0));
    }

    void qmlImagesReachTheProvider()
    {
        // What QML hands the provider, and what the provider gives back for it.
        struct RecordingProvider : IconImageProvider {
            QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
            {
                ids.append(id);
                return served = IconImageProvider::requestImage(id, size, requestedSize);
            }
            QStringList ids;
            QImage served;
        };
        CompletionRecorder recorder;
        auto loader = start(recorder);
        QQmlEngine engine;
        auto *provider = new RecordingProvider;
        // The engine takes ownership of the provider, so the raw pointer is valid as long as the
        // engine and must not be deleted here.
        engine.addImageProvider("icon", provider);
        QQmlComponent component(&engine);
        component.setData("import QtQuick; Image { source: \"image://icon/Quad_icon?tint=3E83BA\" }", QUrl());
        std::unique_ptr<QQuickItem> image(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(image, qPrintable(component.errorString()));
        // Ready right after create(), because an Image that is not asynchronous asks the provider
        // while it is being created.
        QCOMPARE(image->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(image->width(), 70.0);
        QCOMPARE(provider->ids, QStringList{"Quad_icon?tint=3E83BA"});
        QCOMPARE(provider->served.pixelColor(35, 35), QColor(0x3E83BA));
    }
};

// Written out instead of QTEST_MAIN because the variable has to be set before a window picks its
// scene graph backend.
int main(int argc, char **argv)
{
    // Offscreen tests draw with the software renderer, so grabs work without a GPU.
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    TestIconAtlas test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_IconAtlas.moc"
