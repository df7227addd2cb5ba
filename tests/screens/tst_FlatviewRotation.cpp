/*
 * Checks the choice of angle in two steps: first the static rule as a table of old and new words,
 * then the object that remembers the last word between reports. The table is what the second test
 * builds on, as report() gives the angle for the new word after the remembered one.
 */
#include "screens/FlatviewRotation.h"

#include <QtTest>

// The flat view's turn for each orientation word, after each word before it.
class TestFlatviewRotation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyWordAfterEveryWord_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QVariant>("angle"); // invalid: no turn
        const QStringList olds{"unknown", "default", "rotatedLeft", "rotatedRight", "upsideDown"};
        // These four words give the same result whatever came before; only upsideDown depends on
        // the old word and has its own rows below.
        for (const QString &old : olds) {
            QTest::addRow("%s, default", qPrintable(old)) << old << "default" << QVariant(0.0);
            QTest::addRow("%s, rotatedRight", qPrintable(old)) << old << "rotatedRight" << QVariant(-90.0);
            QTest::addRow("%s, rotatedLeft", qPrintable(old)) << old << "rotatedLeft" << QVariant(90.0);
            QTest::addRow("%s, unknown", qPrintable(old)) << old << "unknown" << QVariant();
        }
        QTest::newRow("unknown, upsideDown") << "unknown"
                                             << "upsideDown" << QVariant();
        QTest::newRow("default, upsideDown") << "default"
                                             << "upsideDown" << QVariant(180.0);
        QTest::newRow("rotatedLeft, upsideDown") << "rotatedLeft"
                                                 << "upsideDown" << QVariant(180.0);
        // The sign follows the side the view is already on: from -90 on to -180 is a quarter turn,
        // while 180 would take three.
        QTest::newRow("rotatedRight, upsideDown") << "rotatedRight"
                                                  << "upsideDown" << QVariant(-180.0);
        QTest::newRow("upsideDown, upsideDown") << "upsideDown"
                                                << "upsideDown" << QVariant();
    }
    void everyWordAfterEveryWord()
    {
        QFETCH(QString, old);
        QFETCH(QString, word);
        QFETCH(QVariant, angle);
        // The new word comes first, the old one second.
        const auto got = FlatviewRotation::targetAngle(word, old);
        QCOMPARE(got.has_value(), angle.isValid());
        if (got)
            QCOMPARE(*got, angle.toDouble());
    }

    void unknownLeavesTheLastKnownWord()
    {
        FlatviewRotation rotation;
        QCOMPARE(rotation.oldRotation(), QString("unknown"));
        QCOMPARE(rotation.report("upsideDown"), std::nullopt); // first report: nothing to turn from
        QCOMPARE(rotation.oldRotation(), QString("upsideDown"));
        QCOMPARE(rotation.report("rotatedRight"), std::optional<double>(-90));
        QCOMPARE(rotation.report("unknown"), std::nullopt);
        QCOMPARE(rotation.oldRotation(), QString("rotatedRight"));
        // The old word is still rotatedRight, hence -180. Had "unknown" replaced it, there would
        // be no turn at all, as in the table's first upsideDown row.
        QCOMPARE(rotation.report("upsideDown"), std::optional<double>(-180));
        QCOMPARE(rotation.report("upsideDown"), std::nullopt); // the same word twice keeps the first turn
    }
};

QTEST_GUILESS_MAIN(TestFlatviewRotation)
#include "tst_FlatviewRotation.moc"
