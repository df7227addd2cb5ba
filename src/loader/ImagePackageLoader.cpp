/*
 * Holds the table of icons and takes one atlas through its run. Either the drawings are added
 * before processing, or the atlas is processed empty and so loads its cache. A failed cache load
 * goes back to adding the drawings and processing again. On completion the atlas and its texture
 * ids are put in the registry, and only then is the event dispatched, so that listeners find both
 * values in place.
 */
#include "loader/ImagePackageLoader.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/GlobalEvent.h"
#include "loader/IconAtlas.h"

namespace
{
// One line of the icon table; plain character pointers and numbers let the whole table be
// constexpr.
struct Row {
    const char *symbol;
    const char *itemName; // nullptr: the symbol's own name
    // A width of 0 marks a row whose box comes from the stage size.
    double width, height;
};

// Box sizes in design pixels, multiplied by `scale`; the first row is measured from the stage.
constexpr Row kRows[] = {
    {"QV_Logo_Main_Screen", nullptr, 0, 0},
    {"QV_Logo_Main", "QV_Logo_Main_inactive", 110, 80},
    {"Quad_icon", nullptr, 70, 70},
    {"SlideMenuDownDrops", nullptr, 40, 10},
    {"SlideMenuIcon", nullptr, 55, 45},
    {"MenueRight_icon", nullptr, 45, 45},
    {"Yes_icon", nullptr, 40, 40},
    {"No_icon", nullptr, 40, 40},
    {"background_main_btn", nullptr, 165, 165},
    {"Mark_icon", nullptr, 65, 65},
    {"TwoPionts_icon", nullptr, 65, 65},
    {"ZoomIn_icon", nullptr, 65, 65},
    {"ZoomOut_icon", nullptr, 65, 65},
    {"Move_icon", nullptr, 65, 65},
    {"Zoom_icon", nullptr, 65, 65},
    {"BugReport_icon", nullptr, 65, 65},
    {"Scanner_icon", nullptr, 65, 65},
    {"View360_icon", nullptr, 65, 65},
    {"ViewFlat_icon", nullptr, 65, 65},
    {"Data_icon", nullptr, 65, 65},
    {"Settings_icon", nullptr, 65, 65},
    {"Help_icon", nullptr, 65, 65},
    {"Imprint_icon", nullptr, 65, 65},
    {"Sd_icon", nullptr, 65, 65},
    {"Folder_open_icon", nullptr, 65, 65},
    {"Folder_back_icon", nullptr, 65, 65},
    {"Back_icon", nullptr, 65, 65},
    {"Folder_close_icon", nullptr, 115, 75},
    {"File_qvprj_icon", nullptr, 115, 75},
    {"File_png_icon", nullptr, 115, 75},
    {"File_qvs_icon", nullptr, 115, 75},
    {"File_no_icon", nullptr, 115, 75},
    {"File_ok_icon", nullptr, 115, 75},
    {"Settings_main_btn_inactive", nullptr, 105, 105},
    {"Settings_main_btn_disabled", nullptr, 105, 105},
    {"Settings_main_btn", nullptr, 105, 105},
    {"Stop_main_btn_inactive", nullptr, 105, 105},
    {"Stop_main_btn", nullptr, 105, 105},
    {"Stop_main_btn_disabled", nullptr, 105, 105},
    {"Plus_icon", nullptr, 35, 35},
    {"Minus_icon", nullptr, 35, 35},
    {"DropDown_icon", nullptr, 35, 35},
    {"Mail_icon", nullptr, 35, 35},
    {"Phone_icon", nullptr, 35, 35},
    {"Play_main_btn_inactive", nullptr, 135, 135},
    {"Play_main_btn", nullptr, 135, 135},
    {"Pause_main_btn_inactive", nullptr, 135, 135},
    {"Pause_main_btn", nullptr, 135, 135},
};
} // namespace

ImagePackageLoader::ImagePackageLoader(QObject *parent) : QObject(parent)
{
    _atlas =
        new IconAtlas(GROUP, true, VERSION, DynamicConfig::instance()->number(QStringLiteral("scale")), this);
    // Both signals are connected before process is called, so neither outcome can be missed.
    connect(_atlas, &IconAtlas::completed, this, &ImagePackageLoader::atlasCompleted);
    // A damaged cache is dropped by the atlas; the drawings are then rasterized as on a first start.
    connect(_atlas, &IconAtlas::cacheLoadFailed, this, [this] {
        // The cache path added no drawings, so nothing is added twice here. Without them process
        // would try to load the cache again.
        addItems();
        _atlas->process();
    });
    // With a cache present the atlas stays without drawings, which is what makes process load it.
    if (!_atlas->cacheExists())
        addItems();
    _atlas->process();
}

// Depends on its arguments and the table alone. The row order carries through addItems to the
// order of the published texture ids.
QList<ImagePackageLoader::Item> ImagePackageLoader::items(double scale, double stageWidth, double stageHeight)
{
    QList<Item> list;
    for (const Row &row : kRows) {
        const QString symbol = QString::fromLatin1(row.symbol);
        const QString itemName = row.itemName ? QString::fromLatin1(row.itemName) : symbol;
        // Three quarters of the shorter stage side: a 1280 x 800 stage gives a 600 x 600 box,
        // whatever the scale.
        const double logo = 0.75 * qMin(stageWidth, stageHeight);
        // At scale 2 the 70 x 70 box of "Quad_icon" becomes 140 x 140.
        const QSizeF box = row.width == 0 ? QSizeF(logo, logo) : QSizeF(row.width, row.height) * scale;
        list.append({symbol, itemName, box});
    }
    return list;
}

// The ":/" prefix makes this a path in the Qt resource system, so each symbol in the table needs
// an SVG resource of exactly that name.
QString ImagePackageLoader::drawingFile(const QString &symbol)
{
    return QStringLiteral(":/qv/icons/") + symbol + QStringLiteral(".svg");
}

void ImagePackageLoader::addItems()
{
    const DynamicConfig *config = DynamicConfig::instance();
    const auto list =
        items(config->number(QStringLiteral("scale")), config->number(QStringLiteral("StageWidth")),
              config->number(QStringLiteral("StageHeight")));
    // The file is found by symbol while the atlas stores the result by item name, so
    // "QV_Logo_Main" is read but kept as "QV_Logo_Main_inactive".
    for (const Item &item : list)
        _atlas->addDrawing(drawingFile(item.symbol), item.symbol, item.itemName, item.box);
}

void ImagePackageLoader::atlasCompleted()
{
    DynamicConfig *config = DynamicConfig::instance();
    config->setValue(QStringLiteral("textureIDs"), _atlas->textureIds());
    // Wrapped as a QObject pointer, so the registry's value type does not depend on the atlas
    // class.
    config->setValue(QStringLiteral("imageDataPackage"), QVariant::fromValue<QObject *>(_atlas));
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::IMAGE_PACKAGE_LOAD_COMPLETE);
}
