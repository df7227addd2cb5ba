/*
 * Drives DesktopNativeDialogs in a real QQuickWindow with simulated mouse, touch and keys, and
 * checks what it draws and reports. Each test gets a new window, dialogs object and spy, and hands
 * the window to AppWindow itself, which lets one test ask for a dialog before there is a window.
 * Items are found by object name in the dialog layer, and every answer comes back as one
 * dialogClosed signal with dialog id, button number and text. A plain item under the layer counts
 * the presses that get through. One test runs the whole path through DialogModule and the event
 * bus.
 */
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "dialog/DialogModule.h"
#include "platform/desktop/AppWindow.h"
#include "platform/desktop/DesktopNativeDialogs.h"
#include "support/ui/FindItem.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace
{
// Scene coordinates match those of the window, which is what the simulated clicks expect. The item
// must have been laid out, or its size and place are not final yet.
QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Sends one key click per character; toLatin1() gives 0 for characters outside Latin-1, so keep
// the test texts to plain letters, digits and blanks.
void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// A stand-in for the 2D UI below the layer; counts every press that reaches it.
class AppUi : public QQuickItem
{
public:
    // A QQuickItem accepts no mouse buttons by default; without this the counter would stay at 0
    // and the checks for swallowed presses would prove nothing.
    explicit AppUi(QQuickItem *parent) : QQuickItem(parent) { setAcceptedMouseButtons(Qt::LeftButton); }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

using Close = QList<QVariant>; // dialog id, button, text
} // namespace

class TestDesktopNativeDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<QPointingDevice> touchScreen;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<DesktopNativeDialogs> dialogs;
    std::unique_ptr<QSignalSpy> closes;
    // Owned by the window's content item, so it is valid only between init() and cleanup().
    AppUi *appUi = nullptr;

    // Looks the item up anew on each call. Don't keep the pointer across a close: the item goes
    // away with its dialog, and the tests take a failed lookup as proof that it closed.
    QQuickItem *item(const QString &name) { return findItem(dialogs->layer(), name); }

    // Lets the window draw one frame, so new items have been laid out (polished) before they are hit.
    void settle()
    {
        QSignalSpy frames(window.get(), &QQuickWindow::frameSwapped);
        // A scene at rest draws no frames, so one has to be requested or the wait would time out.
        window->update();
        QTRY_VERIFY(!frames.isEmpty());
    }

    // Returns false only if no such item exists; whether the click had an effect is for the caller
    // to check. The lookup comes after settle(), so the position is that of the finished layout.
    bool click(const QString &name)
    {
        settle();
        QQuickItem *target = item(name);
        if (!target)
            return false;
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centreOf(target));
        return true;
    }

    void showScannerBox()
    {
        dialogs->showAlert(888, "Warning", "Battery low", "", {"yes", "no", "send report"});
    }

private Q_SLOTS:
    // One touch device serves all tests; the caller owns what createTouchDevice() returns.
    void initTestCase() { touchScreen.reset(QTest::createTouchDevice()); }

    void init()
    {
        // Neither shown nor handed to AppWindow here; each test does that when it needs to.
        window = std::make_unique<QQuickWindow>();
        window->resize(540, 960);
        window->setColor(QColor(0xDAE0E3));
        appUi = new AppUi(window->contentItem());
        appUi->setSize(QSizeF(540, 960));
        // A high z value makes the test strict: the dialog layer must stack above it to get the
        // input first.
        appUi->setZ(1000);
        dialogs = std::make_unique<DesktopNativeDialogs>();
        closes = std::make_unique<QSignalSpy>(dialogs.get(), &NativeDialogs::dialogClosed);
    }

    void cleanup()
    {
        // The order matters: the window is withdrawn from AppWindow while it still exists, the spy
        // goes before the object it watches, and the dialogs go before the window that shows their
        // layer.
        AppWindow::setWindow(nullptr);
        closes.reset();
        dialogs.reset();
        window.reset();
    }

    void aRequestBeforeTheWindowWaitsForIt()
    {
        showScannerBox();
        // There is no layer until a window is known, so the request has to be remembered.
        QVERIFY(!dialogs->layer());
        AppWindow::setWindow(window.get());
        window->show();
        QTRY_VERIFY(item("alertCard"));
        QCOMPARE(item("alertTitle")->property("text").toString(), QString("Warning"));
        QCOMPARE(item("alertMessage")->property("text").toString(), QString("Battery low"));
        QVERIFY(item("dialogButton_3"));
        // Number 0 belongs to the Cancel button of the text input. The alert's own words count
        // from 1, so three words give buttons 1 to 3.
        QVERIFY(!item("dialogButton_0"));
        QVERIFY(!item("alertField"));
    }

    void buttonsReportTheirNumber_data()
    {
        QTest::addColumn<QString>("press"); // a button's object name, or keys
        QTest::addColumn<Close>("expected");
        QTest::newRow("click the third") << "dialogButton_3" << Close{888, 3, ""};
        QTest::newRow("click the first") << "dialogButton_1" << Close{888, 1, ""};
        QTest::newRow("Enter takes the first") << "key:Return" << Close{888, 1, ""};
        // The first button is selected at the start, so two Tabs lead from 1 to 3.
        QTest::newRow("Tab moves on") << "key:Tab,Tab,Enter" << Close{888, 3, ""};
        // Escape is reported as 0, a number none of the alert's buttons has.
        QTest::newRow("Escape dismisses") << "key:Escape" << Close{888, 0, ""};
        QTest::newRow("touch") << "touch:dialogButton_2" << Close{888, 2, ""};
    }

    void buttonsReportTheirNumber()
    {
        QFETCH(QString, press);
        QFETCH(Close, expected);
        AppWindow::setWindow(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        showScannerBox();
        QTRY_VERIFY(item("alertCard"));

        if (press.startsWith("key:")) {
            const QHash<QString, Qt::Key> keys{{"Return", Qt::Key_Return},
                                               {"Enter", Qt::Key_Enter},
                                               {"Tab", Qt::Key_Tab},
                                               {"Escape", Qt::Key_Escape}};
            // For "key:Tab,Tab,Enter", mid(4) leaves "Tab,Tab,Enter", which is sent as three key
            // clicks.
            for (const QString &key : press.mid(4).split(','))
                QTest::keyClick(window.get(), keys.value(key));
        } else if (press.startsWith("touch:")) {
            // This branch does not go through click(), so it has to wait for the layout itself.
            settle();
            const QPoint at = centreOf(item(press.mid(6)));
            // Each temporary sends its event when it is destroyed at the end of the statement, so
            // press and release arrive as two events.
            QTest::touchEvent(window.get(), touchScreen.get()).press(0, at);
            QTest::touchEvent(window.get(), touchScreen.get()).release(0, at);
        } else {
            QVERIFY(click(press));
        }
        QTRY_COMPARE(closes->size(), 1);
        QCOMPARE(closes->at(0), expected);
        // The signal may come before the card is gone, hence the wait.
        QTRY_VERIFY(!item("alertCard"));
        // Neither the press that chose a button nor its touch counterpart may reach the UI below.
        QCOMPARE(appUi->presses, 0);
    }

    void theAlertIsModalAndOnTop()
    {
        AppWindow::setWindow(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        showScannerBox();
        QTRY_VERIFY(item("alertCard"));
        settle();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(10, 10)); // beside the card
        // A click beside the card neither closes the alert nor falls through.
        QCOMPARE(closes->size(), 0);
        QCOMPARE(appUi->presses, 0);
        // childAt() returns the topmost child at a point. At the centre of the 540 by 960 window
        // the app UI lies there too, with z 1000, so getting the layer proves it is stacked
        // higher.
        QVERIFY(window->contentItem()->childAt(270, 480) == dialogs->layer());
    }

    void textInputReportsTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<Close>("expected");
        QTest::newRow("OK by Enter") << "Pillar 7"
                                     << "Return" << Close{999, 1, "Pillar 7"};
        QTest::newRow("OK with an empty field") << ""
                                                << "dialogButton_1" << Close{999, 1, ""};
        // Cancelling still reports the text typed so far; only the number 0 tells it from OK.
        QTest::newRow("Cancel button") << "door"
                                       << "dialogButton_0" << Close{999, 0, "door"};
        QTest::newRow("Escape is Cancel") << "door"
                                          << "Escape" << Close{999, 0, "door"};
    }

    void textInputReportsTheText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, finish);
        QFETCH(Close, expected);
        AppWindow::setWindow(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        dialogs->showTextInput(999, "Label", "Text", "Cancel", {"OK"});
        QTRY_VERIFY(item("alertField"));
        // Keys go to the item with the focus, so typing any earlier would lose characters.
        QTRY_VERIFY(item("alertField")->hasActiveFocus());
        typeText(window.get(), typed);
        if (finish == "Return")
            QTest::keyClick(window.get(), Qt::Key_Return);
        else if (finish == "Escape")
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else
            QVERIFY(click(finish));
        QTRY_COMPARE(closes->size(), 1);
        QCOMPARE(closes->at(0), expected);
    }

    void alertsStackAndCloseOneByOne()
    {
        AppWindow::setWindow(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Only two buttons here against three in the newer alert, so "dialogButton_3" names a
        // button of the newer one without doubt.
        dialogs->showAlert(777, "Open scan", "How?", "", {"Flat View", "Bubble View"});
        showScannerBox();
        QTRY_VERIFY(item("dialogButton_3"));
        QVERIFY(click("dialogButton_3")); // the newer one is on top
        QTRY_COMPARE(closes->size(), 1);
        QCOMPARE(closes->at(0), (Close{888, 3, ""}));
        QTRY_VERIFY(!item("dialogButton_3"));
        // The older alert starts at its first button; one Tab moves to the second, so Return
        // reports 2.
        QTest::keyClick(window.get(), Qt::Key_Tab);
        QTest::keyClick(window.get(), Qt::Key_Return); // the older one has the keys again
        QTRY_COMPARE(closes->size(), 2);
        QCOMPARE(closes->at(1), (Close{777, 2, ""}));
    }

    void toastLengthsMapToDisplayTimes_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("ms");
        // The rows fit 1500 + 350 * length, held between 2000 and 6000: length 6 gives 3600 and 9
        // gives 4650, while length 1 would give 1850 and is raised to 2000.
        QTest::newRow("bus toast") << 1 << 2000;
        QTest::newRow("level reply") << 6 << 3600;
        QTest::newRow("connection closed") << 9 << 4650;
        QTest::newRow("status error") << 12 << 5700;
        QTest::newRow("nonsense low") << -5 << 2000;
        QTest::newRow("nonsense high") << 1000 << 6000;
    }

    void toastLengthsMapToDisplayTimes()
    {
        QFETCH(int, length);
        QFETCH(int, ms);
        QCOMPARE(DesktopNativeDialogs::toastDuration(length), ms);
    }

    void toastsShowOneAfterAnotherWithoutTakingInput()
    {
        AppWindow::setWindow(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        dialogs->showToast("Connection closed", 9);
        dialogs->showToast("Second", 1);
        QTRY_VERIFY(item("toast"));
        // The second toast must wait its turn, so the first one's text and its 4650 ms are what
        // shows.
        QCOMPARE(item("toast")->property("text").toString(), QString("Connection closed"));
        QCOMPARE(item("toast")->property("duration").toInt(), 4650);
        settle();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centreOf(item("toast")));
        // Unlike an alert, a toast lets the click through to the UI below it.
        QCOMPARE(appUi->presses, 1);
    }

    // A text far longer than the window scrolls inside the card: the card stays in the window and its
    // buttons stay in view and take clicks. A long toast shows a few lines only.
    void longTextsKeepToTheirPlace()
    {
        AppWindow::setWindow(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QString text;
        // 400 times 31 characters, about 12,400 in all, far more than the window can show.
        for (int i = 0; i < 400; ++i)
            text += "Mirror dusty, please clean it. ";
        dialogs->showAlert(888, "Warning", text, "", {"retry", "abort", "send report"});
        dialogs->showToast(text, 12);
        QTRY_VERIFY(item("alertCard"));
        settle();
        const QRectF windowRect(0, 0, window->width(), window->height());
        for (const char *name : {"alertCard", "dialogButton_1", "dialogButton_3"}) {
            QQuickItem *shown = item(name);
            QVERIFY2(shown, name);
            // The whole rectangle is mapped, not just a corner, so a button cut off by the
            // window's edge fails too.
            const QRectF at = shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));
            QVERIFY2(windowRect.contains(at), name);
        }
        QQuickItem *view = item("alertMessageView");
        // Content taller than its view shows that the text scrolls instead of being cut short or
        // stretching the card.
        QVERIFY(view && view->property("contentHeight").toReal() > view->height());
        QTRY_VERIFY(item("toast"));
        // A quarter of the window's height is 240 here.
        QVERIFY(item("toast")->height() < window->height() / 4.0);
        QVERIFY(click("dialogButton_2"));
        QTRY_COMPARE(closes->size(), 1);
        QCOMPARE(closes->at(0), (Close{888, 2, ""}));
    }

    // The service's numbering and the window's agree: the scanner's words from 1, OK of the input as 1.
    void theDialogServiceThroughTheWindow()
    {
        AppWindow::setWindow(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        NativeDialogs::setInstance(dialogs.get());
        // The configuration is shared by the whole process, so nothing from elsewhere may linger
        // in it.
        DynamicConfig::instance()->resetForTests();
        DialogModule module;
        module.init();
        QList<QVariantMap> raised;
        const auto record = [&raised](GlobalEvent &event) {
            QVariantMap entry = event.map();
            entry["type"] = event.type();
            // The answer is not part of the event but lies in the shared scanner data, so it is
            // noted at the moment the event arrives, before anything can change it.
            entry["answer"] = DynamicConfig::instance()->scannerData().answer;
            raised.append(entry);
        };
        auto *bus = GlobalEventDispatcher::instance();
        // A failing check leaves the function early, so the clean-up hangs on a scope guard. It is
        // declared after raised and module and therefore runs before they are destroyed; the
        // listeners hold a reference to raised.
        const auto unsubscribe = qScopeGuard([&] {
            bus->removeAllListeners(this);
            bus->removeAllListeners(&module);
            NativeDialogs::setInstance(nullptr);
        });
        bus->addEventListener(GlobalEvent::SCANNER_SEND_ANSWER, this, "answer", record);
        bus->addEventListener(GlobalEvent::DIALOG_CLOSE_DIALOG_INPUT, this, "input", record);

        MessageboxRecord box;
        box.typ = "Warning";
        box.buttons = QStringList{"yes", "no", "send report"};
        DynamicConfig::instance()->scannerData().messagebox = box;
        module.showDialog(QString(), QString(), {}, QString(), box);
        QTRY_VERIFY(item("dialogButton_2"));
        QVERIFY(click("dialogButton_2"));
        QTRY_COMPARE(raised.size(), 1);
        // The second button reads "no", but what the service sends is "abort", not the label.
        QCOMPARE(raised[0]["answer"], QVariant("abort"));

        bus->dispatchEvent(GlobalEvent::DIALOG_SHOW_DIALOG_INPUT);
        QTRY_VERIFY(item("alertField") && item("alertField")->hasActiveFocus());
        typeText(window.get(), "Door");
        QVERIFY(click("dialogButton_1"));
        QTRY_COMPARE(raised.size(), 2);
        // Button 1 of the input, its OK, comes out as show = true with the typed text. This is
        // entry 1 because the alert's answer is entry 0.
        QCOMPARE(raised[1]["show"], QVariant(true));
        QCOMPARE(raised[1]["text"], QVariant("Door"));
    }

    void screenshots()
    {
        AppWindow::setWindow(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        showScannerBox();
        dialogs->showToast("Connection to the scanner closed", 9);
        QTRY_VERIFY(item("alertCard"));
        // Waits until the toast is fully opaque, so the picture does not catch it halfway through
        // fading in.
        QTRY_VERIFY(item("toast") && item("toast")->opacity() == 1.0);
        QVERIFY(window->grabWindow().save(QV_BUILD_DIR "/dialogs-alert.png"));
        click("dialogButton_1");
        dialogs->showTextInput(999, "Label", "Text", "Cancel", {"OK"});
        QTRY_VERIFY(item("alertField"));
        typeText(window.get(), "Pillar 7");
        QTRY_COMPARE(item("alertField")->property("text").toString(), QString("Pillar 7"));
        QVERIFY(window->grabWindow().save(QV_BUILD_DIR "/dialogs-input.png"));
    }
};

// Written out instead of using QTEST_MAIN, because the variable has to be set before Qt Quick
// picks its renderer.
int main(int argc, char **argv)
{
    // Offscreen tests draw with the software renderer, so grabs work without a GPU.
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    TestDesktopNativeDialogs test;
    // The exit code is the number of failed tests, so 0 means success.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_DesktopNativeDialogs.moc"
