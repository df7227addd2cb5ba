/*
 * Builds three forms and the main drawer for five languages at three set-ups and measures the
 * finished texts. A data row gives locale, stage size, scale and tablet flag; the test makes
 * texts, stage and styles from it, shows the forms in turn, gathers their rows with collectRows()
 * and compares fonts and edges. DynamicConfig and Theme are shared by the whole process, so the
 * test resets them before it relies on them.
 */
#include "buttons/SettingsRow.h"
#include "config/DynamicConfig.h"
#include "kit/Button.h"
#include "kit/KitTime.h"
#include "kit/Label.h"
#include "kit/Theme.h"
#include "screens/BugReportScreen.h"
#include "screens/ScanSettingsScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/SlideMenu.h"
#include "support/ConnectedScanner.h"
#include "support/LocaleFixture.h"
#include "support/ui/DrawerStage.h"
#include "viewcontroller/NamedStyles.h"

#include <QFontMetricsF>
#include <QtTest>

#include <memory>

namespace
{
// Walks the child items depth first and appends to `rows` without clearing it. It does not look
// inside a row it has found, so a row nested in another one would not be listed.
void collectRows(QQuickItem *item, QList<SettingsRow *> *rows)
{
    for (QQuickItem *child : item->childItems()) {
        if (auto *row = qobject_cast<SettingsRow *>(child))
            rows->append(row);
        else
            collectRows(child, rows);
    }
}
} // namespace

// The forms and the drawer in every language at every set-up: the captions of one form share one readable
// size, and no caption or drawer entry runs past its place or up to the control beside it.
class TestFormTexts : public QObject
{
    Q_OBJECT
    std::unique_ptr<LocaleFixture> texts; // outlives the screens, which read it until they go
    std::unique_ptr<DrawerStage> stage;
    SlideMenu *menu = nullptr;

private Q_SLOTS:
    void initTestCase() { KitTime::setFactor(0.05); }
    void cleanup()
    {
        stage.reset();
        texts.reset();
        Theme::instance()->clear();
    }

    void everyLanguageFits_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("tablet");
        // Five locales times three set-ups make 15 rows. The two phone rows differ only in the
        // scale, so the second lays out at twice the scale in the same 540 x 960.
        for (const char *locale : {"en_US", "de_DE", "it_IT", "es_ES", "ru_RU"}) {
            QTest::addRow("%s, phone at 0.5", locale) << locale << QSizeF(540, 960) << 0.5 << false;
            QTest::addRow("%s, phone at 1", locale) << locale << QSizeF(540, 960) << 1.0 << false;
            QTest::addRow("%s, tablet", locale) << locale << QSizeF(768, 1024) << 1.0 << true;
        }
    }
    void everyLanguageFits()
    {
        QFETCH(QString, locale);
        QFETCH(QSizeF, size);
        QFETCH(double, scale);
        QFETCH(bool, tablet);
        DynamicConfig::instance()->resetForTests();
        texts = std::make_unique<LocaleFixture>(QString(), locale);
        stage = std::make_unique<DrawerStage>(size, scale, tablet);
        Theme::instance()->clear();
        // The styles come after the stage with this row's size and scale, and before the first
        // form is shown.
        NamedStyles::registerAll(*Theme::instance());
        connectScanner();
        menu = stage->addMainDrawer();
        stage->addScreenWithDrawer<ScanSettingsScreen>("scanSettingsScreen", menu);
        stage->addScreenWithDrawer<SettingsScreen>("settingsScreen", menu);
        stage->addScreenWithDrawer<BugReportScreen>("bugreportScreen", menu);

        for (const char *form : {"scanSettingsScreen", "settingsScreen", "bugreportScreen"}) {
            QVERIFY(stage->showAndSettle(form));
            QList<SettingsRow *> rows;
            // The rows are gathered afresh at each attempt, and cleared first so that attempts do
            // not add up. The comma expression ends in the size check, and its own parentheses
            // keep the macro from splitting it into arguments.
            QTRY_VERIFY(
                (rows.clear(), collectRows(stage->navigator->activeScreen(), &rows), rows.size() >= 3));
            // The first row sets the size the others are held to. For a style size of 20 the lower
            // limit is 11 px.
            const int shared = rows.first()->caption()->font().pixelSize();
            // Readable: never below 55 % of the caption style's size.
            QVERIFY2(shared >= qRound(0.55 * rows.first()->caption()->format().size),
                     qPrintable(QStringLiteral("%1 at %2 px").arg(QLatin1String(form)).arg(shared)));
            for (SettingsRow *row : std::as_const(rows)) {
                const Label *caption = row->caption();
                const QString what = QStringLiteral("%1: %2").arg(QLatin1String(form), caption->text());
                QVERIFY2(caption->font().pixelSize() == shared, qPrintable(what));
                // A visible gap before the value box, and within the row and half the gaps around it.
                const RowGeometry &g = row->geometry();
                // implicitWidth is what the text needs, not what it was given, so a caption
                // squeezed into a narrower item still fails here.
                QVERIFY2(caption->x() + caption->implicitWidth() <= g.boxX() - 5 * g.scale, qPrintable(what));
                // How far a caption may stand out above and below its row. Two neighbours that
                // both use it up, in rows one rowGap apart, still keep 4 * g.scale between them.
                const double reach = g.rowGap() / 2 - 2 * g.scale;
                QVERIFY2(caption->y() >= -reach &&
                             caption->y() + caption->implicitHeight() <= g.rowHeight() + reach,
                         qPrintable(what));
            }
        }

        // The drawer's entries share one size, at which each fits beside its icon.
        const QList<Button *> entries = menu->buttons();
        // Keeps an empty or half-filled drawer from passing with nothing to compare, and first()
        // below needs an entry.
        QVERIFY(entries.size() >= 8);
        const int shared = entries.first()->labelFont().pixelSize();
        for (const Button *entry : entries) {
            QVERIFY2(entry->labelFont().pixelSize() == shared, qPrintable(entry->label()));
            // The right edge is the label's left plus the advance of the whole string, so the
            // rectangle's own width cannot hide an overrun.
            const double right =
                entry->labelRect().x() + QFontMetricsF(entry->labelFont()).horizontalAdvance(entry->label());
            QVERIFY2(right <= entry->width(), qPrintable(entry->label()));
        }
    }
};

QTEST_MAIN(TestFormTexts)
#include "tst_FormTexts.moc"
