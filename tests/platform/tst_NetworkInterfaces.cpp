#include "platform/NetworkInterfaces.h"

#include <QtTest>

class TestNetworkInterfaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every machine has a loopback interface, up and running.
    void listsTheLoopbackInterface()
    {
        NetworkInterfaces interfaces;
        QVERIFY(interfaces.setUp()); // also without a change-notice backend
        // Without this flag an empty list would pass, since the checks inside the loop would never
        // run.
        bool found = false;
        for (const NetworkInterfaceEntry &entry : interfaces.interfaces()) {
            for (const NetworkAddressEntry &address : entry.addresses) {
                if (address.address == "127.0.0.1") {
                    found = true;
                    QVERIFY(entry.active);
                    QVERIFY(!entry.name.isEmpty());
                }
            }
        }
        QVERIFY(found);
    }
};

QTEST_GUILESS_MAIN(TestNetworkInterfaces)
#include "tst_NetworkInterfaces.moc"
