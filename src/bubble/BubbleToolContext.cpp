/*
 * Gives the tools shared ways to show a toast, send a scanner order and put text into the scene;
 * the text alone needs an instance, for its scene.
 */
#include "bubble/BubbleToolContext.h"

#include "bubble/BubbleScene.h"
#include "bubble/LabelBitmap.h"
#include "bubble/TextBillboard.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "locale/LocaleText.h"

void BubbleToolContext::toast(const QString &key)
{
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_TOAST,
                                                     QVariantMap{{QStringLiteral("msg"), localeText(key)}});
}

void BubbleToolContext::sendQvs(const QString &params)
{
    BusRequests::sendOrderSequence(QStringList{QStringLiteral("checkQVS")}, params);
}

// The scene must be set, and built first for its colour. A bitmap of 300 by 40 pixels becomes a
// billboard of width 300 and height 40.
QObject *BubbleToolContext::addTextBillboard(const QString &text, int height, const QVector3D &anchor) const
{
    const QImage bitmap = LabelBitmap::draw(text, height, scene->activeColor(), scene->maxTextureSide());
    TextBillboard::moveRegistration(0, 0);
    return scene->addBillboard(bitmap, anchor, bitmap.width(), bitmap.height());
}

ScannerData &BubbleToolContext::scannerData()
{
    return DynamicConfig::instance()->scannerData();
}
